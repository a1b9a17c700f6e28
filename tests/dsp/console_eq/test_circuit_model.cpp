// Protects the console EQ's circuit model (knobs to band values, band interaction) and knob readout.
#include "dsp/console_eq/circuit_model.h"
#include "dsp/console_eq/ctrl_readout.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx::console_eq;

// Puts knob positions on a 0 to 10 scale through compute_band_pair_model and holds the returned
// band values against fixed numbers or against a formula rebuilt in the test. The helper packs the
// knobs in the order frequency, gain, mid frequency, mid gain, mid Q, and leaves the outer band a
// shelf unless told otherwise. Index 0 of kHFParts and kLFParts is the brown set, index 1 the
// black one. Later tests call the pot laws, the analogue magnitudes and the readout directly; the
// readout takes 0 to 1, not 0 to 10.
band_pair_targets model(const band_pair_parts& parts, float freq, float gain, float mid_freq, float mid_gain,
                        float mid_q, bool bell = false)
{
    return compute_band_pair_model(parts, {freq, gain, mid_freq, mid_gain, mid_q}, bell);
}

TEST(CircuitModel, MidBandFrequencyRangesOfBothSets)
{
    struct Case { const char* band; const band_pair_parts& parts; float knob, hz; } cases[] = {
        {"HMF brown", kHFParts[0], 0, 649.95685f},  {"HMF brown", kHFParts[0], 10, 6639.7554f},
        {"HMF black", kHFParts[1], 0, 669.22437f},  {"HMF black", kHFParts[1], 10, 9406.321f},
        {"LMF brown", kLFParts[0], 0, 203.65315f},  {"LMF brown", kLFParts[0], 10, 2080.4568f},
        {"LMF black", kLFParts[1], 0, 142.97066f},  {"LMF black", kLFParts[1], 10, 2009.532f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.band << " knob " << c.knob);
        // The float comparison allows four units in the last place, so these constants also pin
        // the model's arithmetic: regrouping its operations can be enough to fail here.
        EXPECT_FLOAT_EQ(model(c.parts, 5, 5, c.knob, 5, 5).mid_freq, c.hz);
    }
}

TEST(CircuitModel, BellCentresShelfCornersAndTheirLimits)
{
    // A tolerance of 0 demands exactly 20000 Hz, for the rows that sit on the upper limit. The
    // other rows compare with rounded figures.
    struct Case { const char* band; const band_pair_parts& parts; float knob, bell_hz, tolerance_hz, shelf_ratio; } cases[] = {
        {"HF brown", kHFParts[0], 0, 1410, 5, 0.5f},   {"HF brown", kHFParts[0], 10, 16800, 50, 0.5f},
        {"HF black", kHFParts[1], 0, 1450, 5, 0.5f},   {"HF black", kHFParts[1], 10, 20000, 0, 0.5f},
        {"HF black", kHFParts[1], 8, 20000, 0, 0.5f}, // the limit is reached before knob 10
        {"LF brown", kLFParts[0], 0, 38, 0.5f, 2.0f},  {"LF brown", kLFParts[0], 10, 390, 0.5f, 2.0f},
        {"LF black", kLFParts[1], 0, 38, 0.5f, 2.0f},  {"LF black", kLFParts[1], 10, 423, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.band << " knob " << c.knob);
        const band_pair_targets t = model(c.parts, c.knob, 5, 5, 5, 5);
        EXPECT_NEAR(t.bell_freq, c.bell_hz, c.tolerance_hz);
        EXPECT_EQ(t.shelf_freq, t.bell_freq * c.shelf_ratio); // an octave below (HF) or above (LF)
    }
    // The corner is taken from the limited bell centre, 20000 * 0.5. Halving the centre before
    // limiting it would give more than 10 kHz.
    EXPECT_EQ(model(kHFParts[1], 10, 5, 5, 5, 5).shelf_freq, 10000.0f);
    // With the knob 8 row above, this places the start of the limit between knobs 7 and 8.
    EXPECT_LT(model(kHFParts[1], 7, 5, 5, 5, 5).bell_freq, 20000.0f);
}

