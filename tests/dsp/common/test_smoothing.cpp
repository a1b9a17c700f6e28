// Protects the control smoothing step and the denormal guard.
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx;

TEST(Smoothing, StepTable)
{
    struct Case { float target, current, next; int active; } cases[] = {
        {5.0f, 5.0f, 5.0f, 0},       // unchanged costs nothing and does not count
        {5.005f, 5.0f, 5.005f, 1},   // step 0.0005 is below 0.001: lands at once
        {10.0f, 0.0f, 1.0f, 1},      // 10 % of the distance
        {0.0f, 10.0f, 9.0f, 1},
        {-6.0f, 0.0f, -0.6f, 1},
        {1000.0f, 990.0f, 991.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        // Starts at 0 for each case, so the count shows whether this one call moved the value.
        int active = 0;
        EXPECT_EQ(parameter_interp(c.target, c.current, &active), c.next);
        EXPECT_EQ(active, c.active);
    }
}

TEST(Smoothing, NaNCountsAsAMove)
{
    int active = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The returned value is ignored here, as the test fixes just the activity count.
    parameter_interp(nan, 1.0f, &active);
    EXPECT_EQ(active, 1);
}

// The remaining distance shrinks by a tenth per run until the step falls below 0.001, which is a
// distance of 0.01. The longest way, from 5 to 20000, takes about 140 runs, which is why 200 is a
// sufficient bound.
TEST(Smoothing, LandsExactlyOnItsTargetAndNeverOvershoots)
{
    for (float target : {10.0f, 0.0f, 3.3f, -15.0f, 20000.0f}) {
        float v = 5.0f;
        int runs = 0;
        // The cap ends the loop if the value stalls short of its target; the equality check after
        // the loop then fails instead of the test hanging.
        while (v != target && runs < 1000) {
            int active = 0;
            const float before = v;
            v = parameter_interp(target, v, &active);
            EXPECT_EQ(active, 1);
            EXPECT_LE(std::fabs(target - v), std::fabs(target - before));
            ++runs;
        }
        EXPECT_EQ(v, target);
        EXPECT_LT(runs, 200);
    }
}

TEST(DenormalGuard, FlushesBelowTheLimitInDoublePrecision)
{
    struct Case { double in; bool zeroed; } cases[] = {
        {1e-33, true}, {-1e-33, true}, {9.9e-33, true}, {0.0, true},
        {1e-32, false}, {-2e-32, false}, {1e-31, false}, {0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(flush_to_zero(c.in) == 0.0, c.zeroed);
        // The float nearest to 1e-32 is not exactly the double 1e-32, yet it has to be kept as
        // well.
        EXPECT_EQ(flush_to_zero(static_cast<float>(c.in)) == 0.0f, c.zeroed);
    }
    EXPECT_EQ(flush_to_zero(std::numeric_limits<float>::denorm_min()), 0.0f);
    // A negative input must come out as +0. Comparing with 0.0f could not tell that from -0, so
    // the sign bit is read.
    EXPECT_FALSE(std::signbit(flush_to_zero(-1e-40f)));
}

} // namespace
