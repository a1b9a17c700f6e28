// Protects the console EQ engine's life cycle at its edges and its refusal of unusable values.
#include "eq_measure.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx::console_eq;
using P = CLFxProbe;

// Both channels must hold exactly the design's coefficients. The comparison is exact on purpose: a
// ramp that stops one step short would pass a tolerance but not this.
void expect_design(const biquad& bq, const bq_coefs& c)
{
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(bq.b0[ch], c.b0);
        EXPECT_EQ(bq.b1[ch], c.b1);
        EXPECT_EQ(bq.b2[ch], c.b2);
        EXPECT_EQ(bq.a1[ch], c.a1);
        EXPECT_EQ(bq.a2[ch], c.a2);
    }
}

// True only when both channels of all four delay values are zero. A NaN counts as non-zero,
// because NaN != 0.0 is true, so a poisoned section can't pass as cleared.
bool state_is_zero(const biquad& bq)
{
    for (const lanes* v : {&bq.x1, &bq.x2, &bq.y1, &bq.y2})
        if ((*v)[0] != 0.0 || (*v)[1] != 0.0)
            return false;
    return true;
}

// One run of n samples the way the shell drives it.
void run_once(CLFx& e, int n, float x = 0.25f)
{
    // The recalculation comes first and gets the run's length, since the engine sizes its ramps to
    // end on the last of these n samples.
    e.lx_recalc(n);
    float l, r;
    for (int i = 0; i < n; ++i)
        e.lx_prc(x, -x, &l, &r);
}

TEST(EngineEdges, UnchangedControlsLoadNoRamp)
{
    for (bool black : {false, true}) {
        CLFx e(black);
        e.lxs_black(black);
        init_engine(e, 48000);
        e.lx_recalc_model();
        e.lx_recalc(64);
        // A counter above zero would mean that start-up values which equal the controls had still
        // started a coefficient ramp or a mode switch.
        for (const biquad* bq : {&P::hf(e), &P::hmf(e), &P::lmf(e), &P::lf(e)}) {
            EXPECT_EQ(bq->interp_count, 0);
            EXPECT_EQ(bq->sw_count, 0);
        }
        EXPECT_EQ(P::trim(e, 0).interp_count, 0);
    }
}

TEST(EngineEdges, KnobMoveGlidesTenPercentPerRunWithRampsEndingAtEachRunsEnd)
{
    CLFx e;
    init_engine(e, 48000);
    // The knob scale is 0 to 10, and its top end stands for 15 dB, which is the target checked
    // below.
    e.lxs_hf_gain_abs(10.0f);
    e.lx_recalc_model();
    EXPECT_EQ(P::new_hf_gain(e), 15.0f);
    float previous = P::hf_gain(e);
    // Uneven lengths show that the glide advances per run and not per sample: the one-sample run
    // moves as far towards the target as a 64-sample run would.
    for (int n : {37, 64, 1, 64, 50}) {
        SCOPED_TRACE(n);
        run_once(e, n);
        // Each run covers a tenth of the distance left. From 0 dB, for instance, the first run
        // would add 1.5 dB and the second 1.35 dB.
        EXPECT_NEAR(P::hf_gain(e) - previous, 0.1f * (15.0f - previous), 1e-5f);
        previous = P::hf_gain(e);
        EXPECT_EQ(P::hf(e).interp_count, 0);
        expect_design(P::hf(e), P::hf_design(e)); // landed exactly on this run's design
    }
    // A plain ten-percent glide only approaches its target, so the exact comparison after these
    // runs also requires the engine to settle on 15 itself.
    for (int i = 0; i < 200; ++i)
        run_once(e, 64);
    EXPECT_EQ(P::hf_gain(e), 15.0f);
}

TEST(EngineEdges, ModeRequestsDuringASwitchWaitForItsEnd)
{
    CLFx e;
    init_engine(e, 48000);
    e.lxs_hf_bell(true);
    run_once(e, 64);
    EXPECT_TRUE(P::hf_bell(e));
    // A mode switch lasts 512 samples, counted down one per processed sample, so 448 remain after
    // the first run.
    EXPECT_EQ(P::hf(e).sw_count, 512 - 64);
    run_once(e, 36);
    e.lxs_hf_bell(false); // 100 samples after the first request
    for (int i = 0; i < 5; ++i)
        run_once(e, 64); // samples 100..419
    // The count so far is 64 + 36 + 5 * 64 = 420, and 92 more make 512. The recalculation at the
    // start of this run still saw an unfinished switch, so it left the second request waiting.
    run_once(e, 92);     // through sample 511: the switch has just ended
    EXPECT_TRUE(P::hf_bell(e));
    EXPECT_EQ(P::hf(e).sw_count, 0);
    // The first recalculation with no switch in progress takes up the waiting request and starts a
    // full new count.
    e.lx_recalc(64);
    EXPECT_FALSE(P::hf_bell(e));
    EXPECT_EQ(P::hf(e).sw_count, 512);

    CLFx f;
    init_engine(f, 48000);
    f.lxs_lf_bell(true);
    // The setters only record a request. By the time the run recalculates, the request matches the
    // current mode again, so no switch starts.
    f.lxs_lf_bell(false); // both before one recalculation: only the last counts
    run_once(f, 64);
    EXPECT_EQ(P::lf(f).sw_count, 0);
}

