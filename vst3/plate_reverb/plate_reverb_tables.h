// The plate reverb's VST3 tables: tags, titles and flags of its controls, the clip LED as an
// output parameter, state, preset record and carry orders, and a set-up that rebuilds the
// engine with every control whenever the rate changes.
#pragma once

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "dsp/plate_reverb/lfx.h"
#include "plugin/platform.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "products/plate_reverb/plate_reverb_family.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::plate_reverb {

namespace family = products::plate_reverb;
inline constexpr uint32_t kClipTag = 10;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr ParamDef params[] = {
      {.tag = 0, .title = "RT60 Time", .control = family::decay},
      {.tag = 1, .title = "Damping", .control = family::damping},
      {.tag = 3, .title = "Pre Delay", .control = family::pre_delay},
      {.tag = 2, .title = "Mix", .default_value = 0.5f, .control = family::mix},
      {.tag = 5, .title = "Out Trim", .default_value = 0.5f, .control = family::out_trim},
      {.tag = 6, .title = "In Trim", .default_value = 0.5f, .control = family::in_trim},
      {.tag = 4, .title = "Width", .default_value = 0.5f, .control = family::width},
      {.tag = 7, .title = "Wet Only", .control = family::wet_only},
      {.tag = 8, .title = "Mute", .control = family::mute},
      {.tag = kClipTag, .title = "Clip", .flags = kIsReadOnly, .control = family::clip},
      {.tag = 9, .title = "Effect", .default_value = 1.0f, .control = family::effect},
      {.tag = 11, .title = "Preset", .steps = 7, .flags = kCanAutomate | kIsProgramChange, .control = family::preset},
      {.tag = kHostBypassTag, .title = "Host Bypass", .steps = 1, .flags = kCanAutomate | kIsBypass,
       .control = family::host_bypass},
  };
  static constexpr uint32_t effect_tag = 9;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 7.0f;
  static constexpr uint32_t midi_cc7_tag = 0;
  static constexpr bool controller_skips_outputs = true;  // the clip value in a state is old news
  static constexpr unsigned tail_seconds = family::kTailSeconds;

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kClipTag, kHostBypassTag};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static const orvt::editor::PanelDef& panel() { return orvt::editor::plate_reverb::panel(); }

  // The engine takes its rate in its initialisation, then every control, the in switch last.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    if (!e.lx_init(rate) && plugin::platform_logs(plugin::kBuildPlatform))
      diagnostic_msg("BC27:Plugin Processor - Reverb lines for %.0f Hz not allocated, previous ones kept\n",
                     double(rate));
    for (uint32_t t : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) d.push(t);
  }
  template <class Drive>
  static void rate_changed(E& e, Drive& d, float rate) {
    init_audio_engine(e, d, rate);
  }
};

}  // namespace orvt::vst3::plate_reverb
