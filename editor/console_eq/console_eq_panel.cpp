/*
 * Builds two constant panel descriptions for one EQ, which differ in low-frequency cap colour,
 * front-panel image, product code and version line; panel() picks one by a flag. The widget and
 * image lists are macros expanded once per variant, so a row edited there changes both. Small text
 * functions turn a parameter's 0 to 1 value into the words shown for a widget, and those that need
 * the DSP's curves reach them through an opaque readout made by new_readout and freed by
 * delete_readout. The tables are tied together by position: image numbers index the image list,
 * and the press and tick lists index the widget list.
 */
#include "editor/console_eq/console_eq_panel.h"

#include <cstdio>
#include <iterator>

#include "dsp/console_eq/ctrl_readout.h"
#include "ULX/ulx_images/ULX_images.h"

namespace orvt::editor::console_eq {

namespace {
using Readout = lx::console_eq::ORV731ACtrlReadout;
// The cast is unchecked, so r has to be a pointer that new_readout returned; another type behind
// it would be undefined behaviour.
const Readout& ro(const void* r) { return *static_cast<const Readout*>(r); }

// The caller owns the object. It travels as void* so that the panel table need not name the
// readout's type.
void* new_readout() { return new Readout(); }
// Casts back to the real type first, because deleting through a void* is undefined. A null pointer
// does nothing here.
void delete_readout(void* r) { delete static_cast<Readout*>(r); }

// Gain is linear over 30 dB with zero at mid-travel: v = 0 prints -15.0, 0.5 prints 0.0 and 1
// prints 15.0. The label is joined to the format as an adjacent string literal, so it has to be a
// literal without a percent sign.
#define ORVT_GAIN_TEXT(fn, label) \
  void fn(const void*, float v, char* o, size_t n) { std::snprintf(o, n, label " Gain %.1f dB", double(30.0f * v - 15.0f)); }
ORVT_GAIN_TEXT(hf_gain, "HF")
ORVT_GAIN_TEXT(hmf_gain, "HMF")
ORVT_GAIN_TEXT(lmf_gain, "LMF")
ORVT_GAIN_TEXT(lf_gain, "LF")
#undef ORVT_GAIN_TEXT

void hf_freq(const void* r, float v, char* o, size_t n) {
  // The readout answers in Hz, so 8000 prints as 8.00 kHz.
  std::snprintf(o, n, "HF Freq %1.2f kHz", double(ro(r).HFgetFreq(v) / 1000.0f));
}
void hmf_freq(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "HMF Freq %1.2f kHz", double(ro(r).HMFgetFreq(v) / 1000.0f));
}
void lmf_freq(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "LMF Freq %1.2f kHz", double(ro(r).LMFgetFreq(v) / 1000.0f));
}
// Stays in Hz, unlike the three bands above: 80 prints as 80.0 Hz.
void lf_freq(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "LF Freq %.1f Hz", double(ro(r).LFgetFreq(v))); }
// Both mid bands read the same Q curve, so equal knob positions show equal numbers.
void hmf_q(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "HMF Q %1.1f", double(ro(r).getMFQ(v))); }
void lmf_q(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "LMF Q %1.1f", double(ro(r).getMFQ(v))); }
// Exactly 0.5 already counts as In. The blank after In pads that text to the length of the Out
// text, as it does for On and Off below.
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " Effect  In " : " Effect  Out"); }
void hf_bell(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " HF Bell  On " : " HF Bell  Off"); }
void lf_bell(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " LF Bell  On " : " LF Bell  Off"); }
// The test is written the other way round from the switches above but splits at the same point:
// exactly 0.5 reads Reversed.
void polarity(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v < 0.5f ? "Polarity  Normal " : "Polarity  Reversed ");
}
// The plus flag prints a sign on positive values too: v = 0 gives -6.0, 0.5 gives +0.0 and 1 gives
// +6.0.
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Out Trim %+.1f dB", double(12.0f * v - 6.0f)); }

