// What a product layer gives the generic VST2 effect: its parameters by host index, the program
// record's layout, the program and set-up orders, and the texts that differ per platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/control.h"
#include "plugin/platform.h"
#include "plugin/program_record.h"

namespace orvt::vst2 {

using plugin::Law;
using plugin::Platform;
using plugin::kBuildPlatform;

// Every record starts with this tag, in every product and on both platforms.
inline constexpr uint32_t kRecordTag = 0x8cac4436u;
// Indices the editor reports its unscaled size with; never host parameters.
inline constexpr int32_t kEditorWidthIndex = 98;
inline constexpr int32_t kEditorHeightIndex = 99;
// The host's user programs that precede a product's factory programs.
inline constexpr int32_t kUserPrograms = 4;
inline constexpr uint8_t kNoControl = 0xFF;

// Value text of a control as VST2 shows it, where it differs from the family's text.
using Vst2Text = void (*)(float v, char* out, size_t size);

// One host index: its name and the family control it drives (kNoControl: an unused index).
struct ParamDef {
  const char* name = "";
  uint8_t control = kNoControl;
  float start = 0.5f;          // start value and the user programs' value
  Vst2Text text = nullptr;     // null: the family's text
};

// A factory program's value beyond what the family's presets hold (0-based program, host index).
struct RawProgramValue {
  int32_t program;
  int32_t index;
  float value;
};

// The two title formats of a build: on program change and on rename.
struct TitleFormats {
  const char* program;
  const char* rename;
};

namespace vst2_texts {
// The trim without its unit: the host shows "dB" nowhere else either.
void trim(float v, char* out, size_t size);
// "Effect" in the words of a product's build, in where it alone puts the effect in: "In " /
// "Out", "In" / "Out" without blanks, "In " / "Out " with blanks.
void in_out(float v, char* out, size_t size);
void in_out_bare(float v, char* out, size_t size);
void in_out_padded(float v, char* out, size_t size);
}  // namespace vst2_texts

// The rate the engine is set up with: the product's own setup_rate where it has one (an engine
// that counts its rate in whole hertz), else the host's.
template <class P>
float setup_rate(float rate) {
  if constexpr (requires { P::setup_rate(rate); })
    return P::setup_rate(rate);
  else
    return rate;
}

// A rate the effect accepted reaches the engine: the product's own change_rate where it has one
// (an engine that takes its rate with its set-up), else the engine's rate and a fresh set-up.
template <class P, class E, class Drive>
void change_rate(E& engine, Drive& drive, float rate) {
  if constexpr (requires { P::change_rate(engine, drive, rate); }) {
    P::change_rate(engine, drive, rate);
  } else {
    engine.lx_srate(rate);
    engine.lx_init();
  }
}

// Slots a layout names: every index below numParams that has a control, and the size words.
template <class P>
constexpr bool table_is_sound() {
  if (std::size(P::params) != size_t(P::num_params)) return false;
  if (!plugin::layout_is_sound(P::layout)) return false;
  for (int32_t i : P::program_order)
    if (i < 0 || i >= P::num_params || P::params[i].control == kNoControl) return false;
  return P::effect_index >= 0 && P::effect_index < P::num_params && P::num_programs > kUserPrograms;
}

}  // namespace orvt::vst2
