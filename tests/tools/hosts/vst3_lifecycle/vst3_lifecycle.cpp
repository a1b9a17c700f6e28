// Protects a module against what a long host session does to it: load, instantiate, process,
// terminate and unload it many times in one process. After a warm-up the process's resident
// memory, open descriptors and threads must stay where they were.
// Usage: vst3_lifecycle BUNDLE [CYCLES]; prints the figures, exit 1 when anything grew.

#include <cmath>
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
#include "tests/support/process_figures.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

using orvt_test::Figures;
using orvt_test::now;

// One whole life: false with a message when any step fails.
bool cycle(const std::string& bundle, vst3host::HostApplication* host, std::string& error) {
  // Being a local, the module is destroyed only on return, after the terminate and release calls
  // at the end of the function have run on the objects it made.
  vst3host::Module module;
  if (!module.load(bundle)) {
    error = "load: " + module.error();
    return false;
  }
  IPluginFactory* f = module.factory();
  IComponent* component = nullptr;
  // The search ends at the first audio class that gives an instance. When createInstance fails,
  // component stays null and the next class is tried.
  for (int32 i = 0; i < f->countClasses() && !component; ++i) {
    PClassInfo ci{};
    if (f->getClassInfo(i, &ci) != kResultOk || std::strcmp(ci.category, "Audio Module Class") != 0) continue;
    void* obj = nullptr;
    if (f->createInstance(ci.cid, IComponent::iid, &obj) == kResultOk) component = static_cast<IComponent*>(obj);
  }
  if (!component || component->initialize(host->unknownCast()) != kResultOk) {
    error = "no processor";
    return false;
  }
  IEditController* controller = nullptr;
  TUID ccid{};
  void* obj = nullptr;
  // The controller is optional here: when the component names no class for it, or the factory
  // can't make it, controller stays null and the cycle can still succeed.
  if (component->getControllerClassId(ccid) == kResultOk && f->createInstance(ccid, IEditController::iid, &obj) == kResultOk) {
    controller = static_cast<IEditController*>(obj);
    controller->initialize(host->unknownCast());
  }
  void* p = nullptr;
  // A successful query adds a reference, which processor->release() gives back below. On refusal p
  // stays null and the cycle counts as failed.
  component->queryInterface(IAudioProcessor::iid, &p);
  auto* processor = static_cast<IAudioProcessor*>(p);
  bool ok = processor != nullptr;
  if (processor) {
    constexpr int kBlock = 512;
    ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
    SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
    processor->setBusArrangements(&in, 1, &out, 1);
    // VST3 wants the set-up made while the component is inactive, so setupProcessing comes before
    // setActive, and a failure there leaves the component inactive.
    ok = processor->setupProcessing(setup) == kResultOk && component->setActive(1) == kResultOk;
    processor->setProcessing(1);
    std::vector<float> buffers[4];
    float* ptr[4];
    // Buffers 0 and 1 are the stereo input at a constant 0.25, and 2 and 3 the silent output. The
    // ptr array serves both buses, with the output's channel pointers starting at ptr + 2.
    for (int c = 0; c < 4; ++c) {
      buffers[c].assign(kBlock, c < 2 ? 0.25f : 0.0f);
      ptr[c] = buffers[c].data();
    }
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = ptr;
    outBus.channelBuffers32 = ptr + 2;
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = kBlock;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    // Eight blocks of 512 make 4096 samples, about 85 ms at 48 kHz. The first failed call or
    // non-finite sample ends the loop.
    for (int b = 0; b < 8 && ok; ++b) {
      ok = processor->process(data) == kResultOk;
      for (int c = 2; c < 4; ++c)
        for (float x : buffers[c]) ok = ok && std::isfinite(x);
    }
    // Stopping runs in the reverse order of starting, and also after a failure, so that the
    // component is inactive before it is terminated.
    processor->setProcessing(0);
    component->setActive(0);
    processor->release();
    if (!ok) error = "set-up or processing failed";
  }
  if (controller) {
    controller->terminate();
    controller->release();
  }
  component->terminate();
  component->release();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vst3_lifecycle BUNDLE [CYCLES]\n");
    return 2;
  }
  const std::string bundle = argv[1];
  const int cycles = argc > 2 ? std::atoi(argv[2]) : 200;
  constexpr int kWarmUp = 20;
  // One host object serves all cycles. It exists before the warm figures and is released only
  // after the end figures, so it weighs the same in both.
  auto* host = new vst3host::HostApplication;
  Figures warm{};
  for (int i = 0; i < cycles; ++i) {
    std::string error;
    if (!cycle(bundle, host, error)) {
      std::fprintf(stderr, "cycle %d: %s\n", i, error.c_str());
      return 1;
    }
    // The figures are taken after the 20th cycle, when i is 19. With the default of 200 cycles,
    // the other 180 are the ones that growth is judged over.
    if (i + 1 == kWarmUp) warm = now();
  }
  const Figures end = orvt_test::settled(warm, 200);
  host->release();
  return orvt_test::grew(warm, kWarmUp, end, cycles) ? 1 : 0;
}
