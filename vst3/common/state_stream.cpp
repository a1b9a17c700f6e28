// Raw float records of processor and controller state.
#include "vst3/common/state_stream.h"

#include <cstring>

namespace orvt::vst3 {

using Steinberg::kResultOk;

namespace {
// Fills a local buffer first and copies it to out only after a full read, so a failed or short
// read leaves the caller's value as it was.
bool read4(Steinberg::IBStream* stream, void* out) {
  char bytes[4] = {};
  // Starts at 0, so a stream that answers kResultOk without setting the count fails here, while
  // write4 starts its count at 4.
  Steinberg::int32 got = 0;
  if (stream->read(bytes, 4, &got) != kResultOk || got != 4) return false;
  std::memcpy(out, bytes, 4);
  return true;
}

bool write4(Steinberg::IBStream* stream, const void* in) {
  char bytes[4];
  std::memcpy(bytes, in, 4);
  Steinberg::int32 put = 4;
  return stream->write(bytes, 4, &put) == kResultOk && put == 4;
}
}  // namespace

size_t read_floats(Steinberg::IBStream* stream, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // A failure at i = 2 answers 2: out[0] and out[1] are new, and later slots keep what the
    // caller put there.
    if (!read4(stream, &out[i])) return i;
  }
  return count;
}

bool read_u32(Steinberg::IBStream* stream, uint32_t& out) { return read4(stream, &out); }

bool write_floats(Steinberg::IBStream* stream, const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Values written before the failure stay in the stream.
    if (!write4(stream, &values[i])) return false;
  }
  return true;
}

bool write_u32(Steinberg::IBStream* stream, uint32_t value) { return write4(stream, &value); }

}  // namespace orvt::vst3
