// Protects the channel EQ over time: switching, smoothing, the recalculation schedule, refused values, no subnormals.
#include "eq_fixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace eq_test;

// Copies the half-open range from `from` up to but not including `to`; `to` must not pass the end
// of the signal.
Stereo slice(const Stereo& s, int from, int to)
{
    return {std::vector<float>(s.l.begin() + from, s.l.begin() + to),
            std::vector<float>(s.r.begin() + from, s.r.begin() + to)};
}

// Each gain and the trim are away from zero, so a leftover of any of these stages shows up in the
// output. Phase and the switch keep their defaults, not inverted and in.
const Controls kBusy{9, 150, -6, 5000, 4, 1200, 2, -3, false};

TEST(EqEngine, SwitchedOutAndSettledIsBitIdentical)
{
    for (float fs : kRates) {
        SCOPED_TRACE(fs);
        CLFx e;
        Controls c = kBusy;
        c.phase = true;
        settle_at(e, fs, c);
        const Stereo in = noise(static_cast<int>(fs / 10));
        // Fills the filters with signal first, so the switch-out happens with live state behind
        // it.
        run(e, in);
        e.lxs_eq_in_value(false);
        const Stereo out = run(e, in);
        const int settled = static_cast<int>(0.02 * fs) + 1; // the polarity ramp is the longer
        // Midway through the settling time the output must still differ from the input, which
        // shows that the switch is a fade and not a jump.
        EXPECT_NE(out.l[settled / 2], in.l[settled / 2]);
        // No tolerance: once settled, the input itself must come out, with no trace of filters,
        // trim or inversion.
        EXPECT_EQ(slice(out, settled, static_cast<int>(in.l.size())).l, slice(in, settled, static_cast<int>(in.l.size())).l);
        EXPECT_EQ(slice(out, settled, static_cast<int>(in.l.size())).r, slice(in, settled, static_cast<int>(in.l.size())).r);
    }
}

TEST(EqEngine, SwitchingInFromOutRestartsTheFiltersFromZeroState)
{
    // An engine switched back in plays exactly what a fresh engine plays fading in from out.
    const Stereo in = noise(4000);
    CLFx used, fresh;
    Controls c = kBusy;
    settle_at(used, 48000.0f, c);
    run(used, in);
    used.lxs_eq_in_value(false);
    // 4000 samples at 48 kHz are about 83 ms, enough for the fade-out to finish before the engine
    // is switched in again.
    run(used, in);
    c.in = false;
    settle_at(fresh, 48000.0f, c);
    // From here both engines get the same switch and the same input, so the only thing that could
    // tell them apart is memory kept in the used engine's filters.
    used.lxs_eq_in_value(true);
    fresh.lxs_eq_in_value(true);
    EXPECT_EQ(run(used, in).l, run(fresh, in).l);
}

TEST(EqEngine, PolarityWaitsForTheEffectAndRampsOver20Milliseconds)
{
    CLFx e;
    Controls c;
    c.in = false;
    settle_at(e, 48000.0f, c);
    // Inverted while switched out, so the request has to be held back until the effect comes in.
    e.lxs_phase(true);
    Stereo out = run(e, constant(2000, 0.5f));
    EXPECT_EQ(out.l.back(), 0.5f); // out: no audible effect
    e.lxs_eq_in_value(true);
    out = run(e, constant(2000, 0.5f));
    // Sample 400 must still be positive, so the inversion is gradual; by sample 959 it is all but
    // complete.
    EXPECT_GT(out.l[400], 0.0f);
    EXPECT_LT(out.l[959], -0.49f); // 960 samples at 48 kHz
    EXPECT_NEAR(out.l[1999], -0.5f, 0.01f);
}

