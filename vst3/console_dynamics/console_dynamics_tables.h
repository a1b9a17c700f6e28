// The console dynamics' VST3 tables: parameters with their laws and texts, the two LED ladders
// as output parameters, state, preset record and carry orders, seven presets, the gain-reduction
// report, and a set-up that initialises the engine around its controls and gives it whole hertz.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>

#include "dsp/console_dynamics/ctrl_readout.h"
#include "dsp/console_dynamics/lfx.h"
#include "vst3/common/engine_hooks.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"
#include "vst3/common/value_texts.h"

namespace orvt::vst3::console_dynamics {

using Readout = ORV742ACtrlReadout;
inline constexpr uint32_t kCompMeterTag = 13;
inline constexpr uint32_t kExpMeterTag = 14;

namespace text {
inline void comp_ratio(const Readout& r, float v, char* o, size_t n) {
  if (v < 0.99f)
    std::snprintf(o, n, "%.1f:1", double(r.get_comp_ratio(v)));
  else
    std::snprintf(o, n, "Inf:1");
}
inline void comp_thresh(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(-30.0f * v - 20.0f)); }
inline void exp_thresh(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(-40.0f * v - 30.0f)); }
inline void exp_range(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(40.0f * v)); }
inline void comp_rel(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f sec", double(r.get_comp_release(v))); }
inline void exp_rel(const Readout& r, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f sec", double(r.get_exp_release(v))); }
}  // namespace text

// The two ladders: lit LEDs of the block's last sample pair, a tenth each. A block without
// samples keeps the counts it had.
template <class E>
struct LedMeters {
  int comp_leds = 0, exp_leds = 0;       // audio thread
  float comp_sent = 0.0f, exp_sent = 0.0f;  // audio thread
  std::atomic<float> comp{0.0f}, exp{0.0f};
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    e.lx_prc(in_l, in_r, out_l, out_r, &comp_leds, &exp_leds);
  }
  void report(E&, Steinberg::Vst::IParameterChanges* changes) noexcept {
    const float c = std::clamp(static_cast<float>(comp_leds) * 0.1f, 0.0f, 1.0f);
    const float x = std::clamp(static_cast<float>(exp_leds) * 0.1f, 0.0f, 1.0f);
    comp.store(c, std::memory_order_relaxed);
    exp.store(x, std::memory_order_relaxed);
    send_output(changes, kCompMeterTag, c, comp_sent);
    send_output(changes, kExpMeterTag, x, exp_sent);
  }
  float value(uint32_t tag) const noexcept {
    return (tag == kCompMeterTag ? comp : exp).load(std::memory_order_relaxed);
  }
};

template <class E>
struct Tables {
  using Engine = E;
  using Readout = console_dynamics::Readout;
  using Meters = LedMeters<E>;
  using Param = ParamDef<E, Readout>;

  static constexpr Param params[] = {
      {0, "Comp Ratio", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_comp_ratio_abs, nullptr, text::comp_ratio},
      {1, "Comp Thresh", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_comp_threshold_abs, nullptr, text::comp_thresh},
      {2, "Comp Fast Atk", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_comp_attack, texts::on_off<Readout>},
      {3, "Comp Rel", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_comp_release_abs, nullptr, text::comp_rel},
      {4, "Exp Range", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_exp_range_abs, nullptr, text::exp_range},
      {5, "Exp Thresh", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_exp_threshold_abs, nullptr, text::exp_thresh},
      {6, "Exp Fast Atk", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_exp_attack, texts::on_off<Readout>},
      {7, "Exp Rel", 0, 0.0f, kCanAutomate, Law::knob, &E::lxs_exp_release_abs, nullptr, text::exp_rel},
      {8, "Exp", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_exp_in, texts::on_off<Readout>},
      {9, "Hard Knee", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_easy_defeat, texts::on_off<Readout>},
      {kCompMeterTag, "Comp Meter", 0, 0.0f, kIsReadOnly, Law::output, nullptr, nullptr, texts::meter_db<Readout>},
      {kExpMeterTag, "Exp Meter", 0, 0.0f, kIsReadOnly, Law::output, nullptr, nullptr, texts::meter_db<Readout>},
      {10, "Effect", 0, 1.0f, kCanAutomate, Law::effect_in, nullptr, &E::lxs_comp_in, texts::in_out<Readout>},
      {15, "Preset", 7, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, nullptr, &E::lxs_comp_in,
       texts::on_off<Readout>},
      {11, "Trim", 0, 0.5f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, texts::trim<Readout>},
      {12, "Polarity", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_phase, texts::polarity<Readout>},
  };
  static constexpr uint32_t effect_tag = 10;
  static constexpr uint32_t preset_tag = 15;
  static constexpr float preset_fallback_factor = 7.0f;
  static constexpr uint32_t midi_cc7_tag = 0;

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kCompMeterTag, kExpMeterTag,
                                             10, kHostBypassTag, 11, 12};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  static constexpr uint32_t preset_columns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"01 Drum Cmp Slow", {0.5263158f, 0.81579f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"02 Drum Cmp Fast", {0.52536213f, 0.8132564f, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"03 Drum Cmp Hard", {0.6842106f, 0.78940004f, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"04 Drum Cmp Soft", {0.6831206f, 0.78832f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"05 Gated Kick Slow", {0, 0, 0, 0, 0.7122035f, 0.30938002f, 0, 0.28947002f, 0, 0, 1}},
      {"06 Gated Kick Fast", {0, 0, 0, 0, 0.7122035f, 0.30438003f, 1, 0.28947002f, 0, 0, 1}},
  };

  static constexpr EditorSize editor{364, 538, 184, 538, 920, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, kCompMeterTag, kExpMeterTag};
  static constexpr bool bypass_greys_at_half = false;
  static const orvt::editor::PanelDef& panel() { return orvt::editor::console_dynamics::panel(); }

  // Initialised before and after its controls; the relative-release law stays off.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (uint32_t t : {10u, 0u, 1u, 3u, 2u, 4u, 5u, 7u, 6u, 8u}) d.push(t);
    e.lxs_dBRel(false);
    for (uint32_t t : {9u, 11u, 12u}) d.push(t);
    e.lx_init();
  }
  // The engine runs at whole hertz; the processor keeps the exact rate.
  template <class Drive>
  static void rate_changed(E& e, Drive&, float rate) {
    e.lx_srate(static_cast<float>(whole_hertz(rate)));
    e.lx_init();
  }
  static void before_pieces(E&) noexcept {}
  static float setup_rate(double rate) { return static_cast<float>(rate); }

  // The compressor ladder in dB: 2 dB a lit LED; no state, Effect and Host Bypass ignored.
  static double gain_reduction_db(const ControllerValues& v, float&) {
    const float m = v(kCompMeterTag);
    if (m > 1.0f) return -20.0;
    if (m < 0.0f) return -0.0;
    return -(20.0f * m);
  }
};

}  // namespace orvt::vst3::console_dynamics
