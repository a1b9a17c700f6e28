// The test programs of the VST3 modules still reach the shared test signals under this name.
#pragma once

#include "tools/hosts/common/signal.h"
#include "tools/hosts/vst3host/wav_file.h"

namespace vst3host {
using host_common::make_signal;
}  // namespace vst3host
