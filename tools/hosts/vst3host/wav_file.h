// The test programs of the VST3 modules still reach the shared WAV code under this name.
#pragma once

#include "tools/hosts/common/wav_file.h"

namespace vst3host {
using host_common::Audio;
using host_common::parse_wav;
using host_common::read_wav;
using host_common::write_wav;
}  // namespace vst3host
