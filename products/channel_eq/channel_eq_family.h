// The channel EQ's format-free facts: what each control does in dB, Hz and Q, its texts, the
// six factory presets (given in engineering units) and the editor size.
#pragma once

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "products/family.h"

namespace orvt::products::channel_eq {

using Readout = plugin::NoReadout;

namespace law {
// Flat at 0.5, with 15 dB either way: 0.36 gives 10.8 - 15 = -4.2 dB.
inline float shelf_gain(float v) { return 30.0f * v - 15.0f; }
inline float mid_gain(float v) { return 24.0f * v - 12.0f; }
// The travel is logarithmic: close to 0.5 lies 894.42 Hz, the geometric mean of 200 and 4000, not
// 2100 Hz. Changing a bound here shifts the frequency of every stored preset position.
inline float mid_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 200.0f, 4000.0f); }
inline float lf_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 100.0f, 200.0f); }
inline float hf_freq(float v) { return ULXParameterAdapter().paramToFreq(v, 4000.0f, 8000.0f); }
// The bounds run from high to low, so Q falls as the control rises: 1.0 gives the broadest, 0.5.
inline float mid_q(float v) { return ULXParameterAdapter().paramToLog(v, 3.5f, 0.5f); }
}  // namespace law

// Control ids.
enum Id : uint8_t { hf_gain, lf_gain, mid_gain, mid_freq, mid_q, hf_freq, lf_freq, effect, preset, host_bypass, trim,
                    // The ids index the controls table, and kControlCount must stay last because
                    // it sizes that table.
                    polarity, hpf, kControlCount };

// Built at compile time for each engine type E, which must have every setter named below.
template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  // Entries start out empty, so a new id without an assignment below would compile with no law,
  // setter or text.
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  // Both shelves use one law: a change to its range alters the two gains and what their preset
  // values mean.
  c[hf_gain] = plugin::unit_control<E, R, law::shelf_gain, &E::lxs_high_eq_gain, texts::kDb2>();
  c[lf_gain] = plugin::unit_control<E, R, law::shelf_gain, &E::lxs_low_eq_gain, texts::kDb2>();
  c[mid_gain] = plugin::unit_control<E, R, law::mid_gain, &E::lxs_mid_gain, texts::kDb2>();
  c[mid_freq] = plugin::unit_control<E, R, law::mid_freq, &E::lxs_mid_freq, texts::kHz2>();
  c[mid_q] = plugin::unit_control<E, R, law::mid_q, &E::lxs_midQ, texts::kNumber2>();
  c[hf_freq] = plugin::unit_control<E, R, law::hf_freq, &E::lxs_high_eq_freq, texts::kHz2>();
  c[lf_freq] = plugin::unit_control<E, R, law::lf_freq, &E::lxs_low_eq_freq, texts::kHz2>();
  // Effect and Host Bypass drive the same engine switch, yet each text judges its own value alone.
  // At exactly 0.5 Effect reads "In " and Host Bypass "Off", since 1 x (1 - 0.5) still counts as
  // in.
  c[effect] = {.law = Law::effect_in, .set_bool = &E::lxs_eq_in_value, .text = texts::in_out<Readout>};
  c[preset] = {.law = Law::preset};
  c[host_bypass] = {.law = Law::effect_in, .set_bool = &E::lxs_eq_in_value, .text = texts::bypass_on_off<Readout>};
  c[trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = texts::trim<Readout>};
  c[polarity] = {.law = Law::sw, .set_bool = &E::lxs_phase, .text = texts::polarity<Readout>};
  c[hpf] = {.law = Law::sw, .set_bool = &E::lxs_hpf, .text = texts::on_off<Readout>};
  return c;
}();

// No id above is a meter, so there is nothing to measure or to clear after a block.
template <class E>
using Meters = plugin::NoMeters<E>;

inline constexpr plugin::EditorSize editor_size{364, 538, 184, 538, 920, 1076};

// Frequencies and Q are the inverse laws of the designer's values (tests check each one):
//   HF Hz 5656.85 or 4005, LF Hz 141.42, 136.36 or 102, mid Hz 894.42, 205, 2492.49, 3416.53
//   or 515.09, Q 1.32 or 0.5.
inline constexpr Id preset_columns[] = {hf_gain, lf_gain, mid_gain, hf_freq, lf_freq, mid_freq, mid_q, effect, hpf};
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
    {"Factory Defaults", {0.5f, 0.5f, 0.5f, 0.499998808f, 0.499986142f, 0.499997258f, 0.501118302f, 1, 0}},
    {"01 Low End Boost", {0.36f, 0.81666666f, 0.19166666f, 0.499998808f, 0.447420478f, 0.008242568f, 1.0f, 1, 0}},
    {"02 Presence", {0.57033336f, 0.6753333f, 0.7191667f, 0.499998808f, 0.499986142f, 0.842104614f, 1.0f, 1, 0}},
    {"03 Vocal Air", {0.6753333f, 0.57f, 0.7633333f, 0.499998808f, 0.499986142f, 0.947368801f, 1.0f, 1, 0}},
    {"04 Loudness",
     {0.6403333f, 0.71066666f, 0.5f, 0.00180182175f, 0.0285693686f, 0.499997258f, 0.501118302f, 1, 0}},
    {"05 Hollow Mid", {0.5f, 0.7453334f, 0.23666666f, 0.499998808f, 0.499986142f, 0.315790653f, 1.0f, 1, 0}},
};

template <class E>
using Facts = plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size>;

}  // namespace orvt::products::channel_eq
