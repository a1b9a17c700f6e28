// Component: IComponent with bus lists and the controller's class ID.
#pragma once

#include "kits/vst3/bus.h"
#include "kits/vst3/component_base.h"
#include "kits/vst3/fuid.h"

namespace Steinberg::Vst {

// Joins the plug-in base behaviour of ComponentBase with the bus side of IComponent. A derived
// class declares its buses through the add methods and names its controller with
// setControllerClass; the query methods then report what was declared. Calls that the base has no
// use for answer kNotImplemented, so a derived class overrides those it supports.
class Component : public ComponentBase, public IComponent {
 public:
  Component() = default;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  // ComponentBase and IComponent both bring in addRef and release; these overrides lead either
  // route to the one counter in FObject.
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  tresult PLUGIN_API initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
  // Removes every bus, then what ComponentBase::terminate does.
  tresult PLUGIN_API terminate() override;

  tresult PLUGIN_API getControllerClassId(TUID classId) override;
  tresult PLUGIN_API setIoMode(IoMode) override { return kNotImplemented; }
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  // Accepts both states and does nothing, so a component without activation work need not override
  // it.
  tresult PLUGIN_API setActive(TBool) override { return kResultOk; }
  tresult PLUGIN_API setState(IBStream*) override { return kNotImplemented; }
  tresult PLUGIN_API getState(IBStream*) override { return kNotImplemented; }

  // Names the edit controller class the host pairs with this component.
  void setControllerClass(const FUID& cid) { _controllerClass = cid; }

  // The returned Bus lives in a vector: finish with it before adding another bus to the same list.
  Bus& addAudioInput(const char* name, SpeakerArrangement arr, BusType type = kMain,
                     uint32 flags = BusInfo::kDefaultActive);
  Bus& addAudioOutput(const char* name, SpeakerArrangement arr, BusType type = kMain,
                      uint32 flags = BusInfo::kDefaultActive);
  Bus& addEventInput(const char* name, int32 channels = 16, BusType type = kMain,
                     uint32 flags = BusInfo::kDefaultActive);
  void removeAudioBusses();
  void removeAllBusses();
  BusList* getBusList(MediaType type, BusDirection dir);

 protected:
  // getControllerClassId answers kResultFalse while this is not valid.
  FUID _controllerClass;
  // Each list is built with the type and direction that getBusList maps to it; the two must stay
  // in step.
  BusList _audioInputs{kAudio, kInput};
  BusList _audioOutputs{kAudio, kOutput};
  BusList _eventInputs{kEvent, kInput};
  // No add method here fills this list; getBusList(kEvent, kOutput) gives access to it.
  BusList _eventOutputs{kEvent, kOutput};
};

}  // namespace Steinberg::Vst
