// The channel compressor's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/channel_compressor/channel_compressor_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ULX/ulx_images/ULX_images.h"

// Generated at build time (editor/channel_compressor/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_channel_compressor_pixmap_001[];

namespace orvt::editor::channel_compressor {

namespace {
// At the detents the gain texts are fixed: 18 v - 6 at 0.333 is -0.006, not a printable zero.
void in_gain(const void*, float v, char* o, size_t n) {
  const float db = 18.0f * v - 6.0f;
  if (std::fabs(db) < 0.05f)
    std::snprintf(o, n, "In Gain 0.0 dB");
  else
    std::snprintf(o, n, "In Gain %.1f dB", double(db));
}
void threshold(const void*, float v, char* o, size_t n) {
  const float db = 10.0f - 30.0f * v;
  if (std::fabs(db) < 0.05f)
    std::snprintf(o, n, "Threshold 0.0 dB");
  else
    std::snprintf(o, n, "Threshold %.1f dB", double(db));
}
void attack(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Attack %.1f ms", double(9.9f * v + 0.1f)); }
void release(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "Release %.2f sec", double((100.0f + 900.0f * v) / 1000.0f));
}
float bend_ratio(float v) { return v * v; }
void ratio(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "Ratio %.1f : 1", double(1.0f + 9.0f * bend_ratio(std::clamp(v, 0.0f, 1.0f))));
}
void makeup(const void*, float v, char* o, size_t n) {
  const float db = 26.0f * v - 6.0f;
  if (std::fabs(db) < 0.05f)
    std::snprintf(o, n, "Out Gain 0.0 dB");
  else
    std::snprintf(o, n, "Out Gain %.1f dB", double(db));
}
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " Effect  In " : " Effect  Out"); }
void hpf(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v >= 0.5f ? "Sidechain HPF  On " : "Sidechain HPF  Off");
}
void polarity(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v < 0.5f ? "Polarity  Normal " : "Polarity  Reversed ");
}
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Out Trim %+.1f dB", double(12.0f * v - 6.0f)); }

constexpr Rgb kKnobBg{40, 40, 40}, kIndicator{253, 125, 43}, kMarker{224, 224, 224}, kCap{0, 84, 109};

enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// A knob's double click sends its start value, which is also its detent where it has one.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, float detent, float reset, TextFn text) {
  return {.name = name, .kind = Kind::knob, .ids = ids, .x = x, .y = y, .w = 22, .h = 16,
          .frames = 0, .image = kNoImage, .colours = {kKnobBg, kIndicator, kMarker, kCap}, .detent = detent,
          .action = Action::none, .label = nullptr, .text = text, .reset = reset};
}
constexpr WidgetDef tool(const char* name, Kind kind, FormatIds ids, int x, int y, int w, int frames,
                         int image, Action action, TextFn text) {
  return {.name = name, .kind = kind, .ids = ids, .x = x, .y = y, .w = w, .h = 16,
          .frames = frames, .image = image, .colours = {}, .detent = 0, .action = action, .label = nullptr,
          .text = text};
}

// Each row's ids: VST3 tag, CLAP id, VST2 index. CLAP and VST2 number Effect to HPF one below the
// VST3 tags, which keep 6 for the meter; the meter is CLAP 11 and VST2 10.
const WidgetDef kWidgets[] = {
    {.name = "_mFrontPanel", .kind = Kind::front_panel, .ids = kNoIds, .x = 0, .y = 0, .w = 144,
     .h = 538, .frames = 1, .image = kPanel, .colours = {}, .detent = 0, .action = Action::none, .label = nullptr,
     .text = nullptr},
    {.name = "_mBypassSwitch", .kind = Kind::push_button, .ids = {7, 6, 6}, .x = 48, .y = 446, .w = 48,
     .h = 24, .frames = 0, .image = kNoImage,
     .colours = {{40, 40, 40}, {80, 80, 80}, {183, 30, 22}, {240, 240, 240}, {240, 240, 240}}, .detent = 0,
     .action = Action::none, .label = "In", .text = effect},
    knob("_mInGainKnob", {0, 0, 0}, 79, 108, 33.3f, 33.3f, in_gain),
    knob("_mThresholdKnob", {1, 1, 1}, 26, 154, 33.3f, 33.3f, threshold),
    knob("_mAttackKnob", {2, 2, 2}, 26, 214, 0, 0, attack),
    knob("_mReleaseKnob", {3, 3, 3}, 26, 274, 0, 0, release),
    knob("_mRatioKnob", {4, 4, 4}, 26, 334, 0, 0, ratio),
    knob("_mMakeupKnob", {5, 5, 5}, 79, 380, 23, 23, makeup),
    {.name = "_mHpfSwitch", .kind = Kind::slide_switch, .ids = {10, 9, 9}, .x = 32, .y = 122, .w = 32,
     .h = 16, .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = hpf},
    {.name = "_mMeter", .kind = Kind::bar_meter, .ids = {6, 11, 10}, .x = 95, .y = 200, .w = 12, .h = 121,
     .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {253, 125, 43}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = nullptr},
    tool("_mToolBarWidgetINFO", Kind::toolbar_button, kNoIds, 52, 11, 32, 2, kInfo, Action::info, nullptr),
    tool("_mToolBarWidgetLEFT", Kind::toolbar_button, kNoIds, 92, 11, 32, 2, kLeft, Action::left, nullptr),
    tool("_mToolBarWidgetRIGHT", Kind::toolbar_button, kNoIds, 126, 11, 32, 2, kRight, Action::right,
         nullptr),
    tool("_mToolBarWidgetLOGO", Kind::toolbar_button, kNoIds, 35, 527, 64, 2, kLogo, Action::logo, nullptr),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {9, 8, 8}, 92, 527, 32, 2, kPhase, Action::phase, polarity),
    tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {8, 7, 7}, 126, 527, 32, 5, kTrim, Action::trim, trim),
    {.name = "_mInfoDisplay", .kind = Kind::info_display, .ids = kNoIds, .x = 18, .y = 64,
     .w = 108, .h = 16, .frames = 0, .image = kPanel, .colours = {{218, 120, 4}, {0, 0, 0}, {48, 48, 48}},
     .detent = 0, .action = Action::none, .label = nullptr, .text = nullptr},
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_channel_compressor_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                         {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                         {"pixmap_095", nullptr, &pixmap_095, 136},
    {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 8, 15, 14, 10, 13, 11, 12};
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 7, 1, 8, 14, 15, 16};
constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 9, 1, 15, 14, 8};

const PanelDef kPanel_ = {.design = {144, 538, 184, 364, 6, "ORV742D1  V%s"},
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
                          .host_bypass = {97, 10, kNoTag},
                          .preset = {11, kNoTag, kNoTag},
                          .preset_last = 5,
                          .product_code = "ORV742D1",
                          .new_readout = nullptr,
                          .delete_readout = nullptr,
                          .bypass_greys_at_half = true};
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::channel_compressor
