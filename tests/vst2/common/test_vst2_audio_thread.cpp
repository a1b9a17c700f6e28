// Protects the audio thread of every product's VST2 effect: setParameter (which hosts may call
// there) and processReplacing allocate nothing, also in the block that takes over a program, a
// chunk and host values, and in a block without samples. The reverb's lines are made at set-up.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "tests/support/count_allocations.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"

namespace {

using vst2_test::Identified;

// Construction, sample rate and the loading of state run uncounted. The counter is on only for the
// calls a host may make on the audio thread, and the result is the number of allocations seen
// there.
template <class P>
int allocations_on_the_audio_thread() {
  auto* fx = new vst2_test::ProductFx<P>;
  fx->setSampleRate(48000.0f);
  std::vector<float> l(1024, 0.5f), r(1024, 0.25f);
  float* io[] = {l.data(), r.data()};
  void* data = nullptr;
  const VstInt32 n = fx->getChunk(&data, false);
  // The bytes are copied out first, so that setChunk reads from memory that isn't the effect's own
  // chunk buffer.
  std::vector<uint8_t> bank(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
  fx->setChunk(bank.data(), n, false);  // taken over by the next block
  // Both this and setChunk come before counting starts, so the work they leave for the next block
  // falls into the first counted processReplacing.
  fx->setProgram(P::num_programs - 1);
  g_counting = true;
  for (VstInt32 i = 0; i < P::num_params; ++i) fx->setParameter(i, 0.7f);
  fx->setBypass(true);
  // The same arrays serve as input and output, so processing is in place. The block sizes 1024, 0
  // and 130 all stay within the 1024 samples allocated.
  fx->processReplacing(io, io, 1024);
  fx->processReplacing(io, io, 0);
  fx->processReplacing(io, io, 130);
  // Counting ends before the delete, which keeps the effect's destruction out of the result.
  g_counting = false;
  delete fx;
  // Reading and zeroing in one step lets the next product start from nought.
  return g_allocations.exchange(0);
}

TEST(Vst2AudioThread, NothingAllocatesInAnyProduct) {
  // The operators are called directly because a compiler may leave out a plain new and delete
  // pair. One allocation and one release must give exactly 1, so releases don't count; without
  // this check, a dead counter would let every product pass.
  g_counting = true;
  ::operator delete(::operator new(4));
  g_counting = false;
  ASSERT_EQ(g_allocations.exchange(0), 1) << "the counter sees allocations at all";

  using namespace orvt::vst2;
  using ConsoleEqA = Identified<console_eq::Tables<orvt::lx::console_eq::CLFx, false>>;
  using ConsoleEqB = Identified<console_eq::Tables<orvt::lx::console_eq::CLFx, true>>;
  EXPECT_EQ(allocations_on_the_audio_thread<ConsoleEqA>(), 0);
  EXPECT_EQ(allocations_on_the_audio_thread<ConsoleEqB>(), 0);
  EXPECT_EQ(allocations_on_the_audio_thread<Identified<channel_eq::Tables<orvt::lx::channel_eq::CLFx>>>(), 0);
  EXPECT_EQ(
      allocations_on_the_audio_thread<Identified<channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>>>(), 0);
  EXPECT_EQ(allocations_on_the_audio_thread<Identified<console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>>>(),
            0);
  EXPECT_EQ(allocations_on_the_audio_thread<Identified<bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>>>(), 0);
  EXPECT_EQ(allocations_on_the_audio_thread<Identified<plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>>>(), 0);
}

}  // namespace
