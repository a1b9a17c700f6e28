// The plate reverb's VST2 tables: host indices, the 80-byte program record, the program and
// set-up orders, and the clip light beyond the host's indices. The engine takes its rate with
// its set-up, which sizes its lines: on the set-up thread only.
#pragma once

#include "dsp/plate_reverb/lfx.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "plugin/platform.h"
#include "products/plate_reverb/plate_reverb_family.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::plate_reverb {

namespace family = products::plate_reverb;
using plugin::float_word;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr int32_t num_programs = 10;
  static constexpr int32_t num_params = 10;
  static constexpr int32_t effect_index = 9;
  static constexpr int32_t meter_index = 10;  // the editor's clip light; the host reads 0 there
  static constexpr bool meters_hidden = true;
  static constexpr int32_t vendor_version = 3140;
  static constexpr const char* product_string = "Plate Reverb";
  static constexpr ParamDef params[] = {
      {.name = "RT60 Time", .control = family::decay, .start = 0.0f},
      {.name = "Damping", .control = family::damping, .start = 0.0f},
      {.name = "Mix", .control = family::mix, .start = 0.5f},
      {.name = "Pre Delay", .control = family::pre_delay, .start = 0.0f},
      {.name = "Width", .control = family::width, .start = 0.5f},
      {.name = "Out Trim", .control = family::out_trim, .start = 0.5f},
      {.name = "In Trim", .control = family::in_trim, .start = 0.5f},
      {.name = "Wet Only", .control = family::wet_only, .start = 0.0f},
      {.name = "Mute", .control = family::mute, .start = 0.0f},
      {.name = "Effect", .control = family::effect, .start = 1.0f},
  };
  static constexpr plugin::ProgramLayout<10, 2, 0> layout{
      kRecordTag, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {}};
  static_assert(decltype(layout)::kSize == 80);
  static constexpr int32_t program_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

  static constexpr TitleFormats titles(Platform) { return {"ORV764R1: %s", "ORV764R1: %s"}; }
  static const orvt::editor::PanelDef& panel() { return orvt::editor::plate_reverb::panel(); }
  static constexpr const char* editor_title(Platform) { return "ORV764R1 Stereo Reverb"; }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    if (!e.lx_init(rate) && plugin::platform_logs(plugin::kBuildPlatform))
      diagnostic_msg("BC27:Plugin Processor - Reverb lines for %.0f Hz not allocated, previous ones kept\n",
                     double(rate));
    for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) d.push(i);
  }
  // A new rate sizes the lines again and sends every value once more.
  template <class Drive>
  static void change_rate(E& e, Drive& d, float rate) {
    init_audio_engine(e, d, rate);
  }
};

}  // namespace orvt::vst2::plate_reverb
