// Cost of the channel compressor per stereo sample while it compresses, controls still.
#include "bench/bench_signal.h"
#include "dsp/channel_compressor/lfx.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using orvt::bench::kBlock;
using orvt::bench::kRate_hz;

// As in the bus compressor's benchmark, kSelf has to fit E: it picks the bare sample loop for the
// self-recalculating engine and lx_run_block for the other.
template <class E, bool kSelf>
void BM_ChannelCompressor(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    E e;
    // This setup is written out again in the run form below. Change both together, or the two
    // figures no longer describe the same working point.
    e.lx_srate(static_cast<int>(kRate_hz));
    e.lxs_threshold(-10.0f);
    e.lxs_ratio(4.0f);
    e.lxs_attack(1.0f);
    e.lxs_decay(100.0f);
    e.lxs_hpf(true);
    // Called after the controls are set, so initialisation already sees the values that will be
    // measured.
    e.lx_init();
    std::vector<float> outL(kBlock), outR(kBlock), gain(kBlock);
    // One variable is enough because lx_prc hands out a single value per call and the benchmark
    // does not read it. The gain is kept per sample, for the counter at the end.
    float aux = 0;
    const auto block = [&] {
        if constexpr (kSelf) {
            for (int i = 0; i < kBlock; ++i)
                e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &aux, &gain[i]);
        } else {
            orvt::lx::lx_run_block(e, kBlock, [&](int i) {
                e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &aux, &gain[i]);
            });
        }
    };
    // The detector needs signal before the reduction is steady; these untimed blocks keep its
    // approach out of the measured cost.
    for (int i = 0; i < 200; ++i)
        block();
    for (auto _ : state) {
        block();
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    // The gain is a linear factor, so its logarithm is negated to show reduction as a positive
    // number: 0.5 gives about 6.02 dB and 1.0 gives 0.
    state.counters["reduction_db"] = -20.0 * std::log10(gain.back()); // > 0: compressing
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ChannelCompressor<orvt::lx::channel_compressor::CLFx, false>)->Name("BM_ChannelCompressor");
BENCHMARK(BM_ChannelCompressor<orvt::lx::channel_compressor::CLFxSelfRecalc, true>)->Name("BM_ChannelCompressor_SelfRecalc");

// The run form: one lx_prc_run per 64-sample run.
void BM_ChannelCompressor_Run(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    auto e = std::make_unique<orvt::lx::channel_compressor::CLFx>();
    e->lx_srate(static_cast<int>(kRate_hz));
    e->lxs_threshold(-10.0f);
    e->lxs_ratio(4.0f);
    e->lxs_attack(1.0f);
    e->lxs_decay(100.0f);
    e->lxs_hpf(true);
    e->lx_init();
    // The run form gets a pointer and a length for its outputs, so aux is a whole buffer here and
    // not the single variable of the per-sample form.
    std::vector<float> outL(kBlock), outR(kBlock), aux(kBlock), gain(kBlock);
    const auto block = [&] {
        // The step equals the run length given to both calls, so consecutive runs join without gap
        // or overlap; kBlock has to be a multiple of it.
        for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
            e->lx_recalc(orvt::lx::kMaxRun);
            e->lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], &aux[start], &gain[start],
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
    state.counters["reduction_db"] = -20.0 * std::log10(gain.back());
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ChannelCompressor_Run);

} // namespace
