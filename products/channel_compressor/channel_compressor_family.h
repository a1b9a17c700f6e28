// The channel compressor's format-free facts: what each control does in dB, ms and ratio, its
// texts, the gain-reduction meter and report, the engine's whole-hertz rate, the six factory
// presets and the editor size.
#pragma once

#include <algorithm>
#include <cmath>

#include "plugin/rates.h"
#include "products/family.h"

namespace orvt::products::channel_compressor {

using Readout = plugin::NoReadout;

namespace law {
inline constexpr float input_gain(float v) { return 18.0f * v - 6.0f; }
inline constexpr float threshold(float v) { return 10.0f - 30.0f * v; }
inline constexpr float attack(float v) { return 9.9f * v + 0.1f; }
inline constexpr float release(float v) { return 900.0f * v + 100.0f; }
inline constexpr float ratio(float v) { return 9.0f * v * v + 1.0f; }
inline constexpr float makeup(float v) { return 26.0f * v - 6.0f; }
}  // namespace law

// Control ids.
enum Id : uint8_t { input_gain, threshold, attack, release, ratio, makeup, meter, effect, host_bypass, preset, trim,
                    polarity, sch_hpf, kControlCount };

template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  c[input_gain] = plugin::unit_control<E, R, law::input_gain, &E::lxs_input_gain, texts::kDb2>();
  c[threshold] = plugin::unit_control<E, R, law::threshold, &E::lxs_threshold, texts::kDb2>();
  c[attack] = plugin::unit_control<E, R, law::attack, &E::lxs_attack, texts::kMs2>();
  c[release] = plugin::unit_control<E, R, law::release, &E::lxs_decay, texts::kMs2>();
  c[ratio] = plugin::unit_control<E, R, law::ratio, &E::lxs_ratio, texts::kRatio2>();
  c[makeup] = plugin::unit_control<E, R, law::makeup, &E::lxs_makeup, texts::kDb2>();
  c[meter] = {.law = Law::output, .text = texts::meter_db<Readout>};
  c[effect] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in, .text = texts::in_out<Readout>};
  // This product's Host Bypass says "On" in two letters.
  c[host_bypass] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in,
                    .text = texts::words<R, plugin::host_bypass_alone_out, texts::kOnBare, texts::kOff>};
  c[preset] = {.law = Law::preset};
  c[trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = texts::trim<Readout>};
  c[polarity] = {.law = Law::sw, .set_bool = &E::lxs_phase, .text = texts::polarity<Readout>};
  c[sch_hpf] = {.law = Law::sw, .set_bool = &E::lxs_hpf, .text = texts::on_off<Readout>};
  return c;
}();

// The deepest reduction the engine may apply, in dB.
inline constexpr float kMaxGainReductionDb = 40.0f;

// The meter: the reduction of the block's last sample, 0 (none) to 1 (20 dB or more). The
// gain starts at 0 in every block, so a block without samples reports no reduction.
template <class E>
struct Meters : plugin::MeterOutputs<Meters<E>, 1> {
  static constexpr uint8_t kControls[] = {meter};
  float gain = 0.0f;  // audio thread
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    float aux = 0.0f;
    e.lx_prc(in_l, in_r, out_l, out_r, &aux, &gain);
  }
  // The gain is the piece's last sample's, as prc would leave it.
  void prc_run(E& e, const float* in_l, const float* in_r, float* out_l, float* out_r, int n) noexcept
    requires requires(float* a, float* g) { e.lx_prc_run(in_l, in_r, out_l, out_r, a, g, n); }
  {
    float aux[lx::kMaxRun], gains[lx::kMaxRun];
    e.lx_prc_run(in_l, in_r, out_l, out_r, aux, gains, n);
    if (n > 0) gain = gains[n - 1];
  }
  std::array<float, 1> measure(E&) noexcept {
    const float x = gain > 0.0f ? 20.0f * std::log10(1.0f / gain) : 0.0f;
    gain = 0.0f;
    return {std::clamp(std::min(x, 20.0f) / 20.0f, 0.0f, 1.0f)};
  }
};

// The engine counts its rate in whole hertz: every format hands it the host's rate without its
// fraction and keeps the exact rate for itself.
inline int engine_rate(float host_rate_hz) noexcept { return plugin::whole_hertz(host_rate_hz); }

// The host's gain-reduction reading: the normalised meter in dB, full scale 20 dB.
inline double gain_reduction_db(float meter_value) { return -20.0 * double(std::clamp(meter_value, 0.0f, 1.0f)); }

inline constexpr plugin::EditorSize editor_size{364, 538, 184, 538, 920, 1076};

// The ratio column inverts the ratio law, the square roots of 0, 0.11777777, 1.0666667,
// 2.1111112, 2.1111112 and 0.24666667 (1, 2.06, 10.6, 20, 20 and 3.22:1). Three of them lie
// beyond 1, which no normalised value can carry: they are held at 1, 10:1.
inline constexpr Id preset_columns[] = {input_gain, threshold, attack, release, ratio, makeup, effect};
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
    {"Factory Defaults", {0.33333334f, 0.33333334f, 0.0f, 0.0f, 0.0f, 0.23076923f, 1}},
    {"01 Light Vocal", {0.33333334f, 0.8066667f, 0.2626263f, 0.28944445f, 0.34318766f, 0.33192307f, 1}},
    {"02 Heavy Vocal", {0.33333334f, 0.8233334f, 0.34141415f, 0.34210002f, 1.0f, 0.37230772f, 1}},
    {"03 Snare Hit Long", {0.33333334f, 0.842f, 0.105050504f, 0.052633327f, 1.0f, 0.5346154f, 1}},
    {"04 Snare Hit Short", {0.33333334f, 0.842f, 0.10525252f, 0.70853335f, 1.0f, 0.53423077f, 1}},
    {"05 Light Acoustic", {0.71055555f, 0.842f, 0.26313132f, 0.31578887f, 0.4966555f, 0.23076923f, 1}},
};

template <class E>
using Facts = plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size>;

}  // namespace orvt::products::channel_compressor
