// Test signals: stereo pink noise around -12 dBFS (deterministic), a sine, an impulse, silence.
#pragma once

#include <string>

#include "tools/hosts/common/wav_file.h"

namespace host_common {

// False for an unknown signal name.
bool make_signal(const std::string& name, double rate, size_t frames, Audio& out);

}  // namespace host_common
