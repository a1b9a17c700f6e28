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

// The family control a parameter drives: its law, setter and text.
template <class P>
constexpr const auto& control_of(const ParamDef& p) {
  return P::controls[p.control];
}

// The tag of the parameter that drives a family control, or kNoTag.
template <class P>
constexpr uint32_t tag_of_control(uint8_t control) {
  for (const ParamDef& p : P::params)
    if (p.control == control) return p.tag;
  return kNoTag;
}

// The declared default of every parameter by tag (0 where no parameter has the tag): the value
// a new instance starts with and what a state too short to hold a value gives it, so that a
// host's reset to default changes nothing on a new instance.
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

// The order in which restored values are applied, as positions in the state record: the
// state order unless the product gives its own (P::apply_order, tags).
template <class P>
constexpr std::array<size_t, std::size(P::state_order)> restore_positions() {
  std::array<size_t, std::size(P::state_order)> pos{};
  for (size_t i = 0; i < pos.size(); ++i) pos[i] = i;
  if constexpr (requires { P::apply_order; }) {
    for (size_t i = 0; i < pos.size(); ++i)
      for (size_t k = 0; k < pos.size(); ++k)
        if (P::state_order[k] == P::apply_order[i]) pos[i] = k;
  }
  return pos;
}

// Compile-time checks every product table passes.
template <class P>
constexpr bool table_is_sound() {
  for (size_t i = 0; i < std::size(P::params); ++i) {
    const auto& p = P::params[i];
    if (p.tag >= kTagSlots || p.default_value < 0.0f || p.default_value > 1.0f) return false;
    for (size_t j = i + 1; j < std::size(P::params); ++j)
      if (P::params[j].tag == p.tag) return false;
    if (p.control >= std::size(P::controls) || !plugin::control_is_sound(control_of<P>(p))) return false;
  }
  for (uint32_t t : P::state_order)
    if (param_index<P>(t) < 0) return false;
  for (uint32_t t : P::carry_order)
    if (param_index<P>(t) < 0) return false;
  if constexpr (requires { P::apply_order; }) {
    if (std::size(P::apply_order) != std::size(P::state_order)) return false;
    for (uint32_t t : P::apply_order) {
      size_t found = 0;
      for (uint32_t s : P::state_order) found += s == t;
      if (found != 1) return false;
    }
  }
  for (auto c : P::preset_columns)
    if (tag_of_control<P>(c) == kNoTag) return false;
  for (const auto& preset : P::presets)
    for (float v : preset.values)
      if (v < 0.0f || v > 1.0f) return false;
  if (param_index<P>(P::preset_tag) < 0 || param_index<P>(kHostBypassTag) < 0) return false;
  return true;
}

}  // namespace orvt::vst3
