// The channel compressor engine: input gain and polarity, a peak follower on the louder
// channel (optionally high-passed), a two-knee gain law, make-up and a soft saturator; the
// crossfade's dry side is the untouched input. Each sample also hands out its linear gain.
#pragma once
#include "dsp/channel_compressor/gain_law.h"
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_exp_log.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::channel_compressor {

struct StateProbe; // tests read the signal state through it

class CLFx {
public:
    CLFx();

    // A rate outside kSupportedRates is refused (false) and the previous set-up kept.
    bool lx_srate(int rate);
    void lx_init();
    void lx_clear();
    void lx_recalc(int n);
    // One stereo sample pair. `aux_out` is always 0; `gain_out` is this sample's linear gain,
    // 0 once the compressor is out, settled and recovered above 0.95.
    inline void lx_prc(float inL, float inR, float* outL, float* outR, float* aux_out, float* gain_out) noexcept;
    // A whole run of n <= 64 samples after lx_recalc(n): bit for bit what n calls of lx_prc
    // give, aux_out and gain_out receiving one value per sample. While the compressor is in and
    // nothing ramps, the detector, the gain law and the output stage each go over the whole run
    // in turn, so the law's logarithms and powers of successive samples overlap.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* aux_out, float* gain_out,
                    int n) noexcept;

    // dB, ms and ratio values as the shells map them. Non-finite values are ignored so one
    // bad value from a project cannot poison the engine.
    void lxs_input_gain(float db) { set_finite(_new_input_gain, db); }
    void lxs_threshold(float db) { set_finite(_new_threshold, db); }
    void lxs_ratio(float ratio) { set_finite(_new_ratio, ratio); }
    void lxs_makeup(float db) { set_finite(_new_makeup, db); }
    void lxs_out_trim(float db) { set_finite(_new_out_trim, db); }
    // Times take effect at once.
    void lxs_attack(float ms);
    void lxs_decay(float ms);
    // The shells pass the limit of the reduction; it is kept for them, the law stays at 40 dB.
    void lxs_max_gr(float db) { set_finite(_max_gr, db); }
    void lxs_comp_in(bool on) { _new_comp_enabled = on; }
    void lxs_phase(bool inverted) { _new_phase_inv = inverted; }
    void lxs_hpf(bool on) { _new_sidechain_hpf = on; }

private:
    friend struct StateProbe;

    static void set_finite(float& dst, float v)
    {
        if (std::isfinite(v))
            dst = v;
    }
    polarity_pair phases() { return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter}; }
    void design_hpf();
    bool still_output() const noexcept;
    int output_fours(const float* inL, const float* inR, const float (*x)[kMaxRun], const float* g, float* outL,
                     float* outR, int n) noexcept;
    bool settled_out() const { return !_comp_enabled && left_BypassXFader.done && right_BypassXFader.done; }

    float _atk_coef = 0.0f;
    float _rel_coef = 0.0f;
    float _env = 0.0f;         // linear peak level that drives the gain
    float _env_standby = 0.0f; // the same, kept running while the compressor is out
    float _last_gain = 0.0f;
    float _new_input_gain = 0.0f, _new_makeup = 0.0f;
    float _input_gain = 0.0f, _makeup = 0.0f;
    float _threshold = 0.0f; // dB, ramped per sample
    float _ratio = 0.0f;     // ramped per sample
    float _attack = 0.1f;    // ms
    float _decay = 100.0f;   // ms
    float _threshold_delta = 0.0f, _ratio_delta = 0.0f;
    float _threshold_ctrl = 0.0f, _new_threshold = 0.0f;
    float _ratio_ctrl = 0.0f, _new_ratio = 0.0f;
    float _out_trim = 0.0f, _new_out_trim = 0.0f;
    float _max_gr = kMaxReduction_db;
    float _fsample_rate = 44100.0f;
    int _isample_rate = 44100;
    int _threshold_count = 0, _ratio_count = 0;
    bool _comp_enabled = true, _new_comp_enabled = true;
    bool _phase_inv = false, _new_phase_inv = false;
    bool _sidechain_hpf = false, _new_sidechain_hpf = false;
    biquad leftSidechainHPF, rightSidechainHPF;
    polarity left_PolarityInverter, right_PolarityInverter;
    gain left_InGain, right_InGain;
    gain left_MakeupGain, right_MakeupGain;
    gain left_OutTrimGain, right_OutTrimGain;
    xfade left_BypassXFader, right_BypassXFader;
    gain_law_slope _slope = gain_law_slope_for(0.0f, kMaxReduction_db); // follows _ratio
};
static_assert(Engine<CLFx>);

// The revision that recalculates itself every 64 samples of the stream.
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

// One-pole peak follower with separate attack and release coefficients.
inline float follow(float env, float d, float atk, float rel)
{
    const float e = d - env;
    return flush_to_zero(env + e * (e > 0.0f ? atk : rel));
}

// The gain law sees the threshold control 18 dB down: a full-scale level of 1.0 is 0 dB.
inline constexpr float kThresholdOffset_db = 18.0f;

inline void CLFx::lx_prc(float inL, float inR, float* outL, float* outR, float* aux_out, float* gain_out) noexcept
{
    *aux_out = 0.0f;
    float xL = polarity_run(&left_PolarityInverter, gain_run(&left_InGain, inL));
    float xR = polarity_run(&right_PolarityInverter, gain_run(&right_InGain, inR));
    float d;
    if (_sidechain_hpf)
        d = std::max(std::fabs(biquad_run(&leftSidechainHPF, xL)), std::fabs(biquad_run(&rightSidechainHPF, xR)));
    else
        d = std::max(std::fabs(xL), std::fabs(xR));
    _env_standby = follow(_env_standby, d, _atk_coef, _rel_coef);

    const bool out = settled_out();
    if (out) {
        if (_last_gain > 0.95f) {
            *gain_out = 0.0f;
            *outL = inL;
            *outR = inR;
            return;
        }
        d = xL = xR = 0.0f; // the gain recovers while the output is the dry input
    }

    _env = follow(_env, d, _atk_coef, _rel_coef);
    const float level_db = gain_to_db_f(_env + 1e-24f);
    if (_ratio != _slope.ratio)
        _slope = gain_law_slope_for(_ratio, kMaxReduction_db);
    const float gr = gain_law_bender(level_db, _threshold - kThresholdOffset_db, _slope, kMaxReduction_db);
    const float g = db_to_gain_f(gr);
    _last_gain = g;
    *gain_out = g;

    const float wL = soft_saturate(gain_run(&left_MakeupGain, g * xL) / 3.0f);
    const float wR = soft_saturate(gain_run(&right_MakeupGain, g * xR) / 3.0f);

    if (_threshold_count != 0) {
        _threshold += _threshold_delta;
        --_threshold_count;
    }
    if (_ratio_count != 0) {
        _ratio += _ratio_delta;
        --_ratio_count;
    }

    if (out) {
        *outL = inL;
        *outR = inR;
        return;
    }
    *outL = xfade_run(&left_BypassXFader, gain_run(&left_OutTrimGain, wL), inL);
    *outR = xfade_run(&right_BypassXFader, gain_run(&right_OutTrimGain, wR), inR);
}

} // namespace orvt::lx::channel_compressor
