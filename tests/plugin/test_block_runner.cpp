// Protects the block runner: pieces of at most 64 samples each prepared by lx_recalc, every
// sample pair through the meters, and the channel rules (mono, missing and extra channels).
#include <gtest/gtest.h>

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

struct ScalingEngine {
  std::vector<int> recalcs;
  int samples = 0;
  void lx_clear() {}
  void lx_srate(float) {}
  void lx_init() {}
  void lx_recalc(int n) { recalcs.push_back(n); }
  void lx_prc(float l, float r, float* out_l, float* out_r) {
    ++samples;
    *out_l = 2.0f * l;
    *out_r = 3.0f * r;
  }
};

// The same engine with a run form: it records the runs it is handed.
struct RunningEngine : ScalingEngine {
  std::vector<int> runs;
  void lx_prc_run(const float* l, const float* r, float* out_l, float* out_r, int n) {
    runs.push_back(n);
    for (int i = 0; i < n; ++i) lx_prc(l[i], r[i], &out_l[i], &out_r[i]);
  }
};

// Every engine gets whole pieces through its run form.
namespace products = orvt::products;
namespace lx = orvt::lx;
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
  for (size_t i = 0; i < l.size(); ++i) l[i] = float(i), r[i] = -float(i);
  float* io[2] = {l.data(), r.data()};
  orvt::plugin::run_block(e, meters, io, 2, io, 2, 150);  // in place
  EXPECT_EQ(e.runs, (std::vector<int>{64, 64, 22}));
  EXPECT_EQ(e.recalcs, e.runs);
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_EQ(l[i], 2.0f * float(i)) << i;
    ASSERT_EQ(r[i], -3.0f * float(i)) << i;
  }
}

TEST(BlockRunner, PiecesAreAtMost64SamplesEachAfterOneRecalc) {
  struct Case { int count; std::vector<int> recalcs; } cases[] = {
      {0, {}}, {-5, {}}, {1, {1}}, {64, {64}}, {65, {64, 1}}, {200, {64, 64, 64, 8}}};
  for (const Case& c : cases) {
    ScalingEngine e;
    orvt::plugin::NoMeters<ScalingEngine> meters;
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
  std::vector<float> in[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  std::vector<float> out[4] = {std::vector<float>(2), std::vector<float>(2), std::vector<float>(2),
                               std::vector<float>(2)};
  float* ip[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
  float* op[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
  orvt::plugin::run_block(e, meters, ip, 4, op, 4, 2);
  EXPECT_EQ(out[0], (std::vector<float>{2, 4}));
  EXPECT_EQ(out[1], (std::vector<float>{9, 12}));
  EXPECT_EQ(out[2], (std::vector<float>{5, 6}));
  EXPECT_EQ(out[3], (std::vector<float>{7, 8}));
}

TEST(BlockRunner, MonoAndMissingChannelsReadSilenceAndAreNotWritten) {
  ScalingEngine e;
  orvt::plugin::NoMeters<ScalingEngine> meters;
  std::vector<float> mono{1, 2, 3}, right_out(3, -1.0f);
  float* ip[1] = {mono.data()};
  float* op[1] = {mono.data()};
  orvt::plugin::run_block(e, meters, ip, 1, op, 1, 3);
  EXPECT_EQ(mono, (std::vector<float>{2, 4, 6}));  // in place, the right input silent

  std::vector<float> left(3, 1.0f);
  float* gap_in[2] = {left.data(), nullptr};
  float* gap_out[2] = {nullptr, right_out.data()};
  orvt::plugin::run_block(e, meters, gap_in, 2, gap_out, 2, 3);
  EXPECT_EQ(right_out, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(left, (std::vector<float>{1, 1, 1}));  // the missing left output wrote nothing
}

}  // namespace
