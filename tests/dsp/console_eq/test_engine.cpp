// Protects the console EQ engine's sound at every rate, in both revisions and in the run form.
#include "eq_measure.h"
#include <cmath>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx::console_eq;
using P = CLFxProbe;

// Measures the low-pass alone, then the whole engine against the product of its parts. Most engine
// tests configure a CLFx with apply, start it with init_engine, feed it in blocks and look inside
// through CLFxProbe. Since the engine's output also passes the low-pass, the expected gains start
// from this function or are divided by it. Further tests cover stability, EQ out, the bell and
// shelf switch, update order between HF and LF, bit equality of the ways of driving the engine,
// and decay to silence.
double lowpass_gain(double freq, double fs)
{
    lpf lp;
    lpf_init(&lp);
    lpf_init_params(&lp, kLowPassCorner_hz, fs);
    return measure_gain([&](double x) { return lpf_run(&lp, splat(x))[0]; }, freq, fs);
}

TEST(LowPass, GainOfTheAnaloguePoleAtNyquistUnityAtDc)
{
    for (double fs : kRates_hz) {
        SCOPED_TRACE(fs);
        // Magnitude of an analogue one-pole with its corner at 100 kHz, taken at Nyquist. At 44.1
        // kHz the ratio is 0.2205 and the gain 0.97654.
        const double expected = 1.0 / std::sqrt(1.0 + (fs / 2 / 1e5) * (fs / 2 / 1e5));
        EXPECT_NEAR(lowpass_gain(fs / 2, fs), expected, 1e-9);
        EXPECT_NEAR(lowpass_gain(0.0, fs), 1.0, 1e-9);
    }
    EXPECT_NEAR(lowpass_gain(22050, 44100), 0.97654, 5e-6);
    // From 200 kHz on, a plain one-pole with its -3 dB point at 100 kHz.
    for (double fs : {200000.0, 400000.0}) {
        SCOPED_TRACE(fs);
        // At 200 kHz the corner is Nyquist itself, at 400 kHz half of it; the -3 dB point must
        // hold in both.
        EXPECT_NEAR(lowpass_gain(1e5, fs), std::sqrt(0.5), 2e-3);
    }
}

struct Setting {
    const char* what;
    bool black, hf_bell, lf_bell;
    float knobs[10]; // hf freq, hf gain, hmf freq, hmf gain, hmf Q, lmf freq, lmf gain, lmf Q, lf freq, lf gain
};

// Sets the three switches and then the ten knobs in array order. The tests call it before
// init_engine, so the engine starts from these values instead of gliding to them.
void apply(CLFx& e, const Setting& s)
{
    e.lxs_black(s.black);
    e.lxs_hf_bell(s.hf_bell);
    e.lxs_lf_bell(s.lf_bell);
    const float* k = s.knobs;
    e.lxs_hf_freq_abs(k[0]);
    e.lxs_hf_gain_abs(k[1]);
    e.lxs_hmf_freq_abs(k[2]);
    e.lxs_hmf_gain_abs(k[3]);
    e.lxs_hmfQ_abs(k[4]);
    e.lxs_lmf_freq_abs(k[5]);
    e.lxs_lmf_gain_abs(k[6]);
    e.lxs_lmfQ_abs(k[7]);
    e.lxs_lf_freq_abs(k[8]);
    e.lxs_lf_gain_abs(k[9]);
}