TEST(EngineEdges, ClearDuringASwitchRestartsInTheNewModeFromSilence)
{
    CLFx e;
    init_engine(e, 44100);
    e.lxs_hf_bell(true);
    run_once(e, 64);
    // Stops the test here if no switch is in progress, as the clear below would then prove
    // nothing.
    ASSERT_GT(P::hf(e).sw_count, 0);
    e.lx_clear();
    EXPECT_EQ(P::hf(e).sw_count, 0);
    EXPECT_TRUE(P::hf_bell(e));
    EXPECT_TRUE(state_is_zero(P::hf(e)));
    expect_design(P::hf(e), P::hf_design(e));
    // HF bell with its gain knob at the middle: 0 dB, designed as the +0.025 dB bump.
    EXPECT_EQ(P::hf_bell_gain(e), 0.0f);
    // A perfectly flat section would have a b0 of 1, so a larger value shows that the small bump
    // is really there.
    EXPECT_GT(P::hf(e).b0[0], 1.0);
}

TEST(EngineEdges, EqInFromFullyOutStartsFreshWithEveryPendingValue)
{
    CLFx e;
    init_engine(e, 48000);
    run(e, noise(2048, 0.5f));
    e.lxs_eq_in_value(false);
    run(e, noise(2048, 0.5f));
    EXPECT_TRUE(xfade_is_fully_off(&P::xf(e, 0)));
    // Both changes arrive while the EQ is fully out, so they are still pending when it is switched
    // back in.
    e.lxs_hmf_gain_abs(9.0f);
    e.lxs_out_trim(-6.0f);
    e.lxs_eq_in_value(true);
    e.lx_recalc_model();
    e.lx_recalc(64);
    // The noise left signal in the sections, so zeros here show that this recalculation cleared
    // them.
    EXPECT_TRUE(state_is_zero(P::hmf(e)));
    EXPECT_EQ(P::hmf(e).interp_count, 0);
    expect_design(P::hmf(e), P::hmf_design(e));
    EXPECT_EQ(P::out_trim(e), -6.0f); // taken over at once, no glide
    // Recalculating doesn't move the fade; only processed samples do. After one sample the level
    // has left zero but is still below 0.01, so the EQ fades in and doesn't jump.
    EXPECT_EQ(P::xf(e, 0).xfade_acc, 0.0f);
    float l, r;
    e.lx_prc(0.5f, 0.5f, &l, &r);
    EXPECT_GT(P::xf(e, 0).xfade_acc, 0.0f);
    EXPECT_LT(P::xf(e, 0).xfade_acc, 0.01f);
}

TEST(EngineEdges, EqInDuringAFadeOutReversesFromWhereItStands)
{
    CLFx e;
    init_engine(e, 48000);
    run(e, noise(2048, 0.5f));
    e.lxs_eq_in_value(false);
    // 192 samples put the fade somewhere in its middle. The two assertions on the level make sure
    // of that, since a finished fade couldn't show a reversal.
    run(e, noise(64 * 3, 0.5f));
    const float level = P::xf(e, 0).xfade_acc;
    ASSERT_GT(level, 0.05f);
    ASSERT_LT(level, 0.95f);
    e.lxs_eq_in_value(true);
    // A single sample tells the cases apart: restarting from zero would fall below the old level,
    // and jumping to fully in would exceed it by more than 0.01.
    run_once(e, 1);
    EXPECT_GT(P::xf(e, 0).xfade_acc, level);
    EXPECT_LT(P::xf(e, 0).xfade_acc, level + 0.01f);
    EXPECT_FALSE(state_is_zero(P::hmf(e))); // the sections kept running
}

TEST(EngineEdges, PolarityRequestedWhileOutWaitsForEqIn)
{
    for (double fs : kRates_hz) {
        SCOPED_TRACE(fs);
        CLFx e;
        // Set before initialisation, so the engine starts with the EQ out and no fade to wait for.
        e.lxs_eq_in_value(false);
        init_engine(e, fs);
        e.lxs_phase(true);
        const stereo out = run(e, constant(4096, 0.5f, 0.5f));
        // The output still has the input's sign, so the polarity request has not been applied
        // while the EQ is out.
        EXPECT_EQ(out.l.back(), 0.5f);
        e.lxs_eq_in_value(true);
        // Twenty milliseconds in samples, for example 960 at 48 kHz. By then the inversion must be
        // complete and its ramp finished.
        const int ramp = static_cast<int>(0.02 * fs);
        run(e, constant(static_cast<size_t>(ramp), 0.5f, 0.5f), 64);
        EXPECT_EQ(P::pol(e, 0).a, -1.0f);
        EXPECT_EQ(P::pol(e, 1).interp_count, 0);
    }
}

