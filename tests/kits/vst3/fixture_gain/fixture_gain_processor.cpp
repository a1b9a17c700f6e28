// The fixture's processor: stereo in, stereo out, one gain; state is the gain as one float.
#include <atomic>
#include <cmath>

#include "kits/vst3/audio_effect.h"
#include "tests/kits/vst3/fixture_gain/fixture_gain.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

namespace orvt::fixture_gain {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Multiplies a stereo signal by one gain held in an atomic, so a state can be restored while audio
// runs. Automation arriving in process and values read by setState both go through set_gain, and
// process loads the result once per block. getState and setState exchange one four-byte float,
// which the controller also reads in its setComponentState. The constructor names that
// controller's class for the host.
class GainProcessor : public AudioEffect {
 public:
  GainProcessor() { setControllerClass(kControllerUID); }

  tresult PLUGIN_API initialize(FUnknown* context) override {
    tresult res = AudioEffect::initialize(context);
    if (res != kResultOk) return res;
    addAudioInput("Stereo In", SpeakerArr::kStereo);
    addAudioOutput("Stereo Out", SpeakerArr::kStereo);
    return kResultOk;
  }

  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                        int32 numOuts) override {
    // Counts and pointers are tested before the first elements are read. Anything but one stereo
    // bus each way is refused without asking the base.
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs || inputs[0] != SpeakerArr::kStereo ||
        outputs[0] != SpeakerArr::kStereo) {
      return kResultFalse;
    }
    return AudioEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
  }

  tresult PLUGIN_API setActive(TBool state) override {
    // The result is ignored: sending fails when no peer is connected, and activation goes on
    // regardless.
    sendTextMessage(state ? "setActive (true)" : "setActive (false)");
    return AudioEffect::setActive(state);
  }

  tresult PLUGIN_API setProcessing(TBool) override { return kResultOk; }

  tresult PLUGIN_API process(ProcessData& data) noexcept override {
    if (IParameterChanges* changes = data.inputParameterChanges) {
      for (int32 i = 0, n = changes->getParameterCount(); i < n; ++i) {
        IParamValueQueue* q = changes->getParameterData(i);
        if (!q || q->getParameterId() != kGainId) continue;
        int32 offset;
        ParamValue value;
        // Only the last point in the queue is used, so the gain steps once per block: of points at
        // offsets 0 and 100, the second applies to all samples.
        if (q->getPoint(q->getPointCount() - 1, offset, value) == kResultOk) set_gain(value);
      }
    }
    // Parameter changes are taken before this return because a host may call process without audio
    // just to deliver them.
    if (data.numInputs == 0 || data.numOutputs == 0 || data.numSamples <= 0) return kResultOk;
    const AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    // One load per block keeps the channels at the same gain if setState stores another value
    // meanwhile.
    const float g = gain_of(_gain.load(std::memory_order_relaxed));
    const int32 n = data.numSamples;
    for (int32 c = 0; c < out.numChannels; ++c) {
      float* dst = out.channelBuffers32[c];
      if (!dst) continue;
      // An output channel with no matching input is filled with zeros; skipping it would leave old
      // buffer contents to be heard.
      const float* src = c < in.numChannels ? in.channelBuffers32[c] : nullptr;
      if (src) {
        for (int32 i = 0; i < n; ++i) dst[i] = src[i] * g;
      } else {
        for (int32 i = 0; i < n; ++i) dst[i] = 0.0f;
      }
    }
    out.silenceFlags = 0;
    return kResultOk;
  }

  tresult PLUGIN_API getState(IBStream* state) override {
    if (!state) return kInvalidArgument;
    float v = static_cast<float>(_gain.load(std::memory_order_relaxed));
    int32 written = 0;
    return state->write(&v, 4, &written) == kResultOk && written == 4 ? kResultOk : kResultFalse;
  }

  // A state that is short, unreadable or out of range is refused and the gain stays.
  tresult PLUGIN_API setState(IBStream* state) override {
    if (!state) return kInvalidArgument;
    float v = 0.0f;
    int32 got = 0;
    if (state->read(&v, 4, &got) != kResultOk || got != 4 || !(v >= 0.0f && v <= 1.0f)) {
      diagnostic_msg("FX01:Fixture Gain - refused a processor state\n");
      return kResultFalse;
    }
    set_gain(v);
    return kResultOk;
  }

 private:
  // Relaxed order is enough because the gain is a single value that publishes no other data.
  void set_gain(double v) { _gain.store(v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v, std::memory_order_relaxed); }

  // Written by setState on the main thread and by process on the audio thread.
  std::atomic<double> _gain{kGainDefault};
};

}  // namespace

FUnknown* create_processor(void*) { return static_cast<IAudioProcessor*>(new GainProcessor); }

}  // namespace orvt::fixture_gain