// Tests pick entries by index, so add new settings at the end.
const Setting kSettings[] = {
    {"A at rest", false, false, false, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    {"A shelves boosted, mids cut", false, false, false, {6, 10, 3, 1, 7, 4, 2, 2, 3, 10}},
    {"A bells, mixed", false, true, true, {2, 8, 7, 9, 0, 6, 1, 10, 8, 1}},
    {"B shelves cut, mids boosted", true, false, false, {9, 0, 8, 10, 0, 2, 9, 3, 0, 0}},
    {"B bells boosted", true, true, true, {10, 10, 10, 10, 10, 0, 10, 0, 10, 10}},
};

TEST(Engine, MeasuredResponseIsTheCascadeOfItsBandsAtEveryRate)
{
    for (double fs : kRates_hz)
        for (const Setting& s : kSettings) {
            SCOPED_TRACE(::testing::Message() << s.what << " at " << fs);
            CLFx e(s.black);
            apply(e, s);
            init_engine(e, fs);
            // Taken after init_engine, so these are the designs the engine starts with for this
            // rate.
            const bq_coefs bands[] = {P::hf_design(e), P::hmf_design(e), P::lmf_design(e), P::lf_design(e)};
            for (double f : {31.0, 250.0, 1200.0, 5000.0, 14000.0, 0.45 * fs}) {
                // The sections run in series, so their gains multiply, and the low-pass supplies
                // the first factor.
                double expected = lowpass_gain(f, fs);
                for (const bq_coefs& c : bands)
                    expected *= design_gain(c, 2 * kPi * f / fs);
                EXPECT_NEAR(engine_gain(e, f, fs) / expected, 1.0, 2e-4) << f;
            }
        }
}

TEST(Engine, ShelvesReachTheirRangeAndLeaveTheOtherEndFlat)
{
    // knob is an index into Setting::knobs: 1 is HF gain, 9 is LF gain. A full-gain frequency
    // below 1 is a fraction of the sample rate.
    struct Case { const char* what; int knob; float value; double f_flat, f_full, full_db; } cases[] = {
        {"HF +15", 1, 10, 40, 0.45, 15},   {"HF -15", 1, 0, 40, 0.45, -15},
        {"LF +15", 9, 10, 12000, 20, 15},  {"LF -15", 9, 0, 12000, 20, -15},
    };
    for (double fs : kRates_hz)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " at " << fs);
            Setting s = kSettings[0];
            s.knobs[c.knob] = c.value;
            // In both cases the frequency knob of a band sits just before its gain knob.
            s.knobs[c.knob - 1] = 3.0f; // corners well inside the band
            CLFx e;
            apply(e, s);
            init_engine(e, fs);
            const double f_full = c.f_full < 1 ? c.f_full * fs : c.f_full;
            // Dividing by the low-pass gain leaves the shelf alone; otherwise its loss near
            // Nyquist would be charged to the EQ.
            EXPECT_NEAR(db(engine_gain(e, c.f_flat, fs) / lowpass_gain(c.f_flat, fs)), 0.0, 0.25);
            EXPECT_NEAR(db(engine_gain(e, f_full, fs) / lowpass_gain(f_full, fs)), c.full_db, 1.5);
        }
}

TEST(Engine, KnobCornersStayStableAtEveryRate)
{
    const stereo in = noise(2048, 0.5f);
    // The corner number is a bit mask over the ten knobs. Steps of 17 visit 61 of the 1024
    // corners, for each pair of bell switches, both part sets and each rate.
    for (double fs : kRates_hz)
        for (bool black : {false, true})
            for (int modes = 0; modes < 4; ++modes)
                for (int corner = 0; corner < 1024; corner += 17) { // each knob at 0 or 10
                    SCOPED_TRACE(::testing::Message() << fs << " black " << black << " modes " << modes << " corner " << corner);
                    Setting s{"corner", black, (modes & 1) != 0, (modes & 2) != 0, {}};
                    // Bit k puts knob k at 10. Corner 17 sets bits 0 and 4, so HF frequency and
                    // HMF Q are at 10 and the rest at 0.
                    for (int k = 0; k < 10; ++k)
                        s.knobs[k] = (corner >> k) & 1 ? 10.0f : 0.0f;
                    CLFx e(black);
                    apply(e, s);
                    init_engine(e, fs);
                    const stereo out = run(e, in);
                    // Under +46 dB even with every band at full boost; NaN fails the comparison too.
                    for (float y : out.l)
                        ASSERT_TRUE(std::fabs(y) < 100.0f) << y;
                }
}

