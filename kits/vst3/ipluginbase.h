// IPluginBase: the first and last calls a host makes on every component and controller.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg {

class IPluginBase : public FUnknown {
 public:
  // Gives the object its host context (IHostApplication) before any other call. [main-thread]
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
  // Undoes initialize; the object is released right after. [main-thread & initialized]
  virtual tresult PLUGIN_API terminate() = 0;

  ORVT_VST3_IID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

}  // namespace Steinberg
