// The channel compressor's VST3 tables: parameters in dB, ms and ratio with their laws and
// texts, the gain-reduction meter as an output parameter, state, preset record and carry
// orders, six presets, the gain-reduction report, and a set-up at whole hertz.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "dsp/channel_compressor/lfx.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "vst3/common/engine_hooks.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"
#include "vst3/common/value_texts.h"

namespace orvt::vst3::channel_compressor {

using Readout = NoReadout;
inline constexpr uint32_t kMeterTag = 6;

namespace law {
inline constexpr float input_gain(float v) { return 18.0f * v - 6.0f; }
inline constexpr float threshold(float v) { return 10.0f - 30.0f * v; }
inline constexpr float attack(float v) { return 9.9f * v + 0.1f; }
inline constexpr float release(float v) { return 900.0f * v + 100.0f; }
inline constexpr float ratio(float v) { return 9.0f * v * v + 1.0f; }
inline constexpr float makeup(float v) { return 26.0f * v - 6.0f; }
}  // namespace law

namespace text {
inline void input_gain(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(law::input_gain(v))); }
inline void threshold(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(law::threshold(v))); }
inline void attack(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f ms", double(law::attack(v))); }
inline void release(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f ms", double(law::release(v))); }
inline void ratio(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f:1", double(law::ratio(v))); }
inline void makeup(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(law::makeup(v))); }
// This product's Effect and Host Bypass words count only above one half.
inline void effect(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v > 0.5f ? "In " : "Out"); }
inline void host_bypass(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v > 0.5f ? "On" : "Off"); }
}  // namespace text

// The meter: the reduction of the block's last sample, 0 (none) to 1 (20 dB or more). The
// gain starts at 0 in every block, so a block without samples reports no reduction.
template <class E>
struct GainMeter {
  float gain = 0.0f;  // audio thread
  float sent = 0.0f;  // audio thread
  std::atomic<float> meter{0.0f};
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    float aux = 0.0f;
    e.lx_prc(in_l, in_r, out_l, out_r, &aux, &gain);
  }
  void report(E&, Steinberg::Vst::IParameterChanges* changes) noexcept {
    const float x = gain > 0.0f ? 20.0f * std::log10(1.0f / gain) : 0.0f;
    const float m = std::clamp(std::min(x, 20.0f) / 20.0f, 0.0f, 1.0f);
    gain = 0.0f;
    meter.store(m, std::memory_order_relaxed);
    send_output(changes, kMeterTag, m, sent);
  }
  float value(uint32_t) const noexcept { return meter.load(std::memory_order_relaxed); }
};

template <class E>
struct Tables {
  using Engine = E;
  using Readout = channel_compressor::Readout;
  using Meters = GainMeter<E>;
  using Param = ParamDef<E, Readout>;

  static constexpr Param params[] = {
      {0, "In Gain", 0, 0.33f, kCanAutomate, Law::custom, nullptr, nullptr, text::input_gain,
       [](E& e, float v) { e.lxs_input_gain(law::input_gain(v)); }},
      {1, "Threshold", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::threshold,
       [](E& e, float v) { e.lxs_threshold(law::threshold(v)); }},
      {2, "Attack", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::attack,
       [](E& e, float v) { e.lxs_attack(law::attack(v)); }},
      {3, "Release", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::release,
       [](E& e, float v) { e.lxs_decay(law::release(v)); }},
      {4, "Ratio", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::ratio,
       [](E& e, float v) { e.lxs_ratio(law::ratio(v)); }},
      {5, "Makeup", 0, 0.23f, kCanAutomate, Law::custom, nullptr, nullptr, text::makeup,
       [](E& e, float v) { e.lxs_makeup(law::makeup(v)); }},
      {kMeterTag, "Meter", 0, 0.0f, kIsReadOnly, Law::output, nullptr, nullptr, texts::meter_db<Readout>},
      {7, "Effect", 0, 1.0f, kCanAutomate, Law::effect_in, nullptr, &E::lxs_comp_in, text::effect},
      {11, "Preset", 6, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, nullptr, &E::lxs_comp_in,
       text::host_bypass},
      {8, "Trim", 0, 0.5f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, texts::trim<Readout>},
      {9, "Polarity", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_phase, texts::polarity<Readout>},
      {10, "Sch HPF", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_hpf, texts::on_off<Readout>},
  };
  static constexpr uint32_t effect_tag = 7;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 6.0f;  // without the parameter: min(5, 6 v)
  static constexpr uint32_t midi_cc7_tag = 0;
  // The processor starts just off the declared defaults (-0.006 dB in, +0.01 dB threshold).
  static constexpr TagValue start_values[] = {{0, 0.333f}, {1, 0.333f}};

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, kMeterTag, 7, kHostBypassTag, 8, 9, 10};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 7};
  static constexpr uint32_t preset_columns[] = {0, 1, 2, 3, 4, 5, 7};
  // The ratio column inverts the ratio law, the square roots of 0, 0.11777777, 1.0666667,
  // 2.1111112, 2.1111112 and 0.24666667 (1, 2.06, 10.6, 20, 20 and 3.22:1). Three of them lie
  // beyond 1, which no normalised value can carry: they are held at 1, 10:1.
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0.33333334f, 0.33333334f, 0.0f, 0.0f, 0.0f, 0.23076923f, 1}},
      {"01 Light Vocal", {0.33333334f, 0.8066667f, 0.2626263f, 0.28944445f, 0.34318766f, 0.33192307f, 1}},
      {"02 Heavy Vocal", {0.33333334f, 0.8233334f, 0.34141415f, 0.34210002f, 1.0f, 0.37230772f, 1}},
      {"03 Snare Hit Long", {0.33333334f, 0.842f, 0.105050504f, 0.052633327f, 1.0f, 0.5346154f, 1}},
      {"04 Snare Hit Short", {0.33333334f, 0.842f, 0.10525252f, 0.70853335f, 1.0f, 0.53423077f, 1}},
      {"05 Light Acoustic", {0.71055555f, 0.842f, 0.26313132f, 0.31578887f, 0.4966555f, 0.23076923f, 1}},
  };

  static constexpr EditorSize editor{364, 538, 184, 538, 920, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, kMeterTag, 7, 8, 9, 10};
  static constexpr bool bypass_greys_at_half = false;
  static const orvt::editor::PanelDef& panel() { return orvt::editor::channel_compressor::panel(); }

  // The engine counts its rate in whole hertz; the reduction limit it keeps for the shells.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(whole_hertz(rate));
    e.lxs_max_gr(40.0f);
    for (uint32_t t : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u}) d.push(t);
    e.lx_init();
  }
  template <class Drive>
  static void rate_changed(E& e, Drive&, float rate) {
    e.lx_srate(whole_hertz(rate));
    e.lx_init();
  }
  static void before_pieces(E&) noexcept {}
  static float setup_rate(double rate) { return static_cast<float>(rate); }

  // The meter in dB, full scale 20 dB.
  static double gain_reduction_db(const ControllerValues& v, float&) {
    return -20.0 * double(std::clamp(v(kMeterTag), 0.0f, 1.0f));
  }
};

}  // namespace orvt::vst3::channel_compressor
