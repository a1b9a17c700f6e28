// Protects the mappings between normalised host values and engine/widget units.
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include <gtest/gtest.h>

namespace {

// One shared constant adapter serves these tests, so they rely on calls that leave nothing behind
// for the next. Literal values go through a conversion and the result is compared with a number
// worked out by hand. Some cases also send a value through two opposite conversions and expect it
// back.
const ULXParameterAdapter adapter;

TEST(ParameterAdapter, SwitchPositionsRoundHalvesUpAndClamp)
{
    // The position is v * (positions - 1), rounded: 0.75 * 2 = 1.5 gives 2, while 0.74 * 2 = 1.48
    // gives 1. The 0.9f row depends on single precision: its exact product with 5 lies just under
    // 4.5 and becomes 4.5 only when rounded to float.
    struct Case { float v; int positions; int expected; } cases[] = {
        {0.5f, 3, 1}, {0.75f, 3, 2}, {0.74f, 3, 1}, {-1.0f, 5, 0}, {2.0f, 5, 4},
        {0.0f, 6, 0}, {1.0f, 6, 5}, {0.9f, 6, 5}, {0.89f, 6, 4},
        {0.7f, 1, 0}, {0.7f, 0, 0}, {0.7f, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v=" << c.v << " positions=" << c.positions);
        EXPECT_EQ(adapter.paramToSwitch(c.v, c.positions), c.expected);
    }
}

TEST(ParameterAdapter, SwitchToParamTruncatesAndHandlesDegenerateSwitches)
{
    // The divisor is positions - 1, so 2.9 is cut to 2 and gives 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(adapter.switchToParam(3, 5), 0.75f);
    EXPECT_FLOAT_EQ(adapter.switchToParam(2.9f, 5), 0.5f);
    EXPECT_FLOAT_EQ(adapter.switchToParam(-0.9f, 5), 0.0f);
    // With one position that divisor would be zero, so the result is fixed whatever the value.
    for (int v : {-4, 0, 1, 7}) {
        EXPECT_EQ(adapter.switchToParam(v, 1), 1.0f);
        EXPECT_EQ(adapter.switchToParam(v, 0), 0.0f);
        EXPECT_EQ(adapter.switchToParam(static_cast<float>(v) + 0.5f, 1), 1.0f);
    }
    // Every position of a switch survives the round trip.
    for (int positions : {2, 3, 5, 6})
        for (int p = 0; p < positions; ++p)
            EXPECT_EQ(adapter.paramToSwitch(adapter.switchToParam(p, positions), positions), p);
}

TEST(ParameterAdapter, LimitRaisesFirstThenLowers)
{
    EXPECT_EQ(adapter.limitParam(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(adapter.limitParam(-1.0f, 0.0f, 1.0f), 0.0f);
    // 0.5 is raised to 1 and then lowered to 0; the opposite order would end at 1.
    EXPECT_EQ(adapter.limitParam(0.5f, 1.0f, 0.0f), 0.0f); // l above u gives u
    EXPECT_EQ(adapter.limitParam(0.25f, 0.0f, 1.0f), 0.25f);
}

TEST(ParameterAdapter, LogRangesHitTheirEndsAndCentre)
{
    // The middle of a logarithmic range is its geometric mean: 20 * 1000^0.5 = 632.456.
    EXPECT_NEAR(adapter.paramToLog(0.5f, 20.0f, 20000.0f), 632.456f, 0.01f);
    EXPECT_NEAR(adapter.logToParam(632.456f, 20.0f, 20000.0f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(adapter.paramToLog(0.0f, 20.0f, 20000.0f), 20.0f);
    EXPECT_FLOAT_EQ(adapter.paramToLog(1.0f, 20.0f, 20000.0f), 20000.0f);
    EXPECT_FLOAT_EQ(adapter.paramToFreq(0.25f, 30.0f, 300.0f), adapter.paramToLog(0.25f, 30.0f, 300.0f));
    EXPECT_FLOAT_EQ(adapter.freqToParam(100.0f, 30.0f, 300.0f), adapter.logToParam(100.0f, 30.0f, 300.0f));
    // Not clamped: beyond the range stays beyond it.
    EXPECT_GT(adapter.paramToLog(1.5f, 20.0f, 20000.0f), 20000.0f);
}

TEST(ParameterAdapter, LinearAndDecibelRanges)
{
    // The scale is linear in amplitude, not in decibels: (0.50119 - 0.001) / (1 - 0.001) =
    // 0.50069.
    EXPECT_NEAR(adapter.dBToParam(-6.0f, -60.0f, 0.0f), 0.50069f, 1e-5f);
    EXPECT_NEAR(adapter.dBToParam(-60.0f, -60.0f, 0.0f), 0.0f, 1e-7f);
    EXPECT_NEAR(adapter.dBToParam(0.0f, -60.0f, 0.0f), 1.0f, 1e-7f);
    EXPECT_FLOAT_EQ(adapter.paramToLinear(0.5f, -15.0f, 15.0f), 0.0f);
    EXPECT_FLOAT_EQ(adapter.linearToParam(7.5f, 0.0f, 10.0f), 0.75f);
    EXPECT_FLOAT_EQ(adapter.paramToLinear(2.0f, 0.0f, 10.0f), 20.0f); // not clamped
}

} // namespace
