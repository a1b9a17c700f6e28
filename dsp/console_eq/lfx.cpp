// The console EQ engine: life cycle, recalculation and the per-sample chain.
#include "dsp/console_eq/lfx.h"
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>
#include <initializer_list>

namespace orvt::lx::console_eq {

namespace {

constexpr double kShelfQ = 0.5;
constexpr float kKnobMax = 10.0f;

// One member of a smoothing group: the current value and its target.
struct smoothed {
    float& current;
    float target;
};

// One smoothing step for every member with a shared counter; true when any moved.
bool smooth(std::initializer_list<smoothed> group)
{
    int active = 0;
    for (const smoothed& s : group)
        s.current = parameter_interp(s.target, s.current, &active);
    return active != 0;
}

} // namespace

CLFx::CLFx(bool black) : _black(black), _new_black(black)
{
    compute_hf_model();
    compute_lf_model();
    take_band_targets();
    for (xfade* x : {&left_BypassXFader, &right_BypassXFader}) {
        xfade_init(x);
        xfade_init_params(x, kXfadeTime_s, kXfadeTime_s, _eq_enabled, 44100.0f);
    }
    polarity_init(&left_PolarityInverter);
    polarity_init(&right_PolarityInverter);
    gain_init(&left_OutTrimGain);
    gain_init(&right_OutTrimGain);
    design_sections();
}

void CLFx::set_knob(float& pending, float v)
{
    if (!std::isfinite(v))
        return;
    pending = v < 0.0f ? 0.0f : (v > kKnobMax ? kKnobMax : v);
}

void CLFx::lxs_out_trim(float gain_db)
{
    if (!std::isfinite(gain_db) || !std::isfinite(db_to_gain(gain_db)))
        return;
    _new_out_trim = gain_db;
}

bool CLFx::lx_srate(float fs)
{
    if (!lx_rate_supported(fs))
        return false;
    _fsample_rate = fs;
    return true;
}

void CLFx::compute_hf_model()
{
    const band_pair_targets t = compute_band_pair_model(
        kHFParts[_black ? 1 : 0], {_hf_freq_ctrl, _hf_gain_ctrl, _hmf_freq_ctrl, _hmf_gain_ctrl, _hmfQ_ctrl},
        _hf_bell);
    _new_hf_freq = t.shelf_freq;
    _new_hf_gain = t.shelf_gain;
    _new_hf_bell_freq = t.bell_freq;
    _new_hf_bell_gain = t.bell_gain;
    _new_hf_bellQ = t.bell_q;
    _new_hmf_freq = t.mid_freq;
    _new_hmf_gain = t.mid_gain;
    _new_hmfQ = t.mid_q;
}

void CLFx::compute_lf_model()
{
    const band_pair_targets t = compute_band_pair_model(
        kLFParts[_black ? 1 : 0], {_lf_freq_ctrl, _lf_gain_ctrl, _lmf_freq_ctrl, _lmf_gain_ctrl, _lmfQ_ctrl},
        _lf_bell);
    _new_lf_freq = t.shelf_freq;
    _new_lf_gain = t.shelf_gain;
    _new_lf_bell_freq = t.bell_freq;
    _new_lf_bell_gain = t.bell_gain;
    _new_lf_bellQ = t.bell_q;
    _new_lmf_freq = t.mid_freq;
    _new_lmf_gain = t.mid_gain;
    _new_lmfQ = t.mid_q;
}

void CLFx::take_band_targets()
{
    _hf_freq = _new_hf_freq;
    _hf_gain = _new_hf_gain;
    _hf_bell_freq = _new_hf_bell_freq;
    _hf_bell_gain = _new_hf_bell_gain;
    _hf_bellQ = _new_hf_bellQ;
    _hmf_freq = _new_hmf_freq;
    _hmf_gain = _new_hmf_gain;
    _hmfQ = _new_hmfQ;
    _lmf_freq = _new_lmf_freq;
    _lmf_gain = _new_lmf_gain;
    _lmfQ = _new_lmfQ;
    _lf_freq = _new_lf_freq;
    _lf_gain = _new_lf_gain;
    _lf_bell_freq = _new_lf_bell_freq;
    _lf_bell_gain = _new_lf_bell_gain;
    _lf_bellQ = _new_lf_bellQ;
}

bq_coefs CLFx::hf_design() const
{
    return _hf_bell ? afm4000HF_BELL(_hf_bell_freq, _hf_bell_gain, _hf_bellQ, _fsample_rate)
                    : afmHIGH_SHELF_CORNER(_hf_freq, _hf_gain, kShelfQ, _fsample_rate);
}

bq_coefs CLFx::hmf_design() const { return afmPEAK_P3(_hmf_freq, _hmf_gain, _hmfQ, _fsample_rate); }
bq_coefs CLFx::lmf_design() const { return afmPEAK_P3(_lmf_freq, _lmf_gain, _lmfQ, _fsample_rate); }

bq_coefs CLFx::lf_design() const
{
    return _lf_bell ? afmPEAK_P3(_lf_bell_freq, _lf_bell_gain, _lf_bellQ, _fsample_rate)
                    : afmLOW_SHELF_CORNER(_lf_freq, _lf_gain, kShelfQ, _fsample_rate);
}

// Zero state, no ramp, no switch: every section designed afresh at the current values.
void CLFx::design_sections()
{
    for (biquad* bq : {&HFShelf, &HMFPeak, &LMFPeak, &LFShelf})
        biquad_init(bq);
    biquad_init_params(&HFShelf, hf_design());
    biquad_init_params(&HMFPeak, hmf_design());
    biquad_init_params(&LMFPeak, lmf_design());
    biquad_init_params(&LFShelf, lf_design());
    lpf_init(&LowPass);
    lpf_init_params(&LowPass, kLowPassCorner_hz, _fsample_rate);
}

void CLFx::lx_init_flts()
{
    _black = _new_black;
    _hf_freq_ctrl = _new_hf_freq_ctrl;
    _hf_gain_ctrl = _new_hf_gain_ctrl;
    _hmf_freq_ctrl = _new_hmf_freq_ctrl;
    _hmf_gain_ctrl = _new_hmf_gain_ctrl;
    _hmfQ_ctrl = _new_hmfQ_ctrl;
    _lmf_freq_ctrl = _new_lmf_freq_ctrl;
    _lmf_gain_ctrl = _new_lmf_gain_ctrl;
    _lmfQ_ctrl = _new_lmfQ_ctrl;
    _lf_freq_ctrl = _new_lf_freq_ctrl;
    _lf_gain_ctrl = _new_lf_gain_ctrl;
    _lf_bell = _new_lf_bell;
    _hf_bell = _new_hf_bell;
    _eq_enabled = _new_eq_enabled;
    _out_trim = _new_out_trim;
    compute_hf_model();
    compute_lf_model();
    take_band_targets();
    design_sections();
    for (gain* g : {&left_OutTrimGain, &right_OutTrimGain}) {
        gain_init(g);
        gain_init_params(g, _out_trim, _fsample_rate);
    }
}

void CLFx::lx_init_phase() { orvt::lx::lx_init_phase(phases(), _eq_enabled); }

void CLFx::lx_update_phase(int /*n*/) { orvt::lx::lx_update_phase(phases(), _eq_enabled, _fsample_rate); }

void CLFx::lx_init()
{
    lx_init_flts();
    lx_init_phase();
    xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, _fsample_rate);
    xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, _fsample_rate);
}

