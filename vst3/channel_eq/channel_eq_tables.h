// The channel EQ's VST3 tables: parameters in dB, Hz and Q with their laws and texts, state,
// preset record and carry orders, six presets given in engineering units.
#pragma once

#include <cstdio>
#include <iterator>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "dsp/channel_eq/lfx.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "vst3/common/engine_hooks.h"
#include "vst3/common/product_table.h"
#include "vst3/common/value_texts.h"

namespace orvt::vst3::channel_eq {

using Readout = NoReadout;

namespace law {
inline float shelf_gain(float v) { return 30.0f * v - 15.0f; }
inline float mid_gain(float v) { return 24.0f * v - 12.0f; }
inline float mid_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 200.0f, 4000.0f); }
inline float lf_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 100.0f, 200.0f); }
inline float hf_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 4000.0f, 8000.0f); }
inline float mid_q(float v) { return ULXParameterAdapter().paramToLog(v, 3.5f, 0.5f); }
}  // namespace law

namespace text {
inline void shelf_gain(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(law::shelf_gain(v))); }
inline void mid_gain(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(law::mid_gain(v))); }
inline void mid_freq(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(law::mid_freq(v))); }
inline void lf_freq(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(law::lf_freq(v))); }
inline void hf_freq(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f Hz", double(law::hf_freq(v))); }
inline void mid_q(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f", double(law::mid_q(v))); }
}  // namespace text

template <class E>
struct Tables {
  using Engine = E;
  using Readout = channel_eq::Readout;
  using Meters = NoMeters<E>;
  using Param = ParamDef<E, Readout>;

  static constexpr Param params[] = {
      {0, "HF dB", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::shelf_gain,
       [](E& e, float v) { e.lxs_high_eq_gain(law::shelf_gain(v)); }},
      {1, "LF dB", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::shelf_gain,
       [](E& e, float v) { e.lxs_low_eq_gain(law::shelf_gain(v)); }},
      {3, "Mid dB", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::mid_gain,
       [](E& e, float v) { e.lxs_mid_gain(law::mid_gain(v)); }},
      {2, "Mid Hz", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::mid_freq,
       [](E& e, float v) { e.lxs_mid_freq(law::mid_freq(v)); }},
      {6, "Mid Q", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::mid_q,
       [](E& e, float v) { e.lxs_midQ(law::mid_q(v)); }},
      {5, "HF Hz", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::hf_freq,
       [](E& e, float v) { e.lxs_high_eq_freq(law::hf_freq(v)); }},
      {4, "LF Hz", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::lf_freq,
       [](E& e, float v) { e.lxs_low_eq_freq(law::lf_freq(v)); }},
      {7, "Effect", 0, 1.0f, kCanAutomate, Law::effect_in, nullptr, &E::lxs_eq_in_value, texts::in_out<Readout>},
      {11, "Preset", 6, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, nullptr,
       &E::lxs_eq_in_value, texts::on_off<Readout>},
      {8, "Trim", 0, 0.5f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, texts::trim<Readout>},
      {9, "Polarity", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_phase, texts::polarity<Readout>},
      {10, "HPF", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_hpf, texts::on_off<Readout>},
  };
  static constexpr uint32_t effect_tag = 7;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 6.0f;  // without the parameter: min(5, 6 v)
  static constexpr uint32_t midi_cc7_tag = 0;

  static constexpr uint32_t state_order[] = {0, 1, 3, 2, 6, 5, 4, 7, kHostBypassTag, 8, 9, 10};
  // Restored values reach the engine (and the controller) band by band, as at set-up.
  static constexpr uint32_t apply_order[] = {0, 5, 3, 6, 2, 1, 4, 7, kHostBypassTag, 8, 9, 10};
  static constexpr uint32_t record_order[] = {0, 1, 3, 5, 4, 2, 6, 7, 8, 9, 10};
  static constexpr uint32_t carry_order[] = {0, 1, 3, 2, 6, 4, 5, 7};
  static constexpr uint32_t preset_columns[] = {0, 1, 3, 5, 4, 2, 6, 7, 10};
  // Frequencies and Q are the inverse laws of the designer's values (tests check each one):
  //   HF Hz 5656.85 or 4005, LF Hz 141.42, 136.36 or 102, mid Hz 894.42, 205, 2492.49, 3416.53
  //   or 515.09, Q 1.32 or 0.5.
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0.5f, 0.5f, 0.5f, 0.499998808f, 0.499986142f, 0.499997258f, 0.501118302f, 1, 0}},
      {"01 Low End Boost",
       {0.36f, 0.81666666f, 0.19166666f, 0.499998808f, 0.447420478f, 0.008242568f, 1.0f, 1, 0}},
      {"02 Presence",
       {0.57033336f, 0.6753333f, 0.7191667f, 0.499998808f, 0.499986142f, 0.842104614f, 1.0f, 1, 0}},
      {"03 Vocal Air", {0.6753333f, 0.57f, 0.7633333f, 0.499998808f, 0.499986142f, 0.947368801f, 1.0f, 1, 0}},
      {"04 Loudness",
       {0.6403333f, 0.71066666f, 0.5f, 0.00180182175f, 0.0285693686f, 0.499997258f, 0.501118302f, 1, 0}},
      {"05 Hollow Mid", {0.5f, 0.7453334f, 0.23666666f, 0.499998808f, 0.499986142f, 0.315790653f, 1.0f, 1, 0}},
  };

  static constexpr EditorSize editor{364, 538, 184, 538, 920, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  static constexpr bool bypass_greys_at_half = false;
  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_eq::panel(); }

  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    for (uint32_t t : {7u, 0u, 5u, 3u, 6u, 2u, 1u, 4u, 8u, 9u, 10u}) d.push(t);
    e.lx_init();
  }
  static void before_pieces(E&) noexcept {}
  static float setup_rate(double rate) { return static_cast<float>(rate); }
};

}  // namespace orvt::vst3::channel_eq
