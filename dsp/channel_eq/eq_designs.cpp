// The channel EQ's section designs: shelves and high-pass in their classic bilinear forms, the peak
// with its Nyquist gain matched to the analogue prototype.
#include "dsp/channel_eq/eq_designs.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::channel_eq {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Terms both shelves share: A is the square root of the shelf's linear gain, k the cosine of the
// corner angle, and r the sine term that carries the slope.
struct shelf_terms {
    float A, k, r;
};

shelf_terms shelf_prepare(float freq_hz, float gain_db, float slope, float fs)
{
    const float f = std::clamp(freq_hz, 1.0f, fs / 2.0f);
    const float w0 = kTwoPi * f / fs;
    // 0.025 is 1/40, so A * A is the full gain: +12 dB gives A near 1.995 and A * A near 3.98.
    const float A = std::pow(10.0f, 0.025f * gain_db);
    // With S at most 1 the root below stays real; at S = 1 its argument is simply 2A. An S of 1.5
    // with A = 10 would give 67.3 - 81, and so NaN.
    const float S = std::clamp(slope, 0.0001f, 1.0f);
    const float r = std::sin(w0) * std::sqrt((A * A + 1.0f) / S - (A - 1.0f) * (A - 1.0f));
    return {A, std::cos(w0), r};
}

} // namespace

biquad_coefs low_shelf(float freq_hz, float gain_db, float slope, float fs)
{
    const auto [A, k, r] = shelf_prepare(freq_hz, gain_db, slope, fs);
    // D is the leading denominator term, divided out of all five coefficients. The gain works out
    // as A * A at DC and 1 at Nyquist.
    const float D = (A + 1.0f) + (A - 1.0f) * k + r;
    return {
        A * ((A + 1.0f) - (A - 1.0f) * k + r) / D,
        2.0f * A * ((A - 1.0f) - (A + 1.0f) * k) / D,
        A * ((A + 1.0f) - (A - 1.0f) * k - r) / D,
        2.0f * ((A - 1.0f) + (A + 1.0f) * k) / D,
        -((A + 1.0f) + (A - 1.0f) * k - r) / D,
    };
}

biquad_coefs high_shelf(float freq_hz, float gain_db, float slope, float fs)
{
    const auto [A, k, r] = shelf_prepare(freq_hz, gain_db, slope, fs);
    // The low shelf with the sign of k turned round: gain 1 at DC and A * A at Nyquist.
    const float D = (A + 1.0f) - (A - 1.0f) * k + r;
    return {
        A * ((A + 1.0f) + (A - 1.0f) * k + r) / D,
        -2.0f * A * ((A - 1.0f) + (A + 1.0f) * k) / D,
        A * ((A + 1.0f) + (A - 1.0f) * k - r) / D,
        -2.0f * ((A - 1.0f) - (A + 1.0f) * k) / D,
        -((A + 1.0f) - (A - 1.0f) * k - r) / D,
    };
}

biquad_coefs mid_peak(float freq_hz, float gain_db, float q, float fs)
{
    float g = gain_db;
    // At exactly 0 dB, Gsq would be 1 and G00 zero, and W2 below divides by G00.
    if (g >= 0.0f && g < 0.025f)
        g = 0.025f;
    else if (g < 0.0f && g > -0.025f)
        g = -0.025f;
    const float G = std::pow(10.0f, 0.05f * g);
    const float w0 = kTwoPi * freq_hz / fs;
    constexpr float pi2 = 9.869604f;

    // Nyquist gain of the analogue prototype, so the top octave is not cramped.
    const float w0sq = w0 * w0;
    const float d = (w0sq - pi2) * (w0sq - pi2);
    const float G1sq = (d + G * pi2 * w0sq / (q * q)) / (d + pi2 * w0sq / (G * q * q));
    const float G1 = std::sqrt(G1sq);
    const float GBsq = G * G1; // band-edge gain, squared
    const float Gsq = G * G;

    const float F = std::fabs(Gsq - GBsq);
    const float G00 = std::fabs(Gsq - 1.0f);
    const float F00 = std::fabs(GBsq - 1.0f);
    const float G01 = std::fabs(Gsq - G1);
    const float G11 = std::fabs(Gsq - G1sq);
    const float F01 = std::fabs(GBsq - G1);
    const float F11 = std::fabs(GBsq - G1sq);

    const float t = std::tan(w0 / 2.0f);
    const float W2 = std::sqrt(G11 / G00) * t * t;
    // GBsq lies between 1 and Gsq, so both differences have the same sign, for boost and cut
    // alike, and the root stays real.
    const float dw = (w0 / (std::sqrt(G) * q)) * std::sqrt((GBsq - Gsq) / (1.0f - GBsq));
    const float DW = (1.0f + std::sqrt(F00 / F11) * W2) * std::tan(dw / 2.0f);
    const float U = F11 * DW * DW - 2.0f * W2 * (F01 - std::sqrt(F00 * F11));
    const float V = 2.0f * W2 * (G01 - std::sqrt(G00 * G11));
    const float A = std::sqrt((U + V) / F);
    const float B = std::sqrt((Gsq * U + GBsq * V) / F);

    const float N = 1.0f + W2 + A;
    // At DC numerator and denominator both sum to 4 * W2 / N, a gain of 1; at Nyquist they give 4
    // * G1 / N over 4 / N, which is G1.
    biquad_coefs c{
        (G1 + W2 + B) / N,
        -2.0f * (G1 - W2) / N,
        (G1 - B + W2) / N,
        2.0f * (1.0f - W2) / N,
        -(1.0f + W2 - A) / N,
    };
    // A degenerate design (Q of 0, frequency at Nyquist) passes the signal rather than NaN.
    if (std::isnan(c.b0))
        c.b0 = 1.0f;
    // With b0 at 1 and the other four at 0 the recursion reduces to y = x.
    for (float* v : {&c.b1, &c.b2, &c.a1, &c.a2})
        if (std::isnan(*v))
            *v = 0.0f;
    return c;
}

biquad_coefs high_pass_75(float fs)
{
    const float w0 = 471.23889803846896f / fs; // 2 pi 75 Hz
    const float k = std::cos(w0);
    const float s = std::sin(w0);
    const float alpha = s / 1.4142135f;
    const float N = 1.0f + alpha;
    // b1 is -2 * b0 and b2 equals b0, a double zero at DC, so a constant input settles to nothing.
    const float b0 = (1.0f + k) / 2.0f / N;
    return {b0, -(1.0f + k) / N, b0, 2.0f * k / N, (alpha - 1.0f) / N};
}

} // namespace orvt::lx::channel_eq