TEST(Engine, EqOutIsBitIdenticalOnceSettledAndFreezesTheBands)
{
    for (double fs : kRates_hz) {
        SCOPED_TRACE(fs);
        CLFx e(true);
        apply(e, kSettings[4]);
        // Starting inverted makes the test stricter: with the EQ out, the output must equal the
        // input with its original sign.
        e.lxs_phase(true);
        init_engine(e, fs);
        run(e, noise(4096, 0.5f));
        e.lxs_eq_in_value(false);
        // 20 ms plus 64 samples, 1024 at 48 kHz. Until the fades end the output is still a mix and
        // can't match the input bit for bit.
        run(e, noise(static_cast<size_t>(0.02 * fs) + 64, 0.5f, 7)); // crossfade and polarity ramp
        // A copy, not a reference, so that it keeps the section as it was before the next run.
        const biquad before = P::hmf(e);
        e.lxs_hmf_freq_abs(0.0f); // designed while out, but the sections stay frozen
        const stereo in = noise(8192, 0.9f, 99);
        const stereo out = run(e, in);
        for (size_t i = 0; i < in.l.size(); ++i) {
            ASSERT_EQ(out.l[i], in.l[i]) << i;
            ASSERT_EQ(out.r[i], in.r[i]) << i;
        }
        // Parameter glides go on while the EQ is out: HMF frequency started at knob 10, about 9.4
        // kHz in this set, and heads for about 669 Hz.
        EXPECT_LT(P::hmf_freq(e), 1000.0f); // glided to the new knob
        // x1 and the three lanes after it must be unchanged to the last bit, which shows that the
        // section processed nothing. Reordering those members changes what is compared.
        EXPECT_EQ(std::memcmp(&before.x1, &P::hmf(e).x1, sizeof(lanes) * 4), 0);
    }
}

// Largest step between successive output samples in [from, to).
float largest_step(const std::vector<float>& y, size_t from, size_t to)
{
    float m = 0.0f;
    // Starts one past from, so the step into the window from the sample before it isn't counted.
    for (size_t i = from + 1; i < to; ++i)
        m = std::max(m, std::fabs(y[i] - y[i - 1]));
    return m;
}

TEST(Engine, BellShelfSwitchFadesWithoutAStep)
{
    for (double fs : kRates_hz)
        for (bool lf : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (lf ? "LF" : "HF") << " at " << fs);
            Setting s = kSettings[0];
            // An HF boost and an LF cut, so that bell and shelf differ clearly whichever band is
            // switched.
            s.knobs[1] = 9;
            s.knobs[9] = 1;
            CLFx e;
            apply(e, s);
            init_engine(e, fs);
            const double f = lf ? 100.0 : 3000.0;
            const size_t n = static_cast<size_t>(fs); // one second, switch at 0.5 s
            stereo in(n);
            for (size_t i = 0; i < n; ++i)
                in.l[i] = in.r[i] = static_cast<float>(0.5 * std::sin(2 * kPi * f * i / fs));
            stereo out(n);
            // Rounded down to a whole number of 64-sample blocks, so the switch falls on a block
            // boundary: at 44.1 kHz 22050 becomes 22016.
            const size_t at = n / 2 / 64 * 64;
            run_blocks(e, in.l.data(), in.r.data(), out.l.data(), out.r.data(), static_cast<int>(at), 64);
            lf ? e.lxs_lf_bell(true) : e.lxs_hf_bell(true);
            // One sample short of the 512-sample fade, so the counter must stand at exactly 1. A
            // switch that started late would leave more.
            run_blocks(e, &in.l[at], &in.r[at], &out.l[at], &out.r[at], 511, 64);
            EXPECT_EQ((lf ? P::lf(e) : P::hf(e)).sw_count, 1);
            run_blocks(e, &in.l[at + 511], &in.r[at + 511], &out.l[at + 511], &out.r[at + 511], static_cast<int>(n - at - 511), 64);
            EXPECT_EQ((lf ? P::lf(e) : P::hf(e)).sw_count, 0);
            const size_t settle = static_cast<size_t>(0.1 * fs);
            // The steady sine has steps of its own. The larger of the values from 0.1 s before the
            // switch and from the last 0.1 s is the reference, since bell and shelf can pass the
            // tone at different levels.
            const float steady = std::max(largest_step(out.l, at - settle, at), largest_step(out.l, n - settle, n));
            // A click would show as a step beyond what the louder steady tone has; 2 percent is
            // allowed for the mixing.
            EXPECT_LE(largest_step(out.l, at, at + 512), 1.02f * steady);
        }
}

