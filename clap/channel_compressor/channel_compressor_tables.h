// The channel compressor's CLAP tables: its eleven parameters (CLAP id = row), the
// gain-reduction meter beyond them, the 84-byte record, the programs' ratios as the records
// carry them and the engine's set-up and load orders.
#pragma once

#include "clap/common/product_table.h"
#include "dsp/channel_compressor/lfx.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/program_record.h"
#include "products/channel_compressor/channel_compressor_family.h"

namespace orvt::clap::channel_compressor {

namespace family = products::channel_compressor;

// The ratio column of programs 2 to 4 as the records hold it: 10.6:1 and 20:1, past the knob's
// 10:1 at 1.0. A loaded record may hold a ratio up to the 20:1 of these programs.
inline constexpr float kRatio10_6 = 1.0327955f;
inline constexpr float kRatio20 = 1.4529663f;

template <class E>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "In Gain", .default_value = 0.333f, .control = family::input_gain},
      {.name = "Threshold", .default_value = 0.333f, .control = family::threshold},
      {.name = "Attack", .control = family::attack},
      {.name = "Release", .control = family::release},
      {.name = "Ratio", .control = family::ratio, .record_max = kRatio20},
      {.name = "Makeup", .default_value = 0.23f, .control = family::makeup},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f, .control = family::effect},
      {.name = "Trim", .default_value = 0.5f, .control = family::trim,
       .text = plugin::texts::trim_number<Readout>},
      {.name = "Polarity", .flags = kSwitchFlags, .control = family::polarity},
      {.name = "Sch HPF", .flags = kSwitchFlags, .control = family::sch_hpf},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass,
       .text = plugin::texts::bypass_on_off<Readout>},
  };
  static constexpr uint32_t effect_id = 6;
  static constexpr uint32_t host_bypass_id = 10;
  static const editor::PanelDef& panel() { return editor::channel_compressor::panel(); }
  static constexpr ClapOutput outputs[] = {{11, family::meter}};

  static constexpr plugin::ProgramLayout<8, 2, 3> record{
      kRecordTag,
      {0, 1, 2, 3, 4, 5, 6, 10},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {7, 8, 9}};
  static_assert(decltype(record)::kSize == 84);
  static constexpr ProgramOverride program_overrides[] = {{2, 4, kRatio10_6}, {3, 4, kRatio20}, {4, 4, kRatio20}};
  static constexpr uint32_t load_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10};

  static constexpr const char* description = "Channel Compressor Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_COMPRESSOR,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // The engine is initialised once its controls are set, so it starts settled on them, as in
  // every other format.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(family::engine_rate(rate));
    d.push(6);
    e.lxs_max_gr(family::kMaxGainReductionDb);
    for (uint32_t id : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u}) d.push(id);
    e.lx_init();
  }
};

}  // namespace orvt::clap::channel_compressor
