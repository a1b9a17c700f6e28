// Protects the modules' life cycle as hosts drive it: both products and the same product
// twice in one process, each with its own factory and toolkit singletons, entry counting,
// and the module's log lines at entry and exit.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "kits/vst3/iaudioprocessor.h"
#include "kits/vst3/icomponent.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "tools/hosts/vst3host/module_loader.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Collects what the modules write to standard output between construction and text().
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    _saved = dup(1);
    _file = std::tmpfile();
    dup2(fileno(_file), 1);
  }
  ~StdoutCapture() { restore(); }
  std::string text() {
    restore();
    std::rewind(_file);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), _file)) > 0) out.append(buf, n);
    return out;
  }

 private:
  void restore() {
    if (_saved < 0) return;
    std::fflush(stdout);
    dup2(_saved, 1);
    close(_saved);
    _saved = -1;
  }
  int _saved = -1;
  std::FILE* _file = nullptr;
};

// One processor of a module's first class, initialised and ready to process.
struct Instance {
  IComponent* component = nullptr;
  IAudioProcessor* processor = nullptr;
  explicit Instance(IPluginFactory* f) {
    PClassInfo info{};
    f->getClassInfo(0, &info);
    f->createInstance(info.cid, IComponent::iid, reinterpret_cast<void**>(&component));
    component->initialize(nullptr);
    component->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&processor));
  }
  ~Instance() {
    processor->release();
    component->terminate();
    component->release();
  }
  void run_with(ParamID tag, double value) {
    auto* changes = new vst3host::ParameterChanges;
    int32 qi = 0, pi = 0;
    changes->addParameterData(tag, qi)->addPoint(0, value, pi);
    float l[64] = {}, r[64] = {};
    float* ch[2] = {l, r};
    AudioBusBuffers in{2, 0, {ch}}, out{2, 0, {ch}};
    ProcessData d{};
    d.numSamples = 64;
    d.numInputs = d.numOutputs = 1;
    d.inputs = &in;
    d.outputs = &out;
    d.inputParameterChanges = changes;
    ProcessSetup setup{kRealtime, kSample32, 64, 48000};
    processor->setupProcessing(setup);
    component->setActive(1);
    processor->process(d);
    component->setActive(0);
    changes->release();
  }
  float state_value(size_t index) {
    auto* s = new vst3host::MemoryStream;
    component->getState(s);
    float v = -1;
    std::memcpy(&v, s->bytes.data() + 4 * index, 4);
    s->release();
    return v;
  }
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(ModulesInOneProcess, TwoProductsAndOneProductTwice) {
  vst3host::Module ea1, eb, ea2;
  std::string entry_log;
  {
    StdoutCapture cap;
    ASSERT_TRUE(ea1.load(ORVT_EA_BUNDLE)) << ea1.error();
    ASSERT_TRUE(eb.load(ORVT_EB_BUNDLE)) << eb.error();
    ASSERT_TRUE(ea2.load(ORVT_EA_BUNDLE)) << ea2.error();
    entry_log = cap.text();
  }
  // Entry opens no display and logs nothing, except the B module's logging singleton.
  EXPECT_EQ(entry_log, "[ORV731EB-VST3] EH36:Devuzuzazu - Starting\n[ORV731EB-VST3] EH36:Devuzuzazu - Init\n");
  // The second entry into the same module hands out the same factory, one reference more.
  EXPECT_EQ(ea1.factory(), ea2.factory());
  EXPECT_EQ(ea1.factory()->addRef(), 3u);  // one reference per GetPluginFactory, plus ours
  ea1.factory()->release();
  EXPECT_NE(ea1.factory(), eb.factory());
  PClassInfo a{}, b{};
  ea1.factory()->getClassInfo(0, &a);
  eb.factory()->getClassInfo(0, &b);
  EXPECT_STREQ(a.name, "ORV731EA");
  EXPECT_STREQ(b.name, "ORV731EB");
  {
    StdoutCapture quiet;
    Instance x(ea1.factory()), y(ea2.factory()), z(eb.factory());
    x.run_with(6, 0.9);
    z.run_with(6, 0.1);
    EXPECT_FLOAT_EQ(x.state_value(0), 0.9f);
    EXPECT_FLOAT_EQ(y.state_value(0), 0.5f);  // instances share nothing
    EXPECT_FLOAT_EQ(z.state_value(0), 0.1f);
    quiet.text();
  }
  {
    StdoutCapture cap;
    ea1.unload();  // the other entry into the same module is still open
    EXPECT_EQ(cap.text(), "");
  }
  // Each module shuts down its own toolkit: the B module's exit leaves A's engine alone.
  std::vector<std::string> b_exit, a_exit;
  {
    StdoutCapture cap;
    eb.unload();
    b_exit = lines(cap.text());
  }
  {
    StdoutCapture cap;
    ea2.unload();
    a_exit = lines(cap.text());
  }
  ASSERT_GE(b_exit.size(), 3u);
  EXPECT_EQ(b_exit.front(), "[ORV731EB-VST3] EF59:Plugin Entry - Deinit module");
  EXPECT_EQ(b_exit[1], "[ORV731EB-VST3] EH36:Devuzuzazu - Stopping");
  EXPECT_EQ(b_exit[b_exit.size() - 2], "[ORV731EB-VST3] Exit");
  EXPECT_EQ(b_exit.back(), "");  // "Exit\n\n": an empty line follows
  ASSERT_GE(a_exit.size(), 3u);
  EXPECT_EQ(a_exit.front(), "[ORV731EA-VST3] EF59:Plugin Entry - Deinit module");
  EXPECT_EQ(a_exit[a_exit.size() - 2], "[ORV731EA-VST3] Exit");
  EXPECT_NE(std::find(a_exit.begin(), a_exit.end(), "[ORV731EA-VST3] VE15:ULX-UI - Shutdown"), a_exit.end());
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ModulesInOneProcess, EntriesAreCountedAndAnExitedModuleCanBeEnteredAgain) {
  void* h = dlopen(vst3host::bundle_binary(ORVT_EB_BUNDLE).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr);
  auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(h, "ModuleEntry"));
  auto exit_module = reinterpret_cast<bool (*)()>(dlsym(h, "ModuleExit"));
  StdoutCapture cap;
  EXPECT_TRUE(entry(h));
  EXPECT_TRUE(entry(h));  // no second set-up
  EXPECT_TRUE(exit_module());
  std::fflush(stdout);
  EXPECT_TRUE(exit_module());  // the last exit tears down
  EXPECT_TRUE(entry(h));       // a fresh start after the exit
  EXPECT_TRUE(exit_module());
  EXPECT_TRUE(exit_module());  // an exit without entry is ignored
  std::string log = cap.text();
  EXPECT_EQ(count(log, "EH36:Devuzuzazu - Starting"), 2u);
  EXPECT_EQ(count(log, "EF59:Plugin Entry - Deinit module"), 2u);
  EXPECT_EQ(count(log, "Exit\n\n"), 2u);
  dlclose(h);
}

}  // namespace
