// The channel EQ's CLAP tables: its twelve parameters (CLAP id = row), the 88-byte record and
// the engine's set-up, program and load orders.
#pragma once

#include "clap/common/product_table.h"
#include "dsp/channel_eq/lfx.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/program_record.h"
#include "products/channel_eq/channel_eq_family.h"

namespace orvt::clap::channel_eq {

namespace family = products::channel_eq;

// Describes the channel EQ to the CLAP layer as compile-time tables over the engine type E, on top
// of the facts the product family supplies. Row numbers in the parameter table serve as ids, and
// the record, the program and load orders and the engine set-up are all lists of those ids. The
// lists differ in order on purpose of use, so each has to be updated separately when a row is
// added or moved.
template <class E>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "HF dB", .default_value = 0.5f, .control = family::hf_gain},
      {.name = "LF dB", .default_value = 0.5f, .control = family::lf_gain},
      {.name = "Mid Hz", .default_value = 0.5f, .control = family::mid_freq},
      {.name = "Mid dB", .default_value = 0.5f, .control = family::mid_gain},
      {.name = "LF Hz", .default_value = 0.5f, .control = family::lf_freq},
      {.name = "HF Hz", .default_value = 0.5f, .control = family::hf_freq},
      {.name = "Mid Q", .default_value = 0.5f, .control = family::mid_q},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f, .control = family::effect},
      {.name = "Trim", .default_value = 0.5f, .control = family::trim,
       .text = plugin::texts::trim_number<Readout>},
      {.name = "Polarity", .flags = kSwitchFlags, .control = family::polarity},
      {.name = "HPF", .flags = kSwitchFlags, .control = family::hpf},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass},
  };
  // Row numbers of Effect and Host Bypass in params, to be kept in step with the table.
  static constexpr uint32_t effect_id = 7;
  static constexpr uint32_t host_bypass_id = 11;
  static const editor::PanelDef& panel() { return editor::channel_eq::panel(); }

  // Gains, frequencies and Q, Effect and Host Bypass, two zero words, the name, then trim,
  // polarity and the high-pass.
  static constexpr plugin::ProgramLayout<9, 2, 3> record{
      kRecordTag,
      {0, 1, 3, 5, 4, 2, 6, 7, 11},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {8, 9, 10}};
  // Nine ids, two constants and three ids make 14 words, 56 bytes; the other 32 bytes do not
  // depend on the parameter count.
  static_assert(decltype(record)::kSize == 88);
  // Covers ids 0 to 10 and leaves out Host Bypass (11), so this order does not touch it.
  static constexpr uint32_t program_order[] = {0, 5, 3, 6, 2, 1, 4, 7, 8, 9, 10};
  // Names all twelve ids once: the first eight follow the record's order, the high-pass (10) comes
  // before polarity (9), and Host Bypass is last.
  static constexpr uint32_t load_order[] = {0, 1, 3, 5, 4, 2, 6, 7, 8, 10, 9, 11};

  static constexpr const char* description = "Channel EQ Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_EQUALIZER,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // Sets the rate, pushes the controls and only then calls lx_init, so initialisation runs with
  // the controls already given. Effect goes first; the rest follow program_order. Host Bypass is
  // not pushed itself.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (uint32_t id : {7u, 0u, 5u, 3u, 6u, 2u, 1u, 4u, 8u, 9u, 10u}) d.push(id);
    e.lx_init();
  }
};

}  // namespace orvt::clap::channel_eq
