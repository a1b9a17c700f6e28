// The channel EQ's VST2 tables: host indices, the 84-byte program record, the program and
// set-up orders and the build's texts.
#pragma once

#include "dsp/channel_eq/lfx.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "products/channel_eq/channel_eq_family.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::channel_eq {

namespace family = products::channel_eq;
using plugin::float_word;

// Supplies the compile-time tables and the set-up hook that CPlug reads to run this EQ on the
// engine E. Positions in params are the host indices, and the record layout, program_order and the
// set-up list all refer to them. Values reach the engine through CPlug's push, at set-up and
// later.
template <class E>
struct Tables : family::Facts<E> {
  // A bank chunk is exactly 9 x 84 = 756 bytes; setChunk refuses any other size.
  static constexpr int32_t num_programs = 9;
  static constexpr int32_t num_params = 11;
  // Must stay the position of "Effect" in params: push combines this index with the host bypass.
  static constexpr int32_t effect_index = 7;
  static constexpr int32_t vendor_version = 3140;
  static constexpr const char* product_string = "Channel EQ";
  static constexpr ParamDef params[] = {
      {.name = "HF dB", .control = family::hf_gain},   {.name = "LF dB", .control = family::lf_gain},
      {.name = "Mid Hz", .control = family::mid_freq}, {.name = "Mid dB", .control = family::mid_gain},
      {.name = "LF Hz", .control = family::lf_freq},   {.name = "HF Hz", .control = family::hf_freq},
      {.name = "Mid Q", .control = family::mid_q},
      {.name = "Effect", .control = family::effect, .start = 1.0f},
      {.name = "Trim", .control = family::trim, .start = 0.5f, .text = vst2_texts::trim},
      {.name = "Polarity", .control = family::polarity, .start = 0.0f},
      {.name = "HPF", .control = family::hpf, .start = 0.0f},
  };
  // Stored order differs from host order: the third value is index 3 (Mid dB), the sixth index 2
  // (Mid Hz).
  static constexpr plugin::ProgramLayout<7, 3, 3> layout{
      kRecordTag, {0, 1, 3, 5, 4, 2, 6},
      {float_word(7), float_word(kEditorWidthIndex), float_word(kEditorHeightIndex)}, {8, 9, 10}};
  static_assert(decltype(layout)::kSize == 84);
  // Must hold every index: commit_live and select_program walk only this list.
  static constexpr int32_t program_order[] = {0, 5, 3, 6, 2, 1, 4, 7, 8, 9, 10};

  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_eq::panel(); }
  static constexpr const char* editor_title(Platform) { return "ORV731E1 Channel EQ"; }
  static constexpr const char* version_format(Platform p) {
    return p == Platform::windows ? " ORV731E1  V%s" : "ORV731E1  V%s";
  }

  static constexpr TitleFormats titles(Platform p) {
    return p == Platform::windows ? TitleFormats{"ORV731E1: %s", "ORV731E1: %s"}
                                  : TitleFormats{"ORV731E1: %s", "ORV731E1-VST: %s"};
  }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    // Start values must already be stored, since push reads them; unlike program_order, Effect
    // goes first.
    for (int32_t i : {7, 0, 5, 3, 6, 2, 1, 4, 8, 9, 10}) d.push(i);
    e.lx_init();
  }
};

}  // namespace orvt::vst2::channel_eq
