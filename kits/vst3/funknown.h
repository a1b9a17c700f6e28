// FUnknown: reference counting and interface queries, the root of every VST3 interface.
#pragma once

#include "kits/vst3/ftypes.h"

namespace Steinberg {

class FUnknown {
 public:
  // Answers the interface named by iid with one reference added, or kNoInterface and null. [any-thread]
  virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
  // Adds a reference; answers the new count (informational only). [any-thread]
  virtual uint32 PLUGIN_API addRef() = 0;
  // Drops a reference; the last one deletes the object. [any-thread]
  virtual uint32 PLUGIN_API release() = 0;

  ORVT_VST3_IID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};
static_assert(sizeof(FUnknown) == sizeof(void*));

}  // namespace Steinberg
