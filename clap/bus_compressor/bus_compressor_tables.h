// The bus compressor's CLAP tables: its ten parameters (CLAP id = row; the three switches are
// continuous to hosts), the needle beyond them, the 80-byte record and the engine's set-up.
#pragma once

#include "clap/common/product_table.h"
#include "dsp/bus_compressor/lfx.h"
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/program_record.h"
#include "products/bus_compressor/bus_compressor_family.h"

namespace orvt::clap::bus_compressor {

namespace family = products::bus_compressor;

// Describes the bus compressor to the CLAP layer as compile-time tables over the engine type E, on
// top of the facts the product family supplies. A parameter's row number is its id, and the record
// layout, the effect and bypass ids and the set-up order all refer to parameters by that number.
// Moving a row therefore means changing all of them together.
template <class E>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "Threshold", .default_value = 0.5f, .control = family::threshold},
      {.name = "Make-up", .default_value = 0.25f, .control = family::makeup},
      {.name = "Attack", .default_value = 1.0f, .control = family::attack},
      {.name = "Release", .control = family::release},
      {.name = "Ratio", .control = family::ratio},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f,
       .control = family::effect},
      {.name = "Trim", .default_value = 0.5f, .control = family::trim,
       .text = plugin::texts::trim_number<Readout>},
      {.name = "Polarity", .flags = kSwitchFlags, .control = family::polarity},
      {.name = "Sch HPF", .flags = kSwitchFlags, .control = family::sch_hpf},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass},
  };
  // Row numbers of Effect and Host Bypass in params; nothing here checks them against the table.
  static constexpr uint32_t effect_id = 5;
  static constexpr uint32_t host_bypass_id = 9;
  static const editor::PanelDef& panel() { return editor::bus_compressor::panel(); }
  // Id 10 is the first one after the parameters' 0 to 9, so the meter cannot collide with a
  // parameter.
  static constexpr ClapOutput outputs[] = {{10, family::meter}};

  static constexpr plugin::ProgramLayout<7, 2, 3> record{
      kRecordTag,
      {0, 1, 2, 3, 4, 5, 9},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {6, 7, 8}};
  // The 7 + 2 + 3 listed words take 48 bytes and the rest of the record 32, so one more id would
  // make it 84 and stop the build.
  static_assert(decltype(record)::kSize == 80);

  static constexpr const char* description = "Bus Compressor Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_COMPRESSOR,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // Rate and lx_init come first, then the controls, with Effect ahead of the others. Host Bypass
  // (9) is not pushed. The drive must already hold its values, since push is given only an id.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (uint32_t id : {5u, 0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u}) d.push(id);
  }
};

}  // namespace orvt::clap::bus_compressor
