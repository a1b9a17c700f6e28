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
      {"HF Hz", kKnobFlags, 0.5f, 0.5f, family::hf_freq},
      {"HF dB", kKnobFlags, 0.5f, 0.5f, family::hf_gain},
      {"HMF Hz", kKnobFlags, 0.5f, 0.5f, family::hmf_freq},
      {"HMF dB", kKnobFlags, 0.5f, 0.5f, family::hmf_gain},
      {"HMF Q", kKnobFlags, 0.5f, 0.5f, family::hmf_q},
      {"LMF Hz", kKnobFlags, 0.5f, 0.5f, family::lmf_freq},
      {"LMF dB", kKnobFlags, 0.5f, 0.5f, family::lmf_gain},
      {"LMF Q", kKnobFlags, 0.5f, 0.5f, family::lmf_q},
      {"LF Hz", kKnobFlags, 0.5f, 0.5f, family::lf_freq},
      {"LF dB", kKnobFlags, 0.5f, 0.5f, family::lf_gain},
      {"HF Bell", kSwitchFlags, 0.0f, 0.0f, family::hf_bell},
      {"LF Bell", kSwitchFlags, 0.0f, 0.0f, family::lf_bell},
      // Hosts have always been told 0 here while a new instance starts with the effect in.
      {"Effect", kSwitchFlags, 0.0f, 1.0f, family::effect},
      {"Trim", kKnobFlags, 0.5f, 0.5f, family::trim, plugin::texts::trim_number<Readout>},
      {"Polarity", kSwitchFlags, 0.0f, 0.0f, family::polarity},
      {"Host Bypass", kBypassFlags, 0.0f, 0.0f, family::host_bypass},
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
  // The circuit model follows the knobs once per host block.
  static void before_pieces(E& e) noexcept { e.lx_recalc_model(); }
};

}  // namespace orvt::clap::console_eq
