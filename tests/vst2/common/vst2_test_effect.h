// The console EQ B's VST2 tables around the recording engine, with an injected clock, and a
// few helpers to drive the effect through its record's dispatcher.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kits/vst2/opcodes.h"
#include "tests/vst3/common/recording_engine.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_eq/console_eq_tables.h"

namespace vst2_test {

// Puts the recording engine under the real tables, so tests can check which values reached the
// engine instead of judging audio.
struct Product : orvt::vst2::console_eq::Tables<shell_test::RecordingEngine, true> {
  static constexpr const char* code = "ORV731EB";
  static constexpr int32_t unique_id = vst2_fourcc('Q', 'D', '4', 'F');
};

// One clock for all effects in the test program; it moves only when a test writes it and keeps its
// value from one test to the next.
inline uint32_t g_now_ms = 0;
inline uint32_t test_clock() { return g_now_ms; }

template <orvt::vst2::Platform Pl = orvt::vst2::Platform::linux_x11>
struct Effect : orvt::vst2::CPlug<Product, Pl> {
  Effect() : orvt::vst2::CPlug<Product, Pl>(host, test_clock) {}
  // A static function has no effect instance to write to, so automation goes into the static list
  // below.
  static VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
    if (opcode == audioMasterAutomate) automated().push_back({index, opt});
    return opcode == audioMasterVersion ? 2400 : 0;
  }
  struct Automate {
    int32_t index;
    float value;
  };
  // Shared by all effects of the same platform and not emptied here, so entries from earlier
  // effects remain until a test clears them.
  static std::vector<Automate>& automated() {
    static std::vector<Automate> a;
    return a;
  }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    AEffect* e = this->getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
  }
  // An empty block: host values reach the engine at the top of a block.
  void settle() {
    float silence = 0.0f;
    float* io[] = {&silence, &silence};
    // Zero frames ask for no samples, so one float can stand in for both channels, in and out.
    this->processReplacing(io, io, 0);
  }
  std::vector<uint8_t> chunk(bool preset) {
    void* data = nullptr;
    const VstIntPtr n = call(effGetChunk, preset ? 1 : 0, 0, &data);
    const auto* b = static_cast<const uint8_t*>(data);
    // Returns a copy that outlives later calls; a zero or negative size or a null pointer gives an
    // empty vector.
    return n > 0 && b ? std::vector<uint8_t>(b, b + n) : std::vector<uint8_t>{};
  }
  // Takes the bytes by value because the dispatcher wants a writable pointer; the caller's vector
  // stays as it was.
  VstIntPtr load(std::vector<uint8_t> bytes, bool preset) {
    return call(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data());
  }
};

// memcpy allows any alignment; the caller must keep at + 4 within the vector.
inline float f32_at(const std::vector<uint8_t>& b, size_t at) {
  float f;
  std::memcpy(&f, b.data() + at, 4);
  return f;
}
inline void put_f32(std::vector<uint8_t>& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }
inline uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first on any machine: 01 02 00 00 reads as 513. Widening before the shift keeps
  // the top byte out of the sign bit.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
inline void put_u32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace vst2_test
