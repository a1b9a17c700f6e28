// The audio processor every product shares: parameter values through their laws into the
// engine, the core's block runner, the processor state. The product P is tables plus hooks.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "kits/vst3/audio_effect.h"
#include "kits/vst3/imessage.h"
#include "kits/vst3/iparameterchanges.h"
#include "plugin/block_runner.h"
#include "plugin/control.h"
#include "plugin/rates.h"
#include "plugin/state_mailbox.h"
#include "vst3/common/output_points.h"
#include "vst3/common/product_access.h"
#include "vst3/common/state_stream.h"

namespace orvt::vst3 {

// The texts the processor sends its controller when the host (de)activates it.
void activation_text(Platform platform, const char* code, bool state, char* out, size_t size);

template <class P, Platform Pl = kBuildPlatform>
class PlugProcessor : public Steinberg::Vst::AudioEffect {
 public:
  using Engine = typename P::Engine;
  using tresult = Steinberg::tresult;
  using TBool = Steinberg::TBool;
  static constexpr size_t kStateCount = std::size(P::state_order);
  using StateRecord = std::array<float, kStateCount>;
  static_assert(table_is_sound<P>());

  PlugProcessor() {
    setControllerClass(Steinberg::FUID(P::controller_uid[0], P::controller_uid[1], P::controller_uid[2],
                                       P::controller_uid[3]));
    _LFx = new Engine;
    for (uint32_t t = 0; t < kTagSlots; ++t) _values[t].store(kDefaults[t], std::memory_order_relaxed);
    _sampleRate = 48000.0f;
    init_audio_engine(48000.0f);
  }
  ~PlugProcessor() override { delete _LFx; }

  tresult receiveText(const char*) override { return Steinberg::kResultOk; }

  tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override {
    tresult r = AudioEffect::initialize(context);
    if (r != Steinberg::kResultOk) return r;
    addAudioInput("Stereo In", Steinberg::Vst::SpeakerArr::kStereo);
    addAudioOutput("Stereo Out", Steinberg::Vst::SpeakerArr::kStereo);
    addEventInput("Event In", 1);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override {
    if (!message) return Steinberg::kInvalidArgument;
    const char* id = message->getMessageID();
    if (id && std::strcmp(id, "BinaryMessage") == 0) {
      const void* data = nullptr;
      Steinberg::uint32 size = 0;
      Steinberg::Vst::IAttributeList* attrs = message->getAttributes();
      if (attrs && attrs->getBinary("MyData", data, size) == Steinberg::kResultOk) return Steinberg::kResultOk;
    }
    return AudioEffect::notify(message);
  }

  tresult PLUGIN_API setActive(TBool state) override {
    char text[64];
    activation_text(Pl, P::code, state != 0, text, sizeof(text));
    sendTextMessage(text);
    if (!state) _LFx->lx_clear();
    _active.store(state != 0, std::memory_order_release);
    return AudioEffect::setActive(state);
  }

  // Restored values go to the audio thread, which applies them at the start of its next block;
  // while inactive no block runs, so they are applied here as well.
  tresult PLUGIN_API setState(Steinberg::IBStream* stream) override {
    StateRecord record{};
    size_t n = stream ? read_floats(stream, record.data(), kStateCount) : 0;
    for (size_t i = 0; i < kStateCount; ++i) {
      float fallback = kDefaults[P::state_order[i]];
      record[i] = i < n ? sanitise_normalised(record[i], fallback) : fallback;
    }
    if (n == 0) return Steinberg::kResultFalse;  // nothing readable: keep the settings
    for (size_t i = 0; i < kStateCount; ++i) _values[P::state_order[i]].store(record[i], std::memory_order_relaxed);
    _restored.publish(record);
    if (!_active.load(std::memory_order_acquire)) apply_record(record);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API getState(Steinberg::IBStream* stream) override {
    if (!stream) return Steinberg::kResultOk;
    StateRecord record{};
    for (size_t i = 0; i < kStateCount; ++i) {
      const uint32_t tag = P::state_order[i];
      record[i] = law_of(tag) == Law::output ? _meters.value(param_of(tag).control)
                                             : _values[tag].load(std::memory_order_relaxed);
    }
    return write_floats(stream, record.data(), kStateCount) ? Steinberg::kResultOk : Steinberg::kResultFalse;
  }

  tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                        Steinberg::Vst::SpeakerArrangement* outputs,
                                        Steinberg::int32 numOuts) override {
    using namespace Steinberg::Vst;
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs) return Steinberg::kResultFalse;
    Bus* bus = _audioInputs.at(0);
    if (!bus || bus->mediaType != kAudio) return Steinberg::kResultFalse;
    const int32_t in_ch = channel_count(inputs[0]), out_ch = channel_count(outputs[0]);
    if (in_ch == 1 && out_ch == 1) {
      if (bus->getArrangement() == inputs[0]) return Steinberg::kResultOk;
      removeAudioBusses();
      addAudioInput("Mono In", inputs[0]);
      addAudioOutput("Mono Out", inputs[0]);
      return Steinberg::kResultOk;
    }
    if (in_ch == 2 && out_ch == 2) {
      removeAudioBusses();
      addAudioInput("Stereo In", inputs[0]);
      addAudioOutput("Stereo Out", outputs[0]);
      return Steinberg::kResultOk;
    }
    if (bus->getArrangement() != SpeakerArr::kStereo) {
      removeAudioBusses();
      addAudioInput("Stereo In", SpeakerArr::kStereo);
      addAudioOutput("Stereo Out", SpeakerArr::kStereo);
    }
    return Steinberg::kResultFalse;
  }

