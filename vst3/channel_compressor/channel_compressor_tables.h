// The channel compressor's VST3 tables: tags, titles and flags of its controls, the
// gain-reduction meter as an output parameter, state, preset record and carry orders, and a
// set-up at whole hertz.
#pragma once

#include "dsp/channel_compressor/lfx.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "products/channel_compressor/channel_compressor_family.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::channel_compressor {

namespace family = products::channel_compressor;
// The meter takes a tag in the middle of the run, between Makeup at 5 and Effect at 7, so the
// lists below that skip it jump from 5 to 7.
inline constexpr uint32_t kMeterTag = 6;

template <class E>
struct Tables : family::Facts<E> {
  // The controller registers parameters in this sequence, which is not tag order: Preset and Host
  // Bypass come before Trim.
  static constexpr ParamDef params[] = {
      {.tag = 0, .title = "In Gain", .default_value = 0.333f, .control = family::input_gain},
      {.tag = 1, .title = "Threshold", .default_value = 0.333f, .control = family::threshold},
      {.tag = 2, .title = "Attack", .default_value = 0.0f, .control = family::attack},
      {.tag = 3, .title = "Release", .default_value = 0.0f, .control = family::release},
      {.tag = 4, .title = "Ratio", .default_value = 0.0f, .control = family::ratio},
      {.tag = 5, .title = "Makeup", .default_value = 0.23f, .control = family::makeup},
      {.tag = kMeterTag, .title = "Meter", .default_value = 0.0f, .flags = kIsReadOnly, .control = family::meter},
      {.tag = 7, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 11, .title = "Preset", .steps = 6, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
      {.tag = 8, .title = "Trim", .default_value = 0.5f, .control = family::trim},
      {.tag = 9, .title = "Polarity", .default_value = 0.0f, .control = family::polarity},
      {.tag = 10, .title = "Sch HPF", .default_value = 0.0f, .control = family::sch_hpf},
  };
  static constexpr uint32_t effect_tag = 7;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 6.0f;  // without the parameter: min(5, 6 v)
  static constexpr uint32_t midi_cc7_tag = 0;

  // Saved state has no tags, only positions: the controller matches the n-th float to the n-th
  // entry here. Moving or inserting an entry would make existing states load into the wrong
  // controls. The meter keeps a slot; the preset has none.
  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, kMeterTag, 7, kHostBypassTag, 8, 9, 10};
  // A field's index is its place in this list, not its tag: with the meter left out, tag 7 is
  // field 6.
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
  // Trim, Polarity and Sch HPF are absent, so choosing a preset leaves them as they were set.
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 7};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_compressor::panel(); }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(family::engine_rate(rate));
    e.lxs_max_gr(family::kMaxGainReductionDb);
    // Host bypass, preset and meter are not pushed to the engine.
    for (uint32_t t : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u}) d.push(t);
    // Initialisation comes last here, after the controls, the reverse of the bus compressor's
    // set-up.
    e.lx_init();
  }
  // The processor keeps the exact rate.
  template <class Drive>
  static void rate_changed(E& e, Drive&, float rate) {
    // No control is pushed again on a rate change; just the rate and the initialisation are
    // repeated.
    e.lx_srate(family::engine_rate(rate));
    e.lx_init();
  }

  // The report depends on the meter value alone, so the memory argument is left untouched.
  static double gain_reduction_db(const ControllerValues& v, float&) { return family::gain_reduction_db(v(kMeterTag)); }
};

}  // namespace orvt::vst3::channel_compressor
