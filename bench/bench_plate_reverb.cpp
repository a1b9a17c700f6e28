// Cost of the plate reverb per stereo sample at 48 kHz, effect working, in both revisions,
// and its memory per instance.
#include "bench/bench_signal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/plate_reverb/lfx.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace orvt::lx::plate_reverb;
using orvt::bench::kBlock;
using orvt::bench::kRate_hz;

// Pushes one fixed 512-sample pink-noise block through a plate reverb engine over and over and
// reports the time per stereo sample. Each benchmark gives run_reverb an engine type and a lambda
// that processes one block; run_reverb builds the engine, applies the shared settings through
// configure, warms it up and times only the lambda. The cases therefore differ just in engine type
// and in how samples and recalculation reach the engine.
template <class E>
void configure(E& e)
{
    e.lx_init(kRate_hz);
    e.lxs_decay(2.0f);
    e.lxs_hf_damp(4.0f);
    e.lxs_wet_dry(40.0f);
    e.lxs_pre_delay(20.0f);
    e.lxs_width(80.0f);
    e.lxs_bypass_switch(1.0f);
}

template <class E, class Block>
void run_reverb(benchmark::State& state, Block&& block)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    auto engine = std::make_unique<E>();
    configure(*engine);
    std::vector<float> outL(kBlock), outR(kBlock);
    // 200 blocks of 512 are 102400 samples, about 2.13 s at 48 kHz.
    for (int warm = 0; warm < 200; ++warm) // past the fade-in, lines full
        block(*engine, sig, outL, outR);
    for (auto _ : state) {
        block(*engine, sig, outL, outR);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
    // sizeof covers only the object itself, so the line storage for this rate is added by
    // calculation, not measured.
    state.counters["bytes_per_instance"] =
        static_cast<double>(sizeof(E) + line_floats(size_factor(kRate_hz)) * sizeof(float));
}

void BM_PlateReverb(benchmark::State& state)
{
    run_reverb<CLFx>(state, [](CLFx& e, const auto& sig, auto& outL, auto& outR) {
        orvt::lx::lx_run_block(e, kBlock, [&](int i) { e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i]); });
    });
}
BENCHMARK(BM_PlateReverb);

void BM_PlateReverb_SelfRecalc(benchmark::State& state)
{
    run_reverb<CLFxSelfRecalc>(state, [](CLFxSelfRecalc& e, const auto& sig, auto& outL, auto& outR) {
        for (int i = 0; i < kBlock; ++i)
            e.lx_prc(sig.left[i], sig.right[i], &outL[i], &outR[i]);
    });
}
BENCHMARK(BM_PlateReverb_SelfRecalc);

// The run form: one lx_prc_run per 64-sample run.
void BM_PlateReverb_Run(benchmark::State& state)
{
    run_reverb<CLFx>(state, [](CLFx& e, const auto& sig, auto& outL, auto& outR) {
        // Every run is a full kMaxRun, so kBlock must stay a multiple of it: 512 / 64 gives 8
        // runs, while a remainder would index past the vectors.
        for (int start = 0; start < kBlock; start += orvt::lx::kMaxRun) {
            e.lx_recalc(orvt::lx::kMaxRun);
            e.lx_prc_run(&sig.left[start], &sig.right[start], &outL[start], &outR[start], orvt::lx::kMaxRun);
        }
    });
}
BENCHMARK(BM_PlateReverb_Run);

} // namespace