TEST(Engine, HfAndLfMovedInOneBlockUpdateInTwoBlocks)
{
    CLFx e;
    init_engine(e, 48000);
    const float hf_before = P::new_hf_gain(e), lf_before = P::new_lf_gain(e);
    e.lxs_hf_gain_abs(10.0f);
    e.lxs_lf_gain_abs(0.0f);
    run(e, constant(100, 0.1f, 0.1f), 100);
    // HF goes first when both have changed: its new gain is in place after one block of 100
    // samples, while LF still holds the old value.
    EXPECT_EQ(P::new_hf_gain(e), 15.0f);
    EXPECT_EQ(P::new_lf_gain(e), lf_before);
    EXPECT_NE(P::new_hf_gain(e), hf_before);
    run(e, constant(100, 0.1f, 0.1f), 100);
    // The LF change was put off, not dropped: the second block takes it up without a further knob
    // call.
    EXPECT_EQ(P::new_lf_gain(e), -15.0f);
}

// With an HF-group knob automated in every block, an LF change must not wait for HF to stop:
// it may lose one block to the HF model, never more, and then glides in as fast as it does alone.
TEST(Engine, LfChangeReachesItsTargetWhileHfMovesInEveryBlock)
{
    // Blocks before kChangeAt let the HF automation get going first. kBlocks also serves as the
    // answer for not reached.
    constexpr int kBlock = 128, kChangeAt = 3, kBlocks = 200;
    const stereo in = constant(kBlock, 0.1f, 0.1f);
    // Returns the block after which the LF gain stands exactly on -15 dB. Each call builds its own
    // engine, so the two measurements share no state.
    const auto block_reached = [&](bool automate_hf) {
        CLFx e;
        init_engine(e, 48000);
        for (int blk = 0; blk < kBlocks; ++blk) {
            // Alternating between 2 and 8 gives the HF model a real change in each block.
            if (automate_hf)
                e.lxs_hf_gain_abs(blk % 2 ? 8.0f : 2.0f);
            if (blk == kChangeAt)
                e.lxs_lf_gain_abs(0.0f);
            run(e, in, kBlock);
            if (blk >= kChangeAt && P::lf_gain(e) == -15.0f)
                return blk;
        }
        return kBlocks;
    };
    const int alone = block_reached(false), with_hf = block_reached(true);
    // Without this the next check would pass emptily: had neither run arrived, both would return
    // kBlocks.
    ASSERT_LT(alone, kBlocks);
    EXPECT_LE(with_hf, alone + 1);
}

