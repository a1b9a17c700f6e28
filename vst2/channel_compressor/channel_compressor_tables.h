// The channel compressor's VST2 tables: host indices, the 80-byte program record, the program
// and set-up orders, the build's texts and the gain-reduction meter beyond the host's indices.
#pragma once

#include "dsp/channel_compressor/lfx.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "products/channel_compressor/channel_compressor_family.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::channel_compressor {

namespace family = products::channel_compressor;
using plugin::float_word;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr int32_t num_programs = 9;
  static constexpr int32_t num_params = 10;
  static constexpr int32_t effect_index = 6;
  static constexpr int32_t meter_index = 10;  // the editor's bar meter; not a host parameter
  static constexpr int32_t vendor_version = 3140;
  static constexpr const char* product_string = "Channel Compressor";
  static constexpr ParamDef params[] = {
      {.name = "In Gain", .control = family::input_gain, .start = 0.333f},
      {.name = "Threshold", .control = family::threshold, .start = 0.333f},
      {.name = "Attack", .control = family::attack, .start = 0.0f},
      {.name = "Release", .control = family::release, .start = 0.0f},
      {.name = "Ratio", .control = family::ratio, .start = 0.0f},
      {.name = "Makeup", .control = family::makeup, .start = 0.23f},
      {.name = "Effect", .control = family::effect, .start = 1.0f, .text = vst2_texts::in_out},
      {.name = "Trim", .control = family::trim, .start = 0.5f, .text = vst2_texts::trim},
      {.name = "Polarity", .control = family::polarity, .start = 0.0f},
      {.name = "Sch HPF", .control = family::sch_hpf, .start = 0.0f},
  };
  static constexpr plugin::ProgramLayout<6, 3, 3> layout{
      kRecordTag, {0, 1, 2, 3, 4, 5},
      {float_word(6), float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {7, 8, 9}};
  static_assert(decltype(layout)::kSize == 80);
  static constexpr int32_t program_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // This build's Heavy Vocal and Snare Hit programs keep ratios beyond the host's range (about
  // 10.6:1 and 20:1 by the law); the engine takes them as they are.
  static constexpr RawProgramValue raw_program_values[] = {{5, 4, 1.032796f}, {6, 4, 1.452966f}, {7, 4, 1.452966f}};

  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_compressor::panel(); }
  static constexpr const char* editor_title(Platform) { return "ORV742D1 Channel Dynamics"; }
  static constexpr const char* version_format(Platform p) {
    return p == Platform::windows ? " ORV742D1  V%s" : "ORV742D1  V%s";
  }

  static constexpr TitleFormats titles(Platform p) {
    return p == Platform::windows ? TitleFormats{"ORV742D1: %s", "ORV742D1: %s"}
                                  : TitleFormats{"ORV742D1-VST: %s", "ORV742D1: %s"};
  }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    d.push(6);
    e.lxs_max_gr(family::kMaxGainReductionDb);
    for (int32_t i : {0, 1, 2, 3, 4, 5, 7, 8, 9}) d.push(i);
  }
  static float setup_rate(float rate) { return float(family::engine_rate(rate)); }
  static double gain_reduction_db(float meter) { return family::gain_reduction_db(meter); }
};

}  // namespace orvt::vst2::channel_compressor
