// The factory programs of a CLAP product as records by CLAP id: the instance's start values,
// the family's preset columns mapped onto the product's ids, then the values this format's
// records carry otherwise. Built once, on the main thread, when an instance is made.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "plugin/program_record.h"

namespace orvt::clap {

template <class P>
struct ProgramBank {
  static constexpr uint32_t kCount = uint32_t(std::size(P::presets));
  static constexpr uint32_t kParams = uint32_t(std::size(P::params));

  std::array<plugin::ProgramValues, kCount> programs{};

  ProgramBank() {
    for (uint32_t p = 0; p < kCount; ++p) {
      plugin::ProgramValues& r = programs[p];
      r.index = p;
      for (uint32_t id = 0; id < kParams; ++id) r.slots[id] = P::params[id].default_value;
      const auto& preset = P::presets[p];
      for (size_t c = 0; c < std::size(P::preset_columns); ++c)
        for (uint32_t id = 0; id < kParams; ++id)
          if (P::params[id].control == P::preset_columns[c]) r.slots[id] = preset.values[c];
      std::snprintf(r.name, sizeof r.name, "%s", preset.name);
    }
    if constexpr (requires { P::program_overrides; })
      for (const auto& o : P::program_overrides) programs[o.program].slots[o.id] = o.value;
  }

  // What a program selection sets, in order: the product's own order, else every parameter
  // but Host Bypass in id order.
  template <class F>
  static void for_each_program_id(F&& f) {
    if constexpr (requires { P::program_order; }) {
      for (uint32_t id : P::program_order) f(id);
    } else {
      for (uint32_t id = 0; id < kParams; ++id)
        if (id != P::host_bypass_id) f(id);
    }
  }
};

// A product's factory programs are sound: every override names a program and a parameter.
template <class P>
constexpr bool programs_are_sound() {
  if constexpr (requires { P::program_overrides; })
    for (const auto& o : P::program_overrides)
      if (o.program >= std::size(P::presets) || o.id >= std::size(P::params)) return false;
  if constexpr (requires { P::program_order; })
    for (uint32_t id : P::program_order)
      if (id >= std::size(P::params) || id == P::host_bypass_id) return false;
  if constexpr (requires { P::load_order; }) {
    if (std::size(P::load_order) != std::size(P::params)) return false;
    for (uint32_t id : P::load_order)
      if (id >= std::size(P::params)) return false;
  }
  return true;
}

}  // namespace orvt::clap
