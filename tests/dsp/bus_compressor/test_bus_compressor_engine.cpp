// Protects the bus compressor engine: bit-identical output when switched out, the meter's
// cap and time constant, unknown switch positions, trim smoothing, side-chain filter, the two
// revisions agreeing, rejected setter values and clean state after long silence.
#include "dsp/bus_compressor/lfx.h"
#include "tests/dsp/dynamics_test_support.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace orvt::lx::bus_compressor {
// Runs the bus compressor engine as a host shell would and checks what comes out, sample by
// sample. A test sets the controls, calls start() to set the rate and initialise, then feeds
// signals through run(), which returns both outputs and the meter as vectors. Where output alone
// can't prove a rule, StateProbe reads the engine's internal detector, filter and smoother values.
// Many tests first assert that the engine is really compressing, so that a later check for zero or
// for release can't pass on an idle engine.
struct StateProbe {
    // Returns a reference to the live detector, so its values move on with the next run. A test
    // that needs a "before" picture must copy the struct, as
    // UnknownSwitchPositionsKeepCoefficientsAndOnlyRelease does.
    static const SCh& detector(const CLFx& e) { return e.sideChain; }
    // Sums magnitudes rather than raw values so that opposite signs can't cancel: the result is 0
    // only when all eight delay values are 0, and a NaN in one of them makes the sum NaN, which
    // also fails a comparison with 0.
    static float hpf_memory(const CLFx& e)
    {
        const biquad& l = e.leftSidechainHPF;
        const biquad& r = e.rightSidechainHPF;
        return std::fabs(l.x1) + std::fabs(l.x2) + std::fabs(l.y1) + std::fabs(l.y2) + std::fabs(r.x1) +
               std::fabs(r.x2) + std::fabs(r.y1) + std::fabs(r.y2);
    }
    static std::string unclean(const CLFx& e)
    {
        const SCh& s = e.sideChain;
        const biquad& l = e.leftSidechainHPF;
        const biquad& r = e.rightSidechainHPF;
        return orvt::test::unclean({{"VCy", s.VCy}, {"VCy1", s.VCy1}, {"VCy2", s.VCy2}, {"Vth", s.Vth},
                                    {"Vmg", s.Vmg}, {"meter", e._meter_val}, {"sc_ctrl", e._sc_ctrl},
                                    {"hpfL.x1", l.x1}, {"hpfL.x2", l.x2}, {"hpfL.y1", l.y1}, {"hpfL.y2", l.y2},
                                    {"hpfR.x1", r.x1}, {"hpfR.x2", r.x2}, {"hpfR.y1", r.y1}, {"hpfR.y2", r.y2},
                                    {"xfadeL", e.left_BypassXFader.xfade_acc}, {"trimL", e.left_OutTrimGain.a1}});
    }
};
} // namespace orvt::lx::bus_compressor