TEST(Engine, SelfRecalculatingRevisionComputesWhatTheShellDrivenOneDoes)
{
    for (bool black : {false, true}) {
        SCOPED_TRACE(black);
        CLFx shell(black);
        CLFxSelfRecalc self(black);
        // The cast gives the list one pointer type; both engines are then driven through the same
        // base class calls.
        for (CLFx* e : {&shell, static_cast<CLFx*>(&self)}) {
            e->lxs_black(black);
            apply(*e, kSettings[1]);
            init_engine(*e, 44100);
        }
        const stereo in = noise(64 * 400, 0.5f);
        stereo a(in.l.size()), b(in.l.size());
        for (size_t blk = 0; blk < 400; ++blk) {
            // Automation at block starts: knobs, a bell switch, trim, polarity, EQ out and in.
            if (blk % 37 == 5)
                for (CLFx* e : {&shell, static_cast<CLFx*>(&self)}) {
                    e->lxs_hmf_freq_abs(static_cast<float>(blk % 11));
                    e->lxs_lf_gain_abs(static_cast<float>(blk % 7));
                    e->lxs_hf_bell(blk % 2 == 1);
                    e->lxs_out_trim(static_cast<float>(blk % 13) - 6.0f);
                    e->lxs_phase(blk % 3 == 0);
                    e->lxs_eq_in_value(blk % 5 != 0);
                }
            const size_t o = blk * 64;
            // The shell-driven engine gets lx_recalc with the block length before its samples. The
            // other one gets no such call here, so it has to do that work on its own from within
            // lx_prc.
            shell.lx_recalc_model();
            shell.lx_recalc(64);
            self.lx_recalc_model();
            for (size_t i = o; i < o + 64; ++i) {
                shell.lx_prc(in.l[i], in.r[i], &a.l[i], &a.r[i]);
                self.lx_prc(in.l[i], in.r[i], &b.l[i], &b.r[i]);
            }
        }
        // Comparing bytes is stricter than comparing values: it also tells +0 from -0.
        EXPECT_EQ(std::memcmp(a.l.data(), b.l.data(), a.l.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(a.r.data(), b.r.data(), a.r.size() * sizeof(float)), 0);
    }
}

TEST(Engine, RunFormComputesWhatPerSampleCallsDo)
{
    for (double fs : kRates_hz)
        for (bool black : {false, true}) {
            SCOPED_TRACE(::testing::Message() << fs << (black ? " black" : " brown"));
            CLFx a(black), b(black);
            for (CLFx* e : {&a, &b}) {
                e->lxs_black(black);
                apply(*e, kSettings[2]);
                init_engine(*e, fs);
            }
            const stereo in = noise(64 * 600, 0.7f, 5);
            stereo ya(in.l.size()), yb(in.l.size());
            size_t pos = 0;
            for (int step = 0; pos < in.l.size(); ++step) {
                // Irregular runs with automation of every kind in between, so that ramps,
                // band switches, fades ending inside a run and polarity ramps all occur,
                // and still stretches in which nothing ramps.
                const int n = std::min<int>(1 + (step * 37) % 64, static_cast<int>(in.l.size() - pos));
                // Automation runs for 150 steps and then rests for 150. Within an active stretch
                // it acts on one step in nine.
                if (step % 9 == 0 && (step / 150) % 2 == 0)
                    for (CLFx* e : {&a, &b}) {
                        e->lxs_hf_gain_abs(static_cast<float>(step % 11));
                        e->lxs_lmfQ_abs(static_cast<float>(step % 7));
                        e->lxs_lf_bell(step % 4 < 2);
                        e->lxs_hf_bell(step % 6 < 3);
                        e->lxs_out_trim(static_cast<float>(step % 5) - 2.0f);
                        e->lxs_phase(step % 8 < 4);
                        e->lxs_eq_in_value(step % 45 < 30);
                    }
                // The model is refreshed on one run in three but lx_recalc is called before each,
                // so knob changes also wait across runs. Both engines have to see the same order
                // of calls.
                if (step % 3 == 0) {
                    a.lx_recalc_model();
                    b.lx_recalc_model();
                }
                a.lx_recalc(n);
                b.lx_recalc(n);
                // The per-sample engine is the reference; the other gets the same n samples in one
                // call.
                for (size_t i = pos; i < pos + n; ++i)
                    a.lx_prc(in.l[i], in.r[i], &ya.l[i], &ya.r[i]);
                b.lx_prc_run(&in.l[pos], &in.r[pos], &yb.l[pos], &yb.r[pos], n);
                pos += n;
            }
            for (size_t i = 0; i < ya.l.size(); ++i) {
                // One sample at a time instead of one comparison over the buffer, so a failure
                // reports where the two forms part.
                ASSERT_EQ(std::memcmp(&ya.l[i], &yb.l[i], sizeof(float)), 0) << i;
                ASSERT_EQ(std::memcmp(&ya.r[i], &yb.r[i], sizeof(float)), 0) << i;
            }
        }
}

// The run form guards, inverts and mixes four pairs at a time; on inputs that are infinite,
// NaN, far past full scale or subnormal, in one channel or both, it gives what per-sample calls
// give: bit for bit, or NaN where they give NaN.
TEST(Engine, RunFormMatchesPerSampleCallsOnExtremeInputs)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float extremes[][2] = {{inf, 0.2f},     {0.2f, -inf},     {nan, 0.2f},
                                 {0.2f, nan},     {1e30f, -1e30f}, {1e-40f, 3e-39f}};
    // Two NaNs count as equal whatever their payload bits. Other values must match in their bits,
    // so a NaN against a number fails, as does +0 against -0.
    const auto same = [](float a, float b) {
        return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (const auto& x : extremes)
        for (bool inverted : {false, true}) {
            SCOPED_TRACE(::testing::Message() << x[0] << ", " << x[1] << (inverted ? ", inverted" : ""));
            CLFx a, b;
            for (CLFx* e : {&a, &b}) {
                apply(*e, kSettings[2]);
                e->lxs_phase(inverted);
                init_engine(*e, 48000.0);
            }
            const stereo in = noise(64 * 40, 0.5f, 9);
            // Counted and checked once per case, because one NaN in a filter's memory could
            // otherwise produce thousands of failures.
            int mismatches = 0;
            for (size_t pos = 0; pos < in.l.size(); pos += 64) {
                float l[64], r[64], want_l, want_r;
                float il[64], ir[64];
                for (int i = 0; i < 64; ++i) {
                    // The first 20 blocks are ordinary noise, so the filters are running when the
                    // extremes arrive. A spacing of 7 moves the odd sample through all four places
                    // of a group of four: within the block it falls on samples 1, 8, 15 and 22.
                    const bool odd = (pos + i) % 7 == 0 && pos >= 64 * 20;
                    il[i] = odd ? x[0] : in.l[pos + i];
                    ir[i] = odd ? x[1] : in.r[pos + i];
                }
                a.lx_recalc(64);
                b.lx_recalc(64);
                b.lx_prc_run(il, ir, l, r, 64);
                for (int i = 0; i < 64; ++i) {
                    a.lx_prc(il[i], ir[i], &want_l, &want_r);
                    mismatches += !same(want_l, l[i]) || !same(want_r, r[i]);
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
}

// Every double of a lane record up to its counters, every float of the ramps.
template <class Record>
void expect_no_subnormal_lanes(const Record& r, size_t bytes, const char* what)
{
    // Copying the bytes out gives plain doubles to classify. The range passed in must hold nothing
    // but doubles, and that is why the section's check stops at its counters.
    std::vector<double> v(bytes / sizeof(double));
    std::memcpy(v.data(), &r, v.size() * sizeof(double));
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NE(std::fpclassify(v[i]), FP_SUBNORMAL) << what << " double " << i;
}

// Reads n floats from the given address onwards, so the members checked have to lie next to each
// other in their record.
void expect_no_subnormal_floats(const float* f, size_t n, const char* what)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_NE(std::fpclassify(f[i]), FP_SUBNORMAL) << what << " float " << i;
}

TEST(Engine, SilenceAfterABurstDecaysToExactZerosEverywhere)
{
    for (double fs : kRates_hz)
        for (const Setting& s : kSettings) {
            SCOPED_TRACE(::testing::Message() << s.what << " at " << fs);
            CLFx e(s.black);
            apply(e, s);
            init_engine(e, fs);
            run(e, noise(4096, 1.0f));
            // A switch under way and a polarity ramp when the silence starts.
            e.lxs_hf_bell(!s.hf_bell);
            e.lxs_phase(true);
            e.lxs_out_trim(-3.0f);
            // 300 samples leave 212 of the 512-sample bell switch to run into the silence.
            run(e, noise(300, 1.0f, 3));
            // 20 seconds of zeros, 960000 samples at 48 kHz, give even slow low-frequency poles
            // time to die away.
            const stereo out = run(e, constant(static_cast<size_t>(20 * fs), 0.0f, 0.0f));
            // A feedback filter's tail shrinks by a ratio and would linger among subnormal values,
            // which many processors handle slowly. Exact zero shows that the tail was really
            // ended.
            EXPECT_EQ(out.l.back(), 0.0f);
            EXPECT_EQ(out.r.back(), 0.0f);
            // The output alone would not reveal a tail left in the state, so the records are
            // examined directly, including the section that was switching.
            for (const biquad* bq : {&P::hf(e), &P::hmf(e), &P::lmf(e), &P::lf(e)})
                expect_no_subnormal_lanes(*bq, offsetof(biquad, interp_count), "section");
            expect_no_subnormal_lanes(P::lowpass(e), sizeof(lpf), "low-pass");
            for (int ch = 0; ch < 2; ++ch) {
                // The count is the number of adjacent floats starting at the named member; adding
                // or moving members means adjusting both.
                expect_no_subnormal_floats(&P::xf(e, ch).xfade_on_coef, 4, "crossfader");
                expect_no_subnormal_floats(&P::pol(e, ch).a, 3, "polarity");
                expect_no_subnormal_floats(&P::trim(e, ch).a1, 3, "trim");
            }
        }
}

} // namespace