TEST(CircuitModel, GainsAndMidQOverTheirKnobs)
{
    // Shelf +-15 dB, bells over the set's range, mid Q and range by the Q knob.
    const band_pair_targets lo = model(kHFParts[0], 5, 0, 5, 0, 0), hi = model(kHFParts[0], 5, 10, 5, 10, 10);
    // Shelf gain is 30 * knob / 10 - 15 dB, so the end stops give -15 and +15 whichever part set
    // is in use.
    EXPECT_FLOAT_EQ(lo.shelf_gain, -15.0f);
    EXPECT_FLOAT_EQ(hi.shelf_gain, 15.0f);
    EXPECT_FLOAT_EQ(lo.bell_gain, -15.678684f);
    EXPECT_FLOAT_EQ(hi.bell_gain, 15.678684f);
    // The bell's range belongs to the part set: the same full knob gives 15.68 dB on brown HF and
    // 17.27 dB here.
    EXPECT_FLOAT_EQ(model(kLFParts[1], 5, 10, 5, 5, 5).bell_gain, 17.268312f);
    EXPECT_FLOAT_EQ(model(kLFParts[1], 5, 5, 5, 5, 5).bell_q, 2.1558447f);
    EXPECT_FLOAT_EQ(model(kHFParts[1], 5, 5, 5, 5, 5).bell_q, 1.0170542f);
    // The middle position has to be exactly 0 dB, not merely close, because the interaction cases
    // below use it to take a shelf out of play.
    EXPECT_EQ(model(kHFParts[0], 5, 5, 5, 5, 5).shelf_gain, 0.0f);

    // Turning the Q knob up lowers Q in both sets, but the range moves in opposite directions:
    // brown grows from 14.6 to 15.4 dB while black shrinks from 18.5 to 15.5 dB.
    struct Case { const char* set; const band_pair_parts& parts; float q_knob, q, db_max; } cases[] = {
        {"brown", kHFParts[0], 0, 2.80f, 14.6f},  {"brown", kHFParts[0], 10, 0.547f, 15.4f},
        {"black", kHFParts[1], 0, 4.16f, 18.5f},  {"black", kHFParts[1], 10, 0.549f, 15.5f},
        {"black LMF", kLFParts[1], 0, 4.16f, 18.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set << " Q knob " << c.q_knob);
        const band_pair_targets t = model(c.parts, 5, 5, 5, 10, c.q_knob);
        EXPECT_NEAR(t.mid_q, c.q, 0.005f);
        EXPECT_NEAR(t.mid_db_max, c.db_max, 0.05f);
        // The mid band's knob spans +-range: at 10 only an interacting shelf could pull it down,
        // and the shelf is at 0 dB here.
        EXPECT_NEAR(t.mid_gain, t.mid_db_max, 1e-4f);
    }
}

