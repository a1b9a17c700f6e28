// libFuzzer target: a product's VST3 processor and controller state, through the built module
// as a host loads it. Post-conditions, for every input:
//  - refused state (anything but kResultOk) changes nothing: getState gives the same bytes and
//    every parameter keeps its value;
//  - accepted state leaves every normalised value finite and within 0..1;
//  - processing afterwards gives finite audio.
// ORVT_FUZZ_MODULE names the NAME.vst3 bundle; ORVT_FUZZ_PART is "processor" or "controller";
// with ORVT_FUZZ_WRITE_SEED=FILE the program writes that part's default state and ends.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kits/vst3/iaudioprocessor.h"
#include "kits/vst3/icomponent.h"
#include "kits/vst3/ieditcontroller.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "tools/hosts/vst3host/module_loader.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Gives null both for a null object and for an interface the object does not offer, so one test
// covers both. On success the reference that queryInterface added belongs to the caller.
template <class I>
I* query(FUnknown* unknown) {
  void* obj = nullptr;
  if (!unknown || unknown->queryInterface(I::iid, &obj) != kResultOk) return nullptr;
  return static_cast<I*>(obj);
}

// Aborts rather than exits: libFuzzer takes the abort as a crash and keeps the input that broke
// the post-condition.
[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "vst3_state_fuzz: %s\n", why.c_str());
  std::abort();
}

// Used both as the largest block announced in setupProcessing and as the length of each process
// call, so buffers of this size hold a whole call.
constexpr int kBlock = 256;

// One processor and its controller serve the whole run. Each input therefore starts from whatever
// the previous one left, and the test compares with snapshots taken just before the load, not with
// defaults.
struct Plugin {
  vst3host::Module module;
  vst3host::HostApplication* host = new vst3host::HostApplication;
  IComponent* component = nullptr;
  IAudioProcessor* processor = nullptr;
  IEditController* controller = nullptr;
  bool fuzzController = false;
  std::vector<float> in[2], out[2];

  void open(const char* bundle) {
    if (!module.load(bundle)) die("load " + std::string(bundle) + ": " + module.error());
    IPluginFactory* f = module.factory();
    // Takes the first audio class that can be created; a class of another category, or one whose
    // creation fails, is passed over and the next is tried.
    for (int32 i = 0; i < f->countClasses() && !component; ++i) {
      PClassInfo ci{};
      if (f->getClassInfo(i, &ci) != kResultOk || std::strcmp(ci.category, "Audio Module Class") != 0) continue;
      void* obj = nullptr;
      if (f->createInstance(ci.cid, IComponent::iid, &obj) == kResultOk) component = static_cast<IComponent*>(obj);
    }
    if (!component || component->initialize(host->unknownCast()) != kResultOk) die("no processor");
    processor = query<IAudioProcessor>(component);
    TUID ccid{};
    void* obj = nullptr;
    // The processor names the class of its controller, which is then made as a separate object
    // from the same factory and needs its own initialize.
    if (component->getControllerClassId(ccid) != kResultOk ||
        module.factory()->createInstance(ccid, IEditController::iid, &obj) != kResultOk)
      die("no controller");
    controller = static_cast<IEditController*>(obj);
    if (controller->initialize(host->unknownCast()) != kResultOk) die("controller initialize");
    SpeakerArrangement sin = SpeakerArr::kStereo, sout = SpeakerArr::kStereo;
    // VST3 allows bus arrangements and setupProcessing only while the component is inactive, so
    // both come before setActive; setProcessing comes last.
    processor->setBusArrangements(&sin, 1, &sout, 1);
    ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
    if (processor->setupProcessing(setup) != kResultOk) die("setupProcessing");
    component->activateBus(kAudio, kInput, 0, 1);
    component->activateBus(kAudio, kOutput, 0, 1);
    component->setActive(1);
    processor->setProcessing(1);
    for (int c = 0; c < 2; ++c) {
      in[c].resize(kBlock);
      out[c].resize(kBlock);
    }
  }