namespace {

using namespace orvt::lx;
using namespace orvt::lx::bus_compressor;
using orvt::test::kRates_hz;

// Three vectors of equal length; the same index in each belongs to the same input sample.
struct Out {
    std::vector<float> left, right, meter;
};
using Signal = std::function<float(int)>;

// Shell-driven: blocks of 512 cut into runs of at most 64.
template <class E>
Out run(E& e, int count, const Signal& l, const Signal& r)
{
    Out o{std::vector<float>(count), std::vector<float>(count), std::vector<float>(count)};
    // Signals are indexed from the start of the call, not of the block, hence k = start + i. With
    // count 65 there is one block of 65, cut into a run of 64 and a run of 1. Engine state carries
    // over between calls, but k starts again at 0.
    for (int start = 0; start < count; start += 512)
        lx_run_block(e, std::min(512, count - start), [&](int i) {
            const int k = start + i;
            e.lx_prc(l(k), r(k), &o.left[k], &o.right[k], &o.meter[k]);
        });
    return o;
}
Out run(CLFx& e, int count, float dc) { return run(e, count, [=](int) { return dc; }, [=](int) { return dc; }); }

// Sets the rate before initialising. Tests make their setter calls before start(), so the first
// sample already runs with those settings.
void start(CLFx& e, float fs)
{
    e.lx_srate(fs);
    e.lx_init();
}

TEST(BusCompressor, SwitchedOutAndSettledIsBitIdentical)
{
    for (float fs : kRates_hz) {
        CLFx e;
        e.lxs_threshold(8.0f);
        e.lxs_phase(true);
        start(e, fs);
        const Signal loud = [&](int i) { return orvt::test::burst(i, fs, 0.8f); };
        const Out pressed = run(e, static_cast<int>(0.2f * fs), loud, loud);
        // Guards the rest of the test: without real gain reduction here, the zero meter and the
        // unchanged output below would prove nothing.
        ASSERT_GT(pressed.meter.back(), 1.0f);
        e.lxs_comp_in(false);
        // The meter falls with its own time constant while the detector releases.
        const Out falling = run(e, static_cast<int>(0.02f * fs), loud, loud);
        EXPECT_GT(falling.meter.back(), 0.001f) << fs;
        // Lets everything settle: 2 s is about 57 meter time constants of 35 ms. Pure exponential
        // decay would still leave around 1e-25 of the start value, so the exact 0.0f expected
        // below demands that the meter really arrives at zero.
        run(e, static_cast<int>(2.0f * fs), loud, loud);
        const Signal odd = [](int i) { return 0.37f * std::sin(0.01f * i) + 1e-3f * (i % 7); };
        // Goes from -1.5 to about -1.09, beyond full scale, so clipping on the switched-out path
        // would show. The two channels carry different signals so that a swap would show too.
        const Signal other = [](int i) { return -1.5f + 1e-4f * i; };
        const Out idle = run(e, 4096, odd, other);
        for (int i = 0; i < 4096; ++i) {
            ASSERT_EQ(idle.left[i], odd(i)) << fs << " " << i; // polarity back at +1 while out
            ASSERT_EQ(idle.right[i], other(i));
            ASSERT_EQ(idle.meter[i], 0.0f);
        }
    }
}

TEST(BusCompressor, MeterCapsAt25WithA35msTimeConstant)
{
    for (float fs : kRates_hz) {
        CLFx e;
        e.lxs_threshold(10.0f);
        e.lxs_ratio(2);
        start(e, fs);
        const Out o = run(e, static_cast<int>(0.5f * fs), 1e4f); // deep in compression: target 25
        float peak = 0;
        for (float m : o.meter)
            peak = std::max(peak, m);
        EXPECT_LE(peak, 25.0f);
        EXPECT_NEAR(o.meter.back(), 25.0f, 0.01); // a single-precision one-pole stops short by ulps
        // Time constant from the tail of the approach, clear of the detector's own attack.
        const int k1 = static_cast<int>(0.01f * fs), k2 = static_cast<int>(0.06f * fs);
        const double tau_s = (k2 - k1) / std::log((25.0 - o.meter[k1]) / (25.0 - o.meter[k2])) / fs;
        EXPECT_NEAR(tau_s, 0.035, 0.035 * 0.005) << fs;
    }
}

TEST(BusCompressor, UnknownSwitchPositionsKeepCoefficientsAndOnlyRelease)
{
    // Each case moves one switch away from the valid setting 2, 1, 1 used before the run. Only an
    // unknown ratio stops the detector from pressing; an unknown attack or release leaves it
    // working with the old coefficients.
    struct Case { int attack, release, ratio; bool releases_only; } cases[] = {
        {9, 1, 1, false}, {-1, 1, 1, false}, {2, 5, 1, false}, {2, -3, 1, false}, {2, 1, 3, true}, {2, 1, -1, true},
    };
    for (const Case& c : cases) {
        CLFx e;
        e.lxs_threshold(9.0f);
        e.lxs_attack(2);
        e.lxs_release(1);
        e.lxs_ratio(1);
        start(e, 48000.0f);
        run(e, 4800, 0.5f);
        const SCh before = StateProbe::detector(e);
        // VCy is negative while the gain is reduced. It has to be well below 0 here, or there
        // would be no room to see it rise in the cases that only release.
        ASSERT_LT(before.VCy, -0.2f);
        e.lxs_attack(c.attack);
        e.lxs_release(c.release);
        e.lxs_ratio(c.ratio);
        const Out o = run(e, 9600, 0.9f); // louder: a working detector would press harder
        const SCh& after = StateProbe::detector(e);
        EXPECT_EQ(after.a_atk1, before.a_atk1) << c.attack;
        EXPECT_EQ(after.a_atk2, before.a_atk2) << c.attack;
        EXPECT_EQ(after.a_rel1, before.a_rel1) << c.release;
        EXPECT_EQ(after.cffbk, before.cffbk) << c.ratio;
        for (float y : o.left)
            ASSERT_TRUE(std::isfinite(y));
        if (c.releases_only)
            EXPECT_GT(after.VCy, before.VCy) << c.ratio;
        else
            EXPECT_LT(after.VCy, before.VCy) << c.attack << " " << c.release;
    }
}

TEST(BusCompressor, TrimGivenBeforeInitGlidesIn)
{
    CLFx plain, trimmed;
    trimmed.lxs_out_trim(-6.0f);
    start(plain, 48000.0f);
    start(trimmed, 48000.0f);
    // The first run ramps 10 % of the way; the next run starts there.
    const Out a1 = run(plain, 65, 0.01f), b1 = run(trimmed, 65, 0.01f);
    // Index 64 is the first sample of the second run, where the first ramp has ended: 10 % of -6
    // dB is -0.6 dB. The ramp is therefore linear in dB; 10 % of the way in linear gain would give
    // about -0.44 dB. Dividing by the untrimmed engine removes whatever gain both share.
    EXPECT_NEAR(orvt::test::db(b1.left[64] / a1.left[64]), -0.6, 1e-4);
    // 300 further runs of 64. If each closes 10 % of what is left, the remaining error is about 6
    // × 0.9^300 dB, far below the tolerance.
    const Out a2 = run(plain, 64 * 300, 0.01f), b2 = run(trimmed, 64 * 300, 0.01f);
    EXPECT_NEAR(orvt::test::db(b2.left.back() / a2.left.back()), -6.0, 1e-4);
}

TEST(BusCompressor, SidechainFilterEasesLowFrequencyCompression)
{
    for (float fs : kRates_hz) {
        float meter[2];
        for (int hpf = 0; hpf < 2; ++hpf) {
            CLFx e;
            e.lxs_threshold(8.0f);
            e.lxs_hpf(hpf == 1);
            start(e, fs);
            // 30 Hz lies well below the 80 Hz corner of the side-chain high-pass, which takes
            // roughly 17 dB off there, so the detector sees much less level although the audio
            // input is the same.
            const Signal bass = [&](int i) { return 0.5f * static_cast<float>(std::sin(2 * M_PI * 30.0 * i / fs)); };
            meter[hpf] = run(e, static_cast<int>(0.5f * fs), bass, bass).meter.back();
        }
        EXPECT_LT(meter[1], 0.5f * meter[0]) << fs;
    }
}

TEST(BusCompressor, SwitchingTheSidechainFilterRestartsItFromRest)
{
    CLFx e;
    e.lxs_hpf(true);
    start(e, 48000.0f);
    run(e, 1000, 0.3f);
    ASSERT_GT(StateProbe::hpf_memory(e), 0.0f);
    for (bool on : {false, true}) {
        e.lxs_hpf(on);
        // The memory is read after the recalculation and before another sample is processed, so a
        // zero comes from the switch itself and not from the filter running down. Both directions
        // are tried, off and then on.
        e.lx_recalc(64);
        EXPECT_EQ(StateProbe::hpf_memory(e), 0.0f) << on;
        run(e, 1000, 0.3f);
    }
}

TEST(BusCompressor, BothRevisionsComputeTheSameStream)
{
    CLFx shell;
    CLFxSelfRecalc self;
    // The cast gives both list elements the same pointer type; otherwise the loop's braced list
    // would have no single type to deduce.
    for (CLFx* e : {&shell, static_cast<CLFx*>(&self)}) {
        e->lxs_threshold(7.0f);
        e->lxs_release(4);
        start(*e, 44100.0f);
    }
    const int count = 44100;
    std::vector<float> a(3 * count), b(3 * count);
    for (int i = 0; i < count; ++i) {
        // 1024 is 16 × 64, so the new values arrive just before the shell engine's recalculation
        // below. This block must stay ahead of that call, or the shell engine would pick the
        // change up 64 samples later.
        if (i == 1024) // a control change between runs of both revisions
            for (CLFx* e : {&shell, static_cast<CLFx*>(&self)}) {
                e->lxs_makeup(4.0f);
                e->lxs_attack(1);
                e->lxs_hpf(true);
            }
        const float x = orvt::test::burst(i, 44100.0f, 0.6f);
        // The plain engine relies on its caller for this call every 64 samples; the
        // self-recalculating one gets none from the test.
        if (i % 64 == 0)
            shell.lx_recalc(64);
        shell.lx_prc(x, -x, &a[3 * i], &a[3 * i + 1], &a[3 * i + 2]);
        self.lx_prc(x, -x, &b[3 * i], &b[3 * i + 1], &b[3 * i + 2]);
    }
    EXPECT_EQ(a, b);
}

// The run form computes the detector's level and static curve as lane operations (minimum and
// maximum in place of clamp and std::max, selects in place of branches); their operand order
// decides what a NaN, an infinity or a clipped channel gives. Against lx_prc on such inputs,
// in every ratio and release mode: bit for bit, or NaN where lx_prc gives NaN.
TEST(BusCompressor, RunFormMatchesPerSampleOnExtremeInputs)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float left, right; // every 5th sample; noise otherwise
    };
    const Case cases[] = {
        {"both channels far past the clip", 1e6f, -1e6f}, {"left silent, right loud", 0.0f, 40.0f},
        {"right silent, left loud", -40.0f, 0.0f},         {"left infinite", inf, 0.3f},
        {"right minus infinity", 0.3f, -inf},              {"left NaN", nan, 0.5f},
        {"right NaN", 0.5f, nan},                          {"subnormal", 1e-40f, -1e-40f},
    };
    // Compares bytes, so +0 and -0 count as different, which == would miss. NaN matches NaN
    // whatever its payload, and a NaN on one side only is a mismatch.
    const auto same = [](float a, float b) {
        return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (const Case& c : cases)
        for (int ratio = 0; ratio < 4; ++ratio)
            for (int release : {1, 4})
                for (bool hpf : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << c.what << ", ratio " << ratio << ", release " << release
                                                      << (hpf ? ", filtered" : ""));
                    CLFx per_sample, runs;
                    for (CLFx* e : {&per_sample, &runs}) {
                        e->lxs_threshold(9.0f);
                        e->lxs_ratio(ratio);
                        e->lxs_release(release);
                        e->lxs_attack(0);
                        e->lxs_hpf(hpf);
                        start(*e, 48000.0f);
                    }
                    uint32_t seed = 7;
                    int mismatches = 0;
                    for (int at = 0; at < 64 * 40; at += 64) {
                        float inL[64], inR[64], l[64], r[64], m[64];
                        for (int i = 0; i < 64; ++i) {
                            // Unsigned arithmetic wraps modulo 2^32, which this generator relies
                            // on. The top 24 bits fit a float exactly and map to -1 up to just
                            // below 1: the first value has 4006077 / 8388608 - 1 = -0.522. The
                            // seed restarts for each configuration, so all of them get the same
                            // noise.
                            seed = seed * 1664525u + 1013904223u;
                            const float noise = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
                            // The first 20 blocks are plain noise, so the detector is already
                            // moving when the extremes begin. Because 64 is not a multiple of 5,
                            // the odd samples shift from block to block (index 0 at 1280, index 1
                            // at 1344) and so pass through different lanes.
                            const bool odd = (at + i) % 5 == 0 && at >= 64 * 20;
                            inL[i] = odd ? c.left : noise;
                            inR[i] = odd ? c.right : -noise;
                        }
                        // Both engines recalculate at the same sample; otherwise their smoothed
                        // values would differ before the two processing forms are compared at all.
                        per_sample.lx_recalc(64);
                        runs.lx_recalc(64);
                        runs.lx_prc_run(inL, inR, l, r, m, 64);
                        for (int i = 0; i < 64; ++i) {
                            float want[3];
                            per_sample.lx_prc(inL[i], inR[i], &want[0], &want[1], &want[2]);
                            mismatches += !same(want[0], l[i]) || !same(want[1], r[i]) || !same(want[2], m[i]);
                        }
                    }
                    EXPECT_EQ(mismatches, 0);
                }
}