TEST(CircuitModel, BandsPullingTheSameWayEatIntoEachOther)
{
    // knobs: freq, gain, mid freq, mid gain, mid Q. Mid gain knob 8 is about +9 dB, 2 about -9 dB.
    struct Case {
        const char* what;
        const band_pair_parts& parts;
        bool bell;
        float gain_knob, mid_gain_knob;
        int mid_change, bell_change; // -1 reduced in size, 0 unchanged
    } cases[] = {
        {"HF shelf +15, HMF boost", kHFParts[0], false, 10, 8, -1, 0},
        {"HF shelf +15, HMF cut", kHFParts[0], false, 10, 2, 0, 0},
        {"HF shelf -15, HMF cut", kHFParts[1], false, 0, 2, -1, 0},
        {"HF bell boost, HMF boost", kHFParts[0], true, 9, 8, -1, -1},
        {"HF bell cut, HMF cut", kHFParts[1], true, 1, 2, -1, -1},
        {"HF bell boost, HMF cut", kHFParts[0], true, 9, 2, 0, 0},
        {"LF shelf +15, LMF boost", kLFParts[0], false, 10, 8, -1, 0},
        {"LF shelf +15, LMF cut", kLFParts[1], false, 10, 2, 0, 0},
        {"LF bell boost, LMF boost", kLFParts[1], true, 9, 8, -1, -1},
    };
    // The HF cases use knobs 0 and 2 for the two frequencies, the LF cases 10 and 8. Each case is
    // modelled three times: with both bands active, with the outer band's gain centred, and with
    // the mid gain centred.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frequencies close together so the bands overlap.
        const band_pair_targets t = model(c.parts, c.parts.high ? 0 : 10, c.gain_knob, c.parts.high ? 2 : 8, c.mid_gain_knob, 5, c.bell);
        // The same band values without the neighbour (its gain knob at the middle).
        const band_pair_targets alone_mid = model(c.parts, c.parts.high ? 0 : 10, 5, c.parts.high ? 2 : 8, c.mid_gain_knob, 5, c.bell);
        // Mid gain knob 5 gives exactly 0 dB, so the bell has nothing to lose to its neighbour.
        const band_pair_targets alone_bell = model(c.parts, c.parts.high ? 0 : 10, c.gain_knob, c.parts.high ? 2 : 8, 5, 5, c.bell);
        // The mid gain without interaction, linear from -range to +range. Knob 8 gives 1.6 * range
        // - range, or 0.6 of the range: 9 dB when the range is 15 dB.
        const float free_mid = c.mid_gain_knob * 0.1f * 2 * t.mid_db_max - t.mid_db_max;
        // The bell's own gain without interaction, linear between the set's limits. Brown HF at
        // knob 9 gives -15.68 + 0.9 * 31.36, about 12.5 dB.
        const float free_bell = c.parts.bell_db_min + c.gain_knob * 0.1f * (c.parts.bell_db_max - c.parts.bell_db_min);
        if (c.mid_change < 0) {
            // Comparing sizes lets one check serve boosts and cuts. The 0.1 dB margin is far above
            // the 1e-4 dB allowed for an unchanged band, so rounding can't pass for interaction.
            EXPECT_LT(std::fabs(t.mid_gain), std::fabs(free_mid) - 0.1f);
            EXPECT_GT(t.mid_gain * free_mid, 0.0f); // never flips sign
        } else {
            EXPECT_NEAR(t.mid_gain, free_mid, 1e-4f);
        }
        // With a shelf selected, the model still reports the bell's gain, and it must be the free
        // value; a reduction is expected only in bell mode.
        if (c.bell && c.bell_change < 0)
            EXPECT_LT(std::fabs(t.bell_gain), std::fabs(free_bell) - 0.1f);
        else
            EXPECT_NEAR(t.bell_gain, free_bell, 1e-4f);
        EXPECT_NEAR(alone_mid.mid_gain, free_mid, 0.02f); // a bell at ~0 dB barely interacts
        EXPECT_NEAR(alone_bell.bell_gain, free_bell, 1e-4f);
        // Shelf gain is filled in for bell cases too, and interaction must not touch it: knob 9
        // gives 30 * 0.9 - 15 = 12 dB.
        EXPECT_EQ(t.shelf_gain, 30.0f * (c.gain_knob * 0.1f) - 15.0f); // the shelf's own values stay
    }
}

