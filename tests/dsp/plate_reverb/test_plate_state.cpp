// Protects the reverb's long-run state (no subnormal numbers) and the self-recalculating revision's 64-sample grid.
#include "reverb_fixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace reverb_test;

// A half-second full-scale noise burst fills the reverb's state, then silence decays it, and only
// afterwards is each stored value classified. Values that have reached exactly zero pass, because
// fpclassify reports them as FP_ZERO.
TEST(PlateState, NoSubnormalAfterABurstAndTwentySecondsOfSilence)
{
    struct Case { float decay_s, damp; } cases[] = {{0.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 10.0f}};
    for (float fs : kRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << fs << " Hz, decay " << c.decay_s << ", damping " << c.damp);
            CLFx e;
            Settings s;
            s.decay_s = c.decay_s;
            s.damp = c.damp;
            s.predelay_ms = 30.0f;
            settle_at(e, fs, s);
            run(e, noise(static_cast<int>(fs / 2), 1.0f));
            // One second long at this rate, so the same buffer run twenty times gives the twenty
            // seconds.
            const Stereo silence = constant(static_cast<int>(fs), 0.0f, 0.0f);
            for (int second = 0; second < 20; ++second)
                run(e, silence);
            int subnormals = 0;
            for (float v : state_probe::state(e))
                subnormals += std::fpclassify(v) == FP_SUBNORMAL;
            EXPECT_EQ(subnormals, 0);
        }
}

TEST(PlateState, SinglePrecisionGuardMatchesTheSharedOne)
{
    // The largest float below 1e-32, so the list probes the threshold itself and its neighbour on
    // each side.
    const float below = std::nextafter(1e-32f, 0.0f);
    for (float v : {1e-32f, below, std::nextafter(1e-32f, 1.0f), 1e-38f, 1e-45f, 0.0f, 1.0f, 3e38f,
                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        for (float s : {v, -v}) {
            const float a = orvt::lx::plate_reverb::flush_tiny(s), b = orvt::lx::flush_to_zero(s);
            // NaN never equals itself, hence the second arm. The == also accepts zeros of opposite
            // sign.
            EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << s;
        }
    // Agreement alone would still hold if both guards moved together, so these two lines pin the
    // threshold: 1e-32 is kept and the next float below it becomes zero.
    EXPECT_EQ(orvt::lx::plate_reverb::flush_tiny(below), 0.0f);
    EXPECT_EQ(orvt::lx::plate_reverb::flush_tiny(1e-32f), 1e-32f);
}

TEST(PlateState, SelfRecalculatingRevisionRecalculatesEvery64SamplesOfTheStream)
{
    // Host blocks of 10 then 100 samples, the effect switched out between them: the
    // self-recalculating engine starts the fade at sample 64, not at the second block.
    const Stereo in = noise(110);
    Settings s;
    s.decay_s = 2.0f;
    std::vector<float> self_out(110), grid_out(110), block_out(110);
    float r;

    orvt::lx::plate_reverb::CLFxSelfRecalc self;
    settle_at(self, 48000.0f, s);
    for (int i = 0; i < 110; ++i) {
        if (i == 10)
            self.lxs_bypass_switch(0.0f);
        self.lx_prc(in.l[i], in.r[i], &self_out[i], &r);
    }

    CLFx grid; // recalculated by hand at samples 0 and 64
    settle_at(grid, 48000.0f, s);
    for (int i = 0; i < 110; ++i) {
        // Within 110 samples this fires at 0 and 64, so the switch thrown at 10 waits 54 samples
        // to be picked up.
        if (i % 64 == 0)
            grid.lx_recalc(64);
        if (i == 10)
            grid.lxs_bypass_switch(0.0f);
        grid.lx_prc(in.l[i], in.r[i], &grid_out[i], &r);
    }
    EXPECT_EQ(self_out, grid_out);

    CLFx blocks; // shell-driven: recalculates at each block start
    settle_at(blocks, 48000.0f, s);
    int at = 0;
    for (int block : {10, 100}) {
        // The switch must be thrown before lx_run_block, whose recalculation at the block start
        // then picks it up at sample 10.
        if (at == 10)
            blocks.lxs_bypass_switch(0.0f);
        orvt::lx::lx_run_block(blocks, block, [&](int i) { blocks.lx_prc(in.l[at + i], in.r[at + i], &block_out[at + i], &r); });
        at += block;
    }
    EXPECT_EQ(std::vector<float>(self_out.begin(), self_out.begin() + 10),
              std::vector<float>(block_out.begin(), block_out.begin() + 10));
    // Stops at 64 because from there the self-recalculating engine is fading too.
    for (int i = 10; i < 64; ++i) // the fade has begun in the shell-driven engine only
        EXPECT_NE(self_out[i], block_out[i]) << i;
}

} // namespace
