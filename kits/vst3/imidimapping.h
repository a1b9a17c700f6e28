// IMidiMapping: which parameter a MIDI controller drives.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg::Vst {

class IMidiMapping : public FUnknown {
 public:
  // The parameter id that controller midiControllerNumber on bus/channel drives. [main-thread]
  virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                         CtrlNumber midiControllerNumber, ParamID& id) = 0;

  ORVT_VST3_IID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};

}  // namespace Steinberg::Vst
