// Protects the channel compressor engine: measured follower time constants, the worked DC
// case, the 40 dB limit, the gain report across switching out and in, the side-chain filter
// feeding only the detector, polarity and the saturator on the processed path, setter
// hygiene, both revisions and clean state after silence.
#include "dsp/channel_compressor/lfx.h"
#include "tests/dsp/dynamics_test_support.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvt::lx::channel_compressor {
// Drives the channel compressor engine with steps, steady levels, bass tones and bursts, and
// compares its outputs and reported gain with worked values or with a second engine. start() sets
// the rate, applies the test's setters and then initialises; run() feeds the signals and collects
// left, right and gain for each sample. The gain is a linear factor, so 1 means no reduction, but
// it reads 0 once the switched-out engine has recovered. StateProbe supplies the internal values
// that the outputs don't reveal.
struct StateProbe {
    static float env(const CLFx& e) { return e._env; }
    static float max_gr(const CLFx& e) { return e._max_gr; }
    static float rate(const CLFx& e) { return e._fsample_rate; }
    // Pairs each value with a name, so a failing comparison says which piece of state went bad.
    static std::string unclean(const CLFx& e)
    {
        const biquad& l = e.leftSidechainHPF;
        return orvt::test::unclean({{"env", e._env}, {"env_standby", e._env_standby}, {"last_gain", e._last_gain},
                                    {"threshold", e._threshold}, {"ratio", e._ratio},
                                    {"hpfL.x1", l.x1}, {"hpfL.x2", l.x2}, {"hpfL.y1", l.y1}, {"hpfL.y2", l.y2},
                                    {"hpfR.y1", e.rightSidechainHPF.y1}, {"hpfR.y2", e.rightSidechainHPF.y2},
                                    {"inL", e.left_InGain.a1}, {"makeupL", e.left_MakeupGain.a1},
                                    {"xfadeL", e.left_BypassXFader.xfade_acc}});
    }
};
} // namespace orvt::lx::channel_compressor