  // A rate outside the supported range (NaN included), checked as the engine will take it, is
  // refused: the engine keeps the last good one, and block size and mode stay as they were too.
  // An accepted set-up while inactive runs the engine's set-up even at the rate it already has,
  // as the other formats do at activation: some engines glide their controls in from their
  // built-in values until a set-up takes the settings over, so skipping it at the constructor's
  // rate would start those engines differently there. While active only a new rate does.
  tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override {
    const float rate = setup_rate(setup.sampleRate);
    if (!plugin::rate_supported(double(rate))) {
      if (plugin::platform_logs(Pl))
        diagnostic_msg("BC27:Plugin Processor - Sample rate %g Hz refused, previous set-up kept\n", setup.sampleRate);
      return Steinberg::kResultFalse;
    }
    _NewSampleRate = rate;
    if (_NewSampleRate != _sampleRate || !_active.load(std::memory_order_acquire)) {
      _sampleRate = _NewSampleRate;
      if constexpr (requires(Engine& e) { P::rate_changed(e, *this, 1.0f); }) {
        P::rate_changed(*_LFx, *this, _sampleRate);
      } else {
        _LFx->lx_srate(_sampleRate);
        _LFx->lx_init();
      }
    }
    return AudioEffect::setupProcessing(setup);
  }

  // Products that ring on after their input stops give their tail in seconds.
  Steinberg::uint32 PLUGIN_API getTailSamples() override {
    if constexpr (requires { P::tail_seconds; })
      return static_cast<Steinberg::uint32>(
          std::min<int64_t>(static_cast<int64_t>(_sampleRate) * P::tail_seconds, Steinberg::Vst::kInfiniteTail));
    else
      return AudioEffect::getTailSamples();
  }