TEST(BusCompressor, NonFiniteControlValuesAreIgnored)
{
    CLFx good, bad;
    for (CLFx* e : {&good, &bad}) {
        e->lxs_threshold(6.0f);
        e->lxs_makeup(3.0f);
        e->lxs_out_trim(-2.0f);
    }
    // The bad values come after valid ones and before start(), so the test passes only if the last
    // valid value survives and is what initialisation uses.
    for (float v : {NAN, INFINITY, -INFINITY}) {
        bad.lxs_threshold(v);
        bad.lxs_makeup(v);
        bad.lxs_out_trim(v);
    }
    start(good, 48000.0f);
    start(bad, 48000.0f);
    const Signal x = [](int i) { return orvt::test::burst(i, 48000.0f, 0.7f); };
    const Out a = run(good, 9600, x, x), b = run(bad, 9600, x, x);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.meter, b.meter);
}

TEST(BusCompressor, NoSubnormalStateAfterABurstAnd20sOfSilence)
{
    // Release 0 has a time constant of 84.6 ms, so 20 s is about 236 of them: plain decay would
    // fall to around 1e-103, through the subnormal range that starts below 1.2e-38. The slow part
    // of Auto, at 5.1 s, has only dropped to about 2 % by then and must still be an ordinary
    // number.
    for (float fs : kRates_hz)
        for (int release : {0, 3, kReleaseAuto}) {
            CLFx e;
            e.lxs_threshold(9.0f);
            e.lxs_makeup(5.0f);
            e.lxs_release(release);
            e.lxs_attack(5);
            e.lxs_hpf(true);
            start(e, fs);
            const Signal loud = [&](int i) { return orvt::test::burst(i, fs, 0.9f); };
            run(e, static_cast<int>(0.5f * fs), loud, loud);
            ASSERT_LT(StateProbe::detector(e).VCy, -0.3f);
            const Out quiet = run(e, static_cast<int>(20.0f * fs), 0.0f);
            EXPECT_EQ(StateProbe::unclean(e), "") << fs << " release " << release;
            for (float y : quiet.left)
                ASSERT_TRUE(orvt::test::clean(y));
        }
}

TEST(BusCompressor, ClearEmptiesTheDetectorOnly)
{
    CLFx e;
    e.lxs_threshold(9.0f);
    start(e, 48000.0f);
    const Out o = run(e, 4800, 0.8f);
    e.lx_clear();
    EXPECT_EQ(StateProbe::detector(e).VCy, 0.0f);
    EXPECT_EQ(StateProbe::detector(e).VCy1, 0.0f);
    EXPECT_EQ(StateProbe::detector(e).VCy2, 0.0f);
    float l, r, m;
    // One silent sample lowers a 35 ms meter by about 1/1680 at 48 kHz. A meter reset by lx_clear
    // would read near 0 and fail the 0.9 bound.
    e.lx_prc(0.0f, 0.0f, &l, &r, &m);
    EXPECT_LT(m, o.meter.back()); // the meter keeps its value and falls from there
    EXPECT_GT(m, 0.9f * o.meter.back());
}

} // namespace
