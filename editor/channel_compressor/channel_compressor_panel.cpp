// The channel compressor's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/channel_compressor/channel_compressor_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ULX/ulx_images/ULX_images.h"
#include "plugin/switch_law.h"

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
// The VST3 view and the VST2 editor name the side chain; the CLAP editor says only "HPF".
void hpf(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", plugin::switch_on(v) ? "Sidechain HPF  On " : "Sidechain HPF  Off");
}
void clap_hpf(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? "HPF  On " : "HPF  Off"); }

constexpr Rgb kCap{0, 84, 109};

enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// Each row's ids: VST3 tag, CLAP id, VST2 index. CLAP and VST2 number Effect to HPF one below the
// VST3 tags, which keep 6 for the meter; the meter is CLAP 11 and VST2 10. A knob's double click
// sends its start value, which is also its detent where it has one.
const WidgetDef kWidgets[] = {
    front_panel(144, 538, kPanel),
    effect_button({7, 6, 6}, 48, 446, info_effect),
    knob("_mInGainKnob", {0, 0, 0}, 79, 108, kCap, 33.3f, 33.3f, in_gain),
    knob("_mThresholdKnob", {1, 1, 1}, 26, 154, kCap, 33.3f, 33.3f, threshold),
    knob("_mAttackKnob", {2, 2, 2}, 26, 214, kCap, 0, 0, attack),
    knob("_mReleaseKnob", {3, 3, 3}, 26, 274, kCap, 0, 0, release),
    knob("_mRatioKnob", {4, 4, 4}, 26, 334, kCap, 0, 0, ratio),
    knob("_mMakeupKnob", {5, 5, 5}, 79, 380, kCap, 23, 23, makeup),
    worded(slide("_mHpfSwitch", {10, 9, 9}, 32, 122, hpf), {.clap = clap_hpf}),
    {.name = "_mMeter", .kind = Kind::bar_meter, .ids = {6, 11, 10}, .x = 95, .y = 200, .w = 12, .h = 121,
     .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {253, 125, 43}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = nullptr},
    button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    button("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
    button("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
    button("_mToolBarWidgetLOGO", 35, 527, 64, kLogo, Action::logo),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {9, 8, 8}, 92, 527, 32, 2, kPhase, Action::phase, info_polarity),
    tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {8, 7, 7}, 126, 527, 32, 5, kTrim, Action::trim, info_out_trim),
    info_display(18, 64, 108, kPanel, {0, 0, 0}),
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

const PanelDef kPanel_ = make_panel({144, 538, 184, 364, 6, "ORV742D1  V%s", 346}, kWidgets, kImages, kPanel, kPressOrder,
                                    kTickList, kStartOrder,
                                    {.host_bypass = {97, 10, kNoTag},
                                     .preset = {11, kNoTag, kNoTag},
                                     .product_code = "ORV742D1"});
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::channel_compressor
