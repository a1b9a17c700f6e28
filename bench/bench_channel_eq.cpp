// Cost of the channel EQ per stereo sample at 48 kHz, effect working, in both revisions.
#include "bench/bench_signal.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/common/lx_engine.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace orvt::lx::channel_eq;
using orvt::bench::kBlock;

// Gives the three benchmarks the same curve, whichever engine type they ask for. The sample rate
// is set first and lx_init comes last, once the controls hold their values. The caller owns the
// engine.
template <class E>
std::unique_ptr<E> working_eq()
{
    auto e = std::make_unique<E>();
    e->lx_srate(orvt::bench::kRate_hz);
    // The low, mid and high bands all get a gain other than zero and the filter is switched in, so
    // no band is measured flat.
    e->lxs_low_eq_gain(6.0f);
    e->lxs_low_eq_freq(150.0f);
    e->lxs_high_eq_gain(-4.0f);
    e->lxs_high_eq_freq(6000.0f);
    e->lxs_mid_gain(3.0f);
    e->lxs_mid_freq(1500.0f);
    e->lxs_midQ(1.4f);
    e->lxs_hpf(true);
    e->lx_init();
    return e;
}

// There are no warm-up blocks here, unlike in the compressor benchmarks: timing starts with the
// first block after lx_init.
void BM_ChannelEq(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    auto e = working_eq<CLFx>();
    std::vector<float> outL(kBlock), outR(kBlock);
    for (auto _ : state) {
        // lx_run_block splits the block into runs and calls the lambda with the sample index, so
        // the recalculation between runs is part of the measured cost.
        orvt::lx::lx_run_block(*e, kBlock, [&](int i) { e->lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i]); });
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ChannelEq);

// The same work without the block driver: this engine type is only handed samples, so its own
// recalculation is paid for inside lx_prc.
void BM_ChannelEq_SelfRecalc(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    auto e = working_eq<CLFxSelfRecalc>();
    // Allocated once and overwritten in each iteration, which keeps memory allocation out of the
    // timing.
    std::vector<float> outL(kBlock), outR(kBlock);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i)
            e->lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i]);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ChannelEq_SelfRecalc);

// The run form: one lx_prc_run per 64-sample run.
void BM_ChannelEq_Run(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    auto e = working_eq<CLFx>();
    std::vector<float> outL(kBlock), outR(kBlock);
    for (auto _ : state) {
        // Recalculate, then process, for one run at a time; both calls must be given the same
        // length.
        for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
            e->lx_recalc(orvt::lx::kMaxRun);
            e->lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], orvt::lx::kMaxRun);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ChannelEq_Run);

} // namespace
