// Guards every engine's output bit for bit against fingerprints taken from the plain scalar code,
// so faster forms of the audio path can never change a single sample.
#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/common/lx_engine.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The maths library's sines, powers and exponentials enter the designs, and the two platforms'
// libraries may round them differently: each platform keeps its own fingerprints.
#ifdef _WIN32
constexpr bool kWindows = true;
#else
// Every build other than Windows compares against the Linux fingerprints.
constexpr bool kWindows = false;
#endif

// Seven seconds at 48 kHz in host blocks of 997 samples (so runs are not all 64 long), the
// controls moved at the start of each of the 7 scenes.
constexpr int kScenes = 7;
// Not a multiple of the host block: 48 blocks of 997 cover 47856 samples, and a last block of 144
// finishes each scene.
constexpr int kSceneLength = 48000;
// With runs of at most 64, a block of 997 splits into 15 full runs and one of 37.
constexpr int kHostBlock = 997;

// Running hash over output bytes. Each byte is mixed in by exclusive or and then a multiplication,
// so the order of the bytes counts as well as their values. Changing the start value, the
// multiplier or the order of the add calls invalidates every stored fingerprint.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the value's own bytes, so 0.0 and -0.0 give different results. Use it only for types
    // without padding, whose bytes are all defined.
    template <class T>
    void add(T v)
    {
        add(&v, sizeof v);
    }
};

// Noise with a level that swells from -40 to +6 dBFS and back within each scene, so detectors
// attack and release and the quiet parts reach the denormal guards.
struct Signal {
    std::vector<float> l, r;
};
// Builds the 336000 stereo samples that every test here uses. Nothing in it depends on outside
// state, so each call returns the same signal.
Signal test_signal()
{
    const int n = kScenes * kSceneLength;
    Signal s{std::vector<float>(n), std::vector<float>(n)};
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same noise
    // sequence on every platform.
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        const float phase = static_cast<float>(i % kSceneLength) / kSceneLength;
        // A triangle over the scene: 0.01 at its start, 0.01 + 3.9 * 0.5 = 1.96 in the middle,
        // then back down.
        const float level = phase < 0.5f ? 0.01f + 3.9f * phase : 0.01f + 3.9f * (1.0f - phase);
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 and subtracting 1 maps them to -1
        // up to just below 1.
        s.l[i] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        // The generator steps for the right channel even where that channel is silenced, so the
        // gaps don't shift the noise that follows.
        seed = seed * 1664525u + 1013904223u;
        // The right channel is silent for the last 4000 of every 12000 samples, which makes four
        // gaps a scene in which only the left one carries signal.
        s.r[i] = (i / 4000) % 3 == 2 ? 0.0f : level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return s;
}

// Runs the engine over the signal; `scene(k)` sets the controls of scene k, `sample(i, fp)`
// processes sample i and adds its outputs to the fingerprint.
template <class E, class Scene, class Sample>
uint64_t fingerprint(E& e, Scene&& scene, Sample&& sample)
{
    Fingerprint fp;
    for (int k = 0; k < kScenes; ++k) {
        // Controls change only here, before the scene's first block, so each change meets the
        // engine at a run boundary.
        scene(k);
        const int first = k * kSceneLength;
        for (int start = 0; start < kSceneLength; start += kHostBlock) {
            // The last block is shortened to the scene's end, so a scene never runs into the next
            // one's controls.
            const int n = std::min(kHostBlock, kSceneLength - start);
            // The callback's index counts from the start of the block, so first + start turns it
            // into a position in the whole signal.
            orvt::lx::lx_run_block(e, n, [&](int i) { sample(first + start + i, fp); });
        }
    }
    return fp.h;
}

// On a mismatch the message shows the computed value in hexadecimal, in the form in which the
// wanted fingerprints are written.
void expect_print(uint64_t got, uint64_t linux_want, uint64_t windows_want)
{
    EXPECT_EQ(got, kWindows ? windows_want : linux_want) << std::hex << "0x" << got;
}

