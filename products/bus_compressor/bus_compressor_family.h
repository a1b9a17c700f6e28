// The bus compressor's format-free facts: what each control does (the three switches are
// continuous to hosts and quantised here), its texts, the needle meter, the gain-reduction
// report, the five factory presets and the editor size.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "products/family.h"

namespace orvt::products::bus_compressor {

using Readout = plugin::NoReadout;

namespace law {
// Switch positions of the continuous switch parameters: halves go up.
inline int position(float v, int n) { return ULXParameterAdapter().paramToSwitch(v, n); }
// What the texts show, in single precision.
inline constexpr float threshold_db(float v) { return 30.0f * v - 15.0f; }
inline constexpr float makeup_db(float v) { return 20.0f * v - 5.0f; }
inline constexpr float trim_db(float v) { return 12.0f * v - 6.0f; }
inline constexpr float meter_db(float v) { return 20.0f * v; }
}  // namespace law

namespace text {
using law::position;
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

// Control ids.
enum Id : uint8_t { threshold, makeup, attack, release, ratio, meter, effect, host_bypass, preset, trim, polarity,
                    sch_hpf, kControlCount };

template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  c[threshold] = {.law = Law::knob, .set_float = &E::lxs_threshold, .text = texts::law_value<R, law::threshold_db, texts::kDb1>};
  c[makeup] = {.law = Law::knob, .set_float = &E::lxs_makeup, .text = texts::law_value<R, law::makeup_db, texts::kDb1>};
  c[attack] = {.law = Law::custom, .text = text::attack,
               .apply = [](E& e, float v) { e.lxs_attack(law::position(v, 6)); }};
  c[release] = {.law = Law::custom, .text = text::release,
                .apply = [](E& e, float v) { e.lxs_release(law::position(v, 5)); }};
  c[ratio] = {.law = Law::custom, .text = text::ratio,
              .apply = [](E& e, float v) { e.lxs_ratio(law::position(v, 3)); }};
  c[meter] = {.law = Law::output, .text = texts::law_value<R, law::meter_db, texts::kDb1>};
  c[effect] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in, .text = texts::in_out<Readout>};
  c[host_bypass] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in, .text = texts::bypass_on_off<Readout>};
  c[preset] = {.law = Law::preset};
  c[trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = texts::law_value<R, law::trim_db, texts::kDb1>};
  c[polarity] = {.law = Law::sw, .set_bool = &E::lxs_phase, .text = texts::polarity<Readout>};
  c[sch_hpf] = {.law = Law::sw, .set_bool = &E::lxs_hpf, .text = texts::on_off<Readout>};
  return c;
}();

// The needle: the engine's 0..10 reading of the block's last sample pair, as 0..1. A block
// without samples keeps the reading it had unless the format clears it (clear_meters).
template <class E>
struct Meters : plugin::MeterOutputs<Meters<E>, 1> {
  static constexpr uint8_t kControls[] = {meter};
  float reading = 0.0f;  // audio thread
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    e.lx_prc(in_l, in_r, out_l, out_r, &reading);
  }
  // The reading is the piece's last sample's, as prc would leave it.
  void prc_run(E& e, const float* in_l, const float* in_r, float* out_l, float* out_r, int n) noexcept
    requires requires(float* m) { e.lx_prc_run(in_l, in_r, out_l, out_r, m, n); }
  {
    float readings[lx::kMaxRun];
    e.lx_prc_run(in_l, in_r, out_l, out_r, readings, n);
    if (n > 0) reading = readings[n - 1];
  }
  std::array<float, 1> measure(E&) noexcept {
    return {reading < 0.0f ? 0.0f : (reading > 10.0f ? 1.0f : reading * 0.1f)};
  }
};

// The host's gain-reduction reading from the normalised meter, Effect and Host Bypass: while
// the compressor is in, the needle in dB (full scale 20 dB); once it is out or bypassed, the
// last report decays by a quarter a query, to exactly 0. last_db is the report's own memory.
inline double gain_reduction_db(float meter_value, float effect_value, float bypass_value, float& last_db) {
  const float m = std::clamp(meter_value, 0.0f, 1.0f);
  float db;
  if (plugin::effect_in(effect_value, bypass_value)) {
    db = -(m * 20.0f);
  } else {
    db = 0.75f * last_db;
    if (std::fabs(db) < 0.001f) db = 0.0f;
  }
  last_db = db;
  return db;
}

inline constexpr plugin::EditorSize editor_size{328, 538, 328, 538, 1640, 1076};

// Knobs as position / 10; switches as position / (positions - 1).
inline constexpr Id preset_columns[] = {threshold, makeup, attack, release, ratio, effect};
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
    {"Factory Defaults", {0.5f, 0.25f, 1.0f, 0.0f, 0.0f, 1.0f}},
    {"01 Mastering 1", {0.7464421f, 0.37247032f, 0.6f, 1.0f, 0.5f, 1.0f}},
    {"02 Mastering 2", {0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f}},
    {"03 Pumping", {0.1041667f, 0.875f, 1.0f, 0.0f, 1.0f, 1.0f}},
    {"04 Punch", {0.1875f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f}},
};

template <class E>
struct Facts : plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size> {
  // Reported after a block without samples, the needle rests.
  static void clear_meters(Meters<E>& m) noexcept { m.reading = 0.0f; }
};

}  // namespace orvt::products::bus_compressor
