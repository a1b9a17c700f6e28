// IHostApplication: the host context given to initialize; it names the host and makes messages.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg::Vst {

class IHostApplication : public FUnknown {
 public:
  // The host's name. [main-thread]
  virtual tresult PLUGIN_API getName(String128 name) = 0;
  // Creates a host object, IMessage or IAttributeList (cid and iid both the interface's ID). [main-thread]
  virtual tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) = 0;

  ORVT_VST3_IID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
};

}  // namespace Steinberg::Vst
