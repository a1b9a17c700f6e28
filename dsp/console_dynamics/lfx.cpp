// Life cycle and per-run control handling of the console dynamics.
#include "dsp/console_dynamics/lfx.h"
#include "dsp/common/lx_smoothing.h"

namespace orvt::lx::console_dynamics {

namespace {
// Both become one-pole steps of 1 / (time × rate): at 48 kHz, 1/48 for the attack and 1/96 for the
// release.
inline constexpr float kRmsAttack_s = 0.001f;
inline constexpr float kRmsRelease_s = 0.002f;
} // namespace

// Every member gets a value here, so even an engine that is run before its first lx_init
// (which no shell does) behaves as an initialised one.
CLFx::CLFx()
{
    for (xfade* x : {&bypass_xfaderL, &bypass_xfaderR})
        xfade_init(x);
    for (polarity* p : {&left_PolarityInverter, &right_PolarityInverter})
        polarity_init(p);
    // lx_init sets the trims' gain and target but not their step, so delta_a1 gets its first value
    // here.
    for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
        gain_init(g);
    for (interp* r : {&comp_thresh_interp, &comp_ratio_interp, &exp_thresh_interp, &exp_range_interp})
        interp_init(r, 0.0f);
    lx_init();
}

// Turns each R × C product into a per-sample step of 1 / (R × C × fs). The steps are stored, so
// this has to run again whenever the rate, an attack switch or the compressor's release resistor
// changes.
void CLFx::update_time_coefs()
{
    const float fs = _f_sample_rate;
    _rms_attack_coef = 1.0f / (fs * kRmsAttack_s);
    _rms_release_coef = 1.0f / (fs * kRmsRelease_s);
    const float ra = _comp_attack ? _RaCompFast : _RaCompSlow;
    _comp_attack_coef = 1.0f / (_CtComp * ra * fs);
    // The release path runs through the attack resistor in series with the release one, so the
    // attack switch shifts the release time too.
    _comp_release_coef = 1.0f / (_CtComp * (ra + _RrelComp) * fs);
    _comp_share_coef = 1.0f / (_CuComp * _RuComp * fs);
    _exp_open_coef = 1.0f / (fs * ((_exp_attack ? _RaExpFast : _RaExpSlow) * _CtExp));
    _exp_close_range = kNoRange;
}

bool CLFx::lx_srate(float fs)
{
    // Tested before anything is written, so a refused rate, NaN included, leaves the old rate and
    // its coefficients in force together.
    if (!lx_rate_supported(fs))
        return false;
    _f_sample_rate = fs;
    update_time_coefs();
    return true;
}

// Jumps to the pending controls without ramps. They are copied first because the ramps, resistors
// and coefficients below are derived from the current values.
void CLFx::lx_init()
{
    _comp_thresh = _new_comp_thresh;
    _comp_ratio = _new_comp_ratio;
    _comp_rel = _new_comp_rel;
    _exp_thresh = _new_exp_thresh;
    _exp_range = _new_exp_range;
    _exp_rel = _new_exp_rel;
    _out_trim = _new_out_trim;
    _enabled = _new_enabled;
    _exp_in = _new_exp_in;
    _comp_attack = _new_comp_attack;
    _exp_attack = _new_exp_attack;
    _comp_easy = _new_comp_easy;
    _dBRel = _new_dBRel;

    _VCtCompL = _VCuCompL = _VCtExpL = _expRange = 0.0f;
    _comparator_out = false;
    xfade_init_params(&bypass_xfaderL, kXfadeTime_s, kXfadeTime_s, _enabled, _f_sample_rate);
    xfade_init_params(&bypass_xfaderR, kXfadeTime_s, kXfadeTime_s, _enabled, _f_sample_rate);
    interp_init(&comp_thresh_interp, _comp_thresh);
    interp_init(&comp_ratio_interp, ratio_law(_comp_ratio));
    interp_init(&exp_range_interp, _exp_range);
    interp_init(&exp_thresh_interp, _exp_thresh);
    for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
        gain_init_params(g, _out_trim, _f_sample_rate);
    rmsConvL = ad536{0.0f, 0.0f, 1.0f / 6.0f, 6.0f};
    dbxVCAL = dbxVCAR = dbxVCA{1.0f, 1.0f / 6.0f, 6.0f};
    // Has to precede update_time_coefs, which reads _RrelComp.
    _RrelComp = release_law_comp(_comp_rel);
    _RrelExp = release_law_exp(_exp_rel);
    update_time_coefs();
    lx_init_phase(phases(), _enabled);
}

void CLFx::lx_clear() { _VCtCompL = _VCuCompL = 0.0f; }

// n is the length of the coming run and must be at least 1, since the ramps divide by it.
void CLFx::lx_recalc(int n)
{
    // Has to come before lx_recalc_effect_in, which overwrites _enabled and would hide the switch.
    if (_new_enabled != _enabled && _new_enabled) {
        // Switching in starts with the compressor holding back the automatic make-up, so the
        // effect does not come in with a jump of gain; the expander starts fully closed.
        const float pre = -autodB(0.1f * _comp_thresh, ratio_law(_comp_ratio));
        _VCtCompL = _VCuCompL = pre;
        _VCtExpL = _expRange;
    }
    lx_recalc_effect_in(_enabled, _new_enabled, bypass_xfaderL, bypass_xfaderR, phases(), _f_sample_rate);
    // Does nothing if the step above has just switched the effect in, as that already took over
    // the pending polarity.
    lx_recalc_phase(phases(), _enabled, _f_sample_rate);

    if (_new_out_trim != _out_trim) {
        int moved = 0;
        // Each run covers a tenth of the remaining distance and the ramp spreads it over n
        // samples: from 0 to 6 dB the trim aims at 0.6, then 1.14. Shorter runs therefore arrive
        // in fewer samples.
        _out_trim = parameter_interp(_new_out_trim, _out_trim, &moved);
        for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
            gain_set_params(g, _out_trim, _f_sample_rate, n);
    }
    int active = 0;
    if (_new_comp_thresh != _comp_thresh) {
        _comp_thresh = parameter_interp(_new_comp_thresh, _comp_thresh, &active);
        interp_set_params(&comp_thresh_interp, _comp_thresh, n);
    }
    if (_new_comp_ratio != _comp_ratio) {
        _comp_ratio = parameter_interp(_new_comp_ratio, _comp_ratio, &active);
        // The knob position is smoothed, but the ramp carries the ratio itself, about 1.05 at knob
        // 0, so the law is evaluated once per run and not per sample.
        interp_set_params(&comp_ratio_interp, ratio_law(_comp_ratio), n);
    }
    if (_new_exp_thresh != _exp_thresh) {
        _exp_thresh = parameter_interp(_new_exp_thresh, _exp_thresh, &active);
        interp_set_params(&exp_thresh_interp, _exp_thresh, n);
    }
    if (_new_exp_range != _exp_range) {
        _exp_range = parameter_interp(_new_exp_range, _exp_range, &active);
        interp_set_params(&exp_range_interp, _exp_range, n);
    }

    // Release and attack changes apply at once, unsmoothed; the flag gathers them so the
    // coefficients are recomputed at most once per run, after the new resistors are in place.
    bool timing = false;
    if (_new_exp_rel != _exp_rel) {
        _exp_rel = _new_exp_rel;
        _RrelExp = release_law_exp(_exp_rel);
        timing = true;
    }
    if (_new_exp_attack != _exp_attack) {
        _exp_attack = _new_exp_attack;
        timing = true;
    }
    if (_new_comp_rel != _comp_rel) {
        _comp_rel = _new_comp_rel;
        _RrelComp = release_law_comp(_comp_rel);
        timing = true;
    }
    if (_new_comp_attack != _comp_attack) {
        _comp_attack = _new_comp_attack;
        timing = true;
    }
    _comp_easy = _new_comp_easy;
    _exp_in = _new_exp_in;
    _dBRel = _new_dBRel;
    if (timing)
        update_time_coefs();
}

} // namespace orvt::lx::console_dynamics
