// AudioEffect: a Component that processes 32-bit audio and keeps its ProcessSetup.
#pragma once

#include "kits/vst3/component.h"
#include "kits/vst3/iaudioprocessor.h"

namespace Steinberg::Vst {

class AudioEffect : public Component, public IAudioProcessor {
 public:
  AudioEffect() = default;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  // Takes the arrangements when they match the bus counts, channel for channel.
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                        SpeakerArrangement* outputs, int32 numOuts) override;
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  // 32-bit only.
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 PLUGIN_API getLatencySamples() override { return 0; }
  // Keeps the setup; a sample size other than 32-bit is refused with kResultFalse.
  tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool) override { return kNotImplemented; }
  tresult PLUGIN_API process(ProcessData&) override { return kNotImplemented; }
  uint32 PLUGIN_API getTailSamples() override { return kNoTail; }

  const ProcessSetup& getProcessSetup() const { return _processSetup; }

 protected:
  ProcessSetup _processSetup{kRealtime, kSample32, 1024, 44100.0};
};

}  // namespace Steinberg::Vst
