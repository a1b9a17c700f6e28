// Protects the audio thread: process() with the console EQ engine allocates nothing, also in
// the block that takes over a restored state and its parameter changes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "tests/support/count_allocations.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_processor.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

struct ConsoleEq : orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, false> {
  static constexpr const char* code = "ORV731EA";
  static constexpr uint32_t controller_uid[4] = {0x7E7006BE, 0x2EFD412D, 0x8DB13ADC, 0xB9E9BAA6};
};

TEST(AudioThread, ProcessAllocatesNothing) {
  auto* p = new orvt::vst3::PlugProcessor<ConsoleEq>;
  auto* changes = new vst3host::ParameterChanges;
  auto* state = new vst3host::MemoryStream;
  state->bytes.resize(64);
  const float v = 0.3f;
  for (int i = 0; i < 16; ++i) std::memcpy(state->bytes.data() + 4 * i, &v, 4);
  std::vector<float> l(1024, 0.1f), r(1024, -0.1f);
  float* ch[2] = {l.data(), r.data()};
  AudioBusBuffers in{2, 0, {ch}}, out{2, 0, {ch}};
  ProcessData d{};
  d.numSamples = 1024;
  d.numInputs = d.numOutputs = 1;
  d.inputs = &in;
  d.outputs = &out;
  d.inputParameterChanges = changes;
  p->setActive(1);
  p->setState(state);  // handed over to the next block
  int32 qi = 0, pi = 0;
  for (ParamID tag : {0u, 6u, 13u, 97u, 14u}) changes->addParameterData(tag, qi)->addPoint(0, 0.7, pi);
  // The counter sees allocations at all.
  g_counting = true;
  ::operator delete(::operator new(4));
  g_counting = false;
  ASSERT_EQ(g_allocations.exchange(0), 1);
  g_counting = true;
  for (int block = 0; block < 4; ++block) p->process(d);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_FLOAT_EQ(p->value(7), 0.3f);
  EXPECT_FLOAT_EQ(p->value(6), 0.7f);
  p->setActive(0);
  state->release();
  changes->release();
  p->release();
}

}  // namespace
