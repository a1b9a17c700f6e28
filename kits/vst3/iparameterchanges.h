// IParamValueQueue and IParameterChanges: parameter automation handed to process().
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg::Vst {

// Scenarios:
// 1. The user drags a knob in a host's generic editor: the host collects the points and, in
//    the next block, passes one queue per changed parameter in inputParameterChanges.
// 2. A meter: the processor calls addParameterData(tag) on outputParameterChanges and
//    addPoint(0, value); the host hands the value to the controller on the main thread.

class IParamValueQueue : public FUnknown {
 public:
  // The parameter this queue belongs to. [audio-thread & processing]
  virtual ParamID PLUGIN_API getParameterId() = 0;
  // Number of points in the block. [audio-thread & processing]
  virtual int32 PLUGIN_API getPointCount() = 0;
  // One point: its sample offset and normalised value. [audio-thread & processing]
  virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  // Appends a point (output queues); index gets its position. [audio-thread & processing]
  virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

  ORVT_VST3_IID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
};

class IParameterChanges : public FUnknown {
 public:
  // Number of queues (changed parameters). [audio-thread & processing]
  virtual int32 PLUGIN_API getParameterCount() = 0;
  // The queue at index, or null. [audio-thread & processing]
  virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
  // The queue of id, created when missing; index gets its position. [audio-thread & processing]
  virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;

  ORVT_VST3_IID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
};

}  // namespace Steinberg::Vst
