// The console dynamics engine: a stereo-linked compressor and expander/gate modelled on an
// analogue channel. One RMS converter reads the louder channel; capacitor networks time both
// sections; one VCA applies the larger reduction, with automatic make-up, to both channels.
#pragma once
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_exp_log.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"
#include "dsp/console_dynamics/dynamics_laws.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::console_dynamics {

struct StateProbe; // tests read the signal state through it

// VCA record shared with the bus compressor; this engine uses only the scales.
struct dbxVCA {
    float a1; // linear gain (unused here)
    float b1; // input scale
    float b2; // output scale
};

// RMS converter: the mean of the squared, soft-clipped signal.
struct ad536 {
    float coef; // last smoothing coefficient used
    float VCav; // mean square
    float b1;   // input scale
    float b2;   // output scale
};

class CLFx {
public:
    CLFx();

    // A rate outside kSupportedRates is refused (false) and the previous set-up kept.
    bool lx_srate(float fs);
    void lx_init();
    void lx_clear();
    void lx_recalc(int n);
    // One stereo sample pair; the LED counts (0..5) of both ladders come back with it.
    inline void lx_prc(float inL, float inR, float* outL, float* outR, int* comp_leds, int* exp_leds) noexcept;
    // A whole run of n <= 64 samples after lx_recalc(n): bit for bit what n calls of lx_prc
    // give, the LED counts one per sample. While the effect is in, the converter, the timing
    // networks and the output stage each go over the whole run in turn, so the logarithms and
    // powers of successive samples overlap.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int* comp_leds, int* exp_leds,
                    int n) noexcept;

    // Knob positions, clamped to 0..10. Non-finite values are ignored so one bad value from a
    // project cannot poison the engine.
    void lxs_comp_threshold_abs(float v) { set_knob(_new_comp_thresh, v); }
    void lxs_comp_ratio_abs(float v) { set_knob(_new_comp_ratio, v); }
    void lxs_comp_release_abs(float v) { set_knob(_new_comp_rel, v); }
    void lxs_exp_threshold_abs(float v) { set_knob(_new_exp_thresh, v); }
    void lxs_exp_range_abs(float v) { set_knob(_new_exp_range, v); }
    void lxs_exp_release_abs(float v) { set_knob(_new_exp_rel, v); }
    void lxs_out_trim(float db)
    {
        if (std::isfinite(db))
            _new_out_trim = db;
    }
    void lxs_comp_attack(bool fast) { _new_comp_attack = fast; }
    void lxs_exp_attack(bool fast) { _new_exp_attack = fast; }
    void lxs_easy_defeat(bool hard_knee) { _new_comp_easy = hard_knee; }
    void lxs_exp_in(bool expander) { _new_exp_in = expander; }
    void lxs_dBRel(bool larger) { _new_dBRel = larger; }
    void lxs_comp_in(bool on) { _new_enabled = on; }
    void lxs_phase(bool inverted) { _new_phase_inv = inverted; }

private:
    friend struct StateProbe;

    static void set_knob(float& pending, float v)
    {
        if (std::isfinite(v))
            pending = std::clamp(v, 0.0f, 10.0f);
    }
    polarity_pair phases() { return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter}; }
    void update_time_coefs();
    inline float rms_level(float dL, float dR) noexcept;
    inline float vca_control_db(float level_db, int* comp_leds, int* exp_leds) noexcept;
    inline void output(float dL, float dR, float vca, float* outL, float* outR) noexcept;
    float autodB(float tf, float ratio) const { return compute_autodB(tf, 1.0f - 1.0f / ratio, _comp_easy, _dBRel); }

    float _comp_thresh = 0.0f, _new_comp_thresh = 0.0f;
    float _comp_ratio = 0.0f, _new_comp_ratio = 0.0f;
    float _comp_rel = 0.0f, _new_comp_rel = 0.0f;
    float _exp_thresh = 0.0f, _new_exp_thresh = 0.0f;
    float _exp_range = 0.0f, _new_exp_range = 0.0f;
    float _exp_rel = 0.0f, _new_exp_rel = 0.0f;
    float _out_trim = 0.0f, _new_out_trim = 0.0f;
    float _f_sample_rate = 44100.0f;
    float _VCtCompL = 0.0f; // timing capacitor, dB of excess over the threshold
    float _VCuCompL = 0.0f; // second capacitor, charged from the first through _RuComp
    static constexpr float _CtComp = 3.3e-06f, _CuComp = 2.2e-05f;          // F
    static constexpr float _RaCompFast = 291.26212f, _RaCompSlow = 10000.0f; // Ω
    float _RrelComp = 0.0f, _RrelExp = 0.0f;                                 // Ω, by the release laws
    static constexpr float _RuComp = 10000.0f;                               // Ω
    static constexpr float _CtExp = 6.8000004e-06f;                          // F
    float _VCtExpL = 0.0f;                                                   // expander reduction, dB
    static constexpr float _RaExpFast = 1.0f, _RaExpSlow = 100.0f;           // Ω
    float _expRange = 0.0f;                                                  // dB, 0..40
    bool _enabled = true, _new_enabled = true;
    bool _phase_inv = false, _new_phase_inv = false;
    bool _exp_in = false, _new_exp_in = false;
    bool _comp_attack = false, _new_comp_attack = false;
    bool _exp_attack = false, _new_exp_attack = false;
    bool _comp_easy = false, _new_comp_easy = false;
    bool _dBRel = false, _new_dBRel = false;
    bool _comparator_out = false; // gate open
    interp comp_thresh_interp, comp_ratio_interp, exp_thresh_interp, exp_range_interp;
    dbxVCA dbxVCAL, dbxVCAR;
    ad536 rmsConvL;
    xfade bypass_xfaderL, bypass_xfaderR;
    polarity left_PolarityInverter, right_PolarityInverter;
    gain left_OutTrimGain, right_OutTrimGain;

    // Per-sample reciprocals of the timing networks, refreshed whenever the rate, a release
    // knob or an attack switch changes (the same expressions, so the same values). The
    // expander's closing coefficient also follows the range ramp, so it is cached per range.
    float _rms_attack_coef = 0.0f, _rms_release_coef = 0.0f;
    float _comp_attack_coef = 0.0f, _comp_release_coef = 0.0f, _comp_share_coef = 0.0f;
    float _exp_open_coef = 0.0f, _exp_close_range = kNoRange, _exp_close_coef = 0.0f;
    static constexpr float kNoRange = -1.0f; // never a range knob position
};
static_assert(Engine<CLFx>);

