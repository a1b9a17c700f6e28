// Protects the channel EQ's responses (shelves, clamp, mid peak and its floor, 75 Hz high-pass), designed and played.
#include "eq_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace eq_test;
using namespace orvt::lx::channel_eq;

// Single-precision coefficients lose accuracy as the corner falls far below the rate: a 100 Hz
// shelf misses its DC gain by 0.02 dB at 48 kHz and by 0.22 dB at 192 kHz.
double shelf_tolerance_db(float fs) { return fs <= 48000.0f ? 0.025 : fs <= 96000.0f ? 0.05 : 0.3; }

// A low shelf shows its full gain at DC and none at Nyquist, a high shelf the reverse. At the
// corner both stand at half the decibels, so a 15 dB shelf reads 7.5 dB there.
TEST(EqDesigns, ShelvesReachTheirGainAtTheEndsAndHalfAtTheCorner)
{
    struct Case { bool low; float f, g; } cases[] = {
        {true, 100.0f, 15.0f}, {true, 200.0f, -15.0f}, {true, 141.0f, 6.0f},
        {false, 4000.0f, 15.0f}, {false, 8000.0f, -15.0f}, {false, 5600.0f, -4.0f},
    };
    for (float fs : kRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.low ? "LF " : "HF ") << c.f << " Hz " << c.g << " dB at " << fs);
            const biquad_coefs s = c.low ? low_shelf(c.f, c.g, kShelfSlope, fs) : high_shelf(c.f, c.g, kShelfSlope, fs);
            const double at_dc = section_db(s, 0.0, fs), at_nyquist = section_db(s, fs / 2.0, fs);
            const double tol = shelf_tolerance_db(fs);
            EXPECT_NEAR(c.low ? at_dc : at_nyquist, c.g, tol);
            EXPECT_NEAR(c.low ? at_nyquist : at_dc, 0.0, tol);
            EXPECT_NEAR(section_db(s, c.f, fs), c.g / 2.0, tol);
        }
}

// A requested frequency is held between 1 Hz and fs / 2: at 48 kHz, asking for 48000 gives the
// design for 24000, and asking for 0.01 gives the design for 1.
TEST(EqDesigns, ShelfFrequencyIsHeldWithinOneHertzAndNyquist)
{
    using Design = biquad_coefs (*)(float, float, float, float);
    // The two designs share one signature, so one list of function pointers puts both through the
    // same checks.
    for (Design d : {Design(&low_shelf), Design(&high_shelf)})
        for (float fs : kRates) {
            const biquad_coefs above = d(fs, 9.0f, kShelfSlope, fs), top = d(fs / 2.0f, 9.0f, kShelfSlope, fs);
            const biquad_coefs below = d(0.01f, 9.0f, kShelfSlope, fs), bottom = d(1.0f, 9.0f, kShelfSlope, fs);
            for (auto [x, y] : {std::pair{above, top}, std::pair{below, bottom}}) {
                // Exact equality is fair here because a held frequency is the same float as the
                // limit itself. It also rejects a NaN design, since NaN never equals NaN.
                EXPECT_EQ(x.b0, y.b0);
                EXPECT_EQ(x.b1, y.b1);
                EXPECT_EQ(x.b2, y.b2);
                EXPECT_EQ(x.a1, y.a1);
                EXPECT_EQ(x.a2, y.a2);
            }
        }
}

