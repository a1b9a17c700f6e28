// The console dynamics' VST2 tables: host indices, the 96-byte program record, the program and
// set-up orders, the build's texts and names, and the two LED ladders beyond the host's indices.
#pragma once

#include "dsp/console_dynamics/lfx.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "products/console_dynamics/console_dynamics_family.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::console_dynamics {

namespace family = products::console_dynamics;
using plugin::float_word;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr int32_t num_programs = 10;
  static constexpr int32_t num_params = 13;
  static constexpr int32_t effect_index = 10;
  // The compressor and expander ladders at 13 and 14: the editor's, never the host's (the host
  // reads 0 there and the gain reduction through "GRdB").
  static constexpr int32_t meter_index = 13;
  static constexpr bool meters_hidden = true;
  static constexpr int32_t vendor_version = 3000;
  static constexpr const char* product_string = "Console Dynamics";
  static constexpr ParamDef params[] = {
      {.name = "Comp Ratio", .control = family::comp_ratio, .start = 0.0f},
      {.name = "Comp Thresh", .control = family::comp_thresh, .start = 0.0f},
      {.name = "Comp Fast Atk", .control = family::comp_fast_attack, .start = 0.0f},
      {.name = "Comp Rel", .control = family::comp_release, .start = 0.0f},
      {.name = "Exp Range", .control = family::exp_range, .start = 0.0f},
      {.name = "Exp Thresh", .control = family::exp_thresh, .start = 0.0f},
      {.name = "Exp Fast Atk", .control = family::exp_fast_attack, .start = 0.0f},
      {.name = "Exp Rel", .control = family::exp_release, .start = 0.0f},
      {.name = "Exp", .control = family::exp_in, .start = 0.0f},
      {.name = "Hard Knee", .control = family::hard_knee, .start = 0.0f},
      {.name = "Effect", .control = family::effect, .start = 1.0f, .text = vst2_texts::in_out_bare},
      {.name = "Trim", .control = family::trim, .start = 0.5f},
      {.name = "Polarity", .control = family::polarity, .start = 0.0f},
  };
  // Slot 97 is the record's reserved word: written as 0, ignored when read.
  static constexpr plugin::ProgramLayout<10, 3, 3> layout{
      kRecordTag, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {float_word(10), float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {11, 97, 12}};
  static_assert(decltype(layout)::kSize == 96);
  static constexpr int32_t program_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // This build spells the last program with a small k.
  static constexpr const char* factory_names[] = {"Drum Cmp Slow", "Drum Cmp Fast", "Drum Cmp Hard",
                                                  "Drum Cmp Soft", "Gated Kick Slow", "Gated kick Fast"};

  static constexpr TitleFormats titles(Platform) { return {"ORV742DA: %s", "ORV742DA: %s"}; }
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_dynamics::panel(); }
  static constexpr const char* editor_title(Platform) { return "ORV742DA Channel Dynamics"; }
  static constexpr const char* version_format(Platform) { return " ORV742DA  V%s"; }
  static constexpr int info_chars = 96;

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (int32_t i : {10, 1, 0, 3, 2, 5, 4, 7, 6, 8}) d.push(i);
    e.lxs_dBRel(false);
    for (int32_t i : {9, 11, 12}) d.push(i);
  }
  static float setup_rate(float rate) { return family::engine_rate(rate); }
  static double gain_reduction_db(float meter) { return family::gain_reduction_db(meter); }
};

}  // namespace orvt::vst2::console_dynamics
