// Protects the plate reverb's laws as the engine applies them: line lengths per rate, decay, damping, mix, pre-delay.
#include "reverb_fixture.h"
#include "dsp/plate_reverb/plate_laws.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace reverb_test;
using namespace orvt::lx::plate_reverb;

TEST(PlateLaws, SizeFactorScalesEveryLinePerRate)
{
    // The expected factors equal fs / 44100 rounded to the nearest integer, with 1 as the
    // smallest: 192000 gives 4.35, so 4, and 384000 gives 8.71, so 9.
    struct Case { float fs; int adj; } cases[] = {
        {22050.0f, 1}, {44100.0f, 1}, {48000.0f, 1}, {88200.0f, 2}, {96000.0f, 2},
        {176400.0f, 4}, {192000.0f, 4}, {384000.0f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        EXPECT_EQ(size_factor(c.fs), c.adj);
        CLFx e;
        ASSERT_TRUE(e.lx_init(c.fs));
        const int left_combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const int left_allpasses[4] = {556, 441, 341, 225};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(state_probe::combs(e).size[k], left_combs[k] * c.adj);
            // The right combs sit in slots 8 to 15. Their extra 23 samples are added before
            // scaling, so at 96 kHz slot 8 holds (1116 + 23) * 2 = 2278.
            EXPECT_EQ(state_probe::combs(e).size[8 + k], (left_combs[k] + 23) * c.adj);
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(state_probe::allpass_at(e, 0, k).size, left_allpasses[k] * c.adj);
            EXPECT_EQ(state_probe::allpass_at(e, 1, k).size, (left_allpasses[k] + 23) * c.adj);
        }
        EXPECT_EQ(state_probe::predelay(e).buffer_size, 48000 * c.adj);
    }
    // The total is the sum of the sizes checked above at factor 1: 48000 for the pre-delay, 22232
    // for the sixteen combs and 3218 for the eight all-passes.
    EXPECT_EQ(line_floats(1), 73450u); // 287 KiB of lines per instance at 44.1 and 48 kHz
}

// The first and last rows pin the limits 0.7 and 0.98. Even an absurdly long decay keeps the
// feedback below 1, without which the comb loops would not die away. Expecting one value at all
// four rates is what proves the independence, since the line lengths already scale with the rate.
TEST(PlateLaws, CombFeedbackFollowsDecayIndependentOfRate)
{
    struct Case { float decay_s, feedback; } cases[] = {
        {0.0f, 0.7f}, {3.0f, 0.9574028f}, {1e30f, 0.98f},
    };
    for (const Case& c : cases)
        for (float fs : kRates) {
            SCOPED_TRACE(testing::Message() << c.decay_s << " s at " << fs);
            CLFx e;
            Settings s;
            s.decay_s = c.decay_s;
            settle_at(e, fs, s);
            EXPECT_FLOAT_EQ(state_probe::combs(e).feedback, c.feedback);
        }
    EXPECT_EQ(comb_feedback(3.0f), comb_feedback(3.0f + 0.0f)); // no hidden state
    EXPECT_LT(comb_feedback(0.5f), comb_feedback(1.0f));
}

TEST(PlateLaws, DampingCornerRunsFromTenKilohertzToOne)
{
    EXPECT_FLOAT_EQ(damping_corner_hz(0.0f), 10000.0f);
    EXPECT_FLOAT_EQ(damping_corner_hz(5.0f), 5500.0f);
    EXPECT_FLOAT_EQ(damping_corner_hz(10.0f), 1000.0f);
    // Both ends of the damping range are checked in the engine itself. At 48 kHz and damp 0 the
    // exponent is -2 pi * 10000 / 48000 = -1.309, so dcoef1 is about 0.270 and dcoef2 about 0.730;
    // the two must add up to 1.
    for (float fs : kRates)
        for (float d : {0.0f, 10.0f}) {
            CLFx e;
            Settings s;
            s.damp = d;
            settle_at(e, fs, s);
            const comb_bank& c = state_probe::combs(e);
            EXPECT_FLOAT_EQ(c.dcoef1, std::exp(-damping_corner_hz(d) * 2.0 * M_PI / fs));
            EXPECT_EQ(c.dcoef2, 1.0f - c.dcoef1);
        }
}

TEST(PlateLaws, MixLawEndPointsAndMiddle)
{
    // wet = 6x / (1 + x), dry = 4 (1 - x) / (2 - x) with x = mix / 200.
    struct Case { float mix, wet, dry; } cases[] = {
        {0.0f, 5.999994e-06f, 1.999999f}, {25.0f, 0.6666667f, 1.8666667f},
        {50.0f, 1.2f, 1.7142857f},         {100.0f, 2.0f, 1.3333334f},
    };
    // Mix 50 gives x = 0.25, so wet = 1.5 / 1.25 = 1.2 and dry = 3 / 1.75 = 1.714. The row for mix
    // 0 expects a tiny wet part instead of none: its numbers correspond to x = 0.000001, so the
    // law must not reach zero exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mix);
        EXPECT_FLOAT_EQ(mix_law(c.mix).wet, c.wet);
        EXPECT_FLOAT_EQ(mix_law(c.mix).dry, c.dry);
    }
}

TEST(PlateLaws, MixZeroPassesTheInputTimesBothTrims)
{
    // Before the first comb echo the output is the dry part alone: the 0.5 input scaling and
    // the dry gain of almost 2 cancel.
    struct Case { float in_db, out_db; } cases[] = {{0, 0}, {6, -3}, {-6, 6}, {-6, -6}};
    // 1000 samples end before the first comb echo, which arrives at 1 + 1116 = 1117. A longer
    // signal would bring in the small wet part.
    const Stereo in = noise(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in_db << " / " << c.out_db);
        CLFx e;
        Settings s;
        s.mix = 0.0f;
        s.in_db = c.in_db;
        s.out_db = c.out_db;
        settle_at(e, 48000.0f, s);
        const Stereo out = run(e, in);
        // Trims in dB add up, so 6 and -3 make 3 dB, a factor of about 1.413. The tolerance covers
        // rounding and the dry gain being slightly under 2.
        const float g = std::pow(10.0f, (c.in_db + c.out_db) / 20.0f);
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(out.l[i], in.l[i] * g, 2e-6f) << i;
    }
}

TEST(PlateLaws, PreDelayInSamplesWithinItsLine)
{
    // The law is ms * fs / 1000 + 1, held to at most buffer - 1 and at least 1. 10 ms at 48 kHz
    // gives 480 + 1 = 481, while 250 ms at 192 kHz would give 48001 and is held at 47999 in a line
    // of 48000. With an empty buffer the lower limit wins.
    struct Case { float ms, fs; int buffer; float samples; } cases[] = {
        {0.0f, 48000.0f, 48000, 1.0f},      {10.0f, 48000.0f, 48000, 481.0f},
        {250.0f, 48000.0f, 48000, 12001.0f}, {10.0f, 96000.0f, 96000, 961.0f},
        {250.0f, 192000.0f, 48000, 47999.0f}, {0.0f, 44100.0f, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(predelay_samples(c.ms, c.fs, c.buffer), c.samples) << c.ms << " ms at " << c.fs;
    // The engine must arrive at the same one-sample minimum, which is why echoes in these tests
    // fall one sample later than the line lengths alone suggest.
    CLFx e;
    settle_at(e, 48000.0f, Settings{});
    EXPECT_EQ(state_probe::predelay(e).delay_time, 1.0f);
}

} // namespace
