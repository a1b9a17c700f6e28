// The plate reverb's CLAP tables: its eleven parameters in engineering units (CLAP id = row), the
// clip light beyond them, the 84-byte record and the engine's set-up, which (re)builds the
// reverb's lines; only activate and the constructor call it, never the audio thread.
#pragma once

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "clap/common/product_table.h"
#include "dsp/plate_reverb/lfx.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "kits/clap/plugin.h"
#include "plugin/platform.h"
#include "plugin/program_record.h"
#include "products/plate_reverb/plate_reverb_family.h"

namespace orvt::clap::plate_reverb {

namespace family = products::plate_reverb;

namespace text {
// "Wet Only" reads On in two letters, by the engine's own switch.
inline constexpr auto wet_only = plugin::texts::words<family::Readout, family::law::switch_counts_on,
                                                      plugin::texts::kOnBare, plugin::texts::kOff>;
}  // namespace text

template <class E>
struct Tables : family::Facts<E> {
  using typename family::Facts<E>::Readout;

  static constexpr ClapParam<Readout> params[] = {
      {.name = "RT60 Time", .control = family::decay},
      {.name = "Damping", .control = family::damping},
      {.name = "Mix", .default_value = 0.5f, .control = family::mix},
      {.name = "Pre Delay", .control = family::pre_delay},
      {.name = "Width", .default_value = 0.5f, .control = family::width},
      {.name = "Out Trim", .default_value = 0.5f, .control = family::out_trim},
      {.name = "In Trim", .default_value = 0.5f, .control = family::in_trim},
      {.name = "Wet Only", .flags = kSwitchFlags, .control = family::wet_only, .text = text::wet_only},
      {.name = "Mute", .flags = kSwitchFlags, .control = family::mute},
      {.name = "Effect", .flags = kSwitchFlags, .default_value = 1.0f, .control = family::effect},
      {.name = "Host Bypass", .flags = kBypassFlags, .control = family::host_bypass},
  };
  static constexpr uint32_t effect_id = 9;
  static constexpr uint32_t host_bypass_id = 10;
  static const editor::PanelDef& panel() { return editor::plate_reverb::panel(); }
  static constexpr ClapOutput outputs[] = {{11, family::clip}};

  // Every value, Effect and Host Bypass among them, before the two zero words and the name.
  static constexpr plugin::ProgramLayout<11, 2, 0> record{
      kRecordTag,
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {plugin::constant_word(0), plugin::constant_word(0)},
      {}};
  static_assert(decltype(record)::kSize == 84);

  static constexpr const char* description = "Plate Reverb Plug-In";
  static constexpr const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_REVERB,
                                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr};

  // The engine takes its rate in its initialisation, which allocates its lines, then every
  // control, the in switch last.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    if (!e.lx_init(rate) && plugin::platform_logs(plugin::kBuildPlatform))
      diagnostic_msg("CLAP Plugin - Reverb lines for %.0f Hz not allocated, previous ones kept\n",
                     double(rate));
    for (uint32_t id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) d.push(id);
  }
};

}  // namespace orvt::clap::plate_reverb
