// Reading and writing the raw float records of processor and controller state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kits/vst3/ibstream.h"
#include "plugin/normalised.h"

namespace orvt::vst3 {

// Reads up to count 4-byte values; a read counts only when it answers kResultOk and delivers
// all 4 bytes (a short delivery would otherwise repeat the previous value). Answers how many
// values were read before the first failure.
size_t read_floats(Steinberg::IBStream* stream, float* out, size_t count);
bool read_u32(Steinberg::IBStream* stream, uint32_t& out);
// One 4-byte write per value, little-endian as the machine stores it. A write counts only when
// it answers kResultOk and does not report fewer than 4 bytes (a stream that leaves the count
// untouched is believed); false at the first that does not, so a host never keeps a record
// cut short as if it were whole.
bool write_floats(Steinberg::IBStream* stream, const float* values, size_t count);
bool write_u32(Steinberg::IBStream* stream, uint32_t value);

using plugin::limit_normalised;
using plugin::sanitise_normalised;

}  // namespace orvt::vst3
