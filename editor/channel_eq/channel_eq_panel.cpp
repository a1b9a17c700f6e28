// The channel EQ's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/channel_eq/channel_eq_panel.h"

#include <cstdio>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_images/ULX_images.h"
#include "plugin/switch_law.h"

// Generated at build time (editor/channel_eq/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_channel_eq_pixmap_001[];

namespace orvt::editor::channel_eq {

namespace {
// The same logarithmic laws the plug-in gives the engine.
float freq(float v, float lo, float hi) { return ULXParameterAdapter().paramToFreq(v, lo, hi); }

// Spans -15.0 to 15.0 dB. The resting value 0.5 is exact in binary, so 30 * 0.5 - 15 is a true
// zero and needs no special text at the detent.
void hf_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "HF Gain %.1f dB", double(30.0f * v - 15.0f)); }
// Same span as the HF gain; the two must be edited together if the shelves are to keep matching
// scales.
void lf_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "LF Gain %.1f dB", double(30.0f * v - 15.0f)); }
void mid_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Mid Gain %.1f dB", double(24.0f * v - 12.0f)); }
void hf_freq(const void*, float v, char* o, size_t n) {
  // The limits go in as Hz and the result is divided for display, so 5000 Hz reads "5.00 kHz".
  std::snprintf(o, n, "HF Freq %1.2f kHz", double(freq(v, 4000.0f, 8000.0f) / 1000.0f));
}
void mid_freq(const void*, float v, char* o, size_t n) {
  // Computed once, so the choice of unit and the printed number come from the same value.
  const float f = freq(v, 200.0f, 4000.0f);
  // This range crosses 1 kHz, so the unit changes with the value: 850 Hz reads "850.0 Hz", 2500 Hz
  // reads "2.50 kHz", and exactly 1000 Hz already takes the kHz form.
  if (f < 1000.0f)
    std::snprintf(o, n, "Mid Freq %.1f Hz", double(f));
  else
    std::snprintf(o, n, "Mid Freq %1.2f kHz", double(f / 1000.0f));
}
// The range ends at 200 Hz, so one unit is enough here.
void lf_freq(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "LF Freq %.1f Hz", double(freq(v, 100.0f, 200.0f))); }
void mid_q(const void*, float v, char* o, size_t n) {
  // The bounds are passed larger first, 3.5 then 0.5, the reverse of the frequency texts; their
  // order is part of the law.
  std::snprintf(o, n, "Mid Q %.1f", double(ULXParameterAdapter().paramToLog(v, 3.5f, 0.5f)));
}
// The blank after "On" makes both texts equally long.
void hpf(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? "HPF  On " : "HPF  Off"); }

constexpr Rgb kCap{0, 84, 109};

// Named in the order of the rows of kImages below, so both must change together. There is no HPF
// image: the filter is a slide on the face here, not a toolbar tool.
enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// Each row's ids: VST3 tag, CLAP id, VST2 index; the three agree. Every knob rests in the
// middle: detent 50, and a double click sends 0.5.
const WidgetDef kWidgets[] = {
    front_panel(144, 538, kPanel),
    effect_button({7, 7, 7}, 48, 446, info_effect),
    knob("_mHFGainKnob", {0, 0, 0}, 78, 99, kCap, 50, 50, hf_gain),
    knob("_mHFFreqKnob", {5, 5, 5}, 21, 139, kCap, 50, 50, hf_freq),
    knob("_mMidGainKnob", {3, 3, 3}, 50, 191, kCap, 50, 50, mid_gain),
    knob("_mMidQKnob", {6, 6, 6}, 50, 243, kCap, 50, 50, mid_q),
    knob("_mMidFreqKnob", {2, 2, 2}, 50, 295, kCap, 50, 50, mid_freq),
    knob("_mLFGainKnob", {1, 1, 1}, 78, 347, kCap, 50, 50, lf_gain),
    knob("_mLFFreqKnob", {4, 4, 4}, 21, 387, kCap, 50, 50, lf_freq),
    slide("_mHpfSwitch", {10, 10, 10}, 84, 415, hpf),
    button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    button("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
    button("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
    button("_mToolBarWidgetLOGO", 35, 527, 64, kLogo, Action::logo),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {9, 9, 9}, 92, 527, 32, 2, kPhase, Action::phase, info_polarity),
    tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {8, 8, 8}, 126, 527, 32, 5, kTrim, Action::trim, info_out_trim),
    info_display(18, 64, 108, kPanel, {0, 0, 0}),
};

// In each row one of the two picture pointers is null: the front panel supplies raw bytes, the
// toolbar pictures come from the shared ULX images.
const ImageDef kImages[] = {
    {"pixmap_001", orvt_channel_eq_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                 {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                 {"pixmap_095", nullptr, &pixmap_095, 136},
    {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 9, 15, 14, 10, 13, 11, 12};
// Covers the knobs, both switches, the toolbar's two parameters and the info display (16), but not
// the front panel (0) or the plain buttons (10 to 13). A row inserted in kWidgets shifts these
// numbers.
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 7, 8, 1, 9, 14, 15, 16};
// The seven knobs come first, then Effect, trim, phase and HPF; the info display is absent, as it
// carries no parameter to start from.
constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 8, 1, 15, 14, 9};

// The widgets use ids 0 to 10 in every format, so 11 is the next free number: CLAP spends it on
// host bypass, VST3 on the preset. The two never meet because each format reads its own column.
const PanelDef kPanel_ = make_panel({144, 538, 184, 364, 6, "ORV731E1  V%s", 346}, kWidgets, kImages, kPanel, kPressOrder,
                                    kTickList, kStartOrder,
                                    {.host_bypass = {97, 11, kNoTag},
                                     .preset = {11, kNoTag, kNoTag},
                                     .product_code = "ORV731E1"});
}  // namespace

// Gives other files access to the table, which is local to this one; it returns a reference, so
// nothing is copied.
const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::channel_eq