TEST(EngineEdges, TrimChangeIsOneLinearRampPerRunLandingOnItsTarget)
{
    CLFx e;
    init_engine(e, 48000);
    e.lxs_out_trim(12.0f);
    // One run takes a tenth of the 12 dB, so the trim stands at 1.2 dB and the gain ramp must end
    // exactly on that value's linear gain.
    run_once(e, 40);
    EXPECT_FLOAT_EQ(P::out_trim(e), 1.2f);
    EXPECT_EQ(P::trim(e, 0).a1, orvt::lx::db_to_gain(1.2f));
    EXPECT_EQ(P::trim(e, 1).interp_count, 0);
}

TEST(EngineEdges, InputsBelowTheGuardAreExactZeros)
{
    CLFx e;
    init_engine(e, 48000);
    // Starting from 1 makes sure the zeros checked below were written by the engine.
    float l = 1, r = 1;
    e.lx_recalc(64);
    // Both inputs are still normal floats, far above the subnormal range, so ordinary float
    // underflow can't explain a zero output.
    for (int i = 0; i < 64; ++i)
        e.lx_prc(1e-35f, -1e-33f, &l, &r);
    EXPECT_EQ(l, 0.0f);
    EXPECT_EQ(r, 0.0f);
}

TEST(EngineEdges, BlackSetFromConstructionAndGlidingWhenSwitched)
{
    CLFx b(true);
    EXPECT_TRUE(P::black(b));
    b.lxs_black(true);
    // The same knob position gives about 9406 Hz with black on and 6640 Hz with it off, which is
    // how the test tells the two apart.
    b.lxs_hmf_freq_abs(10.0f);
    init_engine(b, 48000);
    EXPECT_FLOAT_EQ(P::hmf_freq(b), 9406.321f);

    CLFx a;
    a.lxs_hmf_freq_abs(10.0f);
    init_engine(a, 48000);
    EXPECT_FLOAT_EQ(P::hmf_freq(a), 6639.7554f);
    a.lxs_black(true);
    run_once(a, 64);
    EXPECT_FLOAT_EQ(P::new_hmf_freq(a), 9406.321f);
    // The first run only computed the new target. The second takes one tenth of the 2766.57 Hz
    // distance, which gives about 6916.41 Hz.
    run_once(a, 64);
    EXPECT_NEAR(P::hmf_freq(a), 6639.7554f + 0.1f * (9406.321f - 6639.7554f), 0.01f); // glides
}

TEST(EngineEdges, NonFiniteSetterValuesAreIgnored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    using Setter = void (CLFx::*)(float);
    const Setter knobs[] = {&CLFx::lxs_hf_freq_abs, &CLFx::lxs_hf_gain_abs, &CLFx::lxs_hmf_freq_abs,
                            &CLFx::lxs_hmf_gain_abs, &CLFx::lxs_hmfQ_abs,    &CLFx::lxs_lmf_freq_abs,
                            &CLFx::lxs_lmf_gain_abs, &CLFx::lxs_lmfQ_abs,    &CLFx::lxs_lf_freq_abs,
                            &CLFx::lxs_lf_gain_abs};
    for (float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        CLFx e;
        e.lxs_hf_gain_abs(7.0f);
        e.lxs_out_trim(-2.0f);
        init_engine(e, 48000);
        for (Setter s : knobs)
            (e.*s)(bad);
        e.lxs_out_trim(bad);
        // A refused rate must leave the old one in place, because the initialisation below designs
        // every section from it.
        e.lx_srate(bad);
        EXPECT_EQ(P::new_knob_hf_gain(e), 7.0f);
        EXPECT_EQ(P::new_out_trim(e), -2.0f);
        EXPECT_EQ(P::fs(e), 48000.0f);
        e.lx_init();
        // Only the HF gain and the trim are read back above. The other knobs are covered here: a
        // bad value that got through would be likely to show up as non-finite output.
        const stereo out = run(e, noise(4096, 0.9f));
        for (size_t i = 0; i < out.l.size(); ++i)
            ASSERT_TRUE(std::isfinite(out.l[i]) && std::isfinite(out.r[i])) << i;
    }
    // Finite values: knobs clamp to 0..10; a trim whose gain would overflow and a rate that
    // is not positive are refused too.
    CLFx e;
    e.lxs_hf_gain_abs(-3.0f);
    EXPECT_EQ(P::new_knob_hf_gain(e), 0.0f);
    e.lxs_hf_gain_abs(12.0f);
    EXPECT_EQ(P::new_knob_hf_gain(e), 10.0f);
    // This many decibels has no finite linear gain, so the trim keeps its starting value of 0.
    e.lxs_out_trim(1e6f);
    EXPECT_EQ(P::new_out_trim(e), 0.0f);
    e.lxs_out_trim(-1e6f); // a gain of 0 is finite: silence is a valid trim
    EXPECT_EQ(P::new_out_trim(e), -1e6f);
    // This engine was never given a rate, so 44100 is its default and must survive both refusals.
    for (float fs : {0.0f, -48000.0f}) {
        e.lx_srate(fs);
        EXPECT_EQ(P::fs(e), 44100.0f);
    }
}

} // namespace
