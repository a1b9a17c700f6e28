// Protects the block runner: pieces of at most 64 samples each prepared by lx_recalc, every
// sample pair through the meters, the channel rules (mono, missing and extra channels) and
// whatever way a host lays its buffers over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "plugin/block_runner.h"
#include "plugin/meters.h"
#include "products/bus_compressor/bus_compressor_family.h"
#include "products/channel_compressor/channel_compressor_family.h"
#include "products/channel_eq/channel_eq_family.h"
#include "products/console_dynamics/console_dynamics_family.h"
#include "products/console_eq/console_eq_family.h"
#include "products/plate_reverb/plate_reverb_family.h"

namespace {

// Doubles the left and triples the right, so a swapped or doubly processed channel gives a wrong
// value. The log of lx_recalc sizes shows how a block was cut, and the sample count shows that no
// pair was left out or run twice.
struct ScalingEngine {
  std::vector<int> recalcs;
  int samples = 0;
  void lx_clear() {}
  void lx_srate(float) {}
  void lx_init() {}
  void lx_recalc(int n) { recalcs.push_back(n); }
  // Both inputs arrive by value, so an output may share its address with either input.
  void lx_prc(float l, float r, float* out_l, float* out_r) {
    ++samples;
    *out_l = 2.0f * l;
    *out_r = 3.0f * r;
  }
};

// The same engine with a run form: it records the runs it is handed.
struct RunningEngine : ScalingEngine {
  // Kept apart from recalcs so that a test can compare the two lists: one recalc of the same
  // length for each run.
  std::vector<int> runs;
  void lx_prc_run(const float* l, const float* r, float* out_l, float* out_r, int n) {
    runs.push_back(n);
    // Reads and writes move forward together. Equal input and output pointers work, but an output
    // one sample ahead of its input would overwrite l[i + 1] before it is read, which is what the
    // overlapping layouts below provoke.
    for (int i = 0; i < n; ++i) lx_prc(l[i], r[i], &out_l[i], &out_r[i]);
  }
};

// Every engine gets whole pieces through its run form.
namespace products = orvt::products;
namespace lx = orvt::lx;
// Checked with each engine's own meters while compiling, so an engine and meters pair that stops
// meeting RunsPieces breaks the build instead of failing a test.
static_assert(orvt::plugin::RunsPieces<products::console_eq::Meters<lx::console_eq::CLFx>, lx::console_eq::CLFx>);
static_assert(orvt::plugin::RunsPieces<products::channel_eq::Meters<lx::channel_eq::CLFx>, lx::channel_eq::CLFx>);
static_assert(
    orvt::plugin::RunsPieces<products::bus_compressor::Meters<lx::bus_compressor::CLFx>, lx::bus_compressor::CLFx>);
static_assert(orvt::plugin::RunsPieces<products::channel_compressor::Meters<lx::channel_compressor::CLFx>,
                                       lx::channel_compressor::CLFx>);
static_assert(orvt::plugin::RunsPieces<products::console_dynamics::Meters<lx::console_dynamics::CLFx>,
                                       lx::console_dynamics::CLFx>);
static_assert(
    orvt::plugin::RunsPieces<products::plate_reverb::Meters<lx::plate_reverb::CLFx>, lx::plate_reverb::CLFx>);

TEST(BlockRunner, AnEngineWithARunFormGetsEachPieceWhole) {
  RunningEngine e;
  orvt::plugin::NoMeters<RunningEngine> meters;
  std::vector<float> l(150), r(150);
  // Every sample differs from its neighbours, so a shifted or repeated one shows: index 70 must
  // end as 140 on the left and -210 on the right, and a second pass would make the left 280.
  for (size_t i = 0; i < l.size(); ++i) l[i] = float(i), r[i] = -float(i);
  float* io[2] = {l.data(), r.data()};
  orvt::plugin::run_block(e, meters, io, 2, io, 2, 150);  // in place
  // 150 splits into 64 + 64 + 22, so two full pieces and a short last one are covered.
  EXPECT_EQ(e.runs, (std::vector<int>{64, 64, 22}));
  EXPECT_EQ(e.recalcs, e.runs);
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_EQ(l[i], 2.0f * float(i)) << i;
    ASSERT_EQ(r[i], -3.0f * float(i)) << i;
  }
}

