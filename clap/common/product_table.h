// What a product's CLAP table gives: one row per parameter (CLAP id = row), naming the family's
// control for what the value does and carrying only CLAP's own facts.
#pragma once

#include <cstdint>

#include "kits/clap/ext/params.h"
#include "plugin/control.h"

namespace orvt::clap {

// The flags of the three kinds of parameter every product has.
inline constexpr uint32_t kKnobFlags = CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_REQUIRES_PROCESS;
inline constexpr uint32_t kSwitchFlags = kKnobFlags | CLAP_PARAM_IS_STEPPED;
inline constexpr uint32_t kBypassFlags = kSwitchFlags | CLAP_PARAM_IS_BYPASS;

// Every program and state record starts with this tag.
inline constexpr uint32_t kRecordTag = 0x8CAC4434u;

// A row names only what departs from an automatable knob announced and started at 0.
template <class Readout>
struct ClapParam {
  const char* name;
  uint32_t flags = kKnobFlags;             // CLAP parameter flags
  float default_value = 0.0f;              // announced to hosts, and what a new instance starts with
  uint8_t control;                         // the family's control id
  plugin::TextFn<Readout> text = nullptr;  // null: the family's text
  float record_max = 1.0f;                 // the largest value a program or a loaded record may hold
};

// A value the product reports beyond its parameters (meters, clip lights): its CLAP id and the
// family's control it reads.
struct ClapOutput {
  uint32_t id;
  uint8_t control;
};

// One factory-program value the format's records carry differently from the family's preset.
struct ProgramOverride {
  uint32_t program;
  uint32_t id;
  float value;
};

}  // namespace orvt::clap
