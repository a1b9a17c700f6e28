// IDependent: change notifications between objects of one module (answered by FObject).
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg {

class IDependent : public FUnknown {
 public:
  enum ChangeMessage : int32 {
    kWillChange = 0,
    kChanged,
    kDestroyed,
    kWillDestroy,
    kStdChangeMessageLast = kWillDestroy
  };
  // Tells the object that changedUnknown changed (message: ChangeMessage). [main-thread]
  virtual void PLUGIN_API update(FUnknown* changedUnknown, int32 message) = 0;

  ORVT_VST3_IID(0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E);
};

}  // namespace Steinberg
