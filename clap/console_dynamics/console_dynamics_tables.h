// The console dynamics' CLAP tables: its fourteen parameters (CLAP id = row), the two LED ladders
// beyond them, the 96-byte record and the engine's set-up order.
#pragma once

#include "clap/common/product_table.h"
#include "dsp/console_dynamics/lfx.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/program_record.h"
#include "products/console_dynamics/console_dynamics_family.h"

namespace orvt::clap::console_dynamics {

namespace family = products::console_dynamics;

template <class E>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "Comp Ratio", .control = family::comp_ratio},
      {.name = "Comp Thresh", .control = family::comp_thresh},
      {.name = "Comp Fast Atk", .flags = kSwitchFlags, .control = family::comp_fast_attack},
      {.name = "Comp Rel", .control = family::comp_release},
      {.name = "Exp Range", .control = family::exp_range},
      {.name = "Exp Thresh", .control = family::exp_thresh},
      {.name = "Exp Fast Atk", .flags = kSwitchFlags, .control = family::exp_fast_attack},
      {.name = "Exp Rel", .control = family::exp_release},
      {.name = "Exp", .flags = kSwitchFlags, .control = family::exp_in},
      {.name = "Hard Knee", .flags = kSwitchFlags, .control = family::hard_knee},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f, .control = family::effect},
      {.name = "Trim", .default_value = 0.5f, .control = family::trim,
       .text = plugin::texts::trim_number<Readout>},
      {.name = "Polarity", .flags = kSwitchFlags, .control = family::polarity},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass},
  };
  static constexpr uint32_t effect_id = 10;
  static constexpr uint32_t host_bypass_id = 13;
  static const editor::PanelDef& panel() { return editor::console_dynamics::panel(); }
  static constexpr ClapOutput outputs[] = {{14, family::comp_meter}, {15, family::exp_meter}};

  // The ten controls in id order, Effect and Host Bypass, two zero words, the name, then trim
  // and polarity.
  static constexpr plugin::ProgramLayout<12, 2, 2> record{
      kRecordTag,
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {11, 12}};
  static_assert(decltype(record)::kSize == 96);

  static constexpr const char* description = "Console Dynamics Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_COMPRESSOR,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // The compressor's knobs before its attack switch, then the expander's likewise; the
  // relative-release law stays off.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(family::engine_rate(rate));
    e.lx_init();
    for (uint32_t id : {10u, 1u, 0u, 3u, 2u, 5u, 4u, 7u, 6u, 8u}) d.push(id);
    e.lxs_dBRel(false);
    for (uint32_t id : {9u, 11u, 12u}) d.push(id);
  }
};

}  // namespace orvt::clap::console_dynamics
