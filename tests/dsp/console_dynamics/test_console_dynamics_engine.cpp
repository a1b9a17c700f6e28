// Protects the console dynamics engine: a steady-state case worked out by hand, gate
// hysteresis, silence, switching out and back in, a constructor that leaves nothing
// unset, rejected and clamped setter values, both revisions and clean state after silence.
#include "dsp/console_dynamics/lfx.h"
#include "tests/dsp/dynamics_test_support.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace orvt::lx::console_dynamics {
// The tests below reach the engine's internal members through this type alone, so a renamed member
// needs a change here and not in each test.
struct StateProbe {
    static float comp_cap(const CLFx& e) { return e._VCtCompL; }
    static float comp_cap2(const CLFx& e) { return e._VCuCompL; }
    static float exp_cap(const CLFx& e) { return e._VCtExpL; }
    static float exp_range(const CLFx& e) { return e._expRange; }
    static bool gate_open(const CLFx& e) { return e._comparator_out; }
    static float mean_square(const CLFx& e) { return e.rmsConvL.VCav; }
    static std::string unclean(const CLFx& e)
    {
        // Each value carries a label, so a failed comparison with the empty string prints which
        // state was unclean. Of the paired channels, the left one is inspected.
        return orvt::test::unclean({{"VCtComp", e._VCtCompL}, {"VCuComp", e._VCuCompL}, {"VCtExp", e._VCtExpL},
                                    {"VCav", e.rmsConvL.VCav}, {"expRange", e._expRange},
                                    {"thresh", e.comp_thresh_interp.a1}, {"ratio", e.comp_ratio_interp.a1},
                                    {"xfadeL", e.bypass_xfaderL.xfade_acc}, {"trimL", e.left_OutTrimGain.a1},
                                    {"polL", e.left_PolarityInverter.a}});
    }
};
} // namespace orvt::lx::console_dynamics

