// The console EQ's VST3 tables, shared by the A and B products: parameters with their laws and
// texts, state, preset record and carry orders, the seven factory presets, editor size.
#pragma once

#include <cstdio>

#include "dsp/console_eq/ctrl_readout.h"
#include "dsp/console_eq/lfx.h"
#include "editor/console_eq/console_eq_panel.h"
#include "vst3/common/engine_hooks.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3::console_eq {

using Readout = lx::console_eq::ORV731ACtrlReadout;

namespace text {
inline void hf_freq(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(r.HFgetFreq(v))); }
inline void hmf_freq(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(r.HMFgetFreq(v))); }
inline void lmf_freq(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(r.LMFgetFreq(v))); }
inline void lf_freq(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(r.LFgetFreq(v))); }
inline void mid_q(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f", double(r.getMFQ(v))); }
// Band gains: -15..+15 dB, in single precision.
inline void gain(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(30.0f * v - 15.0f)); }
// Trim: -6..+6 dB, in double precision then rounded to single.
inline void trim(const Readout&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%.1f dB", double(static_cast<float>(12.0 * double(v) - 6.0)));
}
// The two-letter words carry a blank, as long as "Off" and "Out".
inline void on_off(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "On " : "Off"); }
inline void in_out(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "In " : "Out"); }
inline void polarity(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "Inv " : "Norm"); }
}  // namespace text

// E: the engine (a recording stand-in in tests); Black: the B product's component set.
template <class E, bool Black>
struct Tables {
  using Engine = E;
  using Readout = console_eq::Readout;
  using Meters = NoMeters<E>;
  using Param = ParamDef<E, Readout>;

  static constexpr Param params[] = {
      {6, "HF dB", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_hf_gain_abs, nullptr, text::gain},
      {0, "HF Hz", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_hf_freq_abs, nullptr, text::hf_freq},
      {7, "HMF dB", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_hmf_gain_abs, nullptr, text::gain},
      {1, "HMF Hz", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_hmf_freq_abs, nullptr, text::hmf_freq},
      {4, "HMF Q", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_hmfQ_abs, nullptr, text::mid_q},
      {8, "LMF dB", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_lmf_gain_abs, nullptr, text::gain},
      {2, "LMF Hz", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_lmf_freq_abs, nullptr, text::lmf_freq},
      {5, "LMF Q", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_lmfQ_abs, nullptr, text::mid_q},
      {9, "LF dB", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_lf_gain_abs, nullptr, text::gain},
      {3, "LF Hz", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_lf_freq_abs, nullptr, text::lf_freq},
      {10, "HF Bell", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_hf_bell, text::on_off},
      {11, "LF Bell", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_lf_bell, text::on_off},
      {13, "Effect", 0, 1.0f, kCanAutomate, Law::effect_in, nullptr, &E::lxs_eq_in_value, text::in_out},
      {16, "Preset", 7, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, nullptr,
       &E::lxs_eq_in_value, text::on_off},
      {14, "Trim", 0, 0.5f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, text::trim},
      {15, "Polarity", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_phase, text::polarity},
  };
  static constexpr uint32_t effect_tag = 13;
  static constexpr uint32_t preset_tag = 16;
  static constexpr float preset_fallback_factor = 7.0f;  // without the parameter: x = 7 v
  static constexpr uint32_t midi_cc7_tag = 0;

  // Processor state: each band's gain before its frequency, then the switches and trim.
  static constexpr uint32_t state_order[] = {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13, kHostBypassTag, 14, 15};
  // Preset record fields; the last float is a spare the record has always carried.
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, kNoTag};
  // Choosing a preset sends these, in this order; trim and polarity stay as they are.
  static constexpr uint32_t carry_order[] = {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13};
  static constexpr uint32_t preset_columns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 1}},
      {"01 Acoustic",
       {0.7368421f, 0.5f, 0.18421051f, 0.5f, 0.5f, 0.2631579f, 0.71052635f, 0.65789473f, 0.3421053f, 0.6315789f, 0, 1,
        1}},
      {"02 Vox",
       {0.7368421f, 0.5526316f, 0.71052635f, 0.5789474f, 0.5f, 0.5f, 0.71052635f, 0.5789474f, 0.6842106f, 0.5789474f,
        0, 1, 1}},
      {"03 Kick 01",
       {0.3421053f, 0.5263158f, 0.1578947f, 0.3697069f, 0.5f, 0.3285888f, 0.7368421f, 0.7368421f, 0.39473692f,
        0.74976367f, 1, 0, 1}},
      {"04 Kick 02",
       {0.3421053f, 0.5263158f, 0.1578947f, 0.18421051f, 0.5f, 0.3285888f, 0.7368421f, 0.7368421f, 0.39473692f,
        0.65789473f, 1, 0, 1}},
      {"05 Snare 01",
       {0.6052632f, 0.69837844f, 0.593147f, 0.5f, 0.5f, 0.6315789f, 0.8157894f, 0.7368421f, 0.8215238f, 0.74976367f, 0,
        1, 1}},
      {"06 Snare 02",
       {0.6052632f, 0.69837844f, 0.44736838f, 0.5f, 0.5f, 0.6315789f, 0.8157894f, 0.7368421f, 0.7368421f, 0.74976367f,
        0, 1, 1}},
  };

  static constexpr EditorSize editor{364, 538, 184, 538, 920, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};
  static constexpr bool bypass_greys_at_half = false;  // greyed only above 0.5
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_eq::panel<Black>(); }

  // Set-up order of the engine at construction: effect-in and bells first, then the knobs by
  // band (frequency before gain), trim and polarity.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (uint32_t t : {13u, 10u, 11u}) d.push(t);
    e.lxs_black(Black);
    for (uint32_t t : {0u, 6u, 1u, 7u, 4u, 2u, 8u, 5u, 3u, 9u, 14u, 15u}) d.push(t);
    e.lx_init();
  }
  // The circuit model follows the knobs once per host block.
  static void before_pieces(E& e) noexcept { e.lx_recalc_model(); }
  static float setup_rate(double rate) { return static_cast<float>(rate); }
};

}  // namespace orvt::vst3::console_eq
