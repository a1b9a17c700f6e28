// Control and gain laws of the console dynamics, shared by the engine and its readout.
// The ratio and release laws come from the model's potentiometer networks.
#pragma once
#include <cmath>

namespace orvt::lx::console_dynamics {

// Ratio from the normalised pot travel x (knob position × 0.115): the pot, 2.7 kΩ in
// parallel with its lower part, feeds a 100 Ω divider; the top of the travel is bent upward.
inline float ratio_law_x(float x)
{
    if (x > 0.95f)
        x = std::pow(10.0f, (x - 0.95f) / 0.19999999f * 0.0135f - 0.022276f);
    const float r = x * 10000.0f;
    const float rp = 1.0f / (0.00037037037f + 1.0f / (10000.0f - r));
    const float s = r + rp;
    const float vpot = (1.0f / (100.0f + s)) * s;
    return 1.0f / ((vpot / s) * rp);
}

// Ratio for a knob position 0..10.
inline float ratio_law(float knob) { return ratio_law_x(knob * 0.1f * 1.15f); }

// Pot taper shared by both release laws: 10^(1.25 log10(p/10 + 0.001)).
inline float release_taper(float knob) { return std::pow(10.0f, 1.25f * std::log10(knob * 0.1f + 0.001f)); }

// Release resistors in ohms, about 10 kΩ at knob 0 up to 261 kΩ (compressor) / 252 kΩ (expander).
inline float release_law_comp(float knob) { return std::pow(10.0f, 1.4149733f * release_taper(knob) + 4.0f); }
inline float release_law_exp(float knob) { return std::pow(10.0f, 1.3979402f * release_taper(knob) + 4.0f); }

// Automatic make-up in dB from the threshold knob fraction tf and r = 1 - 1/ratio;
// negative values are gain.
inline float compute_autodB(float tf, float r, bool hard_knee, bool larger_law)
{
    if (larger_law)
        return hard_knee ? (0.0f + tf * -38.0f) * 0.96f * r : 0.48f * (0.0f + tf * -38.0f) * r;
    return hard_knee ? (0.0f + tf * -20.0f) * 0.88f * r : 0.44f * (0.0f + tf * -20.0f) * r;
}

// Five-LED ladder of a gain reduction in dB.
inline int led_count(float reduction_db)
{
    return (reduction_db > 3.0f) + (reduction_db > 6.0f) + (reduction_db > 10.0f) + (reduction_db > 14.0f) +
           (reduction_db > 20.0f);
}

// Soft clip of the RMS converter's and the VCA's input stages.
inline float soft_clip(float u)
{
    if (u >= 1.0f)
        return 0.6666667f;
    if (u <= -1.0f)
        return -0.6666667f;
    return u - u * u * u / 3.0f;
}

// Compressor threshold in dB: -15 dB at knob 0 down to -40.5 dB at knob 10.
inline float comp_threshold_db(float tf) { return (1.0f - tf) * 25.5f - 22.5f - 18.0f; }
// Expander threshold in dB: -48 dB at knob 0 up to -8 dB at knob 10.
inline float exp_threshold_db(float ce) { return ce * 40.0f - 30.0f - 18.0f; }

// Level above the threshold that the timing network sees. The soft knee is 14 dB wide; the
// hard knee rises with slope 1 from T - 7 and passes the level itself below it (which can
// only make the detector release).
inline float comp_excess(float level_db, float threshold_db, bool hard_knee)
{
    if (hard_knee) {
        const float knee = threshold_db - 7.0f;
        return level_db > knee ? level_db - knee : level_db;
    }
    const float d = level_db - threshold_db;
    if (d < -7.0f)
        return 0.0f;
    if (d < 7.0f)
        return (d + 7.0f) * (d + 7.0f) / 28.0f;
    return d;
}

} // namespace orvt::lx::console_dynamics
