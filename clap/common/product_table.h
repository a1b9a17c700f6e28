// What a product's CLAP table gives: one row per parameter (CLAP id = row), naming the family's
// control for what the value does and carrying only CLAP's own facts.
#pragma once

#include <cstdint>

#include "plugin/control.h"

namespace orvt::clap {

template <class Readout>
struct ClapParam {
  const char* name;
  uint32_t flags;                 // CLAP parameter flags
  float info_default;             // announced to hosts
  float instance_default;         // what a new instance starts with
  uint8_t control;                // the family's control id
  plugin::TextFn<Readout> text = nullptr;  // null: the family's text
};

}  // namespace orvt::clap
