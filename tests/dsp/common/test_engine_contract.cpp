// Protects the two ways shells drive an engine: runs of at most 64 samples with one
// recalculation each, and the self-recalculating revision's fixed 64-sample grid.
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace orvt::lx;

// Records where recalculations fall in the stream.
class RecordingEngine {
public:
    void lx_srate(float fs) { _fs = fs; }
    void lx_init() {}
    void lx_clear() {}
    void lx_recalc(int n)
    {
        // Logged with the index of the sample about to be processed, since a recalculation comes
        // before the samples it covers.
        recalcs.push_back({_sample, n});
    }
    // The meter reports the index of the current sample and the return value is fixed, so a
    // wrapper that drops or alters either is noticed.
    float lx_prc(float inL, float inR, float* outL, float* outR, int* meter)
    {
        *outL = inL;
        *outR = inR;
        *meter = _sample;
        ++_sample;
        return 1.0f;
    }
    struct Recalc { int at, n; };
    std::vector<Recalc> recalcs;

private:
    float _fs = 44100.0f;
    int _sample = 0;
};
// This engine has an extra meter output and returns a value, while the trim engine below does
// neither; the contract has to accept both shapes.
static_assert(Engine<RecordingEngine>);

TEST(EngineContract, ShellCutsBlocksIntoRunsOfAtMost64)
{
    // 150 samples split into 64, 64 and a remainder of 22. An empty block must cause no
    // recalculation at all.
    struct Case { int block; std::vector<int> runs; } cases[] = {
        {150, {64, 64, 22}}, {64, {64}}, {1, {1}}, {65, {64, 1}}, {0, {}},
    };
    for (const Case& c : cases) {
        RecordingEngine e;
        lx_run_block(e, c.block, [&](int) { float l, r; int m; e.lx_prc(0, 0, &l, &r, &m); });
        std::vector<int> runs;
        for (auto r : e.recalcs)
            runs.push_back(r.n);
        EXPECT_EQ(runs, c.runs) << c.block;
    }
}

TEST(EngineContract, SelfRecalculatingRevisionFollowsTheStreamNotTheBlocks)
{
    lx_self_recalc<RecordingEngine> e;
    int meter = -1;
    float l = 0, r = 0;
    for (int block = 0; block < 3; ++block)
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(e.lx_prc(0.5f, -0.5f, &l, &r, &meter), 1.0f); // results pass through
    EXPECT_EQ(meter, 299);
    EXPECT_EQ(l, 0.5f);
    // 300 samples arrive in blocks of 100, but the grid gives 0, 64, 128, 192 and 256; the next
    // point, 320, is never reached.
    ASSERT_EQ(e.recalcs.size(), 5u);
    for (size_t k = 0; k < e.recalcs.size(); ++k) {
        EXPECT_EQ(e.recalcs[k].at, static_cast<int>(64 * k));
        // The length is 64 even for the last stretch, of which only 44 samples are played: the
        // wrapper cannot know how much will follow.
        EXPECT_EQ(e.recalcs[k].n, 64);
    }
}

