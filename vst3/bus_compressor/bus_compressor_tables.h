// The bus compressor's VST3 tables: parameters with their laws and texts, the needle meter as
// an output parameter, state, preset record and carry orders, five presets, the gain-reduction
// report, and a set-up that initialises the engine before the controls reach it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "dsp/bus_compressor/lfx.h"
#include "vst3/common/engine_hooks.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_table.h"
#include "vst3/common/value_texts.h"

namespace orvt::vst3::bus_compressor {

using Readout = NoReadout;
inline constexpr uint32_t kMeterTag = 9;

namespace text {
// Switch positions of the continuous switch parameters: halves go up.
inline int position(float v, int n) { return ULXParameterAdapter().paramToSwitch(v, n); }
inline void threshold(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f dB", double(30.0f * v - 15.0f)); }
inline void makeup(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f dB", double(20.0f * v - 5.0f)); }
inline void trim(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f dB", double(12.0f * v - 6.0f)); }
inline void meter(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f dB", double(20.0f * v)); }
inline void attack(const Readout&, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"0.1 ms", "0.3 ms", "1 ms", "3 ms", "10 ms", "30 ms"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 6), 0, 5)]);
}
inline void release(const Readout&, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"0.1 sec", "0.3 sec", "0.6 sec", "1.2 sec", "Auto"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 5), 0, 4)]);
}
inline void ratio(const Readout&, float v, char* o, size_t n) {
  static constexpr const char* k[] = {"2:1", "4:1", "10:1"};
  std::snprintf(o, n, "%s", k[std::clamp(position(v, 3), 0, 2)]);
}
}  // namespace text

// The needle: the engine's 0..10 reading of the block's last sample pair, as 0..1. A block
// without samples keeps the reading it had.
template <class E>
struct NeedleMeter {
  float reading = 0.0f;  // audio thread
  float sent = 0.0f;     // audio thread
  std::atomic<float> meter{0.0f};
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    e.lx_prc(in_l, in_r, out_l, out_r, &reading);
  }
  void report(E&, Steinberg::Vst::IParameterChanges* changes) noexcept {
    const float m = reading < 0.0f ? 0.0f : (reading > 10.0f ? 1.0f : reading * 0.1f);
    meter.store(m, std::memory_order_relaxed);
    send_output(changes, kMeterTag, m, sent);
  }
  float value(uint32_t) const noexcept { return meter.load(std::memory_order_relaxed); }
};

template <class E>
struct Tables {
  using Engine = E;
  using Readout = bus_compressor::Readout;
  using Meters = NeedleMeter<E>;
  using Param = ParamDef<E, Readout>;

  // The three switches are continuous to the host and quantised here.
  static constexpr Param params[] = {
      {0, "Threshold", 0, 0.5f, kCanAutomate, Law::knob, &E::lxs_threshold, nullptr, text::threshold},
      {1, "Make-up", 0, 0.25f, kCanAutomate, Law::knob, &E::lxs_makeup, nullptr, text::makeup},
      {2, "Attack", 0, 1.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::attack,
       [](E& e, float v) { e.lxs_attack(text::position(v, 6)); }},
      {3, "Release", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::release,
       [](E& e, float v) { e.lxs_release(text::position(v, 5)); }},
      {4, "Ratio", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::ratio,
       [](E& e, float v) { e.lxs_ratio(text::position(v, 3)); }},
      {kMeterTag, "Meter", 0, 1.0f, kIsReadOnly, Law::output, nullptr, nullptr, text::meter},
      {5, "Effect", 0, 1.0f, kCanAutomate, Law::effect_in, nullptr, &E::lxs_comp_in, texts::in_out<Readout>},
      {10, "Preset", 5, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, nullptr, &E::lxs_comp_in,
       texts::on_off<Readout>},
      {6, "Trim", 0, 0.5f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, text::trim},
      {7, "Polarity", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_phase, texts::polarity<Readout>},
      {8, "Sch HPF", 0, 0.0f, kCanAutomate, Law::sw, nullptr, &E::lxs_hpf, texts::on_off<Readout>},
  };
  static constexpr uint32_t effect_tag = 5;
  static constexpr uint32_t preset_tag = 10;
  static constexpr float preset_fallback_factor = 5.0f;
  static constexpr uint32_t midi_cc7_tag = 0;
  // The meter is declared full scale, but a state without it reads as no reduction.
  static constexpr TagValue state_fallbacks[] = {{kMeterTag, 0.0f}};

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, kMeterTag, 5, kHostBypassTag, 6, 7, 8};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5};
  static constexpr uint32_t preset_columns[] = {0, 1, 2, 3, 4, 5};
  // Knobs as position / 10; switches as position / (positions - 1).
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0.5f, 0.25f, 1.0f, 0.0f, 0.0f, 1.0f}},
      {"01 Mastering 1", {0.7464421f, 0.37247032f, 0.6f, 1.0f, 0.5f, 1.0f}},
      {"02 Mastering 2", {0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f}},
      {"03 Pumping", {0.1041667f, 0.875f, 1.0f, 0.0f, 1.0f, 1.0f}},
      {"04 Punch", {0.1875f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f}},
  };

  static constexpr EditorSize editor{328, 538, 328, 538, 1640, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, kMeterTag};
  static constexpr bool bypass_greys_at_half = false;
  static const orvt::editor::PanelDef& panel() { return orvt::editor::bus_compressor::panel(); }

  // This engine is initialised first and then given its controls.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    e.lx_srate(rate);
    e.lx_init();
    for (uint32_t t : {5u, 0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u}) d.push(t);
  }
  static void before_pieces(E&) noexcept {}
  static float setup_rate(double rate) { return static_cast<float>(rate); }

  // While the compressor is in, the needle in dB (full scale 20 dB); once it is out or
  // bypassed, the last report decays by a quarter a query, to exactly 0.
  static double gain_reduction_db(const ControllerValues& v, float& last_db) {
    const float m = std::clamp(v(kMeterTag), 0.0f, 1.0f);
    const float e = std::clamp(v(effect_tag), 0.0f, 1.0f);
    const float h = std::clamp(v(kHostBypassTag), 0.0f, 1.0f);
    float db;
    if (e * (1.0f - h) > 0.5f) {
      db = -(m * 20.0f);
    } else {
      db = 0.75f * last_db;
      if (std::fabs(db) < 0.001f) db = 0.0f;
    }
    last_db = db;
    return db;
  }
};

}  // namespace orvt::vst3::bus_compressor
