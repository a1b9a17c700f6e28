// Protects the single-precision section: its response, its coefficient ramps and its guard.
#include "dsp/common/lx_biquad.h"
#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx;

// Magnitude of the steady-state response to a sine, measured with a Goertzel over whole periods.
double measure_gain(biquad bq, double freq, double fs)
{
    // Whole periods keep the single frequency from leaking. n is rounded, so at 700 Hz 2742.86
    // becomes 2743, an error the caller's 2e-3 tolerance absorbs.
    const int periods = 40;
    const int n = static_cast<int>(std::lround(periods * fs / freq));
    const int settle = 4000;
    double s1 = 0, s2 = 0;
    const double w = 2.0 * M_PI * freq / fs;
    const double coeff = 2.0 * std::cos(w);
    for (int i = 0; i < settle + n; ++i) {
        // bq was passed by value, so the caller's section keeps its state and each frequency
        // starts from the same point.
        const float y = biquad_run(&bq, static_cast<float>(std::sin(w * i)));
        if (i >= settle) {
            // The sums start only after the settling samples, so the section's start-up transient
            // stays out of the measurement.
            const double s = y + coeff * s1 - s2;
            s2 = s1;
            s1 = s;
        }
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A sine of amplitude A gives a bin of size A * n / 2. The input has amplitude 1, so scaling
    // by 2 / n yields the gain itself.
    return 2.0 * std::sqrt(power) / n;
}

double analytic_gain(const biquad_coefs& c, double freq, double fs)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * freq / fs);
    const std::complex<double> num = double(c.b0) + double(c.b1) * z1 + double(c.b2) * z1 * z1;
    const std::complex<double> den = 1.0 - double(c.a1) * z1 - double(c.a2) * z1 * z1;
    return std::abs(num / den);
}

// A resonant low-pass at 1 kHz, 48 kHz, Q 2, feedback stored with the additive sign.
biquad_coefs lowpass()
{
    // alpha is sin(w0) / (2 * Q), hence the division by 4 for Q 2.
    const double w0 = 2.0 * M_PI * 1000.0 / 48000.0, alpha = std::sin(w0) / 4.0, cs = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // Order is b0, b1, b2, a1, a2. At DC the numerator and 1 - a1 - a2 both come to 2 * (1 - cs) /
    // a0, so the gain there is 1.
    return {float((1 - cs) / 2 / a0), float((1 - cs) / a0), float((1 - cs) / 2 / a0), float(2 * cs / a0),
            float(-(1 - alpha) / a0)};
}

TEST(Biquad, ResponseMatchesItsTransferFunction)
{
    const biquad_coefs c = lowpass();
    biquad bq;
    biquad_init(&bq);
    biquad_init_params(&bq, c);
    for (double f : {100.0, 700.0, 1000.0, 3000.0, 12000.0}) {
        SCOPED_TRACE(f);
        const double expected = analytic_gain(c, f, 48000.0);
        EXPECT_NEAR(measure_gain(bq, f, 48000.0) / expected, 1.0, 2e-3);
    }
}

TEST(Biquad, RampUsesOldCoefficientsFirstAndLandsExactly)
{
    biquad bq;
    biquad_init(&bq);
    biquad_init_params(&bq, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}); // a wire
    const biquad_coefs target = lowpass();
    const int n = 22;
    biquad_set_params(&bq, target, n);
    EXPECT_EQ(biquad_run(&bq, 0.75f), 0.75f); // this sample still sees the wire
    // Together with the sample above this makes exactly n = 22 samples, the whole ramp.
    for (int i = 1; i < n; ++i)
        biquad_run(&bq, 0.0f);
    EXPECT_EQ(bq.interp_count, 0);
    // Adding up rounded steps could stop a hair short of the target, so exact equality requires
    // the ramp to end on the target's own values.
    EXPECT_EQ(bq.b0, target.b0);
    EXPECT_EQ(bq.b1, target.b1);
    EXPECT_EQ(bq.b2, target.b2);
    EXPECT_EQ(bq.a1, target.a1);
    EXPECT_EQ(bq.a2, target.a2);
}

TEST(Biquad, TinyOutputsAndStatesBecomeExactZeros)
{
    biquad bq;
    biquad_init(&bq);
    biquad_init_params(&bq, lowpass());
    biquad_run(&bq, 1.0f);
    // This section loses about 3 % per sample, so the tail passes below the smallest normal float
    // within a few thousand samples; the remaining silence proves that it stays at zero.
    for (int i = 0; i < 200000; ++i)
        biquad_run(&bq, 0.0f);
    EXPECT_EQ(bq.y1, 0.0f);
    EXPECT_EQ(bq.y2, 0.0f);
    EXPECT_EQ(biquad_run(&bq, 1e-35f), 0.0f);
    biquad_clear(&bq);
    EXPECT_EQ(bq.x1, 0.0f);
    EXPECT_EQ(bq.b0, lowpass().b0); // clearing keeps the design
}

} // namespace
