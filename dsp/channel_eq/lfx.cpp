// The channel EQ engine's set-up and recalculation; the per-sample path is in lfx.h.
#include "dsp/channel_eq/lfx.h"
#include "dsp/channel_eq/eq_designs.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>

namespace orvt::lx::channel_eq {
namespace {

void design_both(biquad* left, biquad* right, const biquad_coefs& c, int n)
{
    biquad_set_params(left, c, n);
    biquad_set_params(right, c, n);
}

} // namespace

CLFx::CLFx() noexcept
{
    for (biquad* b : {&left_LFShelf, &right_LFShelf, &left_HFShelf, &right_HFShelf, &left_MidPeak, &right_MidPeak,
                      &left_HighPass, &right_HighPass})
        biquad_init(b);
    polarity_init(&left_PolarityInverter);
    polarity_init(&right_PolarityInverter);
    for (xfade* x : {&left_BypassXFader, &right_BypassXFader, &left_HPFXFader, &right_HPFXFader})
        xfade_init(x);
    gain_init(&left_OutTrimGain);
    gain_init(&right_OutTrimGain);
    lx_init();
}

void CLFx::lx_srate(float fs) noexcept
{
    if (std::isfinite(fs) && fs > 0.0f)
        _fsample_rate = fs;
}

void CLFx::lx_init_flts() noexcept
{
    _eq_enabled = _new_eq_enabled;
    _hf_gain = _new_hf_gain;
    _lf_gain = _new_lf_gain;
    _hf_freq = _new_hf_freq;
    _lf_freq = _new_lf_freq;
    _mid_gain = _new_mid_gain;
    _mid_freq = _new_mid_freq;
    _midQ = _new_midQ;
    _out_trim = _new_out_trim;

    const float fs = _fsample_rate;
    const biquad_coefs designs[4] = {
        low_shelf(_lf_freq, _lf_gain, kShelfSlope, fs),
        high_shelf(_hf_freq, _hf_gain, kShelfSlope, fs),
        mid_peak(_mid_freq, _mid_gain, _midQ, fs),
        high_pass_75(fs),
    };
    biquad* sections[4][2] = {{&left_LFShelf, &right_LFShelf},
                              {&left_HFShelf, &right_HFShelf},
                              {&left_MidPeak, &right_MidPeak},
                              {&left_HighPass, &right_HighPass}};
    for (int b = 0; b < 4; ++b)
        for (biquad* s : sections[b]) {
            biquad_init(s);
            biquad_init_params(s, designs[b]);
        }
    gain_init_params(&left_OutTrimGain, _out_trim, fs);
    gain_init_params(&right_OutTrimGain, _out_trim, fs);
}

void CLFx::lx_init() noexcept
{
    const float fs = _fsample_rate;
    lx_init_flts();
    lx_init_phase(phases(), _eq_enabled);
    xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, fs);
    xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _eq_enabled, fs);
    _hpf = _new_hpf;
    xfade_init_params(&left_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
    xfade_init_params(&right_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
}

void CLFx::lx_clear() noexcept
{
    for (biquad* b : {&left_LFShelf, &right_LFShelf, &left_HFShelf, &right_HFShelf, &left_MidPeak, &right_MidPeak,
                      &left_HighPass, &right_HighPass})
        biquad_init(b);
    lx_init();
}

void CLFx::lx_recalc(int n) noexcept
{
    const float fs = _fsample_rate;
    int active = 0;
    _lf_freq = parameter_interp(_new_lf_freq, _lf_freq, &active);
    _lf_gain = parameter_interp(_new_lf_gain, _lf_gain, &active);
    if (active)
        design_both(&left_LFShelf, &right_LFShelf, low_shelf(_lf_freq, _lf_gain, kShelfSlope, fs), n);

    active = 0;
    _hf_freq = parameter_interp(_new_hf_freq, _hf_freq, &active);
    _hf_gain = parameter_interp(_new_hf_gain, _hf_gain, &active);
    if (active)
        design_both(&left_HFShelf, &right_HFShelf, high_shelf(_hf_freq, _hf_gain, kShelfSlope, fs), n);

    active = 0;
    _mid_freq = parameter_interp(_new_mid_freq, _mid_freq, &active);
    _mid_gain = parameter_interp(_new_mid_gain, _mid_gain, &active);
    _midQ = parameter_interp(_new_midQ, _midQ, &active);
    if (active)
        design_both(&left_MidPeak, &right_MidPeak, mid_peak(_mid_freq, _mid_gain, _midQ, fs), n);

    active = 0;
    _out_trim = parameter_interp(_new_out_trim, _out_trim, &active);
    if (active) {
        gain_set_params(&left_OutTrimGain, _out_trim, fs, n);
        gain_set_params(&right_OutTrimGain, _out_trim, fs, n);
    }

    if (_new_hpf != _hpf) {
        _hpf = _new_hpf;
        xfade_set_params(&left_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
        xfade_set_params(&right_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
    }

    if (_new_eq_enabled != _eq_enabled) {
        // Switching in from fully out restarts every filter from zero state at the current
        // settings. lx_init_flts takes the switch over too; the fade below still has to start.
        if (_new_eq_enabled && xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
            lx_init_flts();
            _eq_enabled = false;
        }
        lx_recalc_effect_in(_eq_enabled, _new_eq_enabled, left_BypassXFader, right_BypassXFader, phases(), fs);
    }
    lx_recalc_phase(phases(), _eq_enabled, fs);
}

} // namespace orvt::lx::channel_eq
