// Cost of the console EQ per stereo sample at 48 kHz in blocks of 512, the way the VST3 shell
// drives it: with its controls still, and with all ten knobs sweeping so that every band is
// redesigned in every 64-sample run.
#include "bench/bench_signal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/console_eq/lfx.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using orvt::bench::kBlock;
using orvt::lx::console_eq::CLFx;

using KnobSetter = void (CLFx::*)(float);
// HF group first, LF group second: the model takes one group per block.
constexpr KnobSetter kKnobs[10] = {
    &CLFx::lxs_hf_freq_abs,  &CLFx::lxs_hf_gain_abs,  &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_hmf_gain_abs,
    &CLFx::lxs_hmfQ_abs,     &CLFx::lxs_lf_freq_abs,  &CLFx::lxs_lf_gain_abs,  &CLFx::lxs_lmf_freq_abs,
    &CLFx::lxs_lmf_gain_abs, &CLFx::lxs_lmfQ_abs,
};
// Bands boosted and cut, mid Qs apart.
constexpr float kSetting[10] = {6, 8.5f, 4, 2, 7, 3, 8, 6, 3.5f, 4};

void set_up(CLFx& e, bool black)
{
    e.lx_srate(orvt::bench::kRate_hz);
    e.lxs_black(black);
    for (int k = 0; k < 10; ++k)
        (e.*kKnobs[k])(kSetting[k]);
    e.lx_init();
}

// Per run: lx_recalc then the run form (runs = true) or one lx_prc per sample.
void run_block(CLFx& e, const orvt::bench::StereoSignal& sig, std::vector<float>& outL, std::vector<float>& outR,
               bool runs)
{
    e.lx_recalc_model();
    if (!runs) {
        orvt::lx::lx_run_block(e, kBlock, [&](int i) { e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i]); });
        return;
    }
    for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
        e.lx_recalc(orvt::lx::kMaxRun);
        e.lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], orvt::lx::kMaxRun);
    }
}

void BM_ConsoleEq_Still(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    std::vector<float> outL(kBlock), outR(kBlock);
    CLFx e(state.range(0) != 0);
    set_up(e, state.range(0) != 0);
    for (auto _ : state) {
        run_block(e, sig, outL, outR, state.range(1) != 0);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ConsoleEq_Still)->ArgNames({"black", "runs"})->ArgsProduct({{0, 1}, {0, 1}});

// Every block moves one group's five knobs (the model takes one group per block), so both
// groups' targets keep moving and all four bands glide and are redesigned in every run.
void BM_ConsoleEq_AllKnobsSweeping(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    std::vector<float> outL(kBlock), outR(kBlock);
    CLFx e(state.range(0) != 0);
    set_up(e, state.range(0) != 0);
    long block = 0;
    for (auto _ : state) {
        const int group = static_cast<int>(block & 1);
        for (int k = 5 * group; k < 5 * group + 5; ++k)
            (e.*kKnobs[k])(5.0f + 5.0f * static_cast<float>(std::sin(0.05 * block + k)));
        ++block;
        run_block(e, sig, outL, outR, state.range(1) != 0);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_ConsoleEq_AllKnobsSweeping)->ArgNames({"black", "runs"})->ArgsProduct({{0, 1}, {0, 1}});

} // namespace