void CLFx::lx_clear() { design_sections(); }

void CLFx::lx_recalc_model()
{
    // One model per host block. HF goes first, except straight after a block whose model was
    // HF while LF is waiting too: then LF takes this block, so a group waits at most one block
    // even while the other group's knobs move in every block.
    const bool hf_pending = _hf_freq_ctrl != _new_hf_freq_ctrl || _hf_gain_ctrl != _new_hf_gain_ctrl ||
                            _hmf_freq_ctrl != _new_hmf_freq_ctrl || _hmf_gain_ctrl != _new_hmf_gain_ctrl ||
                            _hmfQ_ctrl != _new_hmfQ_ctrl;
    const bool lf_pending = _lf_freq_ctrl != _new_lf_freq_ctrl || _lf_gain_ctrl != _new_lf_gain_ctrl ||
                            _lmf_freq_ctrl != _new_lmf_freq_ctrl || _lmf_gain_ctrl != _new_lmf_gain_ctrl ||
                            _lmfQ_ctrl != _new_lmfQ_ctrl;
    const bool run_hf = hf_pending && !(lf_pending && _hf_model_last);
    _hf_model_last = run_hf;
    if (run_hf) {
        _hf_freq_ctrl = _new_hf_freq_ctrl;
        _hf_gain_ctrl = _new_hf_gain_ctrl;
        _hmf_freq_ctrl = _new_hmf_freq_ctrl;
        _hmf_gain_ctrl = _new_hmf_gain_ctrl;
        _hmfQ_ctrl = _new_hmfQ_ctrl;
        compute_hf_model();
    } else if (lf_pending) {
        _lf_freq_ctrl = _new_lf_freq_ctrl;
        _lf_gain_ctrl = _new_lf_gain_ctrl;
        _lmf_freq_ctrl = _new_lmf_freq_ctrl;
        _lmf_gain_ctrl = _new_lmf_gain_ctrl;
        _lmfQ_ctrl = _new_lmfQ_ctrl;
        compute_lf_model();
    }
}

// Once per run, off the per-sample path: a NaN or infinity that got into a band's history is
// gone by the next run instead of staying until the host resets processing.
void CLFx::recover_sections()
{
    for (biquad* bq : {&HFShelf, &HMFPeak, &LMFPeak, &LFShelf})
        biquad_recover(bq);
    lpf_recover(&LowPass);
}

