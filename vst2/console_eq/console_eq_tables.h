// The console EQ's VST2 tables, shared by the A and B products: host indices, the 100-byte
// program record, the program and set-up orders and the build's texts.
#pragma once

#include "dsp/console_eq/lfx.h"
#include "editor/console_eq/console_eq_panel.h"
#include "products/console_eq/console_eq_family.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::console_eq {

namespace family = products::console_eq;
using plugin::float_word;

// E: the engine (a recording stand-in in tests); Black: the B product's component set.
template <class E, bool Black>
struct Tables : family::Facts<E> {
  static constexpr int32_t num_programs = 10;
  static constexpr int32_t num_params = 16;
  static constexpr int32_t effect_index = 13;
  static constexpr int32_t vendor_version = 3140;
  static constexpr const char* product_string = "Console EQ";
  static constexpr ParamDef params[] = {
      {.name = "HF Hz", .control = family::hf_freq},   {.name = "HMF Hz", .control = family::hmf_freq},
      {.name = "LMF Hz", .control = family::lmf_freq}, {.name = "LF Hz", .control = family::lf_freq},
      {.name = "HMF Q", .control = family::hmf_q},     {.name = "LMF Q", .control = family::lmf_q},
      {.name = "HF dB", .control = family::hf_gain},   {.name = "HMF dB", .control = family::hmf_gain},
      {.name = "LMF dB", .control = family::lmf_gain}, {.name = "LF dB", .control = family::lf_gain},
      {.name = "HF Bell", .control = family::hf_bell, .start = 0.0f},
      {.name = "LF Bell", .control = family::lf_bell, .start = 0.0f},
      {},  // index 12 has never carried a parameter
      {.name = "Effect", .control = family::effect, .start = 1.0f},
      {.name = "Trim", .control = family::trim, .start = 0.5f, .text = vst2_texts::trim},
      {.name = "Polarity", .control = family::polarity, .start = 0.0f},
  };
  static constexpr plugin::ProgramLayout<12, 3, 2> layout{
      kRecordTag, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
      {float_word(13), float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {14, 15}};
  static_assert(decltype(layout)::kSize == 100);
  // Choosing a program sends each band's gain beside its frequency, then the switches.
  static constexpr int32_t program_order[] = {0, 6, 1, 7, 4, 2, 8, 5, 3, 9, 10, 11, 13, 14, 15};

  // The editor: the variant's panel, the window title and the version line of the build.
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_eq::panel<Black>(); }
  static constexpr const char* editor_title(Platform p) {
    if (!Black) return "ORV731EA Channel EQ";
    return p == Platform::windows ? "ORV731EB Channel EQ" : "ORV731 Channel EQ";
  }
  static constexpr const char* version_format(Platform p) {
    if (!Black) return " ORV731EA  V%s";
    return p == Platform::windows ? " ORV731EB  V%s" : "ORV731EB  V%s";
  }

  static constexpr TitleFormats titles(Platform p) {
    if (!Black) return {"ORV731EA: %s", "ORV731EA: %s"};
    return p == Platform::windows ? TitleFormats{"ORV731EB: %s", "ORV731EB: %s"}
                                  : TitleFormats{"ORV731EB-VST: %s", "ORV731EB-VST: %s"};
  }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (int32_t i : {13, 10, 11}) d.push(i);
    e.lxs_black(Black);
    for (int32_t i : {0, 6, 1, 7, 4, 2, 8, 5, 3, 9, 14, 15}) d.push(i);
    e.lx_init();
  }
};

}  // namespace orvt::vst2::console_eq
