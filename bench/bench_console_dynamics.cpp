// Cost of the console dynamics per stereo sample, compressor and expander both working,
// controls still.
#include "bench/bench_signal.h"
#include "dsp/console_dynamics/lfx.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using orvt::bench::kBlock;
using orvt::bench::kRate_hz;

// Keep kSelf in step with E, as the registrations below do: true only for the engine that
// recalculates without lx_run_block.
template <class E, bool kSelf>
void BM_ConsoleDynamics(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    E e;
    e.lx_srate(kRate_hz);
    // lx_init is called here and again after the controls. The run form below repeats the same
    // sequence, and the two should stay alike so that their costs can be compared.
    e.lx_init();
    e.lxs_comp_threshold_abs(6.0f);
    e.lxs_comp_ratio_abs(5.0f);
    // The expander is switched in explicitly and given a threshold and a range, so that its path
    // is part of the cost along with the compressor's.
    e.lxs_exp_in(true);
    e.lxs_exp_threshold_abs(5.0f);
    e.lxs_exp_range_abs(5.0f);
    e.lx_init();
    std::vector<float> outL(kBlock), outR(kBlock);
    // The two meter outputs are integers, one per sample, unlike the float meters of the other
    // compressors.
    std::vector<int> comp(kBlock), expd(kBlock);
    const auto block = [&] {
        if constexpr (kSelf) {
            for (int i = 0; i < kBlock; ++i)
                e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &comp[i], &expd[i]);
        } else {
            orvt::lx::lx_run_block(e, kBlock, [&](int i) {
                e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i], &comp[i], &expd[i]);
            });
        }
    };
    // Untimed blocks, about 2.1 s of signal at 48 kHz, let both detectors and the controls settle,
    // so the timed loop sees a steady state.
    for (int i = 0; i < 200; ++i)
        block();
    for (auto _ : state) {
        block();
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    // The last sample's reading is enough, because the input block repeats and the controls stand
    // still. A reading of 0 would mean that the figure does not describe a working compressor.
    state.counters["comp_leds"] = comp.back(); // > 0: compressing
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ConsoleDynamics<orvt::lx::console_dynamics::CLFx, false>)->Name("BM_ConsoleDynamics");
BENCHMARK(BM_ConsoleDynamics<orvt::lx::console_dynamics::CLFxSelfRecalc, true>)->Name("BM_ConsoleDynamics_SelfRecalc");

// The run form: one lx_prc_run per 64-sample run.
void BM_ConsoleDynamics_Run(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    // The engine lives on the heap here and on the stack in the template above; the calls made on
    // it are the same.
    auto e = std::make_unique<orvt::lx::console_dynamics::CLFx>();
    e->lx_srate(kRate_hz);
    e->lx_init();
    e->lxs_comp_threshold_abs(6.0f);
    e->lxs_comp_ratio_abs(5.0f);
    e->lxs_exp_in(true);
    e->lxs_exp_threshold_abs(5.0f);
    e->lxs_exp_range_abs(5.0f);
    e->lx_init();
    std::vector<float> outL(kBlock), outR(kBlock);
    std::vector<int> comp(kBlock), expd(kBlock);
    const auto block = [&] {
        // All six buffers move on by the same start, so the meter values stay aligned with the
        // audio samples they belong to.
        for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
            e->lx_recalc(orvt::lx::kMaxRun);
            e->lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], &comp[start], &expd[start],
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
    // Same counter name as in the per-sample form, so the two results can be read side by side.
    state.counters["comp_leds"] = comp.back();
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ConsoleDynamics_Run);

} // namespace