  tresult PLUGIN_API setProcessing(TBool state) override {
    if (!state) _LFx->lx_clear();
    return AudioEffect::setProcessing(state);
  }

  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) noexcept override {
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    if (const StateRecord* record = _restored.take()) apply_record(*record);
    if (IParameterChanges* changes = data.inputParameterChanges) {
      for (int32 i = 0, n = changes->getParameterCount(); i < n; ++i) {
        IParamValueQueue* q = changes->getParameterData(i);
        if (!q) continue;
        int32 points = q->getPointCount();
        ParamID tag = q->getParameterId();
        if (tag >= kTagSlots || kIndex[tag] < 0) continue;
        // A point that is not finite is no value: the block takes the last finite point of the
        // queue, and a queue without one leaves the parameter at the value it has. A point the
        // queue cannot give ends the search, so a count the queue cannot back costs one call.
        for (int32 k = points - 1; k >= 0; --k) {
          int32 offset = 0;
          ParamValue value = 0;
          if (q->getPoint(k, offset, value) != kResultOk) break;
          if (!std::isfinite(value)) continue;
          apply(tag, limit_normalised(value));
          break;
        }
      }
    }
    // Without audio the meters have nothing new to say.
    if (data.numInputs == 0 || data.numOutputs == 0 || !data.inputs || !data.outputs) return kResultOk;
    const AudioBusBuffers& in_bus = data.inputs[0];
    AudioBusBuffers& out_bus = data.outputs[0];
    P::before_pieces(*_LFx);
    plugin::run_block(*_LFx, _meters, in_bus.channelBuffers32, in_bus.channelBuffers32 ? in_bus.numChannels : 0,
                      out_bus.channelBuffers32, out_bus.channelBuffers32 ? out_bus.numChannels : 0,
                      data.numSamples);
    out_bus.silenceFlags = 0;
    _sender.send(data.outputParameterChanges, _meters.report(*_LFx));
    return kResultOk;
  }

  // For tests and the product's hooks.
  float value(uint32_t tag) const { return _values[tag].load(std::memory_order_relaxed); }
  // Effect x (1 - Host Bypass), each limited to 0..1.
  float effect_product() const noexcept { return plugin::effect_product(value(P::effect_tag), value(kHostBypassTag)); }
  const typename P::Meters& meters() const { return _meters; }
  float sample_rate() const { return _sampleRate; }
  Engine& engine() { return *_LFx; }

  // Pushes the stored value of tag into the engine through its law, without storing.
  void push(uint32_t tag) noexcept {
    plugin::apply_law(*_LFx, control_of<P>(param_of(tag)), value(tag), effect_product());
  }

 protected:
  void init_audio_engine(float rate) { P::init_audio_engine(*_LFx, *this, rate); }

 private:
  static constexpr std::array<float, kTagSlots> kDefaults = default_values<P>();
  static constexpr auto kRestore = restore_positions<P>();
  // The rate a set-up is checked and run at: the product's own setup_rate where it has one,
  // else the host's in single precision.
  static float setup_rate(double rate) {
    if constexpr (requires { P::setup_rate(rate); })
      return P::setup_rate(rate);
    else
      return static_cast<float>(rate);
  }
  static const ParamDef& param_of(uint32_t tag) noexcept { return P::params[static_cast<size_t>(kIndex[tag])]; }
  static Law law_of(uint32_t tag) noexcept { return control_of<P>(param_of(tag)).law; }
  static constexpr std::array<int8_t, kTagSlots> kIndex = [] {
    std::array<int8_t, kTagSlots> a{};
    for (uint32_t t = 0; t < kTagSlots; ++t) a[t] = static_cast<int8_t>(param_index<P>(t));
    return a;
  }();

  // Output values are the processor's own: neither the host nor a restored state sets them.
  void apply(uint32_t tag, float v) noexcept {
    if (law_of(tag) == Law::output) return;
    _values[tag].store(v, std::memory_order_relaxed);
    push(tag);
  }
  void apply_record(const StateRecord& record) noexcept {
    for (size_t i : kRestore) apply(P::state_order[i], record[i]);
  }

  Engine* _LFx = nullptr;
  float _NewSampleRate = 48000.0f;
  float _sampleRate = 48000.0f;
  // Normalised values by tag; written by the audio thread while processing, read by getState.
  std::array<std::atomic<float>, kTagSlots> _values{};
  typename P::Meters _meters{};
  OutputSender<P> _sender;
  plugin::StateMailbox<StateRecord> _restored;
  std::atomic<bool> _active{false};
};

}  // namespace orvt::vst3
