// The test fixture's identity and parameter: a stereo gain built on the VST3 layer.
#pragma once

#include "kits/vst3/fuid.h"

namespace orvt::fixture_gain {

inline constexpr Steinberg::FUID kProcessorUID{0x6A1F3B2C, 0x4D5E4F60, 0x8A9B0C1D, 0x2E3F4051};
inline constexpr Steinberg::FUID kControllerUID{0x71829304, 0xA5B64C7D, 0x8E9F0A1B, 0x2C3D4E5F};
inline constexpr Steinberg::Vst::ParamID kGainId = 0;
inline constexpr double kGainDefault = 0.5;        // normalised; unity gain
inline constexpr Steinberg::Vst::ProgramListID kProgramListId = 1;
inline constexpr Steinberg::uint32 kControllerStateTag = 0x4F525646;

// Linear gain of a normalised value: 0..2, unity at 0.5.
inline float gain_of(double normalized) { return static_cast<float>(2.0 * normalized); }

Steinberg::FUnknown* create_processor(void*);
Steinberg::FUnknown* create_controller(void*);

}  // namespace orvt::fixture_gain
