// Protects the console EQ below 44.1 kHz, where its bands reach Nyquist: every design stays a
// stable section, the engine stays finite at every knob corner, and a NaN that got into the
// sections is gone by the next host block.
#include "eq_measure.h"
#include "dsp/common/lx_rates.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx::console_eq;

// Poles strictly inside the unit circle (stability triangle, textbook sign A1 = -a1).
bool stable(const bq_coefs& c)
{
    const double A1 = -c.a1, A2 = -c.a2;
    // The triangle test below looks only at a1 and a2, so a non-finite b coefficient has to be
    // caught here.
    for (double v : {c.b0, c.b1, c.b2, c.a1, c.a2})
        if (!std::isfinite(v))
            return false;
    // For example, A1 = -1.8 and A2 = 0.81 put a double pole at 0.9: 0.81 < 1 and 1.8 < 1.81, so
    // the section is stable. With A1 = -1.82 the second condition fails.
    return std::fabs(A2) < 1.0 && std::fabs(A1) < 1.0 + A2;
}

const double kLowRates_hz[] = {orvt::lx::kSupportedRates.min_hz, 11025.0, 16000.0, 22050.0, 32000.0};

TEST(LowRates, EveryDesignIsStableUpTo20KilohertzAtEveryRate)
{
    struct design {
        const char* name;
        bq_coefs (*make)(double, double, double, double);
    } designs[] = {{"HF bell", afm4000HF_BELL},
                   {"peak", afmPEAK_P3},
                   {"high shelf", afmHIGH_SHELF_CORNER},
                   {"low shelf", afmLOW_SHELF_CORNER}};
    // The frequency grows by five percent a step, from 1000 to about 19600 Hz. At the 11025 Hz
    // rate Nyquist is 5512.5 Hz, so many of these centres lie above it. The 0.01 dB gain probes
    // designs that are almost flat.
    for (const design& d : designs)
        for (double fs : kLowRates_hz)
            for (double fc = 1000.0; fc <= 20000.0; fc *= 1.05)
                for (double gain_db : {-18.0, -6.0, 0.0, 0.01, 6.0, 18.0})
                    for (double Q : {0.5, 1.0, 2.2})
                        ASSERT_TRUE(stable(d.make(fc, gain_db, Q, fs)))
                            << d.name << " fc " << fc << " gain " << gain_db << " Q " << Q << " fs " << fs;
}

// Knob positions for one engine setting. The mid values serve both middle bands. The rows are
// filled by position, so the field order matters.
struct corner {
    float hf_freq, hf_gain, mid_freq, mid_gain, lf_freq, lf_gain;
    bool hf_bell, lf_bell;
};

void set(CLFx& e, const corner& k)
{
    e.lxs_hf_freq_abs(k.hf_freq);
    e.lxs_hf_gain_abs(k.hf_gain);
    e.lxs_hmf_freq_abs(k.mid_freq);
    e.lxs_hmf_gain_abs(k.mid_gain);
    e.lxs_lmf_freq_abs(k.mid_freq);
    e.lxs_lmf_gain_abs(k.mid_gain);
    // The two Q knobs run opposite ways: with mid_gain at 10, HMF gets Q knob 10 and LMF gets 0,
    // so each corner covers both ends of the Q range.
    e.lxs_hmfQ_abs(k.mid_gain);
    e.lxs_lmfQ_abs(10.0f - k.mid_gain);
    e.lxs_lf_freq_abs(k.lf_freq);
    e.lxs_lf_gain_abs(k.lf_gain);
    e.lxs_hf_bell(k.hf_bell);
    e.lxs_lf_bell(k.lf_bell);
}

bool all_finite(const stereo& s)
{
    for (const std::vector<float>* ch : {&s.l, &s.r})
        for (float v : *ch)
            if (!std::isfinite(v))
                return false;
    return true;
}

TEST(LowRates, EngineIsFiniteAtEveryKnobCornerAndRate)
{
    // Three frequencies, two gains and two bell states give 12 corners.
    std::vector<corner> corners;
    for (float f : {0.0f, 6.0f, 10.0f})
        for (float g : {0.0f, 10.0f})
            for (bool bell : {false, true})
                corners.push_back({f, g, f, g, f, g, bell, bell});
    const stereo in = noise(8192, 0.5f);
    for (bool black : {false, true})
        for (double fs : kLowRates_hz)
            for (const corner& k : corners) {
                // Set at start-up and reached by gliding and switching from the defaults.
                for (bool at_init : {true, false}) {
                    // A fresh engine for each case keeps the state of one corner from hiding or
                    // causing a failure in the next: 2 * 5 * 12 * 2 = 240 engines.
                    CLFx e(black);
                    e.lxs_black(black);
                    if (at_init)
                        set(e, k);
                    init_engine(e, fs);
                    // Set after initialisation, the same corner is reached through intermediate
                    // designs, which must stay finite as well.
                    if (!at_init)
                        set(e, k);
                    ASSERT_TRUE(all_finite(run(e, in))) << (black ? "B" : "A") << " fs " << fs << " hf freq "
                                                        << k.hf_freq << " gain " << k.hf_gain << " bell " << k.hf_bell
                                                        << (at_init ? " at init" : " reached");
                }
            }
}

TEST(LowRates, ANaNInTheSectionsIsGoneByTheNextBlock)
{
    for (double fs : {orvt::lx::kSupportedRates.min_hz, 48000.0}) {
        for (float poison : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            CLFx e;
            init_engine(e, fs);
            stereo in = noise(512, 0.5f);
            // The channels are hit at different samples and with opposite signs, so each has to
            // recover on its own.
            in.l[100] = poison;
            in.r[300] = -poison;
            // This output is ignored, since it may hold non-finite samples. Only the following
            // run, fed with finite noise, has to be finite from its first sample.
            run(e, in);
            EXPECT_TRUE(all_finite(run(e, noise(2048, 0.5f, 99u)))) << fs << " " << poison;
        }
    }
}

} // namespace