TEST(EqDesigns, MidPeakHitsItsGainAtTheCentreAndIsNeverFlat)
{
    // Gains smaller than 0.025 dB are pushed out to 0.025 dB with their sign kept: -0.01 becomes
    // -0.025, and 0 counts as positive. From 0.025 upwards the request is met as it stands, as
    // with -0.03.
    struct Case { float g, want_db; } cases[] = {
        {12.0f, 12.0f}, {-12.0f, -12.0f}, {3.0f, 3.0f}, {0.0f, 0.025f}, {0.01f, 0.025f}, {-0.01f, -0.025f},
        {0.025f, 0.025f}, {-0.03f, -0.03f},
    };
    for (float fs : kRates)
        for (float f : {200.0f, 2500.0f, 4000.0f})
            for (float q : {0.5f, 1.0f, 3.5f})
                for (const Case& c : cases) {
                    SCOPED_TRACE(testing::Message() << c.g << " dB at " << f << " Hz, Q " << q << ", " << fs);
                    // The 0.002 dB tolerance is far below the 0.025 dB floor, so a section that
                    // went flat at gain 0 would fail.
                    EXPECT_NEAR(section_db(mid_peak(f, c.g, q, fs), f, fs), c.want_db, 0.002);
                    EXPECT_NEAR(section_db(mid_peak(f, c.g, q, fs), 0.0, fs), 0.0, 0.03);
                }
}

TEST(EqDesigns, MidPeakDegenerateDesignPassesTheSignal)
{
    const biquad_coefs c = mid_peak(2500.0f, 6.0f, 0.0f, 48000.0f); // Q 0 divides by zero
    // One NaN coefficient would turn the output into NaN and the feedback would then hold it, so
    // each of the five is checked.
    for (float v : {c.b0, c.b1, c.b2, c.a1, c.a2})
        EXPECT_FALSE(std::isnan(v));
}

TEST(EqDesigns, HighPassIsThreeDecibelsDownAt75Hz)
{
    for (float fs : kRates) {
        const biquad_coefs hp = high_pass_75(fs);
        // -3.0103 dB is half power, 20 * log10(1 / sqrt(2)).
        EXPECT_NEAR(section_db(hp, 75.0, fs), -3.0103, 0.003) << fs;
        EXPECT_NEAR(section_db(hp, fs / 4.0, fs), 0.0, 0.01) << fs;
        // 7.5 Hz is a tenth of the corner, where a second-order slope has fallen by about 40 dB;
        // the limit leaves 1 dB of room.
        EXPECT_LT(section_db(hp, 7.5, fs), -39.0) << fs; // 12 dB per octave
    }
}

TEST(EqDesigns, EngineResponseIsTheChainOfItsDesigns)
{
    // Filled in the field order of Controls. The last case has all three gains at 0, so it leaves
    // the high-pass, the 6 dB trim and the mid peak's 0.025 dB floor.
    struct Case { Controls c; } cases[] = {
        {{12, 100, -9, 8000, 6, 1000, 2, 0, false}},
        {{-15, 200, 15, 4000, -12, 3000, 0.5f, -6, true}},
        {{0, 150, 0, 6000, 0, 2500, 1, 6, true}},
    };
    for (float fs : kRates)
        for (const Case& k : cases) {
            SCOPED_TRACE(fs);
            CLFx e;
            settle_at(e, fs, k.c);
            // Half a second of response lets the low-frequency sections ring out before the sum is
            // taken.
            const std::vector<float> h = run(e, impulse(static_cast<int>(fs / 2))).l;
            for (double f : {20.0, 75.0, 100.0, 1000.0, 2500.0, 8000.0, 15000.0}) {
                // Sections in series multiply, so their decibels add, and the trim adds directly.
                // The expectation uses the same single-precision designs as the engine, so their
                // coefficient error cancels out and 0.05 dB holds even at 192 kHz, where a shelf
                // may miss its nominal gain by more.
                double want = section_db(low_shelf(k.c.lf_freq, k.c.lf_gain, kShelfSlope, fs), f, fs) +
                              section_db(high_shelf(k.c.hf_freq, k.c.hf_gain, kShelfSlope, fs), f, fs) +
                              section_db(mid_peak(k.c.mid_freq, k.c.mid_gain, k.c.q, fs), f, fs) + k.c.trim;
                if (k.c.hpf)
                    want += section_db(high_pass_75(fs), f, fs);
                // Deep in the high-pass and the low cut, single-precision processing noise
                // dominates the measured response; compare where the signal stands.
                if (want > -12.0) {
                    EXPECT_NEAR(response_db(h, f, fs), want, 0.05) << f << " Hz";
                }
            }
        }
}

} // namespace
