// libFuzzer target: the test hosts' WAV reader. Refused input says why; accepted input has a
// sample rate, at least one channel, equally long channels and no more samples than the
// bytes could hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/hosts/vst3host/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vst3host::Audio audio;
  std::string error;
  if (!vst3host::parse_wav(data, size, audio, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!(audio.rate >= 1.0) || audio.channels.empty()) std::abort();
  size_t samples = 0;
  for (const auto& c : audio.channels) {
    if (c.size() != audio.frames()) std::abort();
    samples += c.size();
  }
  if (samples * 2 > size) std::abort();  // at least two bytes per sample
  return 0;
}
