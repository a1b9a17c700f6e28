// The plate reverb's format-free facts: what each control does in engineering units (its
// switches take the raw value), its texts, the clip light, the seven factory presets, the
// tail and the editor size.
#pragma once

#include "dsp/plate_reverb/plate_laws.h"
#include "products/family.h"

namespace orvt::products::plate_reverb {

using Readout = plugin::NoReadout;

// What the texts show, in single precision. The engine's own values add the range's lower end,
// 0, which keeps a negative zero from the texts.
namespace law {
inline constexpr float decay_s(float v) { return 3.0f * v; }
inline constexpr float damping(float v) { return 10.0f * v; }
inline constexpr float percent(float v) { return 100.0f * v; }
inline constexpr float pre_delay_ms(float v) { return 250.0f * v; }
inline constexpr float trim_db(float v) { return 12.0f * v - 6.0f; }
// The engine's own switches decide on and off; their texts follow it.
using lx::plate_reverb::switch_counts_on;
}  // namespace law

// Control ids.
enum Id : uint8_t { decay, damping, mix, pre_delay, width, out_trim, in_trim, wet_only, mute, effect, clip, preset,
                    host_bypass, kControlCount };

template <class E>
inline constexpr auto controls = [] {
  using R = Readout;
  constexpr auto percent = texts::law_value<R, law::percent, texts::kPercent2>;
  constexpr auto trim = texts::law_value<R, law::trim_db, texts::kDb2>;
  std::array<plugin::Control<E, Readout>, kControlCount> c{};
  c[decay] = {.law = Law::custom, .text = texts::law_value<R, law::decay_s, texts::kSec2>,
              .apply = [](E& e, float v) { e.lxs_decay(3.0f * v + 0.0f); }};
  c[damping] = {.law = Law::custom, .text = texts::law_value<R, law::damping, texts::kNumber1>,
                .apply = [](E& e, float v) { e.lxs_hf_damp(10.0f * v + 0.0f); }};
  c[pre_delay] = {.law = Law::custom, .text = texts::law_value<R, law::pre_delay_ms, texts::kMs2>,
                  .apply = [](E& e, float v) { e.lxs_pre_delay(250.0f * v + 0.0f); }};
  c[mix] = {.law = Law::custom, .text = percent, .apply = [](E& e, float v) { e.lxs_wet_dry(100.0f * v + 0.0f); }};
  c[out_trim] = {.law = Law::trim, .set_float = &E::lxs_out_trim, .text = trim};
  c[in_trim] = {.law = Law::trim, .set_float = &E::lxs_in_trim, .text = trim};
  c[width] = {.law = Law::custom, .text = percent, .apply = [](E& e, float v) { e.lxs_width(100.0f * v + 0.0f); }};
  // The engine's switches take the value itself and count it as on above 0.5.
  constexpr auto engine_on_off = texts::on_off<R, law::switch_counts_on>;
  c[wet_only] = {.law = Law::custom, .text = engine_on_off, .apply = [](E& e, float v) { e.lxs_wet_only_switch(v); }};
  c[mute] = {.law = Law::custom, .text = engine_on_off, .apply = [](E& e, float v) { e.lxs_kill_switch(v); }};
  c[clip] = {.law = Law::output, .text = texts::on_off<Readout>};
  // The engine's in switch takes a float; the law hands it 1 (in) or 0 (out).
  c[effect] = {.law = Law::effect_in, .set_float = &E::lxs_bypass_switch, .text = texts::in_out<Readout>};
  c[preset] = {.law = Law::preset};
  c[host_bypass] = {.law = Law::effect_in, .set_float = &E::lxs_bypass_switch, .text = texts::bypass_on_off<Readout>};
  return c;
}();

// The clip light: 1 for a block in which anything clipped, else 0; asked once a block, also
// for a block without samples.
template <class E>
struct Meters : plugin::MeterOutputs<Meters<E>, 1>, plugin::PlainAudio<E> {
  static constexpr uint8_t kControls[] = {clip};
  std::array<float, 1> measure(E& e) noexcept { return {e.lxg_clip() ? 1.0f : 0.0f}; }
};

// How long the reverb rings on after its input stops.
inline constexpr unsigned kTailSeconds = 10;

inline constexpr plugin::EditorSize editor_size{364, 538, 184, 538, 920, 1076};

inline constexpr Id preset_columns[] = {decay, damping, mix, pre_delay, width, out_trim, in_trim, wet_only, mute, effect};
inline constexpr plugin::RawPreset<std::size(preset_columns)> presets[] = {
    {"Factory Defaults", {0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0, 0, 1}},
    {"01 Ambience", {0.26f, 0.605f, 0.1842f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
    {"02 Damped", {0.282f, 0.984f, 0.315f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
    {"03 Bright Plate", {0.282f, 0.514f, 0.315f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
    {"04 Large Plate", {0.7166667f, 0.514f, 0.315f, 0.3684f, 0.8f, 0.5f, 0.5f, 0, 0, 1}},
    {"05 Mono", {0.47333333f, 0.936f, 0.315f, 0.1724f, 0, 0.5f, 0.5f, 0, 0, 1}},
    {"06 Wide", {0.47333333f, 0.936f, 0.315f, 0.1728f, 1.0f, 0.5f, 0.5f, 0, 0, 1}},
};

template <class E>
using Facts = plugin::FamilyFacts<E, Readout, Meters<E>, controls<E>, preset_columns, presets, editor_size>;

}  // namespace orvt::products::plate_reverb