// The scene rows are filled by position. Reordering these fields changes the settings without a
// compile error wherever the types still fit.
struct EqRow {
    float lf_g, lf_f, hf_g, hf_f, mid_g, mid_f, q, trim;
    bool hpf, phase, in;
};
// The fifth and sixth rows differ only in the high-pass flag, so that switch is also exercised
// alone. The fourth and the last rows have the EQ out, which brings in its fades.
constexpr EqRow kEqScenes[kScenes] = {
    {6, 150, -4, 6000, 3, 1500, 1.4f, 0, true, false, true},
    {-12, 40, 12, 12000, -9, 300, 0.5f, 3, false, true, true},
    {12, 400, -12, 2000, 12, 8000, 4, -6, true, true, true},
    {0, 100, 0, 8000, 0.01f, 2500, 1, 0, false, false, false},
    {3, 80, 6, 10000, -3, 700, 2, 1, true, false, true},
    {3, 80, 6, 10000, -3, 700, 2, 1, false, false, true},
    {-6, 200, -3, 5000, 6, 3000, 0.7f, -2, true, true, false},
};
// Applies every field of the row each time, so a scene depends on its own row and not on a setter
// skipped earlier. Both engines in the run-length test go through it and receive identical calls.
void eq_scene(orvt::lx::channel_eq::CLFx& e, int k)
{
    const EqRow& r = kEqScenes[k];
    e.lxs_low_eq_gain(r.lf_g);
    e.lxs_low_eq_freq(r.lf_f);
    e.lxs_high_eq_gain(r.hf_g);
    e.lxs_high_eq_freq(r.hf_f);
    e.lxs_mid_gain(r.mid_g);
    e.lxs_mid_freq(r.mid_f);
    e.lxs_midQ(r.q);
    e.lxs_out_trim(r.trim);
    e.lxs_hpf(r.hpf);
    e.lxs_phase(r.phase);
    e.lxs_eq_in_value(r.in);
}
// The per-sample test and the run-form test share this pair, which ties the two forms to each
// other as well as to the stored output.
constexpr uint64_t kEqLinux = 0x6200d3537966993full, kEqWindows = 0xce9a639ed1f75cfcull;

TEST(ExactOutput, ChannelEq)
{
    const Signal s = test_signal();
    orvt::lx::channel_eq::CLFx e;
    // The rate is set before the initialisation, so the engine starts up with the rate the
    // fingerprint was taken at.
    e.lx_srate(48000.0f);
    e.lx_init();
    const uint64_t h = fingerprint(
        e, [&](int k) { eq_scene(e, k); },
        [&](int i, Fingerprint& fp) {
            float l, r;
            e.lx_prc(s.l[i], s.r[i], &l, &r);
            // Left goes in before right for every sample. The run-form test must keep this
            // interleaving, or equal samples would still hash differently.
            fp.add(l);
            fp.add(r);
        });
    expect_print(h, kEqLinux, kEqWindows);
}

// The run form cut exactly as lx_run_block cuts: the same fingerprint.
TEST(ExactOutput, ChannelEqRunForm)
{
    const Signal s = test_signal();
    orvt::lx::channel_eq::CLFx e;
    e.lx_srate(48000.0f);
    e.lx_init();
    Fingerprint fp;
    float l[orvt::lx::kMaxRun], r[orvt::lx::kMaxRun];
    for (int k = 0; k < kScenes; ++k) {
        eq_scene(e, k);
        for (int start = 0; start < kSceneLength; start += kHostBlock) {
            const int block = std::min(kHostBlock, kSceneLength - start);
            // The runs restart with each host block, so a 997-sample block ends in a run of 37 and
            // doesn't borrow samples from the next block.
            for (int run = 0; run < block; run += orvt::lx::kMaxRun) {
                const int n = std::min(orvt::lx::kMaxRun, block - run);
                const int at = k * kSceneLength + start + run;
                // Exactly one recalculation precedes each run and is given that run's length.
                // Smoothing advances per recalculation, so a different cadence would change the
                // output.
                e.lx_recalc(n);
                e.lx_prc_run(&s.l[at], &s.r[at], l, r, n);
                for (int i = 0; i < n; ++i) {
                    fp.add(l[i]);
                    fp.add(r[i]);
                }
            }
        }
    }
    expect_print(fp.h, kEqLinux, kEqWindows);
}