// Three of a knob's four colours, the same for each band; the cap colour is the fourth and tells
// the bands apart.
constexpr Rgb kKnobBg{40, 40, 40}, kIndicator{253, 125, 43}, kMarker{224, 224, 224};
constexpr Rgb kHfCap{129, 4, 0}, kHmfCap{0, 79, 39}, kLmfCap{0, 84, 109}, kLfCapA{94, 45, 34}, kLfCapB{50, 50, 50};

// Positions in the image list built by IMAGES below, so both have to keep the same order: kInfo is
// 1 and picks pixmap_091, kLogo is 6 and picks pixmap_098.
enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// Values are matched to WidgetDef's fields by position, so their order must follow that struct.
// Knobs take no image and have no action, and their size is fixed at 22 by 16.
#define KNOB(name, tag, id, x, y, cap, detent, text) \
  {name, Kind::knob, tag, id, x, y, 22, 16, 0, kNoImage, {kKnobBg, kIndicator, kMarker, cap}, detent, Action::none, nullptr, text}
// Toolbar rows bring an image with its frame count and an action in place of colours and a detent;
// their height is fixed at 16.
#define TOOL(name, kind, tag, id, x, y, w, frames, image, action, text) \
  {name, kind, tag, id, x, y, w, 16, frames, image, {}, 0, action, nullptr, text}

