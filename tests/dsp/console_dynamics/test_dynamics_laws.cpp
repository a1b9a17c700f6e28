// Protects the console dynamics' control laws and readout: ratio and release laws, threshold
// ranges, knees, automatic make-up and the LED ladder.
#include "dsp/console_dynamics/ctrl_readout.h"
#include "dsp/console_dynamics/dynamics_laws.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace orvt::lx::console_dynamics;

// Formats a value as display text, so that the tests compare the rounded digits. The format must
// take a single floating-point argument, and text longer than 31 characters would be cut.
std::string shown(const char* fmt, float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

TEST(ConsoleDynamicsLaws, RatioLawAtKnob0_5_10)
{
    struct Case { float knob, ratio; } cases[] = {{0.0f, 1.047037f}, {5.0f, 4.543f}, {10.0f, 54.15f}};
    // The tolerance is relative, one part in a thousand: about 0.001 at the bottom of the knob and
    // 0.054 at the top.
    for (const Case& c : cases)
        EXPECT_NEAR(ratio_law(c.knob), c.ratio, 1e-3 * c.ratio) << c.knob;
    // The ratio only grows, and steeply near the top of the knob.
    float prev = 0;
    // 0.25 is exact in binary, so k reaches exactly 10 and the top of the knob is included.
    for (float k = 0; k <= 10.0f; k += 0.25f) {
        EXPECT_GT(ratio_law(k), prev) << k;
        prev = ratio_law(k);
    }
    EXPECT_GT(ratio_law(10.0f) - ratio_law(9.0f), 5.0f * (ratio_law(5.0f) - ratio_law(4.0f)));
}

TEST(ConsoleDynamicsLaws, ReadoutShowsRatioAndReleaseAsTheEngineHearsThem)
{
    const ORV742ACtrlReadout readout;
    struct Ratio { float cf; const char* text; } ratios[] = {
        {0.0f, "1.05"}, {0.5f, "4.54"}, {0.75f, "10.6"}, {1.0f, "54.2"}};
    for (const Ratio& r : ratios) {
        const float v = readout.get_comp_ratio(r.cf);
        // Two decimals are used below 10 and one from there on, so 4.543 reads 4.54 and 54.15
        // reads 54.2.
        EXPECT_EQ(shown(v < 10 ? "%.2f" : "%.1f", v), r.text) << r.cf;
        // The readout takes a control value from 0 to 1 while the law takes the knob from 0 to 10,
        // hence the factor of 10.
        EXPECT_NEAR(v, ratio_law(10.0f * r.cf), 1e-4 * v);
    }
    // The entries at -1 and 2 lie outside the control range and must give the same times as its
    // ends, 0.1 s and 4 s.
    struct Release { float cf, seconds, tolerance; } releases[] = {
        {0.0f, 0.1f, 1e-6f}, {-1.0f, 0.1f, 1e-6f}, {0.5f, 0.471f, 1e-3f}, {1.0f, 4.0f, 1e-5f}, {2.0f, 4.0f, 1e-5f}};
    for (const Release& r : releases) {
        EXPECT_NEAR(readout.get_exp_release(r.cf), r.seconds, r.tolerance) << r.cf;
        EXPECT_EQ(readout.get_comp_release(r.cf), readout.get_exp_release(r.cf));
    }
    EXPECT_EQ(shown("%.2f sec", readout.get_comp_release(0.5f)), "0.47 sec");
}

TEST(ConsoleDynamicsLaws, ReleaseResistorsSpanTheirPots)
{
    EXPECT_NEAR(release_law_comp(0.0f), 10000.0f, 20.0f);
    EXPECT_NEAR(release_law_exp(0.0f), 10000.0f, 20.0f);
    // The windows around the two upper ends, 260000 to 262000 here and 251000 to 253000 below, do
    // not overlap, so swapping the two laws would fail.
    EXPECT_NEAR(release_law_comp(10.0f), 261000.0f, 1000.0f);
    EXPECT_NEAR(release_law_exp(10.0f), 252000.0f, 1000.0f);
}

TEST(ConsoleDynamicsLaws, ThresholdRanges)
{
    // The argument is the knob as a fraction from 0 to 1. Turning up lowers the compressor
    // threshold but raises the expander threshold.
    EXPECT_FLOAT_EQ(comp_threshold_db(0.0f), -15.0f);
    EXPECT_FLOAT_EQ(comp_threshold_db(1.0f), -40.5f);
    EXPECT_FLOAT_EQ(exp_threshold_db(0.0f), -48.0f);
    EXPECT_FLOAT_EQ(exp_threshold_db(1.0f), -8.0f);
}

TEST(ConsoleDynamicsLaws, SoftAndHardKnee)
{
    const float t = -20.0f;
    // With T = -20 the soft knee spans -27 to -13 and follows (L - T + 7)^2 / 28. At -20 that is
    // 49 / 28 = 1.75, and at -13 it is 196 / 28 = 7, which meets the straight line L - T without a
    // jump. The hard knee gives L - T + 7 above -27, so 27 at level 0.
    struct Case { float level, soft, hard; } cases[] = {
        {-40.0f, 0.0f, -40.0f}, // hard knee below T - 7 passes the level: the detector releases
        {-27.0f, 0.0f, -27.0f}, {-26.0f, 1.0f / 28.0f, 1.0f}, {-20.0f, 49.0f / 28.0f, 7.0f},
        {-13.0f, 7.0f, 14.0f},  {0.0f, 20.0f, 27.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(comp_excess(c.level, t, false), c.soft) << c.level;
        EXPECT_FLOAT_EQ(comp_excess(c.level, t, true), c.hard) << c.level;
    }
}

TEST(ConsoleDynamicsLaws, AutomaticMakeUp)
{
    // The last factor is 1 - 1 / ratio, and a hard knee doubles the first: at full threshold and
    // ratio 2, make-up is -4.4 dB soft and -8.8 dB hard. At threshold 0 it vanishes although the
    // ratio is 4.
    struct Case { float tf, ratio; bool hard, larger; float db; } cases[] = {
        {0.0f, 4.0f, false, false, 0.0f},
        {1.0f, 2.0f, false, false, -0.44f * 20.0f * 0.5f},
        {1.0f, 2.0f, true, false, -0.88f * 20.0f * 0.5f},
        {0.5f, 4.0f, false, true, -0.48f * 19.0f * 0.75f},
        {0.5f, 4.0f, true, true, -0.96f * 19.0f * 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(compute_autodB(c.tf, 1.0f - 1.0f / c.ratio, c.hard, c.larger), c.db, 1e-5) << c.tf << c.hard << c.larger;
}

TEST(ConsoleDynamicsLaws, LedLadderStepsAt3_6_10_14_20dB)
{
    // A step must be exceeded, not just reached: 3.0 dB lights nothing and 3.01 lights one.
    // Negative reduction gives 0, and the count stops at 5.
    struct Case { float db; int leds; } cases[] = {
        {-5.0f, 0}, {3.0f, 0}, {3.01f, 1}, {6.0f, 1}, {6.01f, 2}, {10.0f, 2}, {10.01f, 3},
        {14.0f, 3}, {14.01f, 4}, {20.0f, 4}, {20.01f, 5}, {60.0f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(led_count(c.db), c.leds) << c.db;
}

} // namespace
