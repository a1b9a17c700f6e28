// The console EQ's widget table, images and orders, built for a variant's LF cap colour, panel
// image and version line. Only the variants' own table files include it.
#pragma once

#include <array>

#include "editor/console_eq/console_eq_texts.h"
#include "editor/panel_table.h"
#include "ULX/ulx_images/ULX_images.h"

namespace orvt::editor::console_eq {

// The cap colour marks a knob's band. The HF and mid caps are common to both variants; for LF each
// variant passes its own of the two below.
inline constexpr Rgb kHfCap{129, 4, 0}, kHmfCap{0, 79, 39}, kLmfCap{0, 84, 109};
inline constexpr Rgb kLfCapA{94, 45, 34}, kLfCapB{50, 50, 50};

// Positions in the array that images() returns, so the two must keep the same order: kPhase is 4
// and picks pixmap_094.
enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// The three numbers of each parameter: VST3 tag, CLAP id, VST2 index. The VST2 effect numbers
// its parameters as the VST3 tags, index 12 left empty.
inline constexpr FormatIds kHfFreq{0, 0, 0}, kHmfFreq{1, 2, 1}, kLmfFreq{2, 5, 2}, kLfFreq{3, 8, 3};
// VST3 tags are grouped by kind (frequencies 0 to 3, Q 4 and 5, gains 6 to 9), while CLAP ids run
// band by band: HF frequency 0, HF gain 1, HMF frequency 2. Swapping the first two numbers would
// therefore move another parameter.
inline constexpr FormatIds kHmfQ{4, 4, 4}, kLmfQ{5, 7, 5};
inline constexpr FormatIds kHfGain{6, 1, 6}, kHmfGain{7, 3, 7}, kLmfGain{8, 6, 8}, kLfGain{9, 9, 9};
inline constexpr FormatIds kHfBell{10, 10, 10}, kLfBell{11, 11, 11}, kEffect{13, 12, 13};
inline constexpr FormatIds kTrimIds{14, 13, 14}, kPolarity{15, 14, 15};
// Neither has a widget in the table below. kNoTag fills the place of a format that has no number
// for it, so the preset exists under its VST3 tag alone.
inline constexpr FormatIds kHostBypass{97, 15, kNoTag}, kPreset{16, kNoTag, kNoTag};

// The order lists below address these rows by position, from 0 for the front panel to 20 for the
// info display, so a moved row needs its number changed there. After a knob's cap come its detent
// and the value a double click on its centre sends: the Q knobs have no detent but still go to 50.
constexpr std::array<WidgetDef, 21> widgets(Rgb lf_cap) {
  using namespace texts;
  return {{
      front_panel(144, 538, kPanel),
      effect_button(kEffect, 78, 269, info_effect),
      knob("_mHFGainControlKnob", kHfGain, 21, 99, kHfCap, 50, 50, hf_gain),
      knob("_mHFFreqControlKnob", kHfFreq, 78, 131, kHfCap, 50, 50, hf_freq),
      knob("_mHMFGainControlKnob", kHmfGain, 21, 163, kHmfCap, 50, 50, hmf_gain),
      knob("_mHMFFreqControlKnob", kHmfFreq, 78, 195, kHmfCap, 50, 50, hmf_freq),
      knob("_mHMFQControlKnob", kHmfQ, 21, 227, kHmfCap, 0, 50, hmf_q),
      knob("_mLMFGainControlKnob", kLmfGain, 21, 291, kLmfCap, 50, 50, lmf_gain),
      knob("_mLMFFreqControlKnob", kLmfFreq, 78, 323, kLmfCap, 50, 50, lmf_freq),
      knob("_mLMFQControlKnob", kLmfQ, 21, 355, kLmfCap, 0, 50, lmf_q),
      knob("_mLFGainControlKnob", kLfGain, 21, 419, lf_cap, 50, 50, lf_gain),
      knob("_mLFFreqControlKnob", kLfFreq, 78, 387, lf_cap, 50, 50, lf_freq),
      slide("_mHFBellSwitch", kHfBell, 84, 99, hf_bell),
      slide("_mLFBellSwitch", kLfBell, 84, 447, lf_bell),
      button("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
      button("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
      button("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
      button("_mToolBarWidgetLOGO", 35, 527, 64, kLogo, Action::logo),
      tool("_mToolBarWidgetPHASE", Kind::toolbar_button, kPolarity, 92, 527, 32, 2, kPhase, Action::phase, info_polarity),
      tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, kTrimIds, 126, 527, 32, 5, kTrim, Action::trim, info_out_trim),
      info_display(18, 64, 108, kPanel, {0, 0, 0}),
  }};
}

// Each row sets one of its two picture pointers and leaves the other null. Only the first row
// depends on the variant.
constexpr std::array<ImageDef, 7> images(const uint8_t* panel) {
  return {{{"pixmap_001", panel, nullptr, 128},
           {"pixmap_091", nullptr, &pixmap_091, 134},
           {"pixmap_092", nullptr, &pixmap_092, 131},
           {"pixmap_093", nullptr, &pixmap_093, 132},
           {"pixmap_094", nullptr, &pixmap_094, 135},
           {"pixmap_095", nullptr, &pixmap_095, 136},
           {"pixmap_098", nullptr, &pixmap_098, 198}}};
}

// Indices into the widget table.
inline constexpr uint8_t kPressOrder[] = {1, 12, 13, 19, 18, 17, 14, 15, 16};
// Omits the front panel (0) and the toolbar buttons that carry no parameter (14 to 17).
inline constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 12, 13, 18, 19, 20};
// Read at open: the knobs, the bells, Effect, Trim, Polarity.
inline constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 19, 18};

// The array sizes are deduced, so the row counts cannot drift from the tables passed in.
template <size_t W, size_t I>
constexpr PanelDef variant_panel(const std::array<WidgetDef, W>& w, const std::array<ImageDef, I>& img,
                                 const char* code, const char* version) {
  // The braces follow DesignConstants in order: a 144 by 538 panel, smallest width 184, default
  // width 364, 7 presets, the version line, and 346 as the application's smallest width.
  return make_panel({144, 538, 184, 364, 7, version, 346}, w, img, kPanel, kPressOrder, kTickList, kStartOrder,
                    {.host_bypass = kHostBypass,
                     .preset = kPreset,
                     .product_code = code,
                     .new_readout = texts::new_readout,
                     .delete_readout = texts::delete_readout});
}

}  // namespace orvt::editor::console_eq
