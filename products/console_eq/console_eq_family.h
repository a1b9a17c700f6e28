// The console EQ's format-free facts, shared by the A and B products and every format: what
// each control does, its texts, the seven factory presets, the editor size and the circuit
// model's refresh once a block.
#pragma once

#include "dsp/console_eq/ctrl_readout.h"
#include "products/family.h"

namespace orvt::products::console_eq {

using Readout = lx::console_eq::ORV731ACtrlReadout;

namespace law {
// Band gains as the texts show them: -15..+15 dB, in single precision.
inline constexpr float band_gain_db(float v) { return 30.0f * v - 15.0f; }
}  // namespace law

// Control ids.
enum Id : uint8_t {
  // Each id is also the index of its control in the table below. kControlCount must stay last:
  // numbering starts at 0, so it comes out as 17 and sizes that table.
  hf_freq, hmf_freq, lmf_freq, lf_freq, hmf_q, lmf_q,
  hf_gain, hmf_gain, lmf_gain, lf_gain, hf_bell, lf_bell,
  effect, host_bypass, preset, trim, polarity, kControlCount
};

// Built at compile time by a lambda called on the spot, once per engine type E, which must have
// every setter named here. The array starts value-initialised, so an id added without a line of
// its own still compiles and keeps a default Control.
template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  // Shared by the four band gains and worked out by the law above: 0.5 shows 30 * 0.5 - 15 = 0 dB,
  // and 0 and 1 show the ends, -15 and +15.
  constexpr auto gain = texts::law_value<R, law::band_gain_db, texts::kDb2>;
  constexpr auto mid_q = texts::readout_value<R, &R::getMFQ, texts::kNumber1>;
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  // The setter belongs to the engine and the text getter to the Readout, so nothing but this line
  // pairs them; both must name the same band.
  c[hf_freq] = {.law = Law::knob, .set_float = &E::lxs_hf_freq_abs,
                .text = texts::readout_value<R, &R::HFgetFreq, texts::kHz2>};
  c[hmf_freq] = {.law = Law::knob, .set_float = &E::lxs_hmf_freq_abs,
                 .text = texts::readout_value<R, &R::HMFgetFreq, texts::kHz2>};
  c[lmf_freq] = {.law = Law::knob, .set_float = &E::lxs_lmf_freq_abs,
                 .text = texts::readout_value<R, &R::LMFgetFreq, texts::kHz2>};
  c[lf_freq] = {.law = Law::knob, .set_float = &E::lxs_lf_freq_abs,
                .text = texts::readout_value<R, &R::LFgetFreq, texts::kHz2>};
  c[hmf_q] = {.law = Law::knob, .set_float = &E::lxs_hmfQ_abs, .text = mid_q};
  c[lmf_q] = {.law = Law::knob, .set_float = &E::lxs_lmfQ_abs, .text = mid_q};
  c[hf_gain] = {.law = Law::knob, .set_float = &E::lxs_hf_gain_abs, .text = gain};
  c[hmf_gain] = {.law = Law::knob, .set_float = &E::lxs_hmf_gain_abs, .text = gain};
  c[lmf_gain] = {.law = Law::knob, .set_float = &E::lxs_lmf_gain_abs, .text = gain};
  c[lf_gain] = {.law = Law::knob, .set_float = &E::lxs_lf_gain_abs, .text = gain};
  c[hf_bell] = {.law = Law::sw, .set_bool = &E::lxs_hf_bell, .text = texts::on_off<Readout>};
  c[lf_bell] = {.law = Law::sw, .set_bool = &E::lxs_lf_bell, .text = texts::on_off<Readout>};
  c[effect] = {.law = Law::effect_in, .set_bool = &E::lxs_eq_in_value, .text = texts::in_out<Readout>};
  // Drives the same engine switch under the same law as effect, with only the text differing, so
  // whichever of the two is applied last decides.
  c[host_bypass] = {.law = Law::effect_in, .set_bool = &E::lxs_eq_in_value, .text = texts::bypass_on_off<Readout>};
  // Has no engine setter and no text here; both members keep their defaults.
  c[preset] = {.law = Law::preset};
  c[trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = texts::trim<Readout>};
  c[polarity] = {.law = Law::sw, .set_bool = &E::lxs_phase, .text = texts::polarity<Readout>};
  return c;
}();

template <class E>
using Meters = plugin::NoMeters<E>;

inline constexpr plugin::EditorSize editor_size{364, 538, 184, 538, 920, 1076};

// Trim and polarity belong to the session, not to a preset.
inline constexpr Id preset_columns[] = {hf_freq, hmf_freq, lmf_freq, lf_freq, hmf_q, lmf_q, hf_gain,
                                        hmf_gain, lmf_gain, lf_gain, hf_bell, lf_bell, effect};
// Values are knob positions matched to preset_columns by place alone, so reordering the columns
// means reordering every row. In "01 Acoustic" the seventh value, 0.71052635, is hf_gain: 30 *
// 0.71052635 - 15, about +6.3 dB.
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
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

// A struct rather than an alias because it adds a hook to the shared base. The tables are passed
// as template arguments, so they must stay constant expressions.
template <class E>
struct Facts : plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size> {
  // The circuit model follows the knobs once per host block.
  static void before_pieces(E& e) noexcept { e.lx_recalc_model(); }
};

}  // namespace orvt::products::console_eq
