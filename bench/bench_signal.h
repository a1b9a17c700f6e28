// The benchmark's test signal: stereo pink noise around -12 dBFS, made once, deterministic.
#pragma once
#include "tools/hosts/common/signal.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace orvt::bench {

inline constexpr float kRate_hz = 48000.0f;
inline constexpr int kBlock = 512;

struct StereoSignal {
    std::vector<float> left, right;
};

// The right channel continues the left one's white source.
inline StereoSignal pink_noise(int samples, uint32_t seed = 0x9E3779B9u)
{
    StereoSignal s{std::vector<float>(samples), std::vector<float>(samples)};
    host_common::pink_noise(s.left, seed);
    host_common::pink_noise(s.right, seed);
    return s;
}

// Reports the figure every engine goal is stated in: the time per stereo sample pair, printed
// with its own unit (e.g. "19.6ns").
inline void report_ns_per_stereo_sample(benchmark::State& state, int pairs_per_iteration)
{
    state.counters["per_stereo_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * pairs_per_iteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace orvt::bench
