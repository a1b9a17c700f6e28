// IConnectionPoint: the host links processor and controller, which then talk in IMessages.
#pragma once

#include "kits/vst3/imessage.h"

namespace Steinberg::Vst {

// Scenarios:
// 1. After initialising both halves the host calls processor.connect(controller) and
//    controller.connect(processor) (often through proxies of its own); before terminating it
//    calls disconnect on both.
// 2. The processor sends a text: it asks the host (IHostApplication::createInstance) for an
//    IMessage, sets the ID and attributes, and calls notify on its peer.

class IConnectionPoint : public FUnknown {
 public:
  // Connects this object with other. [main-thread]
  virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
  // Undoes connect. [main-thread]
  virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
  // Receives a message from the peer. [main-thread]
  virtual tresult PLUGIN_API notify(IMessage* message) = 0;

  ORVT_VST3_IID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
};

}  // namespace Steinberg::Vst