// Runs of every length from 1 to 64, ramps and fades included: the run form and per-sample
// calls after the same lx_recalc cadence agree on every sample.
TEST(ExactOutput, ChannelEqRunFormAtEveryRunLength)
{
    const Signal s = test_signal();
    orvt::lx::channel_eq::CLFx per_sample, runs;
    // Both engines must start from the same state, as the comparison below has no other reference.
    for (auto* e : {&per_sample, &runs}) {
        e->lx_srate(48000.0f);
        e->lx_init();
    }
    float l[orvt::lx::kMaxRun], r[orvt::lx::kMaxRun];
    // Position and run length live outside the scene loop, so the cycle of lengths carries on
    // across scenes and the boundaries fall at different lengths.
    int mismatches = 0, at = 0, length = 1;
    for (int k = 0; k < kScenes; ++k) {
        eq_scene(per_sample, k);
        eq_scene(runs, k);
        // The length goes 1, 2, up to 64 and then back to 1, so a full cycle covers 2080 samples.
        for (const int end = (k + 1) * kSceneLength; at < end; length = length % orvt::lx::kMaxRun + 1) {
            // The run is cut at the scene's end, but the cycle continues from the uncut length. In
            // the first scene 23 cycles and the lengths 1 to 17 reach sample 47993, so length 18
            // is cut to 7 and the next scene starts with 19.
            const int n = std::min(length, end - at);
            // Both engines recalculate with the same n, even though one of them is then fed sample
            // by sample. Their ramps therefore have the same steps and end at the same place.
            per_sample.lx_recalc(n);
            runs.lx_recalc(n);
            runs.lx_prc_run(&s.l[at], &s.r[at], l, r, n);
            for (int i = 0; i < n; ++i) {
                float pl, pr;
                per_sample.lx_prc(s.l[at + i], s.r[at + i], &pl, &pr);
                // Compares the bits, not the values: 0.0 against -0.0 is a mismatch, while two
                // NaNs with the same bits agree.
                mismatches += std::memcmp(&pl, &l[i], sizeof pl) != 0 || std::memcmp(&pr, &r[i], sizeof pr) != 0;
            }
            at += n;
        }
    }
    // Differences are counted and checked once, so a broken path reports one number and not a
    // failure for each of thousands of samples.
    EXPECT_EQ(mismatches, 0);
}

struct ReverbRow {
    float decay, damp, mix, predelay, width, in_db, out_db;
    bool wet_only, mute, effect_in;
};
// The pre-delay jumps between values from 0 to 250 from scene to scene, and the width reaches both
// 0 and 100. The fourth and fifth rows keep all the numbers and change only the mute and effect-in
// flags.
constexpr ReverbRow kReverbScenes[kScenes] = {
    {1.5f, 0.3f, 50, 20, 100, 0, 0, false, false, true},
    {4.0f, 0.0f, 80, 0, 40, -6, 3, false, false, true},
    {0.5f, 0.9f, 30, 150, 0, 6, -6, true, false, true},
    {2.0f, 0.5f, 100, 60, 70, 0, 0, false, true, true},
    {2.0f, 0.5f, 100, 60, 70, 0, 0, false, false, false},
    {3.0f, 0.2f, 60, 10, 100, 0, 0, false, false, true},
    {1.0f, 0.7f, 40, 250, 20, -3, 0, true, true, true},
};

