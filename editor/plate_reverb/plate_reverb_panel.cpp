// The plate reverb's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/plate_reverb/plate_reverb_panel.h"

#include <cstdio>

#include "ULX/ulx_images/ULX_images.h"
#include "dsp/plate_reverb/plate_laws.h"

// Generated at build time (editor/plate_reverb/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_plate_reverb_pixmap_001[];

namespace orvt::editor::plate_reverb {

namespace {
void in_trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Input %.1f dB", double(12.0f * v - 6.0f)); }
void out_trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Output %.1f dB", double(12.0f * v - 6.0f)); }
void pre_delay(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Pre Delay %.1f ms", double(250.0f * v)); }
void decay(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "RT60 Time %.1f sec", double(3.0f * v)); }
void damping(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Damping %.1f", double(10.0f * v)); }
void width(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Width %.1f %%", double(100.0f * v)); }
void mix(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Mix %.1f %%", double(100.0f * v)); }
// The engine's own rule for its switches decides both the reading and the switch's face.
using lx::plate_reverb::switch_counts_on;
void wet_only(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", switch_counts_on(v) ? "Wet-Only On " : "Wet-Only Off"); }
void mute(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", switch_counts_on(v) ? "Mute On " : "Mute Off"); }

constexpr Rgb kGrey{96, 96, 96}, kRed{129, 4, 0};

enum Image { kPanel, kInfo, kLeft, kRight, kLogo };

// The centred knobs rest at 50 and return there; the others return to 0.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, Rgb cap, float detent, TextFn text) {
  return editor::knob(name, ids, x, y, cap, detent, detent, text);
}

// Each row's ids: VST3 tag, CLAP id, VST2 index. The three agree but for the clip LED, which CLAP
// hands over as 11 (10 is its host bypass there).
const WidgetDef kWidgets[] = {
    front_panel(144, 538, kPanel),
    effect_button({9, 9, 9}, 48, 446, info_effect),
    counting_on(slide("_mWetOnlySwitch", {7, 7, 7}, 27, 320, wet_only), switch_counts_on),
    counting_on(slide("_mKillSwitch", {8, 8, 8}, 84, 396, mute), switch_counts_on),
    knob("_mDecayControlKnob", {0, 0, 0}, 78, 193, kRed, 0, decay),
    knob("_mHfDampControlKnob", {1, 1, 1}, 21, 230, kRed, 0, damping),
    knob("_mWetDryControlKnob", {2, 2, 2}, 78, 336, kGrey, 50, mix),
    knob("_mPreDelayControlKnob", {3, 3, 3}, 21, 156, kRed, 0, pre_delay),
    knob("_mWidthControlKnob", {4, 4, 4}, 78, 276, kGrey, 50, width),
    knob("_mOutTrimControlKnob", {5, 5, 5}, 21, 382, kGrey, 50, out_trim),
    knob("_mInTrimControlKnob", {6, 6, 6}, 78, 110, kGrey, 50, in_trim),
    // Lit when 100 v >= 0.5: the clip reading is a flag, not a level.
    led("_mClipLED", {10, 11, 10}, 37, 292, {240, 39, 16}, 1, 100.0f),
    button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    button("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
    button("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
    button("_mToolBarWidgetLOGO", 72, 527, 140, kLogo, Action::logo),
    info_display(18, 64, 108, kPanel, {0, 0, 0}),
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_plate_reverb_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                   {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_098", nullptr, &pixmap_098_wide, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 2, 3, 15, 12, 13, 14};
constexpr uint8_t kTickList[] = {4, 5, 6, 7, 8, 9, 10, 2, 3, 1, 16};
constexpr uint8_t kStartOrder[] = {4, 5, 6, 7, 8, 9, 10, 2, 3, 1, 11};

const PanelDef kPanel_ = make_panel({144, 538, 184, 364, 7, "ORV764R1  V%s", 346}, kWidgets, kImages, kPanel, kPressOrder,
                                    kTickList, kStartOrder,
                                    {.host_bypass = {97, 10, kNoTag},
                                     .preset = {11, kNoTag, kNoTag},
                                     .product_code = "ORV764R1"});
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::plate_reverb