TEST(CircuitModel, PotLaws)
{
    // The frequency law is (1 - p) cubed, held at 1 below p = 0 and at 0 above p = 1. The Q law is
    // 1 - exp(-4.6051702 * (1 - p)) and isn't limited: it gives 0.99 at p = 0 and falls to about
    // -99 at p = 2.
    struct Case { float p, freq_law, q_law; } cases[] = {
        {-0.5f, 1.0f, 1.0f - std::exp(-4.6051702f * 1.5f)}, {0.0f, 1.0f, 0.99f}, {0.5f, 0.125f, 1.0f - std::exp(-4.6051702f * 0.5f)},
        {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 1.0f - std::exp(4.6051702f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_FLOAT_EQ(bend_freq_pot(c.p), c.freq_law);
        // The tolerance scales with the expected value because the results run from 0 to about
        // -99; the added 1e-7 keeps it above zero at p = 1.
        EXPECT_NEAR(bend_Q_pot(c.p), c.q_law, 1e-6f * std::fabs(c.q_law) + 1e-7f);
    }
}

TEST(CircuitModel, AnalogueMagnitudesAtTheirReferencePoints)
{
    // The last argument is the frequency at which the magnitude is taken. At the centre a bell has
    // its full gain, 12 dB or 10^(12/20), about 3.98.
    EXPECT_NEAR(bell_magnitude(1000, 12, 1, 1000), std::pow(10.0f, 0.6f), 1e-4f);
    EXPECT_NEAR(bell_magnitude(1000, -12, 1, 1000), std::pow(10.0f, -0.6f), 1e-5f);
    EXPECT_NEAR(bell_magnitude(1000, 12, 1, 10), 1.0f, 1e-3f);
    EXPECT_NEAR(hf_shelf_magnitude(1000, 15, 0.5f, 1), 1.0f, 1e-3f);
    // The shelves are probed decades away from their corners, where they have levelled out: 15 dB
    // is 10^0.75, about 5.62.
    EXPECT_NEAR(hf_shelf_magnitude(1000, 15, 0.5f, 1e6f), std::pow(10.0f, 0.75f), 1e-2f);
    EXPECT_NEAR(hf_shelf_magnitude(1000, -15, 0.5f, 1e6f), std::pow(10.0f, -0.75f), 1e-3f);
    EXPECT_NEAR(lf_shelf_magnitude(100, 15, 0.5f, 0.01f), std::pow(10.0f, 0.75f), 1e-2f);
    EXPECT_NEAR(lf_shelf_magnitude(100, -15, 0.5f, 0.01f), std::pow(10.0f, -0.75f), 1e-3f);
    EXPECT_NEAR(lf_shelf_magnitude(100, 15, 0.5f, 1e5f), 1.0f, 1e-3f);
}

TEST(CtrlReadout, ScaleRowsAndInterpolation)
{
    const ORV731ACtrlReadout a;
    const ORV731BCtrlReadout b; // the B product shows the same scales
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One pointer to a member of the A class serves both objects, so B has to remain usable as
    // that class. The last rows cover inputs outside 0 to 1: they stop at the scale's ends, and
    // NaN reads the same 600 Hz as minus infinity.
    struct Case { const char* what; float (ORV731ACtrlReadout::*get)(float) const; float cf, expected; } cases[] = {
        {"HF 0.25", &ORV731ACtrlReadout::HFgetFreq, 0.25f, 3000.0f},
        {"HF 0", &ORV731ACtrlReadout::HFgetFreq, 0.0f, 1500.0f},
        {"HF 1", &ORV731ACtrlReadout::HFgetFreq, 1.0f, 16000.0f},
        {"HMF 0.5", &ORV731ACtrlReadout::HMFgetFreq, 0.5f, 3000.0f},
        {"HMF 0.95", &ORV731ACtrlReadout::HMFgetFreq, 0.95f, 6750.0f},
        {"LMF 0.35", &ORV731ACtrlReadout::LMFgetFreq, 0.35f, 725.0f},
        {"LF 0", &ORV731ACtrlReadout::LFgetFreq, 0.0f, 30.0f},
        {"LF 1", &ORV731ACtrlReadout::LFgetFreq, 1.0f, 450.0f},
        {"Q 1", &ORV731ACtrlReadout::getMFQ, 1.0f, 0.5f},
        {"Q 0", &ORV731ACtrlReadout::getMFQ, 0.0f, 3.5f},
        {"Q 0.05", &ORV731ACtrlReadout::getMFQ, 0.05f, 3.25f},
        {"below 0", &ORV731ACtrlReadout::LFgetFreq, -0.3f, 30.0f},
        {"above 1", &ORV731ACtrlReadout::HFgetFreq, 1.7f, 16000.0f},
        {"huge", &ORV731ACtrlReadout::HFgetFreq, 3e38f, 16000.0f},
        {"-inf", &ORV731ACtrlReadout::HMFgetFreq, -inf, 600.0f},
        {"NaN", &ORV731ACtrlReadout::HMFgetFreq, nan, 600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ((a.*c.get)(c.cf), c.expected);
        EXPECT_FLOAT_EQ((b.*c.get)(c.cf), c.expected);
    }
    // The readout is not the model: knob 0 reads 1500 Hz while the brown HF bell sits near 1.41 kHz.
    EXPECT_NEAR(compute_band_pair_model(kHFParts[0], {0, 5, 5, 5, 5}, true).bell_freq, 1410.0f, 1.0f);
}

} // namespace
