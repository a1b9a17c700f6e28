// Component: buses and the controller's class ID.
#include "kits/vst3/component.h"

namespace Steinberg::Vst {

// Keeps four bus lists, one for each pair of media type and direction, and answers bus queries
// from them. Queries pick a list through getBusList and then a bus by index, so an unknown type,
// direction or index ends in a null pointer that each caller turns into 0 or kInvalidArgument. The
// add methods fill the lists and terminate empties them.
tresult PLUGIN_API Component::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IComponent>(iid, obj, this)) return kResultOk;
  return ComponentBase::queryInterface(iid, obj);
}

tresult PLUGIN_API Component::terminate() {
  // Bus references handed out earlier die here; the controller class ID stays.
  removeAllBusses();
  return ComponentBase::terminate();
}

tresult PLUGIN_API Component::getControllerClassId(TUID classId) {
  // Until a valid ID has been set, classId is left untouched.
  if (!_controllerClass.isValid()) return kResultFalse;
  _controllerClass.toTUID(classId);
  return kResultOk;
}

BusList* Component::getBusList(MediaType type, BusDirection dir) {
  // A direction other than kInput or kOutput gives null rather than falling back to outputs.
  if (type == kAudio) return dir == kInput ? &_audioInputs : dir == kOutput ? &_audioOutputs : nullptr;
  if (type == kEvent) return dir == kInput ? &_eventInputs : dir == kOutput ? &_eventOutputs : nullptr;
  return nullptr;
}

int32 PLUGIN_API Component::getBusCount(MediaType type, BusDirection dir) {
  BusList* list = getBusList(type, dir);
  return list ? list->size() : 0;
}

tresult PLUGIN_API Component::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) {
  BusList* list = getBusList(type, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kInvalidArgument;
  bus->getInfo(info);
  return kResultOk;
}

tresult PLUGIN_API Component::activateBus(MediaType type, BusDirection dir, int32 index, TBool state) {
  BusList* list = getBusList(type, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kInvalidArgument;
  // Only the flag changes; no buffers or channel counts are touched.
  bus->active = state != 0;
  return kResultOk;
}

Bus& Component::addAudioInput(const char* name, SpeakerArrangement arr, BusType type, uint32 flags) {
  // The 0 is a filler: an audio list takes the channel count from arr.
  return _audioInputs.add(name, type, flags, arr, 0);
}
Bus& Component::addAudioOutput(const char* name, SpeakerArrangement arr, BusType type, uint32 flags) {
  return _audioOutputs.add(name, type, flags, arr, 0);
}
Bus& Component::addEventInput(const char* name, int32 channels, BusType type, uint32 flags) {
  // An event list stores channels as given and never reads the empty arrangement.
  return _eventInputs.add(name, type, flags, SpeakerArr::kEmpty, channels);
}

void Component::removeAudioBusses() {
  _audioInputs.clear();
  _audioOutputs.clear();
}

void Component::removeAllBusses() {
  removeAudioBusses();
  _eventInputs.clear();
  _eventOutputs.clear();
}

}  // namespace Steinberg::Vst
