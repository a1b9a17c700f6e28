// Test signals: stereo pink noise around -12 dBFS (deterministic), a sine, an impulse, silence.
#pragma once

#include <string>

#include "tools/hosts/vst3host/wav_file.h"

namespace vst3host {

// False for an unknown signal name.
bool make_signal(const std::string& name, double rate, size_t frames, Audio& out);

}  // namespace vst3host
