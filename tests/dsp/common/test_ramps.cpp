// Protects the trim ramp and the linear value ramp: exact landing, order of yield and step.
#include "dsp/common/lx_ramps.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx;

TEST(GainRamp, UninitialisedTrimIsSilent)
{
    gain g;
    gain_init(&g);
    EXPECT_EQ(gain_run(&g, 1.0f), 0.0f);
}

// Call number i, counted from 0, yields start + (target - start) * i / n. The n-th call takes the
// last step, but the target is first heard on the call after it. With n = 1 the inner loop is
// empty and the first call both yields the start and lands.
TEST(GainRamp, TrimChangesBecomeOneRampLandingOnItsLastSample)
{
    struct Case { float from_db, to_db; int n; } cases[] = {
        {0.0f, 12.0f, 64}, {-6.0f, 6.0f, 37}, {6.0f, -6.0f, 1}, {0.0f, -12.0f, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_db << " -> " << c.to_db << " over " << c.n);
        gain g;
        gain_init(&g);
        gain_init_params(&g, c.from_db, 48000.0f);
        const float start = std::pow(10.0f, c.from_db / 20.0f);
        const float target = std::pow(10.0f, c.to_db / 20.0f);
        EXPECT_EQ(g.a1, start);
        gain_set_params(&g, c.to_db, 48000.0f, c.n);
        EXPECT_EQ(gain_run(&g, 1.0f), start); // yields before it steps
        for (int i = 1; i < c.n; ++i) {
            const float y = gain_run(&g, 1.0f);
            // The tolerance leaves room for rounding on the way; the landing below has none.
            EXPECT_NEAR(y, start + (target - start) * static_cast<float>(i) / static_cast<float>(c.n), 1e-5f);
        }
        EXPECT_EQ(g.a1, target); // exactly, after the n-th sample
        EXPECT_EQ(g.interp_count, 0);
        EXPECT_EQ(gain_run(&g, 2.0f), 2.0f * target);
    }
}

// This ramp steps before it yields, unlike the gain ramp. From 0.3 to 0.9 in 3 steps of 0.2 it
// gives 0.5, 0.7 and 0.9, so the target already appears on the third call.
TEST(ValueRamp, StepsThenYieldsAndLandsExactly)
{
    interp r;
    interp_init(&r, 0.3f);
    EXPECT_EQ(interp_run(&r), 0.3f);
    interp_set_params(&r, 0.9f, 3);
    EXPECT_FLOAT_EQ(interp_run(&r), 0.5f); // first step already taken
    EXPECT_FLOAT_EQ(interp_run(&r), 0.7f);
    EXPECT_EQ(interp_run(&r), 0.9f);       // exactly
    EXPECT_EQ(interp_run(&r), 0.9f);
    EXPECT_EQ(r.interp_count, 0);
}

} // namespace
