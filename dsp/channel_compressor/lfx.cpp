// Life cycle and per-run control handling of the channel compressor.
#include "dsp/channel_compressor/lfx.h"
#include "dsp/common/lx_smoothing.h"

namespace orvt::lx::channel_compressor {

namespace {
// Follower coefficient for a time in ms; shorter than a sample is outside the engine's range.
float follower_coef(int rate, float ms) { return 1.0f / (static_cast<float>(rate) * ms / 1000.0f); }
// Keeps the divisor in follower_coef above zero: 0 ms would divide by zero, and a negative time
// would drive the envelope away from the level.
inline constexpr float kMinTime_ms = 0.001f;
} // namespace

CLFx::CLFx()
{
    for (biquad* b : {&leftSidechainHPF, &rightSidechainHPF})
        biquad_init(b);
    for (polarity* p : {&left_PolarityInverter, &right_PolarityInverter})
        polarity_init(p);
    for (gain* g : {&left_InGain, &right_InGain, &left_MakeupGain, &right_MakeupGain, &left_OutTrimGain, &right_OutTrimGain})
        gain_init(g);
    for (xfade* x : {&left_BypassXFader, &right_BypassXFader})
        xfade_init(x);
    // lx_init does not compute these two; at zero they would freeze both envelopes. With the
    // defaults, 0.1 ms at 44100 Hz is 4.41 samples, a coefficient of about 0.227.
    _atk_coef = follower_coef(_isample_rate, _attack);
    _rel_coef = follower_coef(_isample_rate, _decay);
    lx_init();
}

// Loads coefficients only; a caller that wants the filters' memory emptied runs biquad_init first,
// as lx_recalc does.
void CLFx::design_hpf()
{
    const biquad_coefs c = sidechain_hpf_design(_fsample_rate);
    biquad_init_params(&leftSidechainHPF, c);
    biquad_init_params(&rightSidechainHPF, c);
}

bool CLFx::lx_srate(int rate)
{
    if (!lx_rate_supported(rate))
        return false;
    // Both forms of the rate are stored first, since the follower coefficients read the integer
    // and design_hpf the float.
    _isample_rate = rate;
    _fsample_rate = static_cast<float>(rate);
    _atk_coef = follower_coef(_isample_rate, _attack);
    _rel_coef = follower_coef(_isample_rate, _decay);
    design_hpf();
    return true;
}

void CLFx::lxs_attack(float ms)
{
    if (!std::isfinite(ms))
        return;
    _attack = std::max(ms, kMinTime_ms);
    _atk_coef = follower_coef(_isample_rate, _attack);
}

void CLFx::lxs_decay(float ms)
{
    if (!std::isfinite(ms))
        return;
    _decay = std::max(ms, kMinTime_ms);
    _rel_coef = follower_coef(_isample_rate, _decay);
}

void CLFx::lx_init()
{
    _comp_enabled = _new_comp_enabled;
    _phase_inv = _new_phase_inv;
    _out_trim = _new_out_trim;
    _makeup = _new_makeup;
    _input_gain = _new_input_gain;
    // The pending, per-run and per-sample values are made equal, so the next lx_recalc finds
    // nothing to ramp.
    _threshold_ctrl = _threshold = _new_threshold;
    _ratio_ctrl = _ratio = _new_ratio;
    // A count left over from an unfinished ramp would go on adding its step to the value just set.
    _threshold_count = _ratio_count = 0;
    _threshold_delta = _ratio_delta = 0.0f;
    // A zero _last_gain keeps lx_prc off its short dry path until it has computed a gain above
    // 0.95.
    _env = _env_standby = _last_gain = 0.0f;
    lx_init_phase(phases(), _comp_enabled);
    gain_init_params(&left_OutTrimGain, _out_trim, _fsample_rate);
    gain_init_params(&right_OutTrimGain, _out_trim, _fsample_rate);
    gain_init_params(&left_MakeupGain, _makeup, _fsample_rate);
    gain_init_params(&right_MakeupGain, _makeup, _fsample_rate);
    gain_init_params(&left_InGain, _input_gain, _fsample_rate);
    gain_init_params(&right_InGain, _input_gain, _fsample_rate);
    design_hpf();
    xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _comp_enabled, _fsample_rate);
    xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _comp_enabled, _fsample_rate);
}

// The two go together because lx_recalc copies one into the other at a switch, which would bring
// an old level back.
void CLFx::lx_clear() { _env = _env_standby = 0.0f; }

void CLFx::lx_recalc(int n)
{
    // Taken before the call below changes _comp_enabled, to tell the direction of the switch. Once
    // settled out, _env is fed zeros or not run at all, so only _env_standby still follows the
    // signal.
    const bool was = _comp_enabled;
    if (lx_recalc_effect_in(_comp_enabled, _new_comp_enabled, left_BypassXFader, right_BypassXFader, phases(),
                            _fsample_rate)) {
        // The detector that was kept running takes over, so the reduction is at once where
        // the signal says it should be.
        if (!was)
            _env = _env_standby;
        else
            _env_standby = _env;
    }
    lx_recalc_phase(phases(), _comp_enabled, _fsample_rate);

    // The filters do not run while the switch is off, so what they remember is old signal; they
    // start empty.
    if (_new_sidechain_hpf != _sidechain_hpf) {
        _sidechain_hpf = _new_sidechain_hpf;
        for (biquad* b : {&leftSidechainHPF, &rightSidechainHPF})
            biquad_init(b);
        design_hpf();
    }

    // The member behind current is a reference, so the loop writes the engine's own value, and
    // both channels get the same target over the same n samples.
    struct Ramped {
        float& current;
        float pending;
        gain& left;
        gain& right;
    } ramped[] = {
        {_out_trim, _new_out_trim, left_OutTrimGain, right_OutTrimGain},
        {_makeup, _new_makeup, left_MakeupGain, right_MakeupGain},
        {_input_gain, _new_input_gain, left_InGain, right_InGain},
    };
    for (Ramped& r : ramped) {
        int moved = 0;
        r.current = parameter_interp(r.pending, r.current, &moved);
        if (moved != 0) {
            gain_set_params(&r.left, r.current, _fsample_rate, n);
            gain_set_params(&r.right, r.current, _fsample_rate, n);
        }
    }

    const float fn = static_cast<float>(n);
    int moved = 0;
    _threshold_ctrl = parameter_interp(_new_threshold, _threshold_ctrl, &moved);
    if (moved != 0) {
        // The step starts from the per-sample value, not the last control value, so rounding or an
        // unfinished ramp is made up in this run. From -10 dB to a control of -9.36 with n = 64,
        // it is 0.01 dB per sample.
        _threshold_delta = (_threshold_ctrl - _threshold) / fn;
        _threshold_count = n;
    }
    // Without this reset a threshold move would also start a ratio ramp, as the flag is shared.
    moved = 0;
    _ratio_ctrl = parameter_interp(_new_ratio, _ratio_ctrl, &moved);
    if (moved != 0) {
        _ratio_delta = (_ratio_ctrl - _ratio) / fn;
        _ratio_count = n;
    }
}

} // namespace orvt::lx::channel_compressor