namespace {

using namespace orvt::lx;
using namespace orvt::lx::console_dynamics;
using orvt::test::kRates_hz;

// The four vectors have equal length and hold one entry per sample.
struct Out {
    std::vector<float> left, right;
    std::vector<int> comp_leds, exp_leds;
};
using Signal = std::function<float(int)>;

// Feeds the engine in host blocks of 512 with a shorter last one: 4800 samples make nine full
// blocks and one of 192. Engine state carries over between calls, but the index passed to the
// signals starts again at 0 on each call.
Out run(CLFx& e, int count, const Signal& l, const Signal& r)
{
    Out o{std::vector<float>(count), std::vector<float>(count), std::vector<int>(count), std::vector<int>(count)};
    for (int start = 0; start < count; start += 512)
        lx_run_block(e, std::min(512, count - start), [&](int i) {
            // The callback's index counts from the start of the block, so the block offset is
            // added to address the whole signal.
            const int k = start + i;
            e.lx_prc(l(k), r(k), &o.left[k], &o.right[k], &o.comp_leds[k], &o.exp_leds[k]);
        });
    return o;
}
Out run(CLFx& e, int count, float dc) { return run(e, count, [=](int) { return dc; }, [=](int) { return dc; }); }

// Sets the rate before lx_init, which must find it in place. The tests call their starting setters
// before this function, so that lx_init sees those values too.
void start(CLFx& e, float fs)
{
    e.lx_srate(fs);
    e.lx_init();
}

// DC amplitude whose RMS reading (after the converter's soft clip) is `level_db`.
float dc_for_level(float level_db)
{
    const double v = std::pow(10.0, level_db / 20.0);
    double a = v;
    for (int i = 0; i < 4; ++i) { // Newton on 6 S(a/6) = v
        const double x = a / 6.0;
        // The divisor is the derivative of 6 (x - x^3 / 3) with respect to a, which is 1 - x^2
        // because x = a / 6. For v = 0.5 the first pass moves a from 0.5 to about 0.50117, and the
        // later passes only refine it.
        a -= (6.0 * (x - x * x * x / 3.0) - v) / (1.0 - x * x);
    }
    return static_cast<float>(a);
}

TEST(ConsoleDynamics, SteadyDcSettlesWhereTheLawsPutIt)
{
    // Worked out by hand for 0.5 DC, threshold knob 0 (-15 dB), ratio knob 5, soft knee:
    // RMS reading 6 S(0.5/6) = 0.498843, -6.0407 dB; 8.9593 dB over the threshold, above the
    // 7 dB knee; ratio 4.543 gives 8.9593 x (1 - 1/4.543) = 6.987 dB of reduction; no make-up
    // at threshold knob 0. Output -13.028 dB.
    for (float fs : kRates_hz) {
        CLFx e;
        e.lxs_comp_ratio_abs(5.0f);
        start(e, fs);
        // Three seconds let the capacitors settle, so the last sample can be compared with the
        // static law.
        const Out o = run(e, static_cast<int>(3.0f * fs), 0.5f);
        EXPECT_NEAR(orvt::test::db(o.left.back()), -13.028, 0.01) << fs;
        // Equal inputs must give bitwise equal outputs, as any difference between the channels'
        // gains would show here.
        EXPECT_EQ(o.left.back(), o.right.back());
        EXPECT_EQ(o.comp_leds.back(), 2); // 6.99 dB
        EXPECT_EQ(o.exp_leds.back(), 0);
        // The second capacitor creeps up in steps that single precision ends short of.
        EXPECT_NEAR(StateProbe::comp_cap2(e), StateProbe::comp_cap(e), 0.02);
    }
    // Threshold knob 10 (-40.5 dB), ratio knob 2, hard knee: 0.1 DC reads -20.00 dB, 27.5 dB
    // over the knee at -47.5 dB; make-up 0.88 x 20 x r dB.
    {
        CLFx e;
        e.lxs_comp_threshold_abs(10.0f);
        e.lxs_comp_ratio_abs(2.0f);
        e.lxs_easy_defeat(true);
        start(e, 48000.0f);
        // The expected reading passes 0.1 through the same soft clip, 6 (x - x^3 / 3) with x = 0.1
        // / 6.
        const float level = orvt::test::db(6.0 * (0.1 / 6 - std::pow(0.1 / 6, 3) / 3));
        const float r = 1.0f - 1.0f / ratio_law(2.0f);
        // The hard knee starts 7 dB below the threshold, at -47.5 dB, so the excess is 27.5 dB.
        // Make-up takes back 17.6 r, which leaves a net reduction of about 9.9 r dB.
        const float reduction = (level - (-40.5f - 7.0f)) * r - 0.88f * 20.0f * r;
        const Out o = run(e, 3 * 48000, 0.1f);
        EXPECT_NEAR(orvt::test::db(o.left.back()), level - reduction, 0.01);
    }
}

TEST(ConsoleDynamics, GateOpensNearItsThresholdAndClosesWellBelowIt)
{
    // Expander threshold knob: how far below E (in L + 2) the open gate closes.
    struct Case { float knob, closes_below_db; } cases[] = {{0.0f, 6.0f}, {5.0f, 4.0f}, {10.0f, 2.0f}};
    for (float fs : kRates_hz)
        for (const Case& c : cases) {
            CLFx e;
            e.lxs_exp_threshold_abs(c.knob);
            e.lxs_exp_range_abs(10.0f);
            e.lxs_exp_attack(true);
            start(e, fs);
            const float e_db = exp_threshold_db(c.knob * 0.1f);
            const int settle = static_cast<int>(0.3f * fs);
            // The order matters because each step starts from the gate state the previous one
            // left. At knob 0 the threshold is -48 dB and the levels are -50.3 (closed), -50.05
            // (opens), -55.7 (holds), -56.3 (closes) and -50.3 (stays closed). The first and last
            // levels lie inside the hysteresis band, where an open gate would have stayed open.
            struct Step { float below_db; bool open; } steps[] = {
                {0.3f, false},                  // closed: 0.3 dB short of the threshold stays closed
                {0.05f, true},                  // within 0.1 dB: opens
                {c.closes_below_db - 0.3f, true}, // open: holds until well below
                {c.closes_below_db + 0.3f, false},
                {0.3f, false},                  // and stays closed on the way back up
            };
            for (const Step& s : steps) {
                // Subtracting 2 cancels the 2 dB that the comparison adds to the level, so
                // below_db is the true distance to the threshold.
                const Out o = run(e, settle, dc_for_level(e_db - s.below_db - 2.0f));
                EXPECT_EQ(StateProbe::gate_open(e), s.open) << fs << " knob " << c.knob << " " << s.below_db;
                EXPECT_EQ(o.exp_leds.back(), s.open ? 0 : 5) << fs << " knob " << c.knob << " " << s.below_db;
            }
        }
}

TEST(ConsoleDynamics, SilenceReleasesTheCompressorAndClosesTheGate)
{
    CLFx e;
    e.lxs_comp_threshold_abs(10.0f);
    e.lxs_comp_ratio_abs(8.0f);
    e.lxs_exp_range_abs(7.5f);
    start(e, 48000.0f);
    const Out loud = run(e, 48000, 0.5f);
    EXPECT_GT(loud.comp_leds.back(), 3);
    const Out quiet = run(e, 5 * 48000, 0.0f);
    // The mean square has to reach exactly 0, not just decay towards it.
    EXPECT_EQ(StateProbe::mean_square(e), 0.0f);
    EXPECT_LT(StateProbe::comp_cap(e), 0.5f);
    EXPECT_NEAR(StateProbe::exp_cap(e), 30.0f, 0.01f); // the full range
    EXPECT_EQ(quiet.exp_leds.back(), 5);
    EXPECT_EQ(quiet.left.back(), 0.0f);
}

TEST(ConsoleDynamics, SwitchedOutAndSettledIsBitIdentical)
{
    for (float fs : kRates_hz) {
        CLFx e;
        e.lxs_comp_threshold_abs(9.0f);
        e.lxs_comp_ratio_abs(8.0f);
        // Trim and polarity are set away from neutral so that either of them leaking into the
        // switched-out path would break the bitwise comparison.
        e.lxs_out_trim(-6.0f);
        e.lxs_phase(true);
        start(e, fs);
        const Signal loud = [&](int i) { return orvt::test::burst(i, fs, 0.7f); };
        run(e, static_cast<int>(0.3f * fs), loud, loud);
        e.lxs_comp_in(false);
        // 64 samples are far fewer than the fade needs, 880 at 44.1 kHz, so this run ends in the
        // middle of it.
        const Out fading = run(e, 64, loud, loud);
        EXPECT_GT(fading.comp_leds.back(), 0); // the detectors keep running through the fade
        // 50 ms outlasts the fade, so the engine is at rest before the comparison starts.
        run(e, static_cast<int>(0.05f * fs), loud, loud);
        const Signal odd = [](int i) { return 0.37f * std::sin(0.01f * i) + 1e-3f * (i % 7); };
        // This signal stays beyond full scale, from -1.5 to about -1.09, so any clipping on the
        // dry path would show.
        const Signal other = [](int i) { return -1.5f + 1e-4f * i; };
        const Out idle = run(e, 4096, odd, other);
        for (int i = 0; i < 4096; ++i) {
            ASSERT_EQ(idle.left[i], odd(i)) << fs; // no trim, no polarity while out
            ASSERT_EQ(idle.right[i], other(i));
            // Neither count can be negative, so a sum of 0 means that both ladders are dark.
            ASSERT_EQ(idle.comp_leds[i] + idle.exp_leds[i], 0);
        }
    }
}

TEST(ConsoleDynamics, SwitchingInStartsWithChargedCapacitors)
{
    CLFx e;
    e.lxs_comp_threshold_abs(6.0f);
    e.lxs_comp_ratio_abs(5.0f);
    e.lxs_exp_range_abs(5.0f);
    start(e, 48000.0f);
    run(e, 64, 0.1f);
    e.lxs_comp_in(false);
    // 4800 samples are 100 ms, long enough for the fade out to finish before the effect is
    // switched in again.
    run(e, 4800, 0.1f);
    e.lxs_comp_in(true);
    // Recalculates without processing a sample, so the capacitors still hold the values they were
    // charged with.
    e.lx_recalc(64);
    const float make_up = compute_autodB(0.6f, 1.0f - 1.0f / ratio_law(5.0f), false, false);
    // compute_autodB gives make-up as a negative number of dB, so the charged voltage is its
    // positive counterpart.
    EXPECT_FLOAT_EQ(StateProbe::comp_cap(e), -make_up);
    EXPECT_FLOAT_EQ(StateProbe::comp_cap2(e), -make_up);
    // Range knob 5 stands for 20 dB, so the expander starts at its full attenuation.
    EXPECT_FLOAT_EQ(StateProbe::exp_cap(e), 20.0f);
}

// Runs a constructed engine without lx_init, as no shell does, to show the constructor alone
// leaves a defined engine.
std::vector<float> run_uninitialised(unsigned char fill)
{
    // The raw storage is filled before construction, so a member the constructor skips keeps the
    // fill pattern and can change the output.
    alignas(CLFx) unsigned char storage[sizeof(CLFx)];
    std::memset(storage, fill, sizeof storage);
    CLFx* e = new (storage) CLFx;
    std::vector<float> out;
    for (int i = 0; i < 2000; ++i) {
        float l, r;
        int c, x;
        e->lx_prc(orvt::test::burst(i, 44100.0f, 0.5f), 0.25f, &l, &r, &c, &x);
        out.insert(out.end(), {l, r, static_cast<float>(c), static_cast<float>(x)});
    }
    // Placement new did not allocate, so the destructor is called directly and the array goes away
    // with the function.
    e->~CLFx();
    return out;
}

TEST(ConsoleDynamics, ConstructorLeavesNothingUnset)
{
    const std::vector<float> zeroed = run_uninitialised(0x00);
    // As floats, bytes of 0xFF form a NaN and bytes of 0x7F a value near 3.4e38, so an unset float
    // that is used should disturb the stream.
    EXPECT_EQ(run_uninitialised(0xFF), zeroed);
    EXPECT_EQ(run_uninitialised(0x7F), zeroed);
    for (float v : zeroed)
        ASSERT_TRUE(std::isfinite(v));
    CLFx initialised;
    start(initialised, 44100.0f);
    std::vector<float> out;
    for (int i = 0; i < 2000; ++i) {
        float l, r;
        int c, x;
        initialised.lx_prc(orvt::test::burst(i, 44100.0f, 0.5f), 0.25f, &l, &r, &c, &x);
        out.insert(out.end(), {l, r, static_cast<float>(c), static_cast<float>(x)});
    }
    // The constructor alone must match an engine initialised at 44.1 kHz, sample for sample, LED
    // counts included.
    EXPECT_EQ(out, zeroed);
}

TEST(ConsoleDynamics, KnobsClampAndNonFiniteValuesAreIgnored)
{
    // Runs a fresh engine with the given settings and returns its left output. Comparing whole
    // streams tests what a setter does to the sound without reading the stored knob value.
    const auto output = [](const std::function<void(CLFx&)>& set) {
        CLFx e;
        set(e);
        start(e, 48000.0f);
        return run(e, 9600, [](int i) { return orvt::test::burst(i, 48000.0f, 0.6f); },
                   [](int i) { return orvt::test::burst(i, 48000.0f, 0.3f); }).left;
    };
    using Setter = void (CLFx::*)(float);
    const Setter knobs[] = {&CLFx::lxs_comp_threshold_abs, &CLFx::lxs_comp_ratio_abs, &CLFx::lxs_comp_release_abs,
                            &CLFx::lxs_exp_threshold_abs, &CLFx::lxs_exp_range_abs, &CLFx::lxs_exp_release_abs};
    for (Setter s : knobs) {
        EXPECT_EQ(output([&](CLFx& e) { (e.*s)(14.0f); }), output([&](CLFx& e) { (e.*s)(10.0f); }));
        EXPECT_EQ(output([&](CLFx& e) { (e.*s)(-2.0f); }), output([&](CLFx& e) { (e.*s)(0.0f); }));
        // The infinity must leave the 7 in place. Clamping it to 10 instead would produce the
        // stream of another knob position.
        EXPECT_EQ(output([&](CLFx& e) { (e.*s)(7.0f); (e.*s)(NAN); (e.*s)(INFINITY); }),
                  output([&](CLFx& e) { (e.*s)(7.0f); }));
    }
    EXPECT_EQ(output([](CLFx& e) { e.lxs_out_trim(-3.0f); e.lxs_out_trim(NAN); e.lxs_out_trim(-INFINITY); }),
              output([](CLFx& e) { e.lxs_out_trim(-3.0f); }));
}

TEST(ConsoleDynamics, BothRevisionsComputeTheSameStream)
{
    CLFx shell;
    CLFxSelfRecalc self;
    CLFx* both[] = {&shell, &self};
    for (CLFx* e : both) {
        e->lxs_comp_threshold_abs(7.0f);
        e->lxs_exp_in(true);
        e->lxs_exp_threshold_abs(6.0f);
        start(*e, 96000.0f);
    }
    std::vector<float> a, b;
    for (int i = 0; i < 96000; ++i) {
        // 2048 is a multiple of 64 and the setters run before the recalculation below, so the
        // first engine takes up the change on this very sample.
        if (i == 2048)
            for (CLFx* e : both) {
                e->lxs_comp_ratio_abs(8.0f);
                e->lxs_easy_defeat(true);
                e->lxs_out_trim(2.0f);
            }
        // The second half drops to -60 dB, below even the lowest expander threshold of -48 dB, so
        // the comparison covers release and gate closing too.
        const float x = i < 48000 ? orvt::test::burst(i, 96000.0f, 0.6f) : 0.001f;
        float l, r;
        int c, g;
        // Only the first engine is recalculated from outside; the other gets no such call and has
        // to keep the same schedule by itself.
        if (i % 64 == 0)
            shell.lx_recalc(64);
        shell.lx_prc(x, 0.5f * x, &l, &r, &c, &g);
        a.insert(a.end(), {l, r, float(c), float(g)});
        self.lx_prc(x, 0.5f * x, &l, &r, &c, &g);
        b.insert(b.end(), {l, r, float(c), float(g)});
    }
    EXPECT_EQ(a, b);
}

TEST(ConsoleDynamics, NoSubnormalStateAfterABurstAnd20sOfSilence)
{
    for (float fs : kRates_hz)
        for (bool expander : {false, true}) {
            CLFx e;
            e.lxs_comp_threshold_abs(8.0f);
            e.lxs_comp_ratio_abs(6.0f);
            // Knob 10 is the slowest release, which gives the longest decay and the most time
            // spent at tiny values.
            e.lxs_comp_release_abs(10.0f);
            e.lxs_exp_release_abs(10.0f);
            e.lxs_exp_range_abs(10.0f);
            e.lxs_exp_in(expander);
            start(e, fs);
            const Signal loud = [&](int i) { return orvt::test::burst(i, fs, 0.9f); };
            run(e, static_cast<int>(0.5f * fs), loud, loud);
            // Confirms that the burst really charged the compressor; otherwise the check after the
            // silence would have little to prove.
            ASSERT_GT(StateProbe::comp_cap(e), 3.0f);
            const Out quiet = run(e, static_cast<int>(20.0f * fs), 0.0f);
            EXPECT_EQ(StateProbe::unclean(e), "") << fs << " expander " << expander;
            for (float y : quiet.left)
                ASSERT_TRUE(orvt::test::clean(y));
        }
}

} // namespace