void reverb_scene(orvt::lx::plate_reverb::CLFx& e, int k)
{
    const ReverbRow& r = kReverbScenes[k];
    e.lxs_decay(r.decay);
    e.lxs_hf_damp(r.damp);
    e.lxs_wet_dry(r.mix);
    e.lxs_pre_delay(r.predelay);
    e.lxs_width(r.width);
    e.lxs_in_trim(r.in_db);
    e.lxs_out_trim(r.out_db);
    // The three switches take floats, so the flags are passed as 1 or 0.
    e.lxs_wet_only_switch(r.wet_only ? 1.0f : 0.0f);
    e.lxs_kill_switch(r.mute ? 1.0f : 0.0f);
    // effect_in is passed on without inversion: a row in which it is true sends 1 to this setter.
    e.lxs_bypass_switch(r.effect_in ? 1.0f : 0.0f);
}

TEST(ExactOutput, PlateReverb)
{
    const Signal s = test_signal();
    using orvt::lx::plate_reverb::CLFx;
    CLFx e;
    // Unlike the other engines here, this one receives its rate through lx_init.
    e.lx_init(48000.0f);
    const uint64_t h = fingerprint(
        e, [&](int k) { reverb_scene(e, k); },
        [&](int i, Fingerprint& fp) {
            float l, r;
            e.lx_prc(s.l[i], s.r[i], &l, &r);
            fp.add(l);
            fp.add(r);
            // The clip flag joins the hash at every 4096th sample, counted over the whole signal.
            // The interval is part of the fingerprint, so reading the flag more or less often
            // would change it.
            if (i % 4096 == 0)
                fp.add(e.lxg_clip());
        });
    // One fingerprint serves both platforms here, so this engine's output has to match bit for bit
    // between them.
    expect_print(h, 0x7a8bde32ba8d110bull, 0x7a8bde32ba8d110bull);
}

