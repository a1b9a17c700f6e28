// The channel EQ's VST3 tables: tags, titles and flags of its controls, state, restore,
// preset record and carry orders, and the engine's set-up order.
#pragma once

#include "dsp/channel_eq/lfx.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "products/channel_eq/channel_eq_family.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::channel_eq {

namespace family = products::channel_eq;

// Constant tables and a set-up routine for one engine type, read at compile time by the shared
// controller. It has no meter tag and no gain_reduction_db of its own, unlike the two compressors'
// tables.
template <class E>
struct Tables : family::Facts<E> {
  static constexpr ParamDef params[] = {
      {.tag = 0, .title = "HF dB", .default_value = 0.5f, .control = family::hf_gain},
      {.tag = 1, .title = "LF dB", .default_value = 0.5f, .control = family::lf_gain},
      {.tag = 3, .title = "Mid dB", .default_value = 0.5f, .control = family::mid_gain},
      {.tag = 2, .title = "Mid Hz", .default_value = 0.5f, .control = family::mid_freq},
      {.tag = 6, .title = "Mid Q", .default_value = 0.5f, .control = family::mid_q},
      {.tag = 5, .title = "HF Hz", .default_value = 0.5f, .control = family::hf_freq},
      {.tag = 4, .title = "LF Hz", .default_value = 0.5f, .control = family::lf_freq},
      {.tag = 7, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 11, .title = "Preset", .steps = 6, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
      {.tag = 8, .title = "Trim", .default_value = 0.5f, .control = family::trim},
      {.tag = 9, .title = "Polarity", .control = family::polarity},
      {.tag = 10, .title = "HPF", .control = family::hpf},
  };
  static constexpr uint32_t effect_tag = 7;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 6.0f;  // without the parameter: min(5, 6 v)
  static constexpr uint32_t midi_cc7_tag = 0;

  // Position in this list is the position in the saved stream, so its order must stay fixed for
  // old states to load. It follows the parameter table without the preset.
  static constexpr uint32_t state_order[] = {0, 1, 3, 2, 6, 5, 4, 7, kHostBypassTag, 8, 9, 10};
  // Restored values reach the engine (and the controller) band by band, as at set-up.
  static constexpr uint32_t apply_order[] = {0, 5, 3, 6, 2, 1, 4, 7, kHostBypassTag, 8, 9, 10};
  // Preset records use yet another order: Mid Hz, tag 2, is field 5 here but position 3 in the
  // state. Look fields up by tag instead of assuming that the lists agree.
  static constexpr uint32_t record_order[] = {0, 1, 3, 5, 4, 2, 6, 7, 8, 9, 10};
  // Trim, Polarity and HPF are not carried, so a preset change keeps their current settings.
  static constexpr uint32_t carry_order[] = {0, 1, 3, 2, 6, 4, 5, 7};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_eq::panel(); }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    // Effect goes first, then gain and frequency for HF (0, 5), gain, Q and frequency for Mid (3,
    // 6, 2), gain and frequency for LF (1, 4), and last Trim, Polarity and HPF.
    for (uint32_t t : {7u, 0u, 5u, 3u, 6u, 2u, 1u, 4u, 8u, 9u, 10u}) d.push(t);
    // The engine is initialised once the rate and the controls are in place.
    e.lx_init();
  }
};

}  // namespace orvt::vst3::channel_eq