  std::vector<char> state(bool ofController) {
    auto* s = new vst3host::MemoryStream;
    const tresult r = ofController ? controller->getState(s) : component->getState(s);
    if (r != kResultOk) die("getState failed");
    // The bytes are copied out before release, which may free the stream.
    std::vector<char> bytes = s->bytes;
    s->release();
    return bytes;
  }

  tresult setState(bool ofController, const uint8_t* data, size_t size) {
    auto* s = new vst3host::MemoryStream;
    s->bytes.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    const tresult r = ofController ? controller->setState(s) : component->setState(s);
    s->release();
    return r;
  }

  // Values come in parameter index order, so two results compare element by element. They are the
  // controller's values even when the processor is the part under test.
  std::vector<double> values() {
    std::vector<double> v;
    for (int32 i = 0, n = controller->getParameterCount(); i < n; ++i) {
      ParameterInfo info{};
      if (controller->getParameterInfo(i, info) != kResultOk) die("getParameterInfo");
      v.push_back(controller->getParamNormalized(info.id));
    }
    return v;
  }

  void processIsFinite() {
    // The seed restarts at 1 on each call, so every load is followed by the same input signal and
    // a finding can be repeated.
    unsigned seed = 1;
    for (int c = 0; c < 2; ++c)
      for (float& x : in[c]) {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 0..16777215, which the division and subtraction map to -1 up to just
        // below 1. The first seed, 1015568748, gives 3967065 and so about -0.527.
        x = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
      }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = inPtr;
    outBus.channelBuffers32 = outPtr;
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = kBlock;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    // Four blocks of 256 samples make 1024, about 21 ms at 48 kHz, so a value that turns
    // non-finite only after the first block is caught too.
    for (int pass = 0; pass < 4; ++pass) {
      if (processor->process(data) != kResultOk) die("process failed after a state load");
      for (int c = 0; c < 2; ++c)
        for (float x : out[c])
          if (!std::isfinite(x)) die("non-finite output after a state load");
    }
  }
};

Plugin* plugin = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* bundle = std::getenv("ORVT_FUZZ_MODULE");
  const char* part = std::getenv("ORVT_FUZZ_PART");
  if (!bundle || !part) die("set ORVT_FUZZ_MODULE (a NAME.vst3 bundle) and ORVT_FUZZ_PART (processor|controller)");
  plugin = new Plugin;
  plugin->fuzzController = std::strcmp(part, "controller") == 0;
  plugin->open(bundle);
  // Seeds for the committed corpus: the default state of the part, written where asked.
  if (const char* seed = std::getenv("ORVT_FUZZ_WRITE_SEED")) {
    const std::vector<char> bytes = plugin->state(plugin->fuzzController);
    FILE* f = std::fopen(seed, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) die(std::string("cannot write ") + seed);
    std::fclose(f);
    // Ends here so that no fuzzing starts after the seed is written.
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plugin& p = *plugin;
  const bool ctl = p.fuzzController;
  const std::vector<char> before = p.state(ctl);
  const std::vector<double> valuesBefore = p.values();
  const tresult r = p.setState(ctl, data, size);
  if (r != kResultOk) {
    // State bytes and parameter values are compared separately, since a change may show in one and
    // not in the other.
    if (p.state(ctl) != before) die("refused state changed what getState gives");
    if (p.values() != valuesBefore) die("refused state changed a parameter");
  } else {
    // The host keeps the controller in step with the processor the way it does on load.
    if (!ctl) {
      // The controller gets the state the processor now reports, not the raw input. Without this
      // step the check below would read controller values that the load never touched.
      const std::vector<char> now = p.state(false);
      auto* s = new vst3host::MemoryStream;
      s->bytes = now;
      p.controller->setComponentState(s);
      s->release();
    }
    for (double v : p.values())
      if (!(v >= 0.0 && v <= 1.0)) die("accepted state left a value outside 0..1");
  }
  // Runs after refused state as well, since a refusal must leave the processor able to work.
  p.processIsFinite();
  return 0;
}