TEST(EqEngine, HighPassRunsWhileOutSoSwitchingInFadesToASettledFilter)
{
    const Stereo in = noise(6000);
    CLFx switched, always;
    Controls c = kBusy;
    settle_at(switched, 96000.0f, c);
    c.hpf = true;
    settle_at(always, 96000.0f, c);
    // Both engines hear the same 3000 samples, one with the high-pass audible and one without, so
    // their high-pass memories should match when the switch comes.
    run(switched, slice(in, 0, 3000));
    run(always, slice(in, 0, 3000));
    switched.lxs_hpf(true);
    const Stereo a = run(switched, slice(in, 3000, 6000)), b = run(always, slice(in, 3000, 6000));
    // Differs during the fade, then agrees exactly. Agreement is possible only if the hidden
    // filter was fed all along; one started at the switch would still be settling.
    EXPECT_NE(a.l[100], b.l[100]);
    EXPECT_EQ(slice(a, 1916, 3000).l, slice(b, 1916, 3000).l); // the 20 ms fade at 96 kHz
    switched.lxs_hpf(false);
    // With the high-pass taken out again the two must part, so the equality above was not due to a
    // high-pass without effect.
    EXPECT_NE(run(switched, in).l, run(always, in).l);
}

TEST(EqEngine, KnobJumpsGlideTenPercentPerRunAndSnap)
{
    // Each run covers a tenth of the distance left: 2500 to 3500 goes by 100, then 90, then 81. A
    // distance of 0.005 is already below the snap limit, so the second case lands in a single run.
    struct Case { float from, to; std::vector<float> after; } cases[] = {
        {2500.0f, 3500.0f, {2600.0f, 2690.0f, 2771.0f}},
        {1000.0f, 1000.005f, {1000.005f}},
    };
    for (const Case& k : cases) {
        CLFx e;
        Controls c;
        c.mid_freq = k.from;
        settle_at(e, 48000.0f, c);
        e.lxs_mid_freq(k.to);
        for (float want : k.after) {
            // Calling the recalculation directly, with no audio, shows that smoothing advances per
            // run and not per sample.
            e.lx_recalc(64);
            EXPECT_FLOAT_EQ(orvt::lx::channel_eq::state_probe::mid_freq(e), want);
        }
    }
    CLFx e;
    settle_at(e, 48000.0f, Controls{});
    e.lxs_low_eq_gain(12.0f);
    int runs = 0;
    // The loop can wait for exact equality because the last step snaps to the target; the cap of
    // 200 keeps a glide that never lands from hanging the test. After 67 runs about 0.0103 dB is
    // left, still too much to snap.
    while (orvt::lx::channel_eq::state_probe::lf_gain(e) != 12.0f && runs < 200) {
        e.lx_recalc(64);
        ++runs;
    }
    EXPECT_EQ(runs, 69); // 68 runs close 12 dB to below 0.01 dB (12 * 0.9^68), the 69th snaps
}

TEST(EqEngine, SelfRecalculatingRevisionRecalculatesEvery64SamplesOfTheStream)
{
    // Host blocks of 10 then 100 samples, the polarity inverted between them: recalculations
    // fall before the 1st and the 65th sample, not at the second block.
    const Stereo in = constant(110, 0.5f);
    std::vector<float> self_out(110), grid_out(110), still_out(110);
    float r;
    CLFx still; // never told
    settle_at(still, 48000.0f, kBusy);
    orvt::lx::channel_eq::CLFxSelfRecalc self;
    settle_at(self, 48000.0f, kBusy);
    CLFx grid;
    settle_at(grid, 48000.0f, kBusy);
    for (int i = 0; i < 110; ++i) {
        if (i == 10) {
            self.lxs_phase(true);
            grid.lxs_phase(true);
        }
        // The grid engine is recalculated by hand before samples 0 and 64, which is the schedule
        // the self-recalculating one must find without being told.
        if (i % 64 == 0)
            grid.lx_recalc(64);
        if (i % 64 == 0)
            still.lx_recalc(64);
        self.lx_prc(in.l[i], in.r[i], &self_out[i], &r);
        grid.lx_prc(in.l[i], in.r[i], &grid_out[i], &r);
        still.lx_prc(in.l[i], in.r[i], &still_out[i], &r);
    }
    EXPECT_EQ(self_out, grid_out);
    // The ramp starts at the recalculation before sample 64; its first step shows at 65.
    EXPECT_EQ(std::vector<float>(self_out.begin(), self_out.begin() + 65),
              std::vector<float>(still_out.begin(), still_out.begin() + 65));
    // The input is positive, so the first step towards inversion lowers the output.
    EXPECT_LT(self_out[65], still_out[65]);
}

