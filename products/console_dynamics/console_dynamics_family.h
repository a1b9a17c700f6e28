// The console dynamics' format-free facts: what each control does, its texts (three through
// the product's readout), the two LED ladders, the engine's whole-hertz rate, the gain-reduction
// report, the seven factory presets and the editor size.
#pragma once

#include <algorithm>
#include <cstdio>

#include "dsp/console_dynamics/ctrl_readout.h"
#include "plugin/rates.h"
#include "products/family.h"

namespace orvt::products::console_dynamics {

using Readout = ORV742ACtrlReadout;

namespace text {
inline void comp_ratio(const Readout& r, float v, char* o, size_t n) {
  if (v < 0.99f)
    std::snprintf(o, n, "%.1f:1", double(r.get_comp_ratio(v)));
  else
    std::snprintf(o, n, "Inf:1");
}
}  // namespace text

// What the texts show, in single precision.
namespace law {
inline constexpr float exp_range_db(float v) { return 40.0f * v; }
}  // namespace law

// Control ids.
enum Id : uint8_t { comp_ratio, comp_thresh, comp_fast_attack, comp_release, exp_range, exp_thresh, exp_fast_attack,
                    exp_release, exp_in, hard_knee, comp_meter, exp_meter, effect, host_bypass, preset, trim, polarity,
                    kControlCount };

template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  c[comp_ratio] = {.law = Law::knob, .set_float = &E::lxs_comp_ratio_abs, .text = text::comp_ratio};
  c[comp_thresh] = {.law = Law::knob, .set_float = &E::lxs_comp_threshold_abs,
                   .text = texts::readout_value<R, &R::get_comp_threshold, texts::kDb2>};
  c[comp_fast_attack] = {.law = Law::sw, .set_bool = &E::lxs_comp_attack, .text = texts::on_off<Readout>};
  c[comp_release] = {.law = Law::knob, .set_float = &E::lxs_comp_release_abs, 
                    .text = texts::readout_value<R, &R::get_comp_release, texts::kSec2>};
  c[exp_range] = {.law = Law::knob, .set_float = &E::lxs_exp_range_abs, .text = texts::law_value<R, law::exp_range_db, texts::kDb2>};
  c[exp_thresh] = {.law = Law::knob, .set_float = &E::lxs_exp_threshold_abs,
                  .text = texts::readout_value<R, &R::get_exp_threshold, texts::kDb2>};
  c[exp_fast_attack] = {.law = Law::sw, .set_bool = &E::lxs_exp_attack, .text = texts::on_off<Readout>};
  c[exp_release] = {.law = Law::knob, .set_float = &E::lxs_exp_release_abs, 
                   .text = texts::readout_value<R, &R::get_exp_release, texts::kSec2>};
  c[exp_in] = {.law = Law::sw, .set_bool = &E::lxs_exp_in, .text = texts::on_off<Readout>};
  c[hard_knee] = {.law = Law::sw, .set_bool = &E::lxs_easy_defeat, .text = texts::on_off<Readout>};
  c[comp_meter] = {.law = Law::output, .text = texts::meter_db<Readout>};
  c[exp_meter] = {.law = Law::output, .text = texts::meter_db<Readout>};
  c[effect] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in, .text = texts::in_out<Readout>};
  c[host_bypass] = {.law = Law::effect_in, .set_bool = &E::lxs_comp_in, .text = texts::bypass_on_off<Readout>};
  c[preset] = {.law = Law::preset};
  c[trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = texts::trim<Readout>};
  c[polarity] = {.law = Law::sw, .set_bool = &E::lxs_phase, .text = texts::polarity<Readout>};
  return c;
}();

// The two ladders: lit LEDs of the block's last sample pair, a tenth each. A block without
// samples keeps the counts it had unless the format clears them (clear_meters).
template <class E>
struct Meters : plugin::MeterOutputs<Meters<E>, 2> {
  static constexpr uint8_t kControls[] = {comp_meter, exp_meter};
  int comp_leds = 0, exp_leds = 0;  // audio thread
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept {
    e.lx_prc(in_l, in_r, out_l, out_r, &comp_leds, &exp_leds);
  }
  // The counts are the piece's last sample's, as prc would leave them.
  void prc_run(E& e, const float* in_l, const float* in_r, float* out_l, float* out_r, int n) noexcept
    requires requires(int* c, int* x) { e.lx_prc_run(in_l, in_r, out_l, out_r, c, x, n); }
  {
    int comp[lx::kMaxRun], exp[lx::kMaxRun];
    e.lx_prc_run(in_l, in_r, out_l, out_r, comp, exp, n);
    if (n > 0) comp_leds = comp[n - 1], exp_leds = exp[n - 1];
  }
  std::array<float, 2> measure(E&) noexcept {
    return {std::clamp(static_cast<float>(comp_leds) * 0.1f, 0.0f, 1.0f),
            std::clamp(static_cast<float>(exp_leds) * 0.1f, 0.0f, 1.0f)};
  }
};

// The engine counts its rate in whole hertz: every format hands it the host's rate without its
// fraction and keeps the exact rate for itself.
inline float engine_rate(float host_rate_hz) noexcept { return static_cast<float>(plugin::whole_hertz(host_rate_hz)); }

// The host's gain-reduction reading from the normalised compressor ladder: 2 dB a lit LED;
// no state, Effect and Host Bypass ignored.
inline double gain_reduction_db(float comp_meter_value) {
  if (comp_meter_value > 1.0f) return -20.0;
  if (comp_meter_value < 0.0f) return -0.0;
  return -(20.0f * comp_meter_value);
}

inline constexpr plugin::EditorSize editor_size{364, 538, 184, 538, 920, 1076};

inline constexpr Id preset_columns[] = {comp_ratio, comp_thresh, comp_fast_attack, comp_release, exp_range,
                                        exp_thresh, exp_fast_attack, exp_release, exp_in, hard_knee, effect};
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
    {"Factory Defaults", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"01 Drum Cmp Slow", {0.5263158f, 0.81579f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"02 Drum Cmp Fast", {0.52536213f, 0.8132564f, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"03 Drum Cmp Hard", {0.6842106f, 0.78940004f, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
    {"04 Drum Cmp Soft", {0.6831206f, 0.78832f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"05 Gated Kick Slow", {0, 0, 0, 0, 0.7122035f, 0.30938002f, 0, 0.28947002f, 0, 0, 1}},
    {"06 Gated Kick Fast", {0, 0, 0, 0, 0.7122035f, 0.30438003f, 1, 0.28947002f, 0, 0, 1}},
};

template <class E>
struct Facts : plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size> {
  // Reported after a block without samples, the ladders light no LED.
  static void clear_meters(Meters<E>& m) noexcept { m.comp_leds = m.exp_leds = 0; }
};

}  // namespace orvt::products::console_dynamics