// Every run length 1..64 in turn, so the lines' wraps fall at every place within a run; the
// clip flags are compared after every run. Every other scene is driven hard (up to 600 times
// full scale) so that the input and output detectors fire and the soft clips saturate.
TEST(ExactOutput, PlateReverbRunFormAtEveryRunLength)
{
    Signal s = test_signal();
    // Scenes 1, 3 and 5, counted from 0, are made louder. The others keep the normal level, so the
    // test covers both the quiet and the overloaded behaviour.
    for (int i = 0; i < kScenes * kSceneLength; ++i)
        if ((i / kSceneLength) % 2 == 1) {
            s.l[i] *= 150.0f;
            s.r[i] *= 150.0f;
        }
    using orvt::lx::plate_reverb::CLFx;
    auto per_sample = std::make_unique<CLFx>(), runs = std::make_unique<CLFx>();
    float l[orvt::lx::kMaxRun], r[orvt::lx::kMaxRun];
    int mismatches = 0, clip_mismatches = 0, clips = 0, at = 0, length = 1;
    for (int k = 0; k < kScenes; ++k) {
        reverb_scene(*per_sample, k);
        reverb_scene(*runs, k);
        for (const int end = (k + 1) * kSceneLength; at < end; length = length % orvt::lx::kMaxRun + 1) {
            const int n = std::min(length, end - at);
            per_sample->lx_recalc(n);
            runs->lx_recalc(n);
            runs->lx_prc_run(&s.l[at], &s.r[at], l, r, n);
            for (int i = 0; i < n; ++i) {
                float pl, pr;
                per_sample->lx_prc(s.l[at + i], s.r[at + i], &pl, &pr);
                mismatches += std::memcmp(&pl, &l[i], sizeof pl) != 0 || std::memcmp(&pr, &r[i], sizeof pr) != 0;
            }
            // Each engine's flag is read once per run, after both have processed the same samples,
            // so the two readings cover the same stretch of signal.
            const bool clip = per_sample->lxg_clip();
            clips += clip;
            clip_mismatches += clip != runs->lxg_clip();
            at += n;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(clip_mismatches, 0);
    EXPECT_GT(clips, 0); // the signal does reach the detectors
}

// Filled by position, with the flags in the order in, hpf, phase. The compressor row further down
// uses another order, so rows can't be copied between the tables.
struct BusRow {
    float thr, makeup, trim;
    int atk, rel, ratio;
    bool in, hpf, phase;
};
// The fourth scene takes the compressor out and the fifth brings it back. The fifth and sixth
// differ only in the high-pass flag.
constexpr BusRow kBusScenes[kScenes] = {
    {8, 3, 0, 2, 1, 1, true, false, false}, {9, 5, -2, 0, 4, 0, true, true, false},
    {6, 0, 1, 5, 0, 2, true, true, true},   {10, 8, 0, 3, 4, 1, false, false, false},
    {7, 2, 0, 1, 2, 0, true, true, false},  {7, 2, 0, 1, 2, 0, true, false, false},
    {9.5f, 6, 3, 4, 3, 2, true, true, true},
};
void bus_scene(orvt::lx::bus_compressor::CLFx& e, int k)
{
    const BusRow& r = kBusScenes[k];
    e.lxs_threshold(r.thr);
    e.lxs_makeup(r.makeup);
    e.lxs_out_trim(r.trim);
    e.lxs_attack(r.atk);
    e.lxs_release(r.rel);
    e.lxs_ratio(r.ratio);
    e.lxs_comp_in(r.in);
    e.lxs_hpf(r.hpf);
    e.lxs_phase(r.phase);
}

TEST(ExactOutput, BusCompressor)
{
    const Signal s = test_signal();
    orvt::lx::bus_compressor::CLFx e;
    e.lx_srate(48000.0f);
    e.lx_init();
    const uint64_t h = fingerprint(
        e, [&](int k) { bus_scene(e, k); },
        [&](int i, Fingerprint& fp) {
            // The third output is hashed along with the audio, so a change that touches nothing
            // else still fails.
            float l, r, m;
            e.lx_prc(s.l[i], s.r[i], &l, &r, &m);
            fp.add(l);
            fp.add(r);
            fp.add(m);
        });
    expect_print(h, 0x8e44985aff94593eull, 0x8e44985aff94593eull);
}

// Runs of every length from 1 to 64, ramps and switching included: the run form and per-sample
// calls after the same lx_recalc cadence agree on every output.
TEST(ExactOutput, BusCompressorRunFormAtEveryRunLength)
{
    const Signal s = test_signal();
    orvt::lx::bus_compressor::CLFx per_sample, runs;
    for (auto* e : {&per_sample, &runs}) {
        e->lx_srate(48000.0f);
        e->lx_init();
    }
    constexpr int kRun = orvt::lx::kMaxRun;
    float l[kRun], r[kRun], m[kRun];
    int mismatches = 0, at = 0, length = 1;
    for (int k = 0; k < kScenes; ++k) {
        bus_scene(per_sample, k);
        bus_scene(runs, k);
        for (const int end = (k + 1) * kSceneLength; at < end; length = length % kRun + 1) {
            const int n = std::min(length, end - at);
            per_sample.lx_recalc(n);
            runs.lx_recalc(n);
            // The run form writes its third output to an array, one value per sample, so it can be
            // compared with each per-sample call and not just at the end of the run.
            runs.lx_prc_run(&s.l[at], &s.r[at], l, r, m, n);
            for (int i = 0; i < n; ++i) {
                float want[3];
                per_sample.lx_prc(s.l[at + i], s.r[at + i], &want[0], &want[1], &want[2]);
                const float got[3] = {l[i], r[i], m[i]};
                // Three floats in an array have no padding, so one comparison covers them all. A
                // sample counts once, however many of its outputs differ.
                mismatches += std::memcmp(want, got, sizeof want) != 0;
            }
            at += n;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Here the flags come in the order on, phase, hpf. Swapping the last two would still compile and
// quietly change the scenes.
struct CompRow {
    float in_db, thr, ratio, makeup, trim, atk, dec;
    bool on, phase, hpf;
};
// The ratio ranges from 2 to 20 and the decay from 50 to 1000. The fourth scene is off, and the
// fifth and sixth differ only in the high-pass flag.
constexpr CompRow kCompScenes[kScenes] = {
    {0, -20, 4, 6, 0, 5, 100, true, false, false},     {6, -30, 10, 10, -3, 0.5f, 50, true, false, true},
    {-3, -10, 2, 0, 2, 20, 500, true, true, true},     {0, -40, 20, 12, 0, 1, 1000, false, false, false},
    {0, -25, 3, 4, 0, 10, 200, true, false, true},     {0, -25, 3, 4, 0, 10, 200, true, false, false},
    {3, -15, 8, 8, 1, 2, 80, true, true, false},
};
void comp_scene(orvt::lx::channel_compressor::CLFx& e, int k)
{
    const CompRow& r = kCompScenes[k];
    e.lxs_input_gain(r.in_db);
    e.lxs_threshold(r.thr);
    e.lxs_ratio(r.ratio);
    e.lxs_makeup(r.makeup);
    e.lxs_out_trim(r.trim);
    e.lxs_attack(r.atk);
    e.lxs_decay(r.dec);
    e.lxs_comp_in(r.on);
    e.lxs_phase(r.phase);
    e.lxs_hpf(r.hpf);
}

TEST(ExactOutput, ChannelCompressor)
{
    const Signal s = test_signal();
    orvt::lx::channel_compressor::CLFx e;
    e.lx_srate(48000);
    e.lx_init();
    const uint64_t h = fingerprint(
        e, [&](int k) { comp_scene(e, k); },
        [&](int i, Fingerprint& fp) {
            float l, r, aux, g;
            e.lx_prc(s.l[i], s.r[i], &l, &r, &aux, &g);
            // All four outputs enter in a fixed order, the two audio channels first. The stored
            // fingerprint depends on that order.
            fp.add(l);
            fp.add(r);
            fp.add(aux);
            fp.add(g);
        });
    expect_print(h, 0x1ef3c612605f5fcbull, 0x1ef3c612605f5fcbull);
}

// Runs of every length from 1 to 64, ramps and switching included: the run form and per-sample
// calls after the same lx_recalc cadence agree on every output.
TEST(ExactOutput, ChannelCompressorRunFormAtEveryRunLength)
{
    const Signal s = test_signal();
    orvt::lx::channel_compressor::CLFx per_sample, runs;
    for (auto* e : {&per_sample, &runs}) {
        e->lx_srate(48000);
        e->lx_init();
    }
    constexpr int kRun = orvt::lx::kMaxRun;
    float l[kRun], r[kRun], aux[kRun], g[kRun];
    int mismatches = 0, at = 0, length = 1;
    for (int k = 0; k < kScenes; ++k) {
        comp_scene(per_sample, k);
        comp_scene(runs, k);
        for (const int end = (k + 1) * kSceneLength; at < end; length = length % kRun + 1) {
            const int n = std::min(length, end - at);
            // Recalculating both engines before either one processes keeps them in step. If one
            // missed a call, its smoothed controls would lag and every later sample could differ.
            per_sample.lx_recalc(n);
            runs.lx_recalc(n);
            runs.lx_prc_run(&s.l[at], &s.r[at], l, r, aux, g, n);
            for (int i = 0; i < n; ++i) {
                float want[4];
                per_sample.lx_prc(s.l[at + i], s.r[at + i], &want[0], &want[1], &want[2], &want[3]);
                // Must list the outputs in the same order as the pointers passed to lx_prc above,
                // since the two arrays are compared byte by byte.
                const float got[4] = {l[i], r[i], aux[i], g[i]};
                mismatches += std::memcmp(want, got, sizeof want) != 0;
            }
            at += n;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The c_ fields go to the compressor's setters and the e_ fields to the expander's. Seven floats
// are followed by seven flags, so a shifted column still compiles.
struct DynRow {
    float c_thr, c_ratio, c_rel, e_thr, e_range, e_rel, trim;
    bool c_fast, e_fast, easy, exp_in, db_rel, on, phase;
};
// The sixth scene puts several controls at the ends 0 and 10, the fourth turns the compressor
// switch off, and the fifth is the only one with the expander out.
constexpr DynRow kDynScenes[kScenes] = {
    {3, 5, 4, 3, 5, 5, 0, true, true, false, true, false, true, false},
    {1, 9, 1, 6, 9, 2, 2, false, true, true, false, true, true, false},
    {6, 2, 8, 1, 2, 8, -3, true, false, false, true, true, true, true},
    {2, 7, 3, 4, 6, 4, 0, false, false, true, true, false, false, false},
    {4, 6, 5, 5, 7, 3, 1, true, true, false, false, false, true, false},
    {0, 10, 0, 8, 10, 0, 0, true, false, true, true, true, true, false},
    {8, 3, 9, 2, 4, 9, -1, false, true, false, true, false, true, true},
};
void dyn_scene(orvt::lx::console_dynamics::CLFx& e, int k)
{
    const DynRow& r = kDynScenes[k];
    e.lxs_comp_threshold_abs(r.c_thr);
    e.lxs_comp_ratio_abs(r.c_ratio);
    e.lxs_comp_release_abs(r.c_rel);
    e.lxs_exp_threshold_abs(r.e_thr);
    e.lxs_exp_range_abs(r.e_range);
    e.lxs_exp_release_abs(r.e_rel);
    e.lxs_out_trim(r.trim);
    e.lxs_comp_attack(r.c_fast);
    e.lxs_exp_attack(r.e_fast);
    e.lxs_easy_defeat(r.easy);
    e.lxs_exp_in(r.exp_in);
    e.lxs_dBRel(r.db_rel);
    e.lxs_comp_in(r.on);
    e.lxs_phase(r.phase);
}

TEST(ExactOutput, ConsoleDynamics)
{
    const Signal s = test_signal();
    orvt::lx::console_dynamics::CLFx e;
    e.lx_srate(48000.0f);
    e.lx_init();
    const uint64_t h = fingerprint(
        e, [&](int k) { dyn_scene(e, k); },
        [&](int i, Fingerprint& fp) {
            float l, r;
            // These two outputs are integers. They are hashed as their raw bytes like the floats,
            // so the fingerprint also depends on the size of int.
            int cl, el;
            e.lx_prc(s.l[i], s.r[i], &l, &r, &cl, &el);
            fp.add(l);
            fp.add(r);
            fp.add(cl);
            fp.add(el);
        });
    expect_print(h, 0x228b7b6484d3b5feull, 0x228b7b6484d3b5feull);
}

// Runs of every length from 1 to 64, ramps and switching included: the run form and per-sample
// calls after the same lx_recalc cadence agree on every output.
TEST(ExactOutput, ConsoleDynamicsRunFormAtEveryRunLength)
{
    const Signal s = test_signal();
    orvt::lx::console_dynamics::CLFx per_sample, runs;
    for (auto* e : {&per_sample, &runs}) {
        e->lx_srate(48000.0f);
        e->lx_init();
    }
    constexpr int kRun = orvt::lx::kMaxRun;
    float l[kRun], r[kRun];
    int cl[kRun], el[kRun];
    int mismatches = 0, at = 0, length = 1;
    for (int k = 0; k < kScenes; ++k) {
        dyn_scene(per_sample, k);
        dyn_scene(runs, k);
        for (const int end = (k + 1) * kSceneLength; at < end; length = length % kRun + 1) {
            const int n = std::min(length, end - at);
            per_sample.lx_recalc(n);
            runs.lx_recalc(n);
            runs.lx_prc_run(&s.l[at], &s.r[at], l, r, cl, el, n);
            for (int i = 0; i < n; ++i) {
                float wl, wr;
                int wc, we;
                per_sample.lx_prc(s.l[at + i], s.r[at + i], &wl, &wr, &wc, &we);
                // The audio is compared by its bits, so even the sign of a zero counts. For the
                // integers a plain comparison is just as strict.
                mismatches += std::memcmp(&wl, &l[i], sizeof wl) != 0 || std::memcmp(&wr, &r[i], sizeof wr) != 0 ||
                              wc != cl[i] || we != el[i];
            }
            at += n;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