namespace {

using namespace orvt::lx;
using namespace orvt::lx::channel_compressor;
using orvt::test::kRates_hz;

struct Out {
    std::vector<float> left, right, gain;
};
using Signal = std::function<float(int)>;

Out run(CLFx& e, int count, const Signal& l, const Signal& r)
{
    Out o{std::vector<float>(count), std::vector<float>(count), std::vector<float>(count)};
    for (int start = 0; start < count; start += 512)
        lx_run_block(e, std::min(512, count - start), [&](int i) {
            const int k = start + i;
            // Starts at -1 so that the check below also proves the engine writes this output on
            // each sample; an untouched variable would keep -1 and fail.
            float aux = -1.0f;
            e.lx_prc(l(k), r(k), &o.left[k], &o.right[k], &aux, &o.gain[k]);
            EXPECT_EQ(aux, 0.0f);
        });
    return o;
}
// The right channel is silent unless given, so the tests that pass one level drive the engine from
// the left alone.
Out run(CLFx& e, int count, float left, float right = 0.0f)
{
    return run(e, count, [=](int) { return left; }, [=](int) { return right; });
}

// The VST3 shell's order: rate, every setter, init.
void start(CLFx& e, float fs, const std::function<void(CLFx&)>& set = {})
{
    e.lx_srate(static_cast<int>(fs));
    if (set)
        set(e);
    e.lx_init();
}

TEST(ChannelCompressor, FollowerTimeConstantsFromStepResponses)
{
    struct Case { float attack_ms, release_ms; } cases[] = {{0.1f, 100.0f}, {1.0f, 400.0f}, {10.0f, 1000.0f}};
    for (float fs : kRates_hz)
        for (const Case& c : cases) {
            CLFx e;
            start(e, fs, [&](CLFx& x) {
                x.lxs_attack(c.attack_ms);
                x.lxs_decay(c.release_ms);
                x.lxs_threshold(10.0f);
            });
            // Counts samples until the follower has covered 1 - 1/e of a unit step, up to 0.632
            // when rising or down to 0.368 when falling. One sample is run at a time because the
            // follower has to be read after each. It returns -1 after 10 s, which fails the
            // comparison instead of hanging.
            const auto samples_to = [&](float input, bool rising) {
                for (int k = 1; k < 10 * fs; ++k) {
                    run(e, 1, input);
                    const float env = StateProbe::env(e);
                    if (rising ? env >= 1.0f - std::exp(-1.0f) : env <= std::exp(-1.0f))
                        return k;
                }
                return -1;
            };
            const double atk = fs * c.attack_ms / 1000.0, rel = fs * c.release_ms / 1000.0;
            // At 48 kHz an attack of 0.1 ms is only 4.8 samples, so whole-sample counting needs
            // the tolerance of 1; for the longer times the 0.2 % part takes over.
            EXPECT_NEAR(samples_to(1.0f, true), atk, std::max(1.0, 2e-3 * atk)) << fs << " " << c.attack_ms;
            // attack_ms / 100 in seconds is ten attack time constants, 0.1 s for 10 ms. The
            // follower then lies within about 2e-5 of 1, which the falling measurement needs,
            // since its 1/e limit assumes a start from 1.
            run(e, static_cast<int>(fs * c.attack_ms / 100.0f), 1.0f); // fully charged
            EXPECT_NEAR(samples_to(0.0f, false), rel, std::max(1.0, 2e-3 * rel)) << fs << " " << c.release_ms;
        }
}

TEST(ChannelCompressor, SteadyFullScaleDcAtRatio10Reduces16_2dB)
{
    for (float fs : kRates_hz) {
        CLFx e;
        start(e, fs, [](CLFx& x) { x.lxs_ratio(10.0f); });
        const Out o = run(e, static_cast<int>(0.5f * fs), 1.0f);
        // A level 18 dB over the threshold at ratio 10 is reduced by 18 × (1 - 1/10) = 16.2 dB, a
        // gain of 0.15488. The saturator then takes off a factor of about 0.00079, giving 0.15476;
        // that difference of 1.2e-4 exceeds the tolerance of the next check, so the term can't be
        // dropped from it.
        EXPECT_NEAR(orvt::test::db(o.gain.back()), -16.2, 1e-3) << fs;
        // Transparent saturator: out ≈ g × in; the silent channel stays silent.
        EXPECT_NEAR(o.left.back(), o.gain.back() * (1.0f - 8.0f / 27.0f * std::pow(o.gain.back() / 3.0f, 2.0f)), 1e-5);
        EXPECT_EQ(o.right.back(), 0.0f);
    }
}

TEST(ChannelCompressor, ReductionStopsAt40dB)
{
    for (float max_gr : {40.0f, 10.0f}) { // the shells' limit is kept, the law stays at 40 dB
        CLFx e;
        start(e, 48000.0f, [&](CLFx& x) {
            x.lxs_ratio(10.0f);
            x.lxs_threshold(-20.0f);
            x.lxs_max_gr(max_gr);
        });
        // The setter must store the value even though the gain law doesn't follow it: with 10 dB
        // set, the reduction below still reaches 40 dB.
        EXPECT_EQ(StateProbe::max_gr(e), max_gr);
        const Out o = run(e, 24000, 1000.0f, -1000.0f); // 78 dB over the threshold
        // Without the limit, 78 dB over at ratio 10 would ask for 70.2 dB, a gain of about 0.0003.
        // Held at 40 dB it is 0.01.
        EXPECT_FLOAT_EQ(o.gain.back(), 0.01f);
        EXPECT_FLOAT_EQ(o.left.back(), 3.0f); // 1000 × 0.01 = 10 > 9: held by the saturator
        EXPECT_FLOAT_EQ(o.right.back(), -3.0f);
    }
}

TEST(ChannelCompressor, GainReportRecoversAfterSwitchingOutThenReadsZero)
{
    for (float fs : kRates_hz) {
        CLFx e;
        start(e, fs, [](CLFx& x) {
            x.lxs_ratio(10.0f);
            x.lxs_phase(true);
        });
        run(e, static_cast<int>(0.2f * fs), 1.0f);
        e.lxs_comp_in(false);
        // Moves between 1 and 0.99901, so the output can be matched to its input sample by sample,
        // while the level stays within 0.01 dB of full scale for the check after switching back
        // in.
        const Signal in = [](int i) { return 1.0f - 1e-5f * (i % 100); };
        const Out o = run(e, static_cast<int>(2.0f * fs), in, in);
        // Skips the start of the switch-over, when the output need not equal the input yet. The
        // count scales with the rate: 958 + 64 = 1022 samples at 48 kHz, 880 + 64 = 944 at 44.1
        // kHz. It is above 0, so reading index i - 1 in the loop is valid.
        const int settled = 958 * static_cast<int>(fs) / 48000 + 64;
        int zero_from = -1;
        for (int i = settled; i < static_cast<int>(o.gain.size()); ++i) {
            ASSERT_EQ(o.left[i], in(i)) << fs << " " << i; // the raw input: no polarity, no gain
            // Marks the first zero. Before it the gain may only rise or hold; from that sample on
            // it must stay exactly 0.
            if (zero_from < 0 && o.gain[i] == 0.0f)
                zero_from = i;
            if (zero_from < 0)
                ASSERT_GE(o.gain[i], o.gain[i - 1]) << i; // recovering
            else
                ASSERT_EQ(o.gain[i], 0.0f) << i;
        }
        ASSERT_GT(zero_from, settled + 100);
        // Together these two checks pin the switch to zero: the last reported gain is the first
        // one above 0.95, and the sample after it reads 0. The assertion before them ensures that
        // both indices lie inside the recovery.
        EXPECT_GT(o.gain[zero_from - 1], 0.95f);
        EXPECT_LE(o.gain[zero_from - 2], 0.95f);

        // Back in: the kept-running detector takes over, so the reduction is there at once.
        e.lxs_comp_in(true);
        // A single sample is enough to tell: a detector that had stopped or been reset while out
        // would need its attack time to get back to -16.2 dB.
        const Out back = run(e, 1, 1.0f);
        EXPECT_NEAR(orvt::test::db(back.gain[0]), -16.2, 0.01) << fs;
    }
}

TEST(ChannelCompressor, SidechainFilterFeedsOnlyTheDetector)
{
    for (float fs : kRates_hz) {
        const Signal bass = [&](int i) { return 0.5f * static_cast<float>(std::sin(2 * M_PI * 30.0 * i / fs)); };
        float least_gain[2];
        for (int hpf = 0; hpf < 2; ++hpf) {
            CLFx e;
            start(e, fs, [&](CLFx& x) {
                x.lxs_ratio(4.0f);
                x.lxs_threshold(-10.0f);
                x.lxs_hpf(hpf == 1);
            });
            const Out o = run(e, static_cast<int>(0.5f * fs), bass, bass);
            // The gain ripples with the bass wave, so the lowest value is taken over the last 0.1
            // s, three whole periods of 30 Hz, rather than from one arbitrary sample.
            least_gain[hpf] = *std::min_element(o.gain.end() - static_cast<int>(0.1f * fs), o.gain.end());
        }
        EXPECT_GT(orvt::test::db(least_gain[1]), orvt::test::db(least_gain[0]) + 6.0f) << fs;

        // Below the threshold the path is unfiltered: 30 Hz passes at full level.
        CLFx e;
        start(e, fs, [](CLFx& x) { x.lxs_hpf(true); });
        // Peaks at 0.005, about -46 dB. There the saturator changes the signal by only a few
        // billionths, so the 1e-6 tolerance leaves room for rounding but not for a filter in the
        // audio path.
        const Signal quiet = [&](int i) { return 0.01f * bass(i); };
        const Out o = run(e, static_cast<int>(0.2f * fs), quiet, quiet);
        for (int i = 0; i < static_cast<int>(o.left.size()); ++i)
            ASSERT_NEAR(o.left[i], quiet(i), 1e-6f) << i;
    }
}

TEST(ChannelCompressor, NonFiniteValuesAndBadRatesAreIgnored)
{
    // Builds a fresh engine for each call, applies the change under test on top of known settings
    // and initialises again so that it would take effect. The reference goes through the same two
    // initialisations with an empty change, so a difference can only come from the setter or rate
    // call.
    const auto output = [](const std::function<void(CLFx&)>& set) {
        CLFx e;
        start(e, 48000.0f, [](CLFx& x) {
            x.lxs_ratio(4.0f);
            x.lxs_threshold(-5.0f);
            x.lxs_attack(2.0f);
            x.lxs_decay(200.0f);
        });
        set(e);
        e.lx_init();
        return run(e, 9600, [](int i) { return orvt::test::burst(i, 48000.0f, 0.6f); },
                   [](int i) { return orvt::test::burst(i, 48000.0f, 0.2f); }).left;
    };
    const std::vector<float> reference = output([](CLFx&) {});
    using Setter = void (CLFx::*)(float);
    // Member pointers let one loop try each of these setters with all three bad values. A new
    // float setter is covered only once it is added here.
    const Setter setters[] = {&CLFx::lxs_input_gain, &CLFx::lxs_threshold, &CLFx::lxs_ratio,  &CLFx::lxs_makeup,
                              &CLFx::lxs_out_trim,   &CLFx::lxs_attack,    &CLFx::lxs_decay, &CLFx::lxs_max_gr};
    for (Setter s : setters)
        for (float bad : {NAN, INFINITY, -INFINITY})
            EXPECT_EQ(output([&](CLFx& e) { (e.*s)(bad); }), reference) << bad;
    // A rate below 1 keeps the stored one.
    EXPECT_EQ(output([](CLFx& e) { e.lx_srate(0); }), reference);
    // The rate is signed, so a negative value has to be refused as well as 0.
    EXPECT_EQ(output([](CLFx& e) { e.lx_srate(-44100); }), reference);
}

TEST(ChannelCompressor, BothRevisionsComputeTheSameStream)
{
    CLFx shell;
    CLFxSelfRecalc self;
    CLFx* both[] = {&shell, &self};
    for (CLFx* e : both)
        start(*e, 44100.0f, [](CLFx& x) {
            x.lxs_ratio(6.0f);
            x.lxs_threshold(-8.0f);
        });
    std::vector<float> a, b;
    for (int i = 0; i < 44100; ++i) {
        // 640 is 10 × 64, so the change lands just before the plain engine's recalculation below
        // and both engines can take it up at the same sample.
        if (i == 640)
            for (CLFx* e : both) {
                e->lxs_input_gain(6.0f);
                e->lxs_makeup(4.0f);
                e->lxs_hpf(true);
                e->lxs_ratio(2.0f);
            }
        const float x = orvt::test::burst(i, 44100.0f, 0.5f);
        float l, r, aux, g;
        if (i % 64 == 0)
            shell.lx_recalc(64);
        shell.lx_prc(x, -x, &l, &r, &aux, &g);
        a.insert(a.end(), {l, r, g});
        self.lx_prc(x, -x, &l, &r, &aux, &g);
        b.insert(b.end(), {l, r, g});
    }
    // Compares the interleaved left, right and gain values exactly, with no tolerance; a NaN would
    // fail too, as it is not equal to itself.
    EXPECT_EQ(a, b);
}

TEST(ChannelCompressor, NoSubnormalStateAfterABurstAnd20sOfSilence)
{
    for (float fs : kRates_hz)
        for (bool hpf : {false, true}) {
            CLFx e;
            start(e, fs, [&](CLFx& x) {
                x.lxs_ratio(8.0f);
                x.lxs_threshold(-15.0f);
                // With a 1000 ms release the follower falls by only about e^-20 = 2e-9 during the
                // silence, so it is still decaying at the check. Switching the filter on adds its
                // memories, which also have to run down without turning subnormal.
                x.lxs_decay(1000.0f);
                x.lxs_hpf(hpf);
            });
            const Signal loud = [&](int i) { return orvt::test::burst(i, fs, 0.9f); };
            const Out o = run(e, static_cast<int>(0.5f * fs), loud, loud);
            // Confirms more than 6 dB of reduction when the silence begins, so there is charged
            // state to decay.
            ASSERT_LT(o.gain.back(), 0.5f);
            const Out quiet = run(e, static_cast<int>(20.0f * fs), 0.0f);
            EXPECT_EQ(StateProbe::unclean(e), "") << fs << " hpf " << hpf;
            for (float y : quiet.left)
                ASSERT_TRUE(orvt::test::clean(y));
        }
}

} // namespace
