// The channel compressor's static law and output stage.
#pragma once
#include "dsp/common/lx_biquad.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::channel_compressor {

// The reduction is limited to this many dB, reached through a second knee.
inline constexpr float kMaxReduction_db = 40.0f;

// Quadratic knee shape over one knee width mapped to 0..1.
inline float knee_shape(float x)
{
    if (x < 0.0f || x > 1.0f)
        return 0.0f;
    return x <= 0.5f ? x * x : (1.0f - x) * (1.0f - x);
}

// The law's slope and the level span to the limit depend on the ratio alone; the engine keeps
// them per ratio so the per-sample path carries no division for them.
struct gain_law_slope {
    float f;     // 1 - 1/R, or the tiny slope kept for R <= 1.01
    float top;   // M/f: level over the threshold where the reduction reaches M
    float ratio; // the ratio they were computed for
};

inline gain_law_slope gain_law_slope_for(float ratio, float max_db)
{
    const float f = ratio <= 1.01f ? 0.009900987f : 1.0f - 1.0f / ratio;
    return {f, max_db / f, ratio};
}

// Gain change in dB (<= 0) for level L and threshold T in dB, ratio R and maximum reduction M:
// 2 dB quadratic knees centred on T and on the level where the reduction reaches M. Ratios at
// or below 1.01 keep a tiny slope rather than dividing by zero.
inline float gain_law_bender(float level_db, float threshold_db, const gain_law_slope& k, float max_db)
{
    const float s = std::clamp((level_db - threshold_db) * k.f, 0.0f, max_db);
    const float h = (level_db - (threshold_db - 1.0f)) / 2.0f;
    const float u = (level_db - (threshold_db + k.top - 1.0f)) / 2.0f;
    return -(s + k.f * knee_shape(h) - k.f * knee_shape(u));
}

inline float gain_law_bender(float level_db, float threshold_db, float ratio, float max_db)
{
    return gain_law_bender(level_db, threshold_db, gain_law_slope_for(ratio, max_db), max_db);
}

// Output stage: transparent for small signals (3y), held at ±3 beyond |y| = 3.
inline float soft_saturate(float y)
{
    if (y < -3.0f)
        return -3.0f;
    if (y > 3.0f)
        return 3.0f;
    return 3.0f * y * (27.0f + y * y) / (27.0f + 9.0f * y * y);
}

// Side-chain high-pass: 75 Hz, Q 1/sqrt(2).
inline biquad_coefs sidechain_hpf_design(float fs)
{
    const float w0 = static_cast<float>(471.23889803846896 / static_cast<double>(fs)); // 2 pi 75 Hz
    const float k = std::cos(w0), s = std::sin(w0);
    const float alpha = s / 1.4142135f;
    const float n = 1.0f + alpha;
    biquad_coefs c;
    c.b0 = c.b2 = (1.0f + k) / 2.0f / n;
    c.b1 = -(1.0f + k) / n;
    c.a1 = 2.0f * k / n;
    c.a2 = (alpha - 1.0f) / n;
    return c;
}

} // namespace orvt::lx::channel_compressor
