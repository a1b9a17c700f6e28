// What a control does, whatever format announces it: its law into the engine, its setter and
// its display text. A format's table names a control by its family id and never restates it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/switch_law.h"
#include "plugin/value_texts.h"

namespace orvt::plugin {

// How a normalised value reaches the engine.
enum class Law : uint8_t {
  knob,       // value x 10, a knob position 0..10
  trim,       // 12 x value - 6 dB
  sw,         // on from 0.5
  effect_in,  // "Effect" and "Host Bypass": Effect x (1 - Host Bypass) >= 0.5
  preset,     // the format's program selection; the engine never sees it
  custom,     // the product's own conversion (switch positions, engineering units)
  output,     // a read-only meter or clip value; changes from outside are ignored
};

// The readout of products whose texts compute their values themselves.
struct NoReadout {};

// Writes a control's display text (bounded, zero-terminated) for normalised value v; the
// readout is the product's (or an empty record for products without one).
template <class Readout>
using TextFn = void (*)(const Readout& readout, float v, char* out, size_t size);

// One control of a product family. E is the engine type, so tests can drive the same table
// into a recording stand-in.
template <class E, class Readout>
struct Control {
  Law law = Law::preset;
  void (E::*set_float)(float) = nullptr;  // knob and trim laws; effect-in for switches that take a float
  void (E::*set_bool)(bool) = nullptr;    // switch and effect-in laws
  TextFn<Readout> text = nullptr;         // null: the format's own text
  void (*apply)(E& engine, float value) = nullptr;  // custom law only
};

// A control's setter and law agree.
template <class E, class R>
constexpr bool control_is_sound(const Control<E, R>& c) {
  const bool has_float = c.set_float != nullptr, has_bool = c.set_bool != nullptr;
  if ((c.law == Law::custom) != (c.apply != nullptr)) return false;
  switch (c.law) {
    case Law::knob:
    case Law::trim: return has_float && !has_bool;
    case Law::sw: return has_bool && !has_float;
    case Law::effect_in: return has_bool != has_float;  // a float setter takes a clean 1 or 0
    case Law::custom:
    case Law::preset:
    case Law::output: return !has_float && !has_bool;
  }
  return false;
}

// Pushes normalised value v of control c into the engine through its law; effect is the
// current Effect x (1 - Host Bypass), which the effect-in law reads instead of v. The effect is
// in from one half of it on, whatever the setter takes: a float setter gets 1 or 0, never the
// product itself, so every format and every path (set-up, parameter change, state) agrees.
template <class E, class R>
void apply_law(E& engine, const Control<E, R>& c, float v, float effect) noexcept {
  switch (c.law) {
    case Law::knob: (engine.*c.set_float)(v * 10.0f); break;
    case Law::trim: (engine.*c.set_float)(12.0f * v - 6.0f); break;
    case Law::sw: (engine.*c.set_bool)(switch_on(v)); break;
    case Law::effect_in:
      if (c.set_bool)
        (engine.*c.set_bool)(switch_on(effect));
      else
        (engine.*c.set_float)(switch_on(effect) ? 1.0f : 0.0f);
      break;
    case Law::custom: c.apply(engine, v); break;
    case Law::preset:
    case Law::output: break;
  }
}

// A control in the product's own units: the engine takes To(v) through Set, and the text shows
// the same value in Format.
template <class E, class R, auto To, void (E::*Set)(float), const char* Format>
constexpr Control<E, R> unit_control() {
  return {.law = Law::custom, .text = texts::law_value<R, To, Format>, .apply = [](E& e, float v) { (e.*Set)(To(v)); }};
}

}  // namespace orvt::plugin
