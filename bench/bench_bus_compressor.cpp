// Cost of the bus compressor per stereo sample while it compresses, controls still.
#include "bench/bench_signal.h"
#include "dsp/bus_compressor/lfx.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using orvt::bench::kBlock;
using orvt::bench::kRate_hz;

// Shared by all three benchmarks here, so their figures differ by the way the engine is driven and
// not by its settings. The controls are set after lx_init, which leaves the warm-up blocks to
// bring them to rest.
template <class E>
void configure(E& e)
{
    e.lx_srate(kRate_hz);
    e.lx_init();
    e.lxs_threshold(8.0f);
    e.lxs_ratio(1);
    e.lxs_attack(2);
    e.lxs_release(4);
    e.lxs_hpf(true);
}

// kSelf must match E: false lets lx_run_block drive the engine run by run, true calls lx_prc in a
// bare loop for the engine that recalculates by itself.
template <class E, bool kSelf>
void BM_BusCompressor(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    E e;
    configure(e);
    std::vector<float> outL(kBlock), outR(kBlock), meter(kBlock);
    // One lambda serves both the warm-up and the timed loop, so the code that settles the engine
    // is the code that is measured.
    const auto block = [&] {
        if constexpr (kSelf) {
            for (int i = 0; i < kBlock; ++i)
                e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &meter[i]);
        } else {
            orvt::lx::lx_run_block(e, kBlock, [&](int i) { e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &meter[i]); });
        }
    };
    // 200 blocks of 512 are 102400 samples, about 2.1 s at 48 kHz, and lie outside the timing.
    for (int i = 0; i < 200; ++i) // settle the controls and the detector
        block();
    for (auto _ : state) {
        block();
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    // Taken from the last sample of the last block, so a reader can tell from the output that the
    // measured state was a compressing one.
    state.counters["meter"] = meter.back(); // > 0: compressing
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_BusCompressor<orvt::lx::bus_compressor::CLFx, false>)->Name("BM_BusCompressor");
BENCHMARK(BM_BusCompressor<orvt::lx::bus_compressor::CLFxSelfRecalc, true>)->Name("BM_BusCompressor_SelfRecalc");

// The run form: one lx_prc_run per 64-sample run.
void BM_BusCompressor_Run(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    orvt::lx::bus_compressor::CLFx e;
    configure(e);
    std::vector<float> outL(kBlock), outR(kBlock), meter(kBlock);
    const auto block = [&] {
        // lx_recalc comes before lx_prc_run and gets the same length. The pointers advance by
        // whole runs, so a block of 512 takes 8 such pairs and leaves no remainder.
        for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
            e.lx_recalc(orvt::lx::kMaxRun);
            e.lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], &meter[start],
                         orvt::lx::kMaxRun);
        }
    };
    for (int i = 0; i < 200; ++i)
        block();
    for (auto _ : state) {
        block();
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    state.counters["meter"] = meter.back();
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_BusCompressor_Run);

} // namespace
