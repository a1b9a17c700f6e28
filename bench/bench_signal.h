// The benchmark's test signal: stereo pink noise around -12 dBFS, made once, deterministic.
#pragma once
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvt::bench {

inline constexpr float kRate_hz = 48000.0f;
inline constexpr int kBlock = 512;

struct StereoSignal {
    std::vector<float> left, right;
};

// Paul Kellet's economy pink filter over a xorshift white source, scaled to -12 dBFS RMS.
inline StereoSignal pink_noise(int samples, uint32_t seed = 0x9E3779B9u)
{
    StereoSignal s{std::vector<float>(samples), std::vector<float>(samples)};
    for (std::vector<float>* ch : {&s.left, &s.right}) {
        double b0 = 0, b1 = 0, b2 = 0, sum = 0;
        for (int i = 0; i < samples; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            const double pink = b0 + b1 + b2 + white * 0.1848;
            (*ch)[i] = static_cast<float>(pink);
            sum += pink * pink;
        }
        const double scale = std::pow(10.0, -12.0 / 20.0) / std::sqrt(sum / samples);
        for (float& v : *ch)
            v = static_cast<float>(v * scale);
    }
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
