// Protects the channel compressor's static law and output stage: both knees, the 40 dB
// limit, the slope kept for ratios at or below 1.01, and the saturator's ±3 ceiling.
#include "dsp/channel_compressor/gain_law.h"
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx::channel_compressor;

TEST(ChannelGainLaw, KneesSlopeAndLimitAtRatio10)
{
    const float t = -18.0f, f = 0.9f, top = 40.0f / f; // reduction reaches 40 dB at T + M/f
    struct Case { float over, reduction; } cases[] = {
        {-5.0f, 0.0f},    {-1.0f, 0.0f},       {-0.5f, f * 0.0625f}, {0.0f, f / 4.0f}, // lower knee centre: f/4
        {1.0f, f},        {10.0f, 10.0f * f},  {top - 1.0f, (top - 1.0f) * f},
        {top, 40.0f - f / 4.0f},                // upper knee centre
        {top + 1.0f, 40.0f}, {100.0f, 40.0f}, {1000.0f, 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(gain_law_bender(t + c.over, t, 10.0f, kMaxReduction_db), -c.reduction, 2e-4) << c.over;
}

TEST(ChannelGainLaw, RatiosAtOrBelow1_01KeepATinySlope)
{
    struct Case { float ratio, slope; } cases[] = {
        {0.0f, 0.009900987f}, {-3.0f, 0.009900987f}, {1.0f, 0.009900987f}, {1.01f, 0.009900987f},
        {1.02f, 1.0f - 1.0f / 1.02f}, {2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const float g = gain_law_bender(-10.0f, -30.0f, c.ratio, kMaxReduction_db);
        EXPECT_TRUE(std::isfinite(g));
        EXPECT_NEAR(g, -20.0f * c.slope, 1e-4) << c.ratio;
    }
}

TEST(ChannelGainLaw, SaturatorIsTransparentSmallAndHoldsThree)
{
    struct Case { float y, w, tolerance; } cases[] = {
        {0.0f, 0.0f, 0.0f},     {1e-3f, 3e-3f, 1e-8f}, {-0.01f, -0.03f, 1e-6f}, {1.0f, 7.0f / 3.0f, 1e-6f},
        {3.0f, 3.0f, 1e-6f},    {3.01f, 3.0f, 0.0f},   {-9.0f, -3.0f, 0.0f},    {1e30f, 3.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(soft_saturate(c.y), c.w, c.tolerance) << c.y;
}

} // namespace
