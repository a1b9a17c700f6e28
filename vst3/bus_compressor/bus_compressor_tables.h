// The bus compressor's VST3 tables: tags, titles and flags of its controls, the needle meter
// as an output parameter, state, preset record and carry orders, the gain-reduction report's
// tags, and a set-up that initialises the engine before the controls reach it.
#pragma once

#include "dsp/bus_compressor/lfx.h"
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "products/bus_compressor/bus_compressor_family.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::bus_compressor {

namespace family = products::bus_compressor;
inline constexpr uint32_t kMeterTag = 9;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr ParamDef params[] = {
      {.tag = 0, .title = "Threshold", .default_value = 0.5f, .control = family::threshold},
      {.tag = 1, .title = "Make-up", .default_value = 0.25f, .control = family::makeup},
      {.tag = 2, .title = "Attack", .default_value = 1.0f, .control = family::attack},
      {.tag = 3, .title = "Release", .default_value = 0.0f, .control = family::release},
      {.tag = 4, .title = "Ratio", .default_value = 0.0f, .control = family::ratio},
      {.tag = kMeterTag, .title = "Meter", .default_value = 0.0f, .flags = kIsReadOnly, .control = family::meter},
      {.tag = 5, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 10, .title = "Preset", .steps = 5, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
      {.tag = 6, .title = "Trim", .default_value = 0.5f, .control = family::trim},
      {.tag = 7, .title = "Polarity", .default_value = 0.0f, .control = family::polarity},
      {.tag = 8, .title = "Sch HPF", .default_value = 0.0f, .control = family::sch_hpf},
  };
  static constexpr uint32_t effect_tag = 5;
  static constexpr uint32_t preset_tag = 10;
  static constexpr float preset_fallback_factor = 5.0f;
  static constexpr uint32_t midi_cc7_tag = 0;

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, kMeterTag, 5, kHostBypassTag, 6, 7, 8};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::bus_compressor::panel(); }

  // This engine is initialised first and then given its controls.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (uint32_t t : {5u, 0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u}) d.push(t);
  }

  static double gain_reduction_db(const ControllerValues& v, float& last_db) {
    return family::gain_reduction_db(v(kMeterTag), v(effect_tag), v(kHostBypassTag), last_db);
  }
};

}  // namespace orvt::vst3::bus_compressor
