// Cost of the shared building blocks per stereo sample: the floor under every engine.
#include "bench/bench_signal.h"
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include <benchmark/benchmark.h>

namespace {

using namespace orvt::lx;
using orvt::bench::kBlock;

// Eight single-precision sections per channel with a coefficient ramp loaded every run,
// as an equaliser whose knobs all move.
void BM_BiquadCascade8_Ramping(benchmark::State& state)
{
    // The signal is made before the timed loop, so building the noise does not count towards the
    // cost.
    const auto sig = orvt::bench::pink_noise(kBlock);
    biquad sections[2][8];
    // The two sets differ in all five coefficients, so a switch between them leaves each
    // coefficient a distance to ramp over.
    const biquad_coefs a{0.9f, -1.7f, 0.8f, 1.7f, -0.72f}, b{0.95f, -1.75f, 0.82f, 1.72f, -0.74f};
    for (auto& ch : sections)
        for (auto& s : ch) {
            biquad_init(&s);
            biquad_init_params(&s, a);
        }
    std::vector<float> outL(kBlock), outR(kBlock);
    bool flip = false;
    for (auto _ : state) {
        // The inner loop runs to start + kMaxRun without checking kBlock, so kBlock must be a
        // multiple of kMaxRun: 512 / 64 gives 8 runs per block.
        for (int start = 0; start < kBlock; start += kMaxRun) {
            // Flipped before use: the sections start at a, so the first run has to head for b.
            // With a as the first target there would be no change to ramp.
            flip = !flip;
            for (auto& ch : sections)
                for (auto& s : ch)
                    biquad_set_params(&s, flip ? b : a, kMaxRun);
            // Samples are the outer loop and sections the inner one, because a section's output is
            // the next section's input for the same sample.
            for (int i = start; i < start + kMaxRun; ++i) {
                float l = sig.left[i], r = sig.right[i];
                for (auto& s : sections[0])
                    l = biquad_run(&s, l);
                for (auto& s : sections[1])
                    r = biquad_run(&s, r);
                outL[i] = l;
                outR[i] = r;
            }
        }
        // Marks the results as used, so the compiler cannot drop the processing whose cost is
        // being measured.
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_BiquadCascade8_Ramping);

// Trim, polarity and crossfader: what every engine adds around its own processing.
void BM_TrimPolarityXfade(benchmark::State& state)
{
    const auto sig = orvt::bench::pink_noise(kBlock);
    gain g[2];
    polarity p[2];
    xfade x[2];
    for (int c = 0; c < 2; ++c) {
        gain_init(&g[c]);
        gain_init_params(&g[c], -3.0f, orvt::bench::kRate_hz);
        polarity_init(&p[c]);
        xfade_init(&x[c]);
        xfade_init_params(&x[c], kXfadeTime_s, kXfadeTime_s, true, orvt::bench::kRate_hz);
    }
    // Interleaved stereo: channel c of frame i lies at 2 * i + c, so the right sample of frame 3
    // goes to index 7.
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            const float in[2] = {sig.left[i], sig.right[i]};
            // The input passes through polarity, then gain, and the crossfader gets that result
            // together with the untouched input as its other side.
            for (int c = 0; c < 2; ++c)
                out[2 * i + c] = xfade_run(&x[c], gain_run(&g[c], polarity_run(&p[c], in[c])), in[c]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}
BENCHMARK(BM_TrimPolarityXfade);

} // namespace