TEST(BlockRunner, PiecesAreAtMost64SamplesEachAfterOneRecalc) {
  // Zero and negative counts must not reach the engine at all. 64 is the largest single piece, 65
  // leaves a piece of one sample, and 200 gives three full pieces and 8 more.
  struct Case { int count; std::vector<int> recalcs; } cases[] = {
      {0, {}}, {-5, {}}, {1, {1}}, {64, {64}}, {65, {64, 1}}, {200, {64, 64, 64, 8}}};
  for (const Case& c : cases) {
    ScalingEngine e;
    orvt::plugin::NoMeters<ScalingEngine> meters;
    // 256 samples cover the largest count, 200, so each case stays inside the buffers.
    std::vector<float> l(256, 1.0f), r(256, 1.0f);
    float* io[2] = {l.data(), r.data()};
    orvt::plugin::run_block(e, meters, io, 2, io, 2, c.count);
    EXPECT_EQ(e.recalcs, c.recalcs) << "count " << c.count;
    EXPECT_EQ(e.samples, c.count < 0 ? 0 : c.count) << "count " << c.count;
  }
}

TEST(BlockRunner, ChannelsBeyondTheEnginesTwoCopyTheirInputs) {
  ScalingEngine e;
  orvt::plugin::NoMeters<ScalingEngine> meters;
  // Eight different values, so each output shows which input it came from.
  std::vector<float> in[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  std::vector<float> out[4] = {std::vector<float>(2), std::vector<float>(2), std::vector<float>(2),
                               std::vector<float>(2)};
  float* ip[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
  float* op[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
  orvt::plugin::run_block(e, meters, ip, 4, op, 4, 2);
  // The first two channels pass through the engine (2 x 1 and 2 x 2, then 3 x 3 and 3 x 4).
  // Channels 2 and 3 must come out unscaled.
  EXPECT_EQ(out[0], (std::vector<float>{2, 4}));
  EXPECT_EQ(out[1], (std::vector<float>{9, 12}));
  EXPECT_EQ(out[2], (std::vector<float>{5, 6}));
  EXPECT_EQ(out[3], (std::vector<float>{7, 8}));
}

TEST(BlockRunner, MonoAndMissingChannelsReadSilenceAndAreNotWritten) {
  ScalingEngine e;
  orvt::plugin::NoMeters<ScalingEngine> meters;
  // The -1 fill proves that the second call really writes its zeros to the right output.
  std::vector<float> mono{1, 2, 3}, right_out(3, -1.0f);
  float* ip[1] = {mono.data()};
  float* op[1] = {mono.data()};
  orvt::plugin::run_block(e, meters, ip, 1, op, 1, 3);
  EXPECT_EQ(mono, (std::vector<float>{2, 4, 6}));  // in place, the right input silent

  std::vector<float> left(3, 1.0f);
  float* gap_in[2] = {left.data(), nullptr};
  float* gap_out[2] = {nullptr, right_out.data()};
  // Here the channel count is 2 but single pointers are null, a different case from a count of 1.
  // The right input reads as silence, so the right output is 3 x 0, and the left result has
  // nowhere to go.
  orvt::plugin::run_block(e, meters, gap_in, 2, gap_out, 2, 3);
  EXPECT_EQ(right_out, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(left, (std::vector<float>{1, 1, 1}));  // the missing left output wrote nothing
}

// The runner as first written: each piece's inputs and outputs through copies of their own.
// Any layout of host buffers must come out of run_block as it comes out of this.
template <class E, class Meters>
void copying_run_block(E& engine, Meters& meters, float* const* in, int ni, float* const* out, int no, int count) {
  // One row for each channel carried, so neither ni nor no may exceed kMaxChannels.
  float piece[orvt::plugin::kMaxChannels][orvt::lx::kMaxRun];
  float result[2][orvt::lx::kMaxRun];
  // At least two, because the engine takes a pair even from a mono host. Taking the larger of ni
  // and no also fills a row of silence for an output that has no input.
  const int carried = std::max({ni, no, 2});
  for (int start = 0; start < count;) {
    const int n = std::min(count - start, orvt::lx::kMaxRun);
    // All inputs of the piece are copied before any output is written, so overlap within a piece
    // cannot alter what the engine reads. Overlap between pieces still counts: an output 64
    // samples ahead of its input becomes the input of the next piece.
    for (int k = 0; k < carried; ++k)
      for (int i = 0; i < n; ++i) piece[k][i] = k < ni && in[k] ? in[k][start + i] : 0.0f;
    engine.lx_recalc(n);
    orvt::plugin::run_piece(engine, meters, piece[0], piece[1], result[0], result[1], n);
    // Outputs are written in channel order, so where two share memory the later one wins. With one
    // buffer for both, the right result remains.
    for (int k = 0; k < no; ++k) {
      if (!out[k]) continue;
      const float* from = k < 2 ? result[k] : piece[k];
      for (int i = 0; i < n; ++i) out[k][start + i] = from[i];
    }
    start += n;
  }
}

// Where a host's four channels start in one stretch of memory (-1: no channel there).
struct Layout {
  // Offsets count floats into a stretch of 1200. A channel is 150 long, so the highest offset in
  // the table, 900, ends at 1050.
  const char* name;
  int in_l, in_r, out_l, out_r;
};
constexpr Layout kLayouts[] = {
    {"apart", 0, 300, 600, 900},
    {"in place", 0, 300, 0, 300},
    {"channels swapped", 0, 300, 300, 0},
    {"one output buffer for both", 0, 300, 600, 600},
    {"outputs overlapping by all but 10", 0, 300, 600, 610},
    {"left output on the right input", 0, 300, 300, 900},
    {"outputs one piece ahead of their inputs", 0, 300, 64, 364},
    {"outputs 5 behind their inputs", 10, 310, 5, 305},
    {"right output missing", 0, 300, 600, -1},
    {"left input missing, in place right", -1, 300, 600, 300},
};

// Runs each layout twice from equal memory, engine and meters, once through run_block and once
// through copying_run_block, and then compares the memory.
template <class E, class Meters>
void expect_every_layout_as_copied(const std::function<void(E&)>& set_up, const char* engine) {
  constexpr int kCount = 150;  // pieces of 64, 64 and 22
  for (const Layout& l : kLayouts) {
    std::vector<float> memory[2];
    for (auto& m : memory) {
      m.resize(1200);
      // The seed restarts for each memory, so both begin with the same samples.
      uint32_t seed = 12345;
      // The unsigned product wraps at 32 bits. The shift leaves 24 bits, which a float holds
      // exactly, and dividing by 2^24 gives a range from -0.5 up to but not including 0.5: 8388608
      // becomes 0.5 - 0.5 = 0.
      for (float& v : m) v = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
    }
    // Engines and meters are new for each layout and separate for each run, so no state carries
    // over from one run to another.
    auto engines = std::make_unique<E[]>(2);
    Meters meters[2];
    for (int k = 0; k < 2; ++k) {
      set_up(engines[k]);
      // A negative offset becomes a null pointer, the form in which a missing channel reaches the
      // runner.
      auto at = [&](int offset) { return offset < 0 ? nullptr : memory[k].data() + offset; };
      float* in[2] = {at(l.in_l), at(l.in_r)};
      float* out[2] = {at(l.out_l), at(l.out_r)};
      if (k == 0)
        orvt::plugin::run_block(engines[k], meters[k], in, 2, out, 2, kCount);
      else
        copying_run_block(engines[k], meters[k], in, 2, out, 2, kCount);
    }
    // Compares all 1200 floats bit by bit, so a write outside the output channels fails too, and
    // so does a 0.0 where the copy has -0.0.
    EXPECT_EQ(0, std::memcmp(memory[0].data(), memory[1].data(), memory[0].size() * sizeof(float)))
        << engine << ", " << l.name;
  }
}

TEST(BlockRunner, EveryHostBufferLayoutGivesWhatCopiesOfEachPieceGive) {
  expect_every_layout_as_copied<RunningEngine, orvt::plugin::NoMeters<RunningEngine>>([](RunningEngine&) {},
                                                                                     "scaling engine");
  using Eq = lx::channel_eq::CLFx;
  // Gains of 9 and -6 and the high-pass switch are set so that the equaliser has real work to do
  // and a misplaced sample changes the result.
  expect_every_layout_as_copied<Eq, products::channel_eq::Meters<Eq>>(
      [](Eq& e) {
        e.lx_srate(48000.0f);
        e.lxs_low_eq_gain(9.0f);
        e.lxs_mid_gain(-6.0f);
        e.lxs_hpf(true);
        e.lx_init();
      },
      "channel EQ");
  // The reverb's run form writes its outputs four samples at a time.
  using Plate = lx::plate_reverb::CLFx;
  expect_every_layout_as_copied<Plate, products::plate_reverb::Meters<Plate>>(
      [](Plate& e) {
        e.lxs_wet_dry(60.0f);
        e.lxs_width(80.0f);
        e.lx_init(48000.0f);
      },
      "plate reverb");
}

}  // namespace
