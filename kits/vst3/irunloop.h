// IRunLoop, IEventHandler, ITimerHandler: the Linux host's event loop, offered through IPlugFrame.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg::Linux {

using FileDescriptor = int;
using TimerInterval = uint64;  // milliseconds

class IEventHandler : public FUnknown {
 public:
  // fd is readable. [main-thread]
  virtual void PLUGIN_API onFDIsSet(FileDescriptor fd) = 0;

  ORVT_VST3_IID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
};

class ITimerHandler : public FUnknown {
 public:
  // The registered period elapsed. [main-thread]
  virtual void PLUGIN_API onTimer() = 0;

  ORVT_VST3_IID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
};

class IRunLoop : public FUnknown {
 public:
  // Calls handler->onFDIsSet whenever fd is readable. [main-thread]
  virtual tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
  // Stops the calls to handler. [main-thread]
  virtual tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) = 0;
  // Calls handler->onTimer every milliseconds. [main-thread]
  virtual tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
  // Stops the timer of handler. [main-thread]
  virtual tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) = 0;

  ORVT_VST3_IID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
};

}  // namespace Steinberg::Linux
