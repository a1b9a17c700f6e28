// The console dynamics' panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/console_dynamics/console_dynamics_panel.h"

#include <cstdio>

#include "dsp/console_dynamics/ctrl_readout.h"
#include "ULX/ulx_images/ULX_images.h"
#include "plugin/switch_law.h"

// Generated at build time (editor/console_dynamics/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_console_dynamics_pixmap_001[];

namespace orvt::editor::console_dynamics {

namespace {
const ORV742ACtrlReadout& ro(const void* r) { return *static_cast<const ORV742ACtrlReadout*>(r); }
void* new_readout() { return new ORV742ACtrlReadout(); }
void delete_readout(void* r) { delete static_cast<ORV742ACtrlReadout*>(r); }

// Infinity only at the very end of the knob: the readout's last stretch is steep but finite.
void comp_ratio(const void* r, float v, char* o, size_t n) {
  if (v >= 1.0f)
    std::snprintf(o, n, "Ratio  Inf : 1");
  else
    std::snprintf(o, n, "Ratio  %.1f : 1", double(ro(r).get_comp_ratio(v)));
}
void comp_thresh(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "Comp Thr  %.1f dB", double(ro(r).get_comp_threshold(v)));
}
void comp_rel(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "Comp Rel  %.2f sec", double(ro(r).get_comp_release(v)));
}
void exp_range(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Exp Range  %.1f dB", double(40.0f * v)); }
void exp_thresh(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "Exp Thr  %.1f dB", double(ro(r).get_exp_threshold(v)));
}
void exp_rel(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "Exp Rel  %.2f sec", double(ro(r).get_exp_release(v)));
}
#define ORVT_ON_OFF(fn, label) \
  void fn(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? label "  On" : label "  Off"); }
ORVT_ON_OFF(easy, "Hard Knee")
ORVT_ON_OFF(comp_attack, "Comp Fast Atk")
ORVT_ON_OFF(exp_in, "Expander")
ORVT_ON_OFF(exp_attack, "Exp Fast Atk")
#undef ORVT_ON_OFF
// VST3 and VST2 put two blanks before the value; CLAP keeps the shared "Out Trim" with one.
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Out Trim  %+.1f dB", double(12.0f * v - 6.0f)); }

constexpr Rgb kCompCap{96, 96, 96}, kExpCap{0, 79, 39};
constexpr Rgb kRed{240, 39, 16}, kAmber{240, 188, 16}, kGreen{39, 208, 16};

enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// No knob has a detent, and a double click on a centre sends 0.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, Rgb cap, TextFn text) {
  return editor::knob(name, ids, x, y, cap, 0, 0, text);
}
// LED1 is the top of a ladder and lights last (five LEDs on at n = 5).
constexpr WidgetDef ladder(const char* name, FormatIds ids, int x, int row, Rgb colour) {
  return led(name, ids, x, 245 + 16 * row, colour, 5 - row, 10.0f);
}

// Each row's ids: VST3 tag, CLAP id, VST2 index. The three agree but for the ladders, which CLAP
// hands over as 14 and 15 (13 is its host bypass there); the five LEDs of a ladder share its id.
const WidgetDef kWidgets[] = {
    front_panel(144, 538, kPanel),
    effect_button({10, 10, 10}, 21, 267, info_effect),
    slide("_mExpInSwitch", {8, 8, 8}, 27, 383, exp_in),
    slide("_mEasySwitch", {9, 9, 9}, 84, 113, easy),
    knob("_mCompRatioKnob", {0, 0, 0}, 21, 99, kCompCap, comp_ratio),
    knob("_mCompThresholdKnob", {1, 1, 1}, 78, 145, kCompCap, comp_thresh),
    knob("_mCompReleaseKnob", {3, 3, 3}, 21, 191, kCompCap, comp_rel),
    slide("_mCompAttackSwitch", {2, 2, 2}, 84, 205, comp_attack),
    knob("_mExpThresholdKnob", {5, 5, 5}, 78, 369, kExpCap, exp_thresh),
    knob("_mExpRangeKnob", {4, 4, 4}, 21, 323, kExpCap, exp_range),
    knob("_mExpReleaseKnob", {7, 7, 7}, 21, 415, kExpCap, exp_rel),
    slide("_mExpAttackSwitch", {6, 6, 6}, 84, 429, exp_attack),
    ladder("_mExpLED1", {14, 15, 14}, 89, 0, kGreen),
    ladder("_mExpLED2", {14, 15, 14}, 89, 1, kGreen),
    ladder("_mExpLED3", {14, 15, 14}, 89, 2, kGreen),
    ladder("_mExpLED4", {14, 15, 14}, 89, 3, kGreen),
    ladder("_mExpLED5", {14, 15, 14}, 89, 4, kGreen),
    ladder("_mCompLED1", {13, 14, 13}, 109, 0, kRed),
    ladder("_mCompLED2", {13, 14, 13}, 109, 1, kRed),
    ladder("_mCompLED3", {13, 14, 13}, 109, 2, kAmber),
    ladder("_mCompLED4", {13, 14, 13}, 109, 3, kAmber),
    ladder("_mCompLED5", {13, 14, 13}, 109, 4, kAmber),
    button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    button("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
    button("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
    button("_mToolBarWidgetLOGO", 35, 527, 64, kLogo, Action::logo),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {12, 12, 12}, 92, 527, 32, 2, kPhase, Action::phase, info_polarity),
    worded(tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {11, 11, 11}, 126, 527, 32, 5, kTrim, Action::trim, trim),
           {.clap = info_out_trim}),
    info_display(18, 64, 108, kPanel, {0, 0, 0}),
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_console_dynamics_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                       {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                       {"pixmap_095", nullptr, &pixmap_095, 136},
    {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 7, 11, 2, 3, 27, 26, 25, 22, 23, 24};
constexpr uint8_t kTickList[] = {4, 5, 7, 6, 9, 8, 11, 10, 2, 3, 1, 26, 27, 28};
constexpr uint8_t kStartOrder[] = {4, 5, 7, 6, 9, 8, 11, 10, 2, 3, 17, 12, 1, 27, 26};

const PanelDef kPanel_ = make_panel({144, 538, 184, 364, 7, "ORV742DA  V%s", 346}, kWidgets, kImages, kPanel, kPressOrder,
                                    kTickList, kStartOrder,
                                    {.host_bypass = {97, 13, kNoTag},
                                     .preset = {15, kNoTag, kNoTag},
                                     .product_code = "ORV742DA",
                                     .new_readout = new_readout,
                                     .delete_readout = delete_readout});
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::console_dynamics