// The smallest engine built from the blocks: trim, polarity and effect in/out, to show the
// blocks compose into the contract (dry is the input after the polarity ramp is bypassed).
class TrimEngine {
public:
    TrimEngine()
    {
        for (xfade* x : {&left_BypassXFader, &right_BypassXFader})
            xfade_init(x);
        for (polarity* p : {&left_PolarityInverter, &right_PolarityInverter})
            polarity_init(p);
        for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
            gain_init(g);
    }
    void lx_srate(float fs) { _fsample_rate = fs; }
    // The setters only store a pending value. Sound changes when lx_init or lx_recalc takes it up.
    void lxs_out_trim(float db) { _new_out_trim = db; }
    void lxs_enabled(bool on) { _new_enabled = on; }
    void lxs_phase(bool inv) { _new_phase_inv = inv; }
    void lx_init()
    {
        // Pending values become current before the blocks are set up, because the gain, fader and
        // polarity calls below read them and start settled there, without a ramp.
        _out_trim = _new_out_trim;
        _enabled = _new_enabled;
        for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
            gain_init_params(g, _out_trim, _fsample_rate);
        xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, _fsample_rate);
        xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, _fsample_rate);
        lx_init_phase(phases(), _enabled);
    }
    void lx_clear() {}
    void lx_recalc(int n)
    {
        // The in/out switch is handled before the polarity, because the polarity call takes
        // _enabled to decide whether an inversion may be heard.
        lx_recalc_effect_in(_enabled, _new_enabled, left_BypassXFader, right_BypassXFader, phases(), _fsample_rate);
        lx_recalc_phase(phases(), _enabled, _fsample_rate);
        // Once the trim has reached its target no new ramp is started. Until then each run moves
        // it one smoothing step and spreads that step over the run's n samples.
        if (_new_out_trim != _out_trim) {
            int active = 0;
            _out_trim = parameter_interp(_new_out_trim, _out_trim, &active);
            for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
                gain_set_params(g, _out_trim, _fsample_rate, n);
        }
    }
    void lx_prc(float inL, float inR, float* outL, float* outR)
    {
        // The guard sits ahead of the split into processed and dry paths, so a tiny input is an
        // exact zero on both, even when the effect is out.
        const float l = flush(inL), r = flush(inR);
        *outL = xfade_run(&left_BypassXFader, gain_run(&left_OutTrimGain, polarity_run(&left_PolarityInverter, l)), l);
        *outR = xfade_run(&right_BypassXFader, gain_run(&right_OutTrimGain, polarity_run(&right_PolarityInverter, r)), r);
    }

private:
    static float flush(float v) { return flush_to_zero(v); }
    // Built in one place so that initialisation and both recalculation steps work on the same
    // flags and inverters.
    polarity_pair phases() { return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter}; }

    float _fsample_rate = 44100.0f;
    float _out_trim = 0.0f, _new_out_trim = 0.0f;
    bool _enabled = true, _new_enabled = true;
    bool _phase_inv = false, _new_phase_inv = false;
    xfade left_BypassXFader, right_BypassXFader;
    polarity left_PolarityInverter, right_PolarityInverter;
    gain left_OutTrimGain, right_OutTrimGain;
};
static_assert(Engine<TrimEngine>);

std::vector<float> run(TrimEngine& e, int count, float x)
{
    std::vector<float> out(count);
    // Plays x on the left and -x on the right but returns the left only.
    lx_run_block(e, count, [&](int i) { float r; e.lx_prc(x, -x, &out[i], &r); });
    return out;
}

TEST(EngineContract, SwitchedOutAndSettledIsBitIdentical)
{
    TrimEngine e;
    e.lx_srate(48000.0f);
    e.lxs_out_trim(-6.0f);
    e.lxs_phase(true);
    e.lx_init();
    // The first sample after lx_init is already inverted and trimmed: -6 dB is a factor of about
    // 0.501, so 0.5 comes out near -0.2506.
    EXPECT_FLOAT_EQ(run(e, 1, 0.5f)[0], -0.5f * std::pow(10.0f, -6.0f / 20.0f));
    e.lxs_enabled(false);
    run(e, 958, 0.25f); // the crossfade
    // The value uses the float's full precision, so even a multiplication by almost 1 would be
    // likely to show up in the comparison.
    for (float y : run(e, 512, 0.123456789f))
        ASSERT_EQ(y, 0.123456789f);
    EXPECT_EQ(run(e, 1, 1e-35f)[0], 0.0f); // inputs below the guard are exact zeros
}

TEST(EngineContract, SettersWaitForTheNextRecalculation)
{
    TrimEngine e;
    e.lx_srate(44100.0f);
    e.lx_init();
    float l, r;
    e.lxs_phase(true);
    // Calls the sample function directly, without the shell's recalculation, so the polarity
    // request has to stay pending.
    e.lx_prc(1.0f, 1.0f, &l, &r);
    EXPECT_EQ(l, 1.0f); // pending until lx_recalc
    // 882 samples are 20 ms at 44.1 kHz; the extra one lies past the ramp. The first sample is
    // still upright and the last must be exactly -1, so the ramp lands without rounding error.
    const auto out = run(e, 882 + 1, 1.0f);
    EXPECT_EQ(out.front(), 1.0f);
    EXPECT_EQ(out.back(), -1.0f);
}

} // namespace
