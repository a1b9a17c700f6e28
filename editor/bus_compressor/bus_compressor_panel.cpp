// The bus compressor's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/bus_compressor/bus_compressor_panel.h"

#include <algorithm>
#include <cstdio>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_images/ULX_images.h"
#include "plugin/switch_law.h"

// Generated at build time (editor/bus_compressor/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_bus_compressor_pixmap_001[];

namespace orvt::editor::bus_compressor {

namespace {
// Turns a normalized value into one of n positions. The three stepped texts below pass the length
// of their own table as n and clamp the answer, so an out-of-range position cannot index past the
// names.
int position(float v, int n) { return ULXParameterAdapter().paramToSwitch(v, n); }

// Runs from -15.0 to 15.0 dB. The knob's detent and start value of 50 percent give 30 * 0.5 - 15 =
// 0.0 dB exactly.
void threshold(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Threshold  %.1f dB", double(30.0f * v - 15.0f)); }
// Runs from -5.0 to 15.0 dB, so zero is not in the middle: 20 * 0.25 - 5 = 0, which is why this
// knob's row carries 25 for both detent and start value.
void makeup(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Make-up  %.1f dB", double(20.0f * v - 5.0f)); }
void attack(const void*, float v, char* o, size_t n) {
  // The order is the order of the switch positions. The length has to agree in three places: the 6
  // given to position(), the clamp's upper bound 5 and the 6 in the knob's stepped() row.
  static constexpr const char* k[] = {"Attack 0.1 ms", "Attack 0.3 ms",  "Attack 1.0 ms",
                                      "Attack 3.0 ms", "Attack 10.0 ms", "Attack 30.0 ms"};
  // The value is rendered as a lookup, not computed, so the text stays on the nominal times;
  // position 2, for example, prints "Attack 1.0 ms".
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 6), 0, 5)]);
}
void release(const void*, float v, char* o, size_t n) {
  // The last of the five positions is a mode, not a time, so the text cannot be derived from a
  // number; position 4 prints "Auto Release".
  static constexpr const char* k[] = {"Release 0.1 sec", "Release 0.3 sec", "Release 0.6 sec", "Release 1.2 sec",
                                      "Auto Release"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 5), 0, 4)]);
}
void ratio(const void*, float v, char* o, size_t n) {
  // Position 0 is the gentlest ratio. Adding one means changing the 3 and the 2 below as well as
  // the count in the widget row.
  static constexpr const char* k[] = {"Ratio 2:1", "Ratio 4:1", "Ratio 10:1"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 3), 0, 2)]);
}
// "In " carries a trailing blank so that both texts have the same length.
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? "Effect  In " : "Effect  Out"); }
void hpf(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", plugin::switch_on(v) ? "Side-chain HPF  On " : "Side-chain HPF  Off ");
}
// The VST3 view spells the trim out; CLAP and VST2 keep the shared "Out Trim".
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Output Trim %+.1f dB", double(12.0f * v - 6.0f)); }

constexpr Rgb kCap{96, 96, 96};

// The enumerators run in the order of the rows of kImages: a new image needs its name and its row
// at the same place in both. kHpf stands before kTrim, so pixmap_096 comes before pixmap_095
// there.
enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kHpf, kTrim, kLogo };

// Each row's ids: VST3 tag, CLAP id, VST2 index. The three agree but for the needle meter,
// which CLAP hands over as 10 (9 is its host bypass there). The knobs are wider than the
// channel products' and the switches among them click through positions.
const WidgetDef kWidgets[] = {
    front_panel(288, 538, kPanel),
    {.name = "_mBypassSwitch", .kind = Kind::illuminated_switch, .ids = {5, 5, 5}, .x = 188, .y = 402,
     .w = 56, .h = 56, .frames = 0, .image = kNoImage,
     .colours = {{40, 40, 40}, {224, 224, 224}, {253, 208, 163}, {24, 24, 24}, {24, 24, 24}}, .detent = 0,
     .action = Action::none, .label = "In", .text = effect},
    knob("_mThresholdKnob", {0, 0, 0}, 44, 208, kCap, 50, 50, threshold, 28),
    knob("_mMakeupKnob", {1, 1, 1}, 188, 208, kCap, 25, 25, makeup, 28),
    stepped(knob("_mAttackSwitch", {2, 2, 2}, 44, 305, kCap, 0, 100, attack, 28), 6, 66, true),
    stepped(knob("_mReleaseSwitch", {3, 3, 3}, 188, 305, kCap, 0, 0, release, 28), 5, 60, false),
    stepped(knob("_mRatioSwitch", {4, 4, 4}, 44, 402, kCap, 0, 0, ratio, 28), 3, 30, true),
    {.name = "_mMeter", .kind = Kind::needle_meter, .ids = {9, 10, 9}, .x = 66, .y = 64, .w = 156, .h = 120,
     .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {240, 240, 240}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = nullptr, .travel_deg = 40, .needle = 72},
    button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    button("_mToolBarWidgetLEFT", 236, 11, 32, kLeft, Action::left),
    button("_mToolBarWidgetRIGHT", 270, 11, 32, kRight, Action::right),
    button("_mToolBarWidgetLOGO", 35, 527, 64, kLogo, Action::logo),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {7, 7, 7}, 236, 527, 32, 2, kPhase, Action::phase, info_polarity),
    tool("_mToolBarWidgetHPF", Kind::toolbar_button, {8, 8, 8}, 202, 527, 32, 2, kHpf, Action::hpf, hpf),
    worded(tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {6, 6, 6}, 270, 527, 32, 5, kTrim, Action::trim, trim),
           {.clap = info_out_trim, .vst2 = info_out_trim}),
    info_display(72, 3, 144, kPanel, {8, 8, 8}, true),
};

// Each row fills one of its two picture sources and leaves the other null: the front panel is this
// product's own byte array, the rest are shared ULX images.
const ImageDef kImages[] = {
    {"pixmap_001", orvt_bus_compressor_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                     {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                     {"pixmap_096", nullptr, &pixmap_096, 137},
    {"pixmap_095", nullptr, &pixmap_095, 136},                     {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 14, 12, 13, 11, 8, 9, 10};
// Leaves out the front panel (0), the needle meter (7) and the four plain buttons (8 to 11).
// Inserting a widget row shifts the later indices, so all three lists must be renumbered with it.
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 1, 12, 13, 14, 15};
// Unlike the tick list this one includes the meter (7) and omits the info display (15); the switch
// and the toolbar's parameters follow the knobs and the meter.
constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 1, 14, 12, 13};

// The trailing underscore keeps the table apart from the image kPanel, which is also an argument
// here. Host bypass takes CLAP id 9, so the meter has to be 10 in that format; the VST3 preset tag
// 10 does not clash with it, since each format numbers its own column.
const PanelDef kPanel_ = make_panel({288, 538, 328, 328, 5, " ORV753C1  V%s", 328}, kWidgets, kImages, kPanel, kPressOrder,
                                    kTickList, kStartOrder,
                                    {.host_bypass = {97, 9, kNoTag},
                                     .preset = {10, kNoTag, kNoTag},
                                     .product_code = "ORV753C1"});
}  // namespace

// The table has internal linkage, so this is the way to it from outside; callers share one
// constant object that lives as long as the module.
const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::bus_compressor
