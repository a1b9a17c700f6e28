// Protects the effect-in crossfader: its length per rate, its exact landing and reversals.
#include "dsp/common/lx_xfade.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx;

// Updates until the fade rests; returns the number of samples it took.
int run_to_rest(xfade& xf)
{
    int n = 0;
    while (!xf.done && n < 100000) {
        xfade_update(&xf);
        ++n;
    }
    return n;
}

TEST(Xfade, LengthPerRateInEitherDirection)
{
    struct Case { float fs; int samples; } cases[] = {{44100.0f, 880}, {48000.0f, 958}, {96000.0f, 1916}};
    for (const Case& c : cases)
        for (bool in : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.fs << (in ? " in" : " out"));
            xfade xf;
            xfade_init(&xf);
            xfade_init_params(&xf, kXfadeTime_s, kXfadeTime_s, !in, c.fs);
            EXPECT_TRUE(xf.done);
            xfade_set_params(&xf, kXfadeTime_s, kXfadeTime_s, in, c.fs);
            EXPECT_EQ(run_to_rest(xf), c.samples);
            EXPECT_EQ(xf.xfade_acc, in ? 1.0f : 0.0f); // exactly
            EXPECT_EQ(xfade_is_fully_off(&xf), !in);
        }
}

TEST(Xfade, ReversalTurnsAroundFromTheCurrentLevel)
{
    xfade xf;
    xfade_init(&xf);
    xfade_init_params(&xf, kXfadeTime_s, kXfadeTime_s, true, 48000.0f);
    xfade_set_params(&xf, kXfadeTime_s, kXfadeTime_s, false, 48000.0f);
    for (int i = 0; i < 300; ++i)
        xfade_update(&xf);
    const float level = xf.xfade_acc;
    ASSERT_GT(level, 0.1f);
    ASSERT_LT(level, 0.9f);
    xfade_set_params(&xf, kXfadeTime_s, kXfadeTime_s, true, 48000.0f);
    EXPECT_EQ(xf.xfade_acc, level); // no jump
    float prev = level;
    while (!xf.done) {
        xfade_update(&xf);
        EXPECT_GE(xf.xfade_acc, prev);
        // One small step at a time; only the final step may also snap across the last 5 %.
        EXPECT_LE(xf.xfade_acc - prev, (xf.done ? 0.05f : 0.0f) + 3.0f / 960.0f + 1e-6f);
        prev = xf.xfade_acc;
    }
    EXPECT_EQ(xf.xfade_acc, 1.0f);
}

TEST(Xfade, MixWeightsEffectAndDry)
{
    xfade xf;
    xfade_init(&xf);
    EXPECT_FALSE(xf.done);
    EXPECT_EQ(xf.xfade_acc, 0.0f);
    xfade_init_params(&xf, kXfadeTime_s, kXfadeTime_s, false, 44100.0f);
    EXPECT_EQ(xfade_run(&xf, 0.7f, 0.25f), 0.25f);  // resting out: dry only
    xfade_init_params(&xf, kXfadeTime_s, kXfadeTime_s, true, 44100.0f);
    EXPECT_EQ(xfade_run(&xf, 0.7f, 0.25f), 0.7f);   // resting in: effect only
    EXPECT_EQ(xfade_get_dry_level(&xf), 0.0f);
    xfade_set_params(&xf, kXfadeTime_s, kXfadeTime_s, false, 44100.0f);
    const float y = xfade_run(&xf, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(y, xf.xfade_acc);
    EXPECT_FLOAT_EQ(xf.xfade_acc, 1.0f - 3.0f / 882.0f);
}

} // namespace
