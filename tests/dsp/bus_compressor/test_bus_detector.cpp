// Protects the bus compressor's detector laws: VCA law, integrator time constants, ratio
// pairs, the static curve's knee and floor, the side-chain clamp and the 80 Hz high-pass.
#include "dsp/bus_compressor/bus_detector.h"
#include "tests/dsp/dynamics_test_support.h"
#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace {

using namespace orvt::lx;
using namespace orvt::lx::bus_compressor;
using orvt::test::kRates_hz;

TEST(BusDetector, VcaLawIsOneDecibelPerFiftyMillivolts)
{
    struct Case { float e, gain_db; } cases[] = {
        {0.0f, 0.0f}, {0.05f, -1.0f}, {-0.05f, 1.0f}, {1.0f, -20.0f}, {-0.6f, 12.0f}, {2.0f, -40.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(orvt::test::db(vca_gain(c.e)), c.gain_db, 1e-4) << c.e;
    EXPECT_EQ(vca_gain(0.0f), 1.0f);
}

SCh detector(float fs, int rel, int atk, int ratio)
{
    SCh s{};
    sch_init_params(&s, 0.0f, 0.0f, rel, atk, ratio, fs);
    return s;
}

// Relative tolerance of a time constant of `samples` samples: its single-precision
// coefficient 1 - exp(-1/samples) carries up to half an ulp of 1 in absolute error.
double tolerance(double samples) { return 2e-3 + 6e-8 * samples; }

// Time constant in seconds of a one-pole step, measured from its first sample.
double tau_from_first_step(double fraction_moved, float fs) { return -1.0 / (fs * std::log(1.0 - fraction_moved)); }

TEST(BusDetector, AttackTimeConstantsFromStepResponses)
{
    for (float fs : kRates_hz)
        for (int pos = 0; pos < kAttackPositions; ++pos) {
            // Fast integrator alone (fixed release): samples until 1 - 1/e of a step is reached.
            SCh s = detector(fs, 0, pos, 0);
            int k = 0;
            while (s.VCy > -(1.0f - std::exp(-1.0f)) && k < 10000000) {
                sch_ballistics(&s, -1.0f);
                ++k;
            }
            const double expected = fs * kAttack_s[pos][0];
            EXPECT_NEAR(k, expected, std::max(2.0, expected * tolerance(expected))) << fs << " pos " << pos;

            // Auto release: both integrators charge; the first sample of a step shows each one's rate.
            SCh a = detector(fs, kReleaseAuto, pos, 0);
            sch_ballistics(&a, -1.0f);
            for (int slow = 0; slow < 2; ++slow) {
                const double t = kAttack_s[pos][slow];
                EXPECT_NEAR(tau_from_first_step(slow ? -a.VCy2 : -a.VCy1, fs), t, t * tolerance(fs * t));
            }
        }
}

TEST(BusDetector, ReleaseTimeConstantsFromStepResponses)
{
    struct Case { int pos; double fast_s, slow_s; } cases[] = {
        {0, 0.0846, 0}, {1, 0.1269, 0}, {2, 0.2632, 0}, {3, 0.564, 0}, {kReleaseAuto, 0.04277, 5.1},
    };
    for (float fs : kRates_hz)
        for (const Case& c : cases) {
            SCh s = detector(fs, c.pos, 0, 0);
            s.VCy1 = -1.0f;
            s.VCy2 = c.slow_s > 0 ? -1.0f : 0.0f;
            s.VCy = s.VCy1 + s.VCy2;
            const bool slow = c.slow_s > 0;
            const float e1 = -std::exp(-1.0f);
            int k_fast = -1, k_slow = -1;
            for (int k = 1; k < 10 * fs * 5.1 && (k_fast < 0 || (slow && k_slow < 0)); ++k) {
                sch_ballistics(&s, kTargetCeiling); // a target above VCy always releases
                if (k_fast < 0 && s.VCy1 >= e1)
                    k_fast = k;
                if (k_slow < 0 && s.VCy2 >= e1)
                    k_slow = k;
            }
            EXPECT_NEAR(k_fast, fs * c.fast_s, std::max(2.0, fs * c.fast_s * tolerance(fs * c.fast_s))) << fs << " pos " << c.pos;
            if (slow) {
                EXPECT_NEAR(k_slow, fs * c.slow_s, fs * c.slow_s * tolerance(fs * c.slow_s)) << fs;
            }
        }
}

TEST(BusDetector, LeavingAutoFoldsTheSlowPartAtTheNextAttack)
{
    SCh s = detector(48000.0f, kReleaseAuto, 2, 0);
    for (int i = 0; i < 2000; ++i)
        sch_ballistics(&s, -4.0f);
    ASSERT_LT(s.VCy2, -0.1f);
    const float a_rel2 = s.a_rel2;
    sch_set_params(&s, 0.0f, 0.0f, 0, 2, 0, 64);
    EXPECT_EQ(s.a_rel2, a_rel2); // the slow part keeps Auto's decay
    const float slow = s.VCy2;
    sch_ballistics(&s, kTargetCeiling);
    EXPECT_FLOAT_EQ(s.VCy2, slow - a_rel2 * slow);
    const float before = s.VCy;
    sch_ballistics(&s, -10.0f);
    EXPECT_EQ(s.VCy2, 0.0f);
    EXPECT_EQ(s.VCy1, before);
}

TEST(BusDetector, RatioPairsSetSlopeAndThresholdOfTheStaticCurve)
{
    struct Case { int pos; float cffbk, cfoff; } cases[] = {
        {0, 10.629921f, 0.054512415f}, {1, 16.887415f, 0.18763795f}, {2, 50.0f, 0.8333333f},
    };
    for (const Case& c : cases) {
        const SCh s = detector(48000.0f, 0, 0, c.pos);
        EXPECT_EQ(s.cffbk, c.cffbk);
        EXPECT_EQ(s.cfoff, c.cfoff);
        const float threshold_level = 12.0f * c.cfoff / c.cffbk; // where the target crosses 0
        EXPECT_NEAR(sch_target(&s, threshold_level), 0.0f, 1e-5);
        if (c.pos > 0) {
            const float l1 = threshold_level + 0.01f, l2 = threshold_level + 0.1f;
            EXPECT_NEAR((sch_target(&s, l2) - sch_target(&s, l1)) / (l2 - l1), -c.cffbk, 1e-3 * c.cffbk);
        }
        EXPECT_EQ(sch_target(&s, 0.0f), std::min(12.0f * c.cfoff, kTargetCeiling)); // released side capped
    }
}

TEST(BusDetector, SoftKneeJoinsSmoothlyAndFlattensAtItsFloor)
{
    const SCh s = detector(48000.0f, 0, 0, 0);
    const auto level_for_x = [&](float x) { return (x + 12.0f * s.cfoff) / s.cffbk; };
    const auto slope_at = [&](float x) {
        const float h = 1e-2f;
        return (sch_target(&s, level_for_x(x + h)) - sch_target(&s, level_for_x(x - h))) / (2 * h);
    };
    // The join: continuous, slope -1 on both sides.
    EXPECT_NEAR(sch_target(&s, level_for_x(kKneeJoin)), -kKneeJoin, 1e-5);
    EXPECT_NEAR(slope_at(kKneeJoin - 0.05f), -1.0f, 1e-2);
    EXPECT_NEAR(slope_at(kKneeJoin + 0.05f), -1.0f, 1e-2);
    // Inside the knee the curve bends away from the straight line.
    const float mid = kKneeJoin + 1.5f * kKneeScale;
    EXPECT_GT(sch_target(&s, level_for_x(mid)), -mid);
    // Saturation at x = join + 3 × scale: continuous, flat beyond.
    const float sat = kKneeJoin + 3.0f * kKneeScale;
    EXPECT_NEAR(sch_target(&s, level_for_x(sat - 1e-3f)), kKneeFloor, 1e-4);
    for (float x : {sat + 0.01f, sat + 10.0f, 1000.0f})
        EXPECT_EQ(sch_target(&s, level_for_x(x)), kKneeFloor) << x;
}

TEST(BusDetector, UnknownSwitchPositionsKeepTheirCoefficients)
{
    SCh s = detector(48000.0f, 1, 3, 1);
    const SCh before = s;
    sch_set_params(&s, 0.0f, 0.0f, 9, -1, 7, 64);
    EXPECT_EQ(s.a_atk1, before.a_atk1);
    EXPECT_EQ(s.a_atk2, before.a_atk2);
    EXPECT_EQ(s.a_rel1, before.a_rel1);
    EXPECT_EQ(s.cffbk, before.cffbk);
    EXPECT_EQ(s.cfoff, before.cfoff);
    EXPECT_EQ(s.sc_ratio, 7);
    // An unknown ratio gives target 0 at any level: the detector only releases.
    for (float level : {0.0f, 1.0f, 47.0f})
        EXPECT_EQ(sch_target(&s, level), 0.0f);
}

TEST(BusDetector, SidechainLevelClampsEachChannel)
{
    struct Case { float hL, hR, gsc, level; } cases[] = {
        {1.0f, 0.5f, 1.0f, 0.70212764f},
        {-0.5f, 2.0f, 0.5f, 0.70212764f},
        {1000.0f, 0.0f, 1.0f, kSidechainClip},
        {-1e30f, 1e30f, 1.0f, kSidechainClip},
        {0.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(sch_level(c.hL, c.hR, c.gsc), c.level) << c.hL << " " << c.hR;
}

// Magnitude of the steady-state response to a sine, by correlation over whole periods.
double measured_gain(biquad bq, double freq, double fs)
{
    const int n = static_cast<int>(std::lround(400 * fs / freq)), settle = 20000;
    std::complex<double> acc = 0;
    for (int i = 0; i < settle + n; ++i) {
        const double ph = 2.0 * M_PI * freq * i / fs;
        const float y = biquad_run(&bq, static_cast<float>(std::sin(ph)));
        if (i >= settle)
            acc += std::polar(static_cast<double>(y), -ph);
    }
    return 2.0 * std::abs(acc) / n;
}

TEST(BusDetector, SidechainHighPassIsMinus3dBAt80Hz)
{
    for (float fs : kRates_hz) {
        biquad bq;
        biquad_init(&bq);
        biquad_init_params(&bq, sidechain_hpf_design(fs));
        EXPECT_NEAR(orvt::test::db(measured_gain(bq, 80.0, fs)), -3.01, 0.02) << fs;
        EXPECT_NEAR(orvt::test::db(measured_gain(bq, 1000.0, fs)), 0.0, 0.01) << fs;
        EXPECT_NEAR(orvt::test::db(measured_gain(bq, 20.0, fs)), -24.1, 0.1) << fs; // 12 dB per octave
    }
}

} // namespace
