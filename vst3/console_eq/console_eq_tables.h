// The console EQ's VST3 tables, shared by the A and B products: tags, titles and flags of its
// controls, state, preset record and carry orders, and the engine's set-up order.
#pragma once

#include "dsp/console_eq/lfx.h"
#include "editor/console_eq/console_eq_panel.h"
#include "products/console_eq/console_eq_family.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::console_eq {

namespace family = products::console_eq;

// E: the engine (a recording stand-in in tests); Black: the B product's component set.
template <class E, bool Black>
struct Tables : family::Facts<E> {
  static constexpr ParamDef params[] = {
      {.tag = 6, .title = "HF dB", .default_value = 0.5f, .control = family::hf_gain},
      {.tag = 0, .title = "HF Hz", .default_value = 0.5f, .control = family::hf_freq},
      {.tag = 7, .title = "HMF dB", .default_value = 0.5f, .control = family::hmf_gain},
      {.tag = 1, .title = "HMF Hz", .default_value = 0.5f, .control = family::hmf_freq},
      {.tag = 4, .title = "HMF Q", .default_value = 0.5f, .control = family::hmf_q},
      {.tag = 8, .title = "LMF dB", .default_value = 0.5f, .control = family::lmf_gain},
      {.tag = 2, .title = "LMF Hz", .default_value = 0.5f, .control = family::lmf_freq},
      {.tag = 5, .title = "LMF Q", .default_value = 0.5f, .control = family::lmf_q},
      {.tag = 9, .title = "LF dB", .default_value = 0.5f, .control = family::lf_gain},
      {.tag = 3, .title = "LF Hz", .default_value = 0.5f, .control = family::lf_freq},
      {.tag = 10, .title = "HF Bell", .default_value = 0.0f, .control = family::hf_bell},
      {.tag = 11, .title = "LF Bell", .default_value = 0.0f, .control = family::lf_bell},
      {.tag = 13, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 16, .title = "Preset", .steps = 7, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
      {.tag = 14, .title = "Trim", .default_value = 0.5f, .control = family::trim},
      {.tag = 15, .title = "Polarity", .default_value = 0.0f, .control = family::polarity},
  };
  static constexpr uint32_t effect_tag = 13;
  static constexpr uint32_t preset_tag = 16;
  static constexpr float preset_fallback_factor = 7.0f;  // without the parameter: x = 7 v
  static constexpr uint32_t midi_cc7_tag = 0;

  // Processor state: each band's gain before its frequency, then the switches and trim.
  static constexpr uint32_t state_order[] = {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13, kHostBypassTag, 14, 15};
  // Preset record fields; the last float is a spare the record has always carried.
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, kNoTag};
  // Choosing a preset sends these, in this order; trim and polarity stay as they are.
  static constexpr uint32_t carry_order[] = {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_eq::panel<Black>(); }

  // Set-up order of the engine at construction: effect-in and bells first, then the knobs by
  // band (frequency before gain), trim and polarity.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (uint32_t t : {13u, 10u, 11u}) d.push(t);
    e.lxs_black(Black);
    for (uint32_t t : {0u, 6u, 1u, 7u, 4u, 2u, 8u, 5u, 3u, 9u, 14u, 15u}) d.push(t);
    e.lx_init();
  }
};

}  // namespace orvt::vst3::console_eq
