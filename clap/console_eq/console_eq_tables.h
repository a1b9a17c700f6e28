// The console EQ's CLAP tables, shared by the A and B products: its sixteen parameters (CLAP id =
// row), the state record's layout and the engine's set-up order.
#pragma once

#include "clap/common/product_table.h"
#include "dsp/console_eq/lfx.h"
#include "editor/console_eq/console_eq_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/program_record.h"
#include "products/console_eq/console_eq_family.h"

namespace orvt::clap::console_eq {

namespace family = products::console_eq;

// E: the engine (a recording stand-in in tests); Black: the B product's component set.
template <class E, bool Black>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "HF Hz", .default_value = 0.5f, .control = family::hf_freq},
      {.name = "HF dB", .default_value = 0.5f, .control = family::hf_gain},
      {.name = "HMF Hz", .default_value = 0.5f, .control = family::hmf_freq},
      {.name = "HMF dB", .default_value = 0.5f, .control = family::hmf_gain},
      {.name = "HMF Q", .default_value = 0.5f, .control = family::hmf_q},
      {.name = "LMF Hz", .default_value = 0.5f, .control = family::lmf_freq},
      {.name = "LMF dB", .default_value = 0.5f, .control = family::lmf_gain},
      {.name = "LMF Q", .default_value = 0.5f, .control = family::lmf_q},
      {.name = "LF Hz", .default_value = 0.5f, .control = family::lf_freq},
      {.name = "LF dB", .default_value = 0.5f, .control = family::lf_gain},
      {.name = "HF Bell", .flags = kSwitchFlags, .control = family::hf_bell},
      {.name = "LF Bell", .flags = kSwitchFlags, .control = family::lf_bell},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f, .control = family::effect},
      {.name = "Trim", .default_value = 0.5f, .control = family::trim,
       .text = plugin::texts::trim_number<Readout>},
      {.name = "Polarity", .flags = kSwitchFlags, .control = family::polarity},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass},
  };
  static const editor::PanelDef& panel() { return editor::console_eq::panel<Black>(); }
  static constexpr uint32_t effect_id = 12;
  static constexpr uint32_t host_bypass_id = 15;

  // The state record: frequencies, Qs and gains by band, the switches, Effect and Host Bypass,
  // two zero words, the name, then trim and polarity.
  static constexpr plugin::ProgramLayout<14, 2, 2> record{
      kRecordTag,
      {0, 2, 5, 8, 4, 7, 1, 3, 6, 9, 10, 11, 12, 15},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {13, 14}};
  static_assert(decltype(record)::kSize == 104);

  static constexpr const char* description = "Console EQ Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_EQUALIZER,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // Set-up order of the engine: effect-in and bells first, then the knobs by band (the LF band
  // gain before frequency), trim and polarity.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (uint32_t id : {12u, 10u, 11u}) d.push(id);
    e.lxs_black(Black);
    for (uint32_t id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 8u, 13u, 14u}) d.push(id);
    e.lx_init();
  }
};

}  // namespace orvt::clap::console_eq