TEST(EqEngine, NonFiniteValuesNeverReachTheFilters)
{
    using Setter = void (CLFx::*)(float) noexcept;
    const Setter setters[] = {&CLFx::lxs_low_eq_gain, &CLFx::lxs_high_eq_gain, &CLFx::lxs_low_eq_freq,
                              &CLFx::lxs_high_eq_freq, &CLFx::lxs_mid_gain,    &CLFx::lxs_mid_freq,
                              &CLFx::lxs_midQ,         &CLFx::lxs_out_trim};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Stereo in = noise(3000);
    CLFx ref;
    settle_at(ref, 48000.0f, kBusy);
    // Repeats the initialisation that each engine below also gets, so that both sides go through
    // the same calls.
    ref.lx_init();
    const Stereo want = run(ref, in);
    for (Setter set : setters)
        for (float bad : {nan, inf, -inf}) {
            CLFx e;
            settle_at(e, 48000.0f, kBusy);
            (e.*set)(bad);
            // Initialising takes a pending value up at once with no glide, so a bad value that had
            // been stored would show from the first sample.
            e.lx_init();
            ASSERT_EQ(run(e, in).l, want.l) << (&set - setters) << " " << bad;
        }
    for (float bad_rate : {0.0f, -44100.0f, nan, inf, -inf}) {
        CLFx e;
        settle_at(e, 48000.0f, kBusy);
        // A refused rate must be reported and must leave the 48 kHz in force. Zero and negative
        // rates are finite, so a test for finiteness alone would not catch them.
        EXPECT_FALSE(e.lx_srate(bad_rate));
        e.lx_init();
        EXPECT_EQ(run(e, in).l, want.l);
    }
}

TEST(EqEngine, ClearReturnsToTheSettledStateWithEmptyMemory)
{
    const Stereo in = noise(2000);
    CLFx used, fresh;
    settle_at(used, 44100.0f, kBusy);
    settle_at(fresh, 44100.0f, kBusy);
    run(used, in);
    // Only the memory is emptied: rate and controls stay, so no new initialisation is needed to
    // match a fresh engine.
    used.lx_clear();
    EXPECT_EQ(run(used, in).l, run(fresh, in).l);
}

TEST(EqEngine, NoSubnormalAfterABurstAndTwentySecondsOfSilence)
{
    for (float fs : kRates) {
        SCOPED_TRACE(fs);
        CLFx e;
        // Strong boosts, a narrow peak at 200 Hz and the high-pass give long, slow decays, the
        // kind that would drift down through the subnormal range.
        Controls c{15, 100, 15, 4000, 12, 200, 3.5f, 6, true};
        settle_at(e, fs, c);
        run(e, noise(static_cast<int>(fs / 2), 1.0f));
        // One second of silence is reused twenty times, which avoids a twenty-second buffer at 192
        // kHz.
        const Stereo silence = constant(static_cast<int>(fs), 0.0f);
        for (int s = 0; s < 20; ++s)
            run(e, silence);
        int subnormals = 0;
        for (float v : orvt::lx::channel_eq::state_probe::state(e))
            subnormals += std::fpclassify(v) == FP_SUBNORMAL;
        EXPECT_EQ(subnormals, 0);
    }
}

TEST(EqEngine, InputsBelowTheGuardAreExactZeros)
{
    CLFx e;
    settle_at(e, 48000.0f, kBusy);
    // 9e-33 is still a normal float, so the zeros must come from the engine's own guard and not
    // from hardware flushing of subnormals.
    const Stereo out = run(e, constant(500, 9e-33f));
    for (float v : out.l)
        ASSERT_EQ(v, 0.0f);
}

} // namespace
