// Test signals: stereo pink noise around -12 dBFS (deterministic), a sine, an impulse, silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/hosts/common/wav_file.h"

namespace host_common {

// Pink noise at -12 dBFS RMS into every sample of ch, from the xorshift state seed, which it
// advances: the same seed gives the same signal every run.
void pink_noise(std::vector<float>& ch, uint32_t& seed);

// A channel's mean square in dB (0 for a full-scale square wave); -999 for silence or no samples.
double rms_db(const std::vector<float>& x);

// False for an unknown signal name.
bool make_signal(const std::string& name, double rate, size_t frames, Audio& out);

}  // namespace host_common
