// Lookups over a product's tables, done once at compile time where possible.
#pragma once

#include <array>
#include <cstddef>

#include "vst3/common/product_table.h"

namespace orvt::vst3 {

// Index of tag in the parameter list, or -1 when the product does not declare it.
template <class P>
constexpr int param_index(uint32_t tag) {
  for (size_t i = 0; i < std::size(P::params); ++i)
    if (P::params[i].tag == tag) return static_cast<int>(i);
  return -1;
}

// The value every parameter starts with, by tag (0 where no parameter has the tag).
template <class P>
constexpr std::array<float, kTagSlots> default_values() {
  std::array<float, kTagSlots> v{};
  for (const auto& p : P::params)
    if (p.tag < kTagSlots) v[p.tag] = p.default_value;
  return v;
}

template <class P>
constexpr float default_of(uint32_t tag) {
  int i = param_index<P>(tag);
  return i < 0 ? 0.0f : P::params[static_cast<size_t>(i)].default_value;
}

// The processor's values after construction: the declared defaults unless the product starts
// elsewhere (P::start_values).
template <class P>
constexpr std::array<float, kTagSlots> start_values() {
  std::array<float, kTagSlots> v = default_values<P>();
  if constexpr (requires { P::start_values; })
    for (const TagValue& s : P::start_values) v[s.tag] = s.value;
  return v;
}

// What a state too short to hold a value gives it: the declared default unless the product
// says otherwise (P::state_fallbacks).
template <class P>
constexpr std::array<float, kTagSlots> state_fallbacks() {
  std::array<float, kTagSlots> v = default_values<P>();
  if constexpr (requires { P::state_fallbacks; })
    for (const TagValue& s : P::state_fallbacks) v[s.tag] = s.value;
  return v;
}

// Compile-time checks every product table passes.
template <class P>
constexpr bool table_is_sound() {
  for (size_t i = 0; i < std::size(P::params); ++i) {
    const auto& p = P::params[i];
    if (p.tag >= kTagSlots || p.default_value < 0.0f || p.default_value > 1.0f) return false;
    for (size_t j = i + 1; j < std::size(P::params); ++j)
      if (P::params[j].tag == p.tag) return false;
    const bool has_float = p.set_float != nullptr, has_bool = p.set_bool != nullptr;
    if ((p.law == Law::custom) != (p.apply != nullptr)) return false;
    switch (p.law) {
      case Law::knob:
      case Law::trim:
        if (!has_float || has_bool) return false;
        break;
      case Law::sw:
        if (!has_bool || has_float) return false;
        break;
      case Law::effect_in:  // a bool setter, or a float setter that takes the product itself
        if (has_bool == has_float) return false;
        break;
      case Law::custom:
        if (has_float || has_bool) return false;
        break;
      case Law::preset:
      case Law::output:
        if (has_float || has_bool) return false;
        break;
    }
  }
  for (uint32_t t : P::state_order)
    if (param_index<P>(t) < 0) return false;
  for (uint32_t t : P::carry_order)
    if (param_index<P>(t) < 0) return false;
  for (uint32_t t : P::preset_columns)
    if (param_index<P>(t) < 0) return false;
  for (const auto& preset : P::presets)
    for (float v : preset.values)
      if (v < 0.0f || v > 1.0f) return false;
  if (param_index<P>(P::preset_tag) < 0 || param_index<P>(kHostBypassTag) < 0) return false;
  return true;
}

}  // namespace orvt::vst3