// Row positions matter: the front panel is 0, the In button 1, the knobs 2 to 11, the bells 12 and
// 13, the toolbar 14 to 19 and the info display 20. The press and tick lists use these numbers, so
// inserting or moving a row means renumbering them. Gain and frequency knobs have a detent at 50,
// while the two Q knobs pass 0.
#define WIDGETS(lfcap)                                                                                           \
  {                                                                                                              \
    {"_mFrontPanel", Kind::front_panel, kNoTag, kNoTag, 0, 0, 144, 538, 1, kPanel, {}, 0, Action::none, nullptr, \
     nullptr},                                                                                                   \
        {"_mBypassSwitch", Kind::push_button, 13, 12, 78, 269, 48, 24, 0, kNoImage,                              \
         {{40, 40, 40}, {80, 80, 80}, {183, 30, 22}, {240, 240, 240}, {240, 240, 240}}, 0, Action::none, "In",  \
         effect},                                                                                                \
        KNOB("_mHFGainControlKnob", 6, 1, 21, 99, kHfCap, 50, hf_gain),                                          \
        KNOB("_mHFFreqControlKnob", 0, 0, 78, 131, kHfCap, 50, hf_freq),                                         \
        KNOB("_mHMFGainControlKnob", 7, 3, 21, 163, kHmfCap, 50, hmf_gain),                                      \
        KNOB("_mHMFFreqControlKnob", 1, 2, 78, 195, kHmfCap, 50, hmf_freq),                                      \
        KNOB("_mHMFQControlKnob", 4, 4, 21, 227, kHmfCap, 0, hmf_q),                                             \
        KNOB("_mLMFGainControlKnob", 8, 6, 21, 291, kLmfCap, 50, lmf_gain),                                      \
        KNOB("_mLMFFreqControlKnob", 2, 5, 78, 323, kLmfCap, 50, lmf_freq),                                      \
        KNOB("_mLMFQControlKnob", 5, 7, 21, 355, kLmfCap, 0, lmf_q),                                             \
        KNOB("_mLFGainControlKnob", 9, 9, 21, 419, lfcap, 50, lf_gain),                                          \
        KNOB("_mLFFreqControlKnob", 3, 8, 78, 387, lfcap, 50, lf_freq),                                          \
        {"_mHFBellSwitch", Kind::slide_switch, 10, 10, 84, 99, 32, 16, 0, kNoImage,                              \
         {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, 0, Action::none, nullptr, hf_bell},                         \
        {"_mLFBellSwitch", Kind::slide_switch, 11, 11, 84, 447, 32, 16, 0, kNoImage,                             \
         {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, 0, Action::none, nullptr, lf_bell},                         \
        TOOL("_mToolBarWidgetINFO", Kind::toolbar_button, kNoTag, kNoTag, 52, 11, 32, 2, kInfo, Action::info,    \
             nullptr),                                                                                           \
        TOOL("_mToolBarWidgetLEFT", Kind::toolbar_button, kNoTag, kNoTag, 92, 11, 32, 2, kLeft, Action::left,    \
             nullptr),                                                                                           \
        TOOL("_mToolBarWidgetRIGHT", Kind::toolbar_button, kNoTag, kNoTag, 126, 11, 32, 2, kRight,               \
             Action::right, nullptr),                                                                            \
        TOOL("_mToolBarWidgetLOGO", Kind::toolbar_button, kNoTag, kNoTag, 35, 527, 64, 2, kLogo, Action::logo,   \
             nullptr),                                                                                           \
        TOOL("_mToolBarWidgetPHASE", Kind::toolbar_button, 15, 14, 92, 527, 32, 2, kPhase, Action::phase,        \
             polarity),                                                                                          \
        TOOL("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, 14, 13, 126, 527, 32, 5, kTrim, Action::trim, trim), \
        {"_mInfoDisplay", Kind::info_display, kNoTag, kNoTag, 18, 64, 108, 16, 0, kPanel,                        \
         {{218, 120, 4}, {0, 0, 0}, {48, 48, 48}}, 0, Action::none, nullptr, nullptr},                           \
  }

const WidgetDef kWidgetsA[] = WIDGETS(kLfCapA);
const WidgetDef kWidgetsB[] = WIDGETS(kLfCapB);
#undef WIDGETS
#undef KNOB
#undef TOOL

// A row names its picture by one of two pointers and leaves the other null: the variant's own
// front panel comes first, and the six toolbar and logo pictures are shared by both variants.
#define IMAGES(panel)                                                                                    \
  {                                                                                                      \
    {"pixmap_001", panel, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},                      \
        {"pixmap_092", nullptr, &pixmap_092, 131}, {"pixmap_093", nullptr, &pixmap_093, 132},            \
        {"pixmap_094", nullptr, &pixmap_094, 135}, {"pixmap_095", nullptr, &pixmap_095, 136},            \
        {"pixmap_098", nullptr, &pixmap_098, 198},                                                       \
  }
const ImageDef kImagesA[] = IMAGES(orvt_console_eq_a_pixmap_001);
const ImageDef kImagesB[] = IMAGES(orvt_console_eq_b_pixmap_001);
#undef IMAGES

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 12, 13, 19, 18, 17, 14, 15, 16};
// Leaves out the front panel (0) and the four toolbar buttons without a parameter (14 to 17); the
// info display (20) comes last.
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 12, 13, 18, 19, 20};
// These are VST3 tags and not table positions: the leading 6 is the HF gain knob, which sits at
// position 2. Tag 12 is skipped because no widget carries it.
constexpr int kStartTags[] = {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13, 14, 15};

// Plain pointers carry no length, so the counts are taken from the A arrays. That fits B as well
// only because both variants expand the same macros.
constexpr PanelDef make(const WidgetDef* w, const ImageDef* img, const char* code, const char* version) {
  return PanelDef{{144, 538, 184, 364, 7, version},
                  w, std::size(kWidgetsA), img, std::size(kImagesA), kPanel,
                  kPressOrder, std::size(kPressOrder), kTickList, std::size(kTickList),
                  kStartTags, std::size(kStartTags), 16, 6, code, new_readout, delete_readout};
}

const PanelDef kPanelA = make(kWidgetsA, kImagesA, "ORV731EA", "ORV731EA  V%s");
const PanelDef kPanelB = make(kWidgetsB, kImagesB, "ORV731EB", "ORV731EB  V%s");
}  // namespace

// Both panels have static lifetime, so the reference stays valid while the program runs.
const PanelDef& panel(bool variant_b) { return variant_b ? kPanelB : kPanelA; }

}  // namespace orvt::editor::console_eq
