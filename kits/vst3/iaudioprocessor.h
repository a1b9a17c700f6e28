// IAudioProcessor: bus arrangements, processing set-up and the audio call itself.
#pragma once

#include <cstddef>

#include "kits/vst3/icomponent.h"
#include "kits/vst3/iparameterchanges.h"

namespace Steinberg::Vst {

// Scenarios:
// 1. The host prepares: setBusArrangements (may be refused; the host then asks
//    getBusArrangement), canProcessSampleSize, setupProcessing, then IComponent::setActive(true).
// 2. Each block: process(data) on the audio thread with the parameter changes since the last
//    block in data.inputParameterChanges; meters go back through data.outputParameterChanges.

class IEventList;      // note events; our products have no event handling
struct ProcessContext;  // transport; passed through untouched

enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
inline constexpr uint32 kNoTail = 0;
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;

struct ProcessSetup {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);

struct AudioBusBuffers {
  int32 numChannels;
  uint64 silenceFlags;  // bit n set: channel n is silent
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);

struct ProcessData {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};
static_assert(sizeof(ProcessData) == 80);
static_assert(offsetof(ProcessData, numOutputs) == 16 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, outputs) == 32 &&
              offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 &&
              offsetof(ProcessData, inputEvents) == 56 && offsetof(ProcessData, processContext) == 72);

class IAudioProcessor : public FUnknown {
 public:
  // Asks for these arrangements; kResultFalse means the component kept its own. [main-thread & inactive]
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  // The arrangement of one bus. [main-thread]
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  // kResultTrue when the sample size (SymbolicSampleSizes) is supported. [main-thread]
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  // Latency in samples. [main-thread]
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  // Rate, block size, mode and sample size for the coming processing. [main-thread & inactive]
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  // Starts or stops processing. [audio-thread or main-thread & active]
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  // Processes one block. [audio-thread & processing]
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  // Tail length in samples (kNoTail, kInfiniteTail). [main-thread]
  virtual uint32 PLUGIN_API getTailSamples() = 0;

  ORVT_VST3_IID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

}  // namespace Steinberg::Vst
