// The plate reverb's control laws (precision as the reverberator has always computed them).
#include "dsp/plate_reverb/plate_laws.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace orvt::lx::plate_reverb {

int size_factor(float fs)
{
    const int adj = static_cast<int>(fs / 44100.0f + 0.5f);
    return std::max(adj, 1);
}

std::size_t line_floats(int adj)
{
    const int combs = std::accumulate(std::begin(kCombLengths), std::end(kCombLengths), 0);
    const int allpasses = std::accumulate(std::begin(kAllPassLengths), std::end(kAllPassLengths), 0);
    const int per_side_spread = (8 + 4) * kStereoSpread;
    return static_cast<std::size_t>(adj) *
           static_cast<std::size_t>(2 * (combs + allpasses) + per_side_spread + kPreDelayLength);
}

float comb_feedback(float decay_s)
{
    // The longest comb (1617 samples at 44.1 kHz) loses 60 dB per (0.01 + decay) seconds; the
    // rate cancels out, so every rate and size factor gets the same feedback.
    const float per_second = 3.0f / (0.01f + decay_s);
    constexpr double longest_comb_s = 1617.0 / 44100.0;
    const float loss = static_cast<float>(std::pow(10.0, longest_comb_s * -static_cast<double>(per_second)));
    return loss * 0.28f + 0.7f;
}

float damping_corner_hz(float damp) { return (1.0f - 0.1f * damp) * 9000.0f + 1000.0f; }

float damping_coef(float damp, float fs)
{
    return static_cast<float>(std::exp(-static_cast<double>(damping_corner_hz(damp)) * 6.283185314 / fs));
}

mix_gains mix_law(float mix_pct)
{
    const float x = mix_pct * 0.005f;
    if (x == 0.0f)
        return {5.999994e-06f, 1.999999f}; // the law's limit taken at x = 1e-6
    const float wet = (1.0f / (1.0f / x + 1.0f)) * 3.0f / 1.5f * 3.0f;
    const float dry = (1.0f / (1.0f / (1.0f - x) + 1.0f)) * 3.0f / 1.5f * 2.0f;
    return {wet, dry};
}

float predelay_samples(float ms, float fs, int buffer_size)
{
    const float d = static_cast<float>(static_cast<double>(fs) * (static_cast<double>(ms) / 1000.0) + 1.0);
    // Without lines (buffer_size 0) the bound collapses to 1 sample.
    return std::clamp(d, 1.0f, std::max(1.0f, static_cast<float>(buffer_size - 1)));
}

} // namespace orvt::lx::plate_reverb
