// IComponent: the processing side's buses, activation and state.
#pragma once

#include <cstddef>

#include "kits/vst3/ibstream.h"
#include "kits/vst3/ipluginbase.h"

namespace Steinberg::Vst {

// Scenarios:
// 1. A host loads a project: createInstance, initialize, getControllerClassId, bus queries,
//    setState(processor state); the controller then gets the same bytes via setComponentState.
// 2. Playback starts: setupProcessing (IAudioProcessor), setActive(true), setProcessing(true),
//    process... on the audio thread; stop is the mirror image.

struct BusInfo {
  enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };
  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
              offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272);

struct RoutingInfo {
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};
static_assert(sizeof(RoutingInfo) == 12);

class IComponent : public IPluginBase {
 public:
  // The class ID of the matching edit controller. [main-thread]
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  // Chooses simple or advanced mode before initialize. [main-thread]
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  // Number of buses of a media type and direction. [main-thread & initialized]
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  // Describes one bus. [main-thread & initialized]
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  // Which input channel an output belongs to. [main-thread & initialized]
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  // Switches a bus on or off. [main-thread & inactive]
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  // Activates or deactivates the component. [main-thread & initialized]
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  // Restores the processor state. [main-thread]
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  // Saves the processor state. [main-thread]
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;

  ORVT_VST3_IID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

}  // namespace Steinberg::Vst