// The revision that recalculates itself every 64 samples of the stream.
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

// The RMS converter on the louder channel (the right one on a tie): the level, linear.
inline float CLFx::rms_level(float dL, float dR) noexcept
{
    ad536& rms = rmsConvL;
    const float x = std::fabs(dL) > std::fabs(dR) ? rms.b1 * dL : rms.b1 * dR;
    const float sq = soft_clip(x) * rms.b2;
    const float q = sq * sq;
    rms.coef = q - rms.VCav > 0.0f ? _rms_attack_coef : _rms_release_coef;
    rms.VCav = flush_to_zero(rms.VCav + rms.coef * (q - rms.VCav));
    return rms.VCav > 1e-31f ? std::sqrt(rms.VCav) : 3.1622776e-16f;
}

// Both timing networks for one level in dB, the LED counts, and the VCA's control in dB.
inline float CLFx::vca_control_db(float level_db, int* comp_leds, int* exp_leds) noexcept
{
    // Compressor.
    const float tf = interp_run(&comp_thresh_interp) * 0.1f;
    const float ratio = interp_run(&comp_ratio_interp);
    const float r = 1.0f - 1.0f / ratio;
    const float auto_db = compute_autodB(tf, r, _comp_easy, _dBRel);
    const float excess = comp_excess(level_db, comp_threshold_db(tf), _comp_easy);
    float v = excess - _VCtCompL;
    if (std::fabs(static_cast<double>(v)) < 1e-32)
        v = 0.0f;
    if (v > 0.0f)
        _VCtCompL += v * _comp_attack_coef;
    else
        _VCtCompL -= _VCtCompL * _comp_release_coef;
    _VCtCompL = flush_to_zero(_VCtCompL);
    const float k = (_VCtCompL - _VCuCompL) * _comp_share_coef;
    _VCuCompL = flush_to_zero(_VCuCompL + k);
    _VCtCompL = flush_to_zero(_VCtCompL - k);
    const float m = _VCtCompL * r;

    // Expander / gate.
    const float ce = interp_run(&exp_thresh_interp) * 0.1f;
    const float g = interp_run(&exp_range_interp);
    _expRange = 40.0f * (0.1f * g) + 0.0f;
    const float e_db = exp_threshold_db(ce);
    const float l2 = level_db + 2.0f;
    float below = 0.0f, vd = 0.0f;
    if (e_db > l2) {
        below = e_db - l2;
        vd = l2 - e_db;
    }
    const float h = _comparator_out ? -((1.0f - ce) * 4.0f + 2.0f) : -0.1f;
    _comparator_out = h <= vd;
    const float target = _exp_in ? below : (_comparator_out ? 0.0f : 60.0f);
    float gr = _VCtExpL;
    if (gr > target) {
        // Not limited: with the fast resistor the step passes the target in one sample.
        gr -= (gr - target) * _exp_open_coef;
    } else {
        if (g != _exp_close_range) {
            _exp_close_range = g;
            _exp_close_coef = 1.0f / (_f_sample_rate * (((1.0f - 0.1f * g) * 25000.0f + _RrelExp) * _CtExp));
        }
        gr += (_expRange - gr) * _exp_close_coef;
    }
    _VCtExpL = flush_to_zero(gr);

    *comp_leds = led_count(m);
    *exp_leds = led_count(_VCtExpL);

    return -(auto_db + std::max(_VCtExpL, m));
}

// The VCAs and the output stage of one sample.
inline void CLFx::output(float dL, float dR, float vca, float* outL, float* outR) noexcept
{
    const float wetL = gain_run(&left_OutTrimGain, vca * soft_clip(dL * dbxVCAL.b1) * dbxVCAL.b2);
    const float wetR = gain_run(&right_OutTrimGain, vca * soft_clip(dR * dbxVCAR.b1) * dbxVCAR.b2);
    *outL = xfade_run(&bypass_xfaderL, wetL, dL);
    *outR = xfade_run(&bypass_xfaderR, wetR, dR);
}

inline void CLFx::lx_prc(float inL, float inR, float* outL, float* outR, int* comp_leds, int* exp_leds) noexcept
{
    const float dL = polarity_run(&left_PolarityInverter, inL);
    const float dR = polarity_run(&right_PolarityInverter, inR);

    if (!_enabled && bypass_xfaderL.done && bypass_xfaderR.done) {
        *outL = dL;
        *outR = dR;
        *comp_leds = *exp_leds = 0;
        return;
    }
    const float level_db = gain_to_db_f(rms_level(dL, dR));
    const float vca = db_to_gain_f(vca_control_db(level_db, comp_leds, exp_leds));
    output(dL, dR, vca, outL, outR);
}

} // namespace orvt::lx::console_dynamics
