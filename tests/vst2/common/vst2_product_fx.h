// A product's VST2 tables as an effect the tests drive directly: a test code and unique ID, a
// host that answers only its version, and the dispatcher calls the tests make.
#pragma once

#include <cstdint>
#include <string>

#include "kits/vst2/opcodes.h"
#include "vst2/common/plug_effect.h"

namespace vst2_test {

template <class Tables>
struct Identified : Tables {
  static constexpr const char* code = "TEST";
  static constexpr int32_t unique_id = 0;
};

template <class P>
struct ProductFx : orvt::vst2::CPlug<P> {
  ProductFx() : orvt::vst2::CPlug<P>(host) {}
  static VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
  }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    AEffect* e = this->getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
  }
  // The text an opcode writes for index.
  std::string text(VstInt32 opcode, VstInt32 index) {
    char t[64] = {};
    call(opcode, index, 0, t);
    return t;
  }
};

}  // namespace vst2_test