void CLFx::lx_recalc(int n)
{
    recover_sections();
    const float fs = _fsample_rate;
    if (smooth({{_hf_freq, _new_hf_freq}, {_hf_gain, _new_hf_gain}, {_hf_bell_freq, _new_hf_bell_freq},
                {_hf_bell_gain, _new_hf_bell_gain}, {_hf_bellQ, _new_hf_bellQ}}))
        biquad_set_params(&HFShelf, hf_design(), n);
    if (smooth({{_lf_freq, _new_lf_freq}, {_lf_gain, _new_lf_gain}, {_lf_bell_freq, _new_lf_bell_freq},
                {_lf_bell_gain, _new_lf_bell_gain}, {_lf_bellQ, _new_lf_bellQ}}))
        biquad_set_params(&LFShelf, lf_design(), n);
    if (smooth({{_hmf_freq, _new_hmf_freq}, {_hmf_gain, _new_hmf_gain}, {_hmfQ, _new_hmfQ}}))
        biquad_set_params(&HMFPeak, hmf_design(), n);
    if (smooth({{_lmf_freq, _new_lmf_freq}, {_lmf_gain, _new_lmf_gain}, {_lmfQ, _new_lmfQ}}))
        biquad_set_params(&LMFPeak, lmf_design(), n);

    // A new component set glides in through the smoothing of the following runs.
    if (_new_black != _black) {
        _black = _new_black;
        compute_hf_model();
        compute_lf_model();
    }

    // Shelf <-> bell: the new mode's values jump to their targets and its design fades in
    // over 512 samples. A request during a switch waits until the switch has ended.
    if (_new_hf_bell != _hf_bell && HFShelf.sw_count == 0) {
        _hf_bell = _new_hf_bell;
        compute_hf_model();
        if (_hf_bell) {
            _hf_bell_freq = _new_hf_bell_freq;
            _hf_bell_gain = _new_hf_bell_gain;
            _hf_bellQ = _new_hf_bellQ;
        } else {
            _hf_freq = _new_hf_freq;
            _hf_gain = _new_hf_gain;
        }
        biquad_switch(&HFShelf, hf_design(), kSwitchLength);
    }
    if (_new_lf_bell != _lf_bell && LFShelf.sw_count == 0) {
        _lf_bell = _new_lf_bell;
        compute_lf_model();
        if (_lf_bell) {
            _lf_bell_freq = _new_lf_bell_freq;
            _lf_bell_gain = _new_lf_bell_gain;
            _lf_bellQ = _new_lf_bellQ;
        } else {
            _lf_freq = _new_lf_freq;
            _lf_gain = _new_lf_gain;
        }
        biquad_switch(&LFShelf, lf_design(), kSwitchLength);
    }

    if (_new_out_trim != _out_trim && smooth({{_out_trim, _new_out_trim}})) {
        gain_set_params(&left_OutTrimGain, _out_trim, fs, n);
        gain_set_params(&right_OutTrimGain, _out_trim, fs, n);
    }

    if (_new_eq_enabled != _eq_enabled) {
        // Back from fully out: fresh sections with every pending value, no ramps.
        if (_new_eq_enabled && xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader))
            lx_init_flts();
        _eq_enabled = _new_eq_enabled;
        xfade_set_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, fs);
        xfade_set_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, fs);
        lx_update_phase(n);
    }
    lx_recalc_phase(phases(), _eq_enabled, fs);
}

void CLFx::lx_prc(float inL, float inR, float* outL, float* outR) noexcept
{
    inL = flush_to_zero(inL);
    inR = flush_to_zero(inR);
    xfade_update(&left_BypassXFader);
    xfade_update(&right_BypassXFader);
    const float dryL = polarity_run(&left_PolarityInverter, inL);
    const float dryR = polarity_run(&right_PolarityInverter, inR);
    // Fully out: the sections are frozen and the output is the input after the polarity ramp.
    if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
        *outL = dryL;
        *outR = dryR;
        return;
    }
    // Double precision inside each section, single precision between them.
    lanes s = from_floats(dryL, dryR);
    s = round_to_float(biquad_run(&HFShelf, s));
    s = round_to_float(biquad_run(&HMFPeak, s));
    s = round_to_float(biquad_run(&LMFPeak, s));
    s = round_to_float(biquad_run(&LFShelf, s));
    s = lpf_run(&LowPass, s);
    const float lpL = static_cast<float>(s[0]), lpR = static_cast<float>(s[1]);
    const float tL = gain_run(&left_OutTrimGain, 1.0f), tR = gain_run(&right_OutTrimGain, 1.0f);
    const float accL = left_BypassXFader.xfade_acc, accR = right_BypassXFader.xfade_acc;
    *outL = lpL * tL * accL + xfade_get_dry_level(&left_BypassXFader) * dryL;
    *outR = lpR * tR * accR + xfade_get_dry_level(&right_BypassXFader) * dryR;
}

} // namespace orvt::lx::console_eq
