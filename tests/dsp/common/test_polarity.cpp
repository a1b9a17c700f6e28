// Protects the polarity ramps and how they follow the effect-in switch.
#include "dsp/common/lx_polarity.h"
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx;

// The switch states and ramps an engine holds, wired as the shared helpers expect.
struct Switches {
    bool enabled = true, new_enabled = true;
    bool phase_inv = false, new_phase_inv = false;
    polarity left{}, right{};
    xfade left_x{}, right_x{};
    float fs = 48000.0f;

    polarity_pair pair() { return {phase_inv, new_phase_inv, left, right}; }
    void init()
    {
        enabled = new_enabled;
        lx_init_phase(pair(), enabled);
        xfade_init_params(&left_x, kXfadeTime_s, kXfadeTime_s, enabled, fs);
        xfade_init_params(&right_x, kXfadeTime_s, kXfadeTime_s, enabled, fs);
    }
    void recalc()
    {
        lx_recalc_effect_in(enabled, new_enabled, left_x, right_x, pair(), fs);
        lx_recalc_phase(pair(), enabled, fs);
    }
    // Samples until the left ramp rests.
    int ramp()
    {
        int n = 0;
        while (left.interp_count > 0) {
            polarity_run(&left, 1.0f);
            polarity_run(&right, 1.0f);
            ++n;
        }
        return n;
    }
};

TEST(Polarity, RampLengthPerRate)
{
    struct Case { float fs; int n; } cases[] = {{44100.0f, 882}, {48000.0f, 960}, {96000.0f, 1920}, {192000.0f, 3840}};
    for (const Case& c : cases) {
        EXPECT_EQ(polarity_ramp_length(c.fs), c.n) << c.fs;
        Switches s;
        s.fs = c.fs;
        s.init();
        s.new_phase_inv = true;
        s.recalc();
        EXPECT_EQ(s.ramp(), c.n) << c.fs;
        EXPECT_EQ(s.left.a, -1.0f); // exactly
        EXPECT_EQ(s.right.a, -1.0f);
    }
}

TEST(Polarity, RunYieldsTheGainBeforeItsStep)
{
    polarity p;
    polarity_init(&p);
    EXPECT_EQ(polarity_run(&p, 0.5f), 0.5f);
    p.new_a = -1.0f;
    p.interp_count = 2;
    p.cf = -1.0f;
    EXPECT_EQ(polarity_run(&p, 1.0f), 1.0f);
    EXPECT_EQ(polarity_run(&p, 1.0f), 0.0f);
    EXPECT_EQ(polarity_run(&p, 1.0f), -1.0f);
    EXPECT_EQ(p.interp_count, 0);
}

TEST(Polarity, InvertedOnlyWhileTheEffectIsIn)
{
    Switches s;
    s.new_enabled = false;
    s.init();
    s.new_phase_inv = true; // request while out: stays pending
    s.recalc();
    EXPECT_EQ(s.ramp(), 0);
    EXPECT_EQ(s.left.a, 1.0f);
    EXPECT_FALSE(s.phase_inv);

    s.new_enabled = true; // switching in ramps to -1
    s.recalc();
    EXPECT_TRUE(s.phase_inv);
    EXPECT_EQ(s.ramp(), 960);
    EXPECT_EQ(s.left.a, -1.0f);

    s.new_enabled = false; // switching out ramps back to +1, the request is kept
    s.recalc();
    EXPECT_EQ(s.ramp(), 960);
    EXPECT_EQ(s.left.a, 1.0f);
    EXPECT_TRUE(s.phase_inv);
}

TEST(Polarity, InitSettlesWithoutARamp)
{
    Switches s;
    s.new_phase_inv = true;
    s.init();
    EXPECT_EQ(s.left.a, -1.0f);
    EXPECT_EQ(s.left.interp_count, 0);
    EXPECT_EQ(s.right.new_a, -1.0f);

    Switches out;
    out.new_enabled = false;
    out.new_phase_inv = true;
    out.init();
    EXPECT_EQ(out.left.a, 1.0f);
    EXPECT_FALSE(out.phase_inv); // keeps its value while out
}

} // namespace
