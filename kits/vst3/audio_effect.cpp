// AudioEffect: 32-bit processing set-up and default bus arrangements.
#include "kits/vst3/audio_effect.h"

namespace Steinberg::Vst {

// Answers for the audio processor interface and passes other interface ids to Component. Bus
// arrangements are stored in the component's bus lists, and the processing set-up is kept only
// when it asks for 32-bit samples.
tresult PLUGIN_API AudioEffect::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IAudioProcessor>(iid, obj, this)) return kResultOk;
  return Component::queryInterface(iid, obj);
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts) {
  if (numIns < 0 || numOuts < 0 || (numIns && !inputs) || (numOuts && !outputs)) return kInvalidArgument;
  // Fewer arrangements than buses are accepted; the buses beyond them keep what they had.
  if (numIns > _audioInputs.size() || numOuts > _audioOutputs.size()) return kResultFalse;
  for (int32 i = 0; i < numIns; ++i) {
    // Only the channel count must match, so another arrangement with as many channels is taken.
    if (channel_count(inputs[i]) != _audioInputs.at(i)->channelCount) return kResultFalse;
  }
  for (int32 i = 0; i < numOuts; ++i) {
    if (channel_count(outputs[i]) != _audioOutputs.at(i)->channelCount) return kResultFalse;
  }
  // Written only after both lists passed, so a refusal leaves every bus unchanged.
  for (int32 i = 0; i < numIns; ++i) _audioInputs.at(i)->setArrangement(inputs[i]);
  for (int32 i = 0; i < numOuts; ++i) _audioOutputs.at(i)->setArrangement(outputs[i]);
  return kResultOk;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
  BusList* list = getBusList(kAudio, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kInvalidArgument;
  arr = bus->getArrangement();
  return kResultOk;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup) {
  // A refused set-up leaves the previous one in place.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
  _processSetup = setup;
  return kResultOk;
}

}  // namespace Steinberg::Vst
