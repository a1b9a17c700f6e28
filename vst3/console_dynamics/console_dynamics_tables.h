// The console dynamics' VST3 tables: tags, titles and flags of its controls, the two LED
// ladders as output parameters, state, preset record and carry orders, and a set-up that
// initialises the engine around its controls and gives it whole hertz.
#pragma once

#include "dsp/console_dynamics/lfx.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "products/console_dynamics/console_dynamics_family.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::console_dynamics {

namespace family = products::console_dynamics;
// The meter tags lie past the 0..12 that record_order covers, so a preset record holds no meter
// values.
inline constexpr uint32_t kCompMeterTag = 13;
inline constexpr uint32_t kExpMeterTag = 14;

// The members declared here are static, so the shell reads them through the type alone. A name
// declared here hides the same name in family::Facts<E>.
template <class E>
struct Tables : family::Facts<E> {
  // Array position and tag differ: Effect has tag 10 but index 12, because the two meters come
  // before it, so look entries up with param_index. A field left out takes the ParamDef default,
  // which makes a control automatable with no steps and a default of 0. The meters' kIsReadOnly
  // replaces kCanAutomate and does not add to it.
  static constexpr ParamDef params[] = {
      {.tag = 0, .title = "Comp Ratio", .control = family::comp_ratio},
      {.tag = 1, .title = "Comp Thresh", .control = family::comp_thresh},
      {.tag = 2, .title = "Comp Fast Atk", .control = family::comp_fast_attack},
      {.tag = 3, .title = "Comp Rel", .control = family::comp_release},
      {.tag = 4, .title = "Exp Range", .control = family::exp_range},
      {.tag = 5, .title = "Exp Thresh", .control = family::exp_thresh},
      {.tag = 6, .title = "Exp Fast Atk", .control = family::exp_fast_attack},
      {.tag = 7, .title = "Exp Rel", .control = family::exp_release},
      {.tag = 8, .title = "Exp", .control = family::exp_in},
      {.tag = 9, .title = "Hard Knee", .control = family::hard_knee},
      {.tag = kCompMeterTag, .title = "Comp Meter", .flags = kIsReadOnly, .control = family::comp_meter},
      {.tag = kExpMeterTag, .title = "Exp Meter", .flags = kIsReadOnly, .control = family::exp_meter},
      {.tag = 10, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 15, .title = "Preset", .steps = 7, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
      {.tag = 11, .title = "Trim", .default_value = 0.5f, .control = family::trim},
      {.tag = 12, .title = "Polarity", .control = family::polarity},
  };
  static constexpr uint32_t effect_tag = 10;
  static constexpr uint32_t preset_tag = 15;
  // Matches the Preset parameter's steps, so a value of 1.0 gives 7 by either route.
  static constexpr float preset_fallback_factor = 7.0f;
  static constexpr uint32_t midi_cc7_tag = 0;

  // Each position is a slot in the saved record: tag 10 sits in slot 12 and Host Bypass in slot
  // 13. Moving an entry would make existing states load into the wrong controls. The Preset tag is
  // not stored.
  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kCompMeterTag, kExpMeterTag,
                                             10, kHostBypassTag, 11, 12};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Stops at tag 10, so trim and polarity are not carried although record_order has fields for
  // them.
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_dynamics::panel(); }

  // Initialised before and after its controls; the relative-release law stays off.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(family::engine_rate(rate));
    e.lx_init();
    // Not in tag order: effect goes first, and each release goes before its fast-attack switch (3
    // before 2, 7 before 6). Together with the second loop this pushes each of the tags 0..12
    // once.
    for (uint32_t t : {10u, 0u, 1u, 3u, 2u, 4u, 5u, 7u, 6u, 8u}) d.push(t);
    e.lxs_dBRel(false);
    for (uint32_t t : {9u, 11u, 12u}) d.push(t);
    // Runs once the engine holds all its control values, and nothing is pushed afterwards, so the
    // settings have to survive lx_init.
    e.lx_init();
  }
  // The processor keeps the exact rate.
  template <class Drive>
  static void rate_changed(E& e, Drive&, float rate) {
    // The rate goes in before lx_init, as at set-up. No control is pushed again, so the engine
    // goes on with the values it already holds.
    e.lx_srate(family::engine_rate(rate));
    e.lx_init();
  }

  // Reads the compressor's meter only, so expander reduction is not part of the figure. The float
  // reference is unused.
  static double gain_reduction_db(const ControllerValues& v, float&) { return family::gain_reduction_db(v(kCompMeterTag)); }
};

}  // namespace orvt::vst3::console_dynamics
