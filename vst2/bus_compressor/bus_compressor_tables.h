// The bus compressor's VST2 tables: host indices, the 76-byte program record (Sch HPF before
// Polarity), the program and set-up orders, the build's texts, and the needle beyond the host's
// indices, which keeps its reading and the engine its state across a pause.
#pragma once

#include <algorithm>

#include "dsp/bus_compressor/lfx.h"
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "products/bus_compressor/bus_compressor_family.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::bus_compressor {

namespace family = products::bus_compressor;
using plugin::float_word;

template <class E>
struct Tables : family::Facts<E> {
  static constexpr int32_t num_programs = 8;
  static constexpr int32_t num_params = 9;
  static constexpr int32_t effect_index = 5;
  static constexpr int32_t meter_index = 9;  // the editor's needle; the host reads 0 there
  static constexpr bool meters_hidden = true;
  static constexpr bool keeps_state_when_suspended = true;
  static constexpr int32_t fixed_rect_right = 288;  // the wider panel
  static constexpr int32_t vendor_version = 3140;
  static constexpr const char* product_string = "Bus Compressor";
  static constexpr ParamDef params[] = {
      {.name = "Threshold", .control = family::threshold, .start = 0.5f},
      {.name = "Make-up", .control = family::makeup, .start = 0.25f},
      {.name = "Attack", .control = family::attack, .start = 1.0f},
      {.name = "Release", .control = family::release, .start = 0.0f},
      {.name = "Ratio", .control = family::ratio, .start = 0.0f},
      {.name = "Effect", .control = family::effect, .start = 1.0f, .text = vst2_texts::in_out_padded},
      {.name = "Trim", .control = family::trim, .start = 0.5f, .text = vst2_texts::trim},
      {.name = "Polarity", .control = family::polarity, .start = 0.0f},
      {.name = "Sch HPF", .control = family::sch_hpf, .start = 0.0f},
  };
  static constexpr plugin::ProgramLayout<6, 2, 3> layout{
      kRecordTag, {0, 1, 2, 3, 4, 5}, {float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {6, 8, 7}};
  static_assert(decltype(layout)::kSize == 76);
  static constexpr int32_t program_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

  static constexpr TitleFormats titles(Platform) { return {"ORV753C1: %s", "ORV753C1: %s"}; }
  static const orvt::editor::PanelDef& panel() { return orvt::editor::bus_compressor::panel(); }
  static constexpr const char* editor_title(Platform) { return "ORV753C1 Bus Compressor"; }
  static constexpr int info_chars = 96;

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (int32_t i : {5, 0, 1, 2, 3, 4, 6, 7, 8}) d.push(i);
  }
  // The needle as it stands, full scale -20 dB.
  static double gain_reduction_db(float meter) { return -20.0f * std::clamp(meter, 0.0f, 1.0f); }
};

}  // namespace orvt::vst2::bus_compressor
