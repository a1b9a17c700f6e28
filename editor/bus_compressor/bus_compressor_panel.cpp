// The bus compressor's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/bus_compressor/bus_compressor_panel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_images/ULX_images.h"

// Generated at build time (editor/bus_compressor/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_bus_compressor_pixmap_001[];

namespace orvt::editor::bus_compressor {

namespace {
int position(float v, int n) { return ULXParameterAdapter().paramToSwitch(v, n); }

void threshold(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Threshold  %.1f dB", double(30.0f * v - 15.0f)); }
void makeup(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Make-up  %.1f dB", double(20.0f * v - 5.0f)); }
void attack(const void*, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"Attack 0.1 ms", "Attack 0.3 ms",  "Attack 1.0 ms",
                                      "Attack 3.0 ms", "Attack 10.0 ms", "Attack 30.0 ms"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 6), 0, 5)]);
}
void release(const void*, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"Release 0.1 sec", "Release 0.3 sec", "Release 0.6 sec", "Release 1.2 sec",
                                      "Auto Release"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 5), 0, 4)]);
}
void ratio(const void*, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"Ratio 2:1", "Ratio 4:1", "Ratio 10:1"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 3), 0, 2)]);
}
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "Effect  In " : "Effect  Out"); }
void hpf(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v >= 0.5f ? "Side-chain HPF  On " : "Side-chain HPF  Off ");
}
void polarity(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v < 0.5f ? "Polarity  Normal " : "Polarity  Reversed ");
}
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Output Trim %+.1f dB", double(12.0f * v - 6.0f)); }

constexpr Rgb kKnobBg{40, 40, 40}, kIndicator{253, 125, 43}, kMarker{224, 224, 224}, kCap{96, 96, 96};

enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kHpf, kTrim, kLogo };

constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, float detent, float reset, int positions,
                         float travel, bool inertial, TextFn text) {
  return {.name = name, .kind = Kind::knob, .ids = ids, .x = x, .y = y, .w = 28, .h = 16,
          .frames = 0, .image = kNoImage, .colours = {kKnobBg, kIndicator, kMarker, kCap}, .detent = detent,
          .action = Action::none, .label = nullptr, .text = text, .positions = positions, .travel_deg = travel,
          .reset = reset, .inertial = inertial};
}
constexpr WidgetDef tool(const char* name, Kind kind, FormatIds ids, int x, int w, int frames, int image,
                         Action action, TextFn text, int y = 527) {
  return {.name = name, .kind = kind, .ids = ids, .x = x, .y = y, .w = w, .h = 16,
          .frames = frames, .image = image, .colours = {}, .detent = 0, .action = action, .label = nullptr,
          .text = text};
}

// Each row's ids: VST3 tag, CLAP id, VST2 index. The three agree but for the needle meter,
// which CLAP hands over as 10 (9 is its host bypass there).
const WidgetDef kWidgets[] = {
    {.name = "_mFrontPanel", .kind = Kind::front_panel, .ids = kNoIds, .x = 0, .y = 0, .w = 288,
     .h = 538, .frames = 1, .image = kPanel, .colours = {}, .detent = 0, .action = Action::none, .label = nullptr,
     .text = nullptr},
    {.name = "_mBypassSwitch", .kind = Kind::illuminated_switch, .ids = {5, 5, 5}, .x = 188, .y = 402,
     .w = 56, .h = 56, .frames = 0, .image = kNoImage,
     .colours = {{40, 40, 40}, {224, 224, 224}, {253, 208, 163}, {24, 24, 24}, {24, 24, 24}}, .detent = 0,
     .action = Action::none, .label = "In", .text = effect},
    knob("_mThresholdKnob", {0, 0, 0}, 44, 208, 50, 50, 0, 0, true, threshold),
    knob("_mMakeupKnob", {1, 1, 1}, 188, 208, 25, 25, 0, 0, true, makeup),
    knob("_mAttackSwitch", {2, 2, 2}, 44, 305, 0, 100, 6, 66, true, attack),
    knob("_mReleaseSwitch", {3, 3, 3}, 188, 305, 0, 0, 5, 60, false, release),
    knob("_mRatioSwitch", {4, 4, 4}, 44, 402, 0, 0, 3, 30, true, ratio),
    {.name = "_mMeter", .kind = Kind::needle_meter, .ids = {9, 10, 9}, .x = 66, .y = 64, .w = 156, .h = 120,
     .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {240, 240, 240}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = nullptr, .travel_deg = 40, .needle = 72},
    tool("_mToolBarWidgetINFO", Kind::toolbar_button, kNoIds, 52, 32, 2, kInfo, Action::info, nullptr, 11),
    tool("_mToolBarWidgetLEFT", Kind::toolbar_button, kNoIds, 236, 32, 2, kLeft, Action::left, nullptr, 11),
    tool("_mToolBarWidgetRIGHT", Kind::toolbar_button, kNoIds, 270, 32, 2, kRight, Action::right, nullptr,
         11),
    tool("_mToolBarWidgetLOGO", Kind::toolbar_button, kNoIds, 35, 64, 2, kLogo, Action::logo, nullptr),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {7, 7, 7}, 236, 32, 2, kPhase, Action::phase, polarity),
    tool("_mToolBarWidgetHPF", Kind::toolbar_button, {8, 8, 8}, 202, 32, 2, kHpf, Action::hpf, hpf),
    tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {6, 6, 6}, 270, 32, 5, kTrim, Action::trim, trim),
    {.name = "_mInfoDisplay", .kind = Kind::info_display, .ids = kNoIds, .x = 72, .y = 3,
     .w = 144, .h = 16, .frames = 0, .image = kPanel, .colours = {{218, 120, 4}, {8, 8, 8}, {48, 48, 48}},
     .detent = 0, .action = Action::none, .label = nullptr, .text = nullptr, .framed = true},
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_bus_compressor_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                     {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                     {"pixmap_096", nullptr, &pixmap_096, 137},
    {"pixmap_095", nullptr, &pixmap_095, 136},                     {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 14, 12, 13, 11, 8, 9, 10};
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 1, 12, 13, 14, 15};
constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 1, 14, 12, 13};

const PanelDef kPanel_ = {.design = {288, 538, 328, 328, 5, " ORV753C1  V%s"},
                          .widgets = kWidgets,
                          .widget_count = std::size(kWidgets),
                          .images = kImages,
                          .image_count = std::size(kImages),
                          .front_image = kPanel,
                          .press_order = kPressOrder,
                          .press_count = std::size(kPressOrder),
                          .tick_list = kTickList,
                          .tick_count = std::size(kTickList),
                          .start_order = kStartOrder,
                          .start_count = std::size(kStartOrder),
                          .host_bypass = {97, 9, kNoTag},
                          .preset = {10, kNoTag, kNoTag},
                          .preset_last = 4,
                          .product_code = "ORV753C1",
                          .new_readout = nullptr,
                          .delete_readout = nullptr,
                          .bypass_greys_at_half = true};
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::bus_compressor
