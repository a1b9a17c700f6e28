// Life cycle and per-run control handling of the bus compressor.
#include "dsp/bus_compressor/lfx.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>

namespace orvt::lx::bus_compressor {

namespace {
// A quiet signal keeps its level, since 1/12 times 12 is 1. The curve stops at ±1 once its input
// passes ±3, so the output stops at ±12, reached at a signal of 36.
inline constexpr float kSaturatorIn = 0.083333336f;
inline constexpr float kSaturatorOut = 12.0f;
inline constexpr float kMeterTime_s = 0.035f;
} // namespace

CLFx::CLFx()
{
    for (dbxVCA* v : {&leftVCA, &rightVCA, &leftschVCA, &rightschVCA})
        vca_init(v);
    sideChain = SCh{};
    for (xfade* x : {&left_BypassXFader, &right_BypassXFader})
        xfade_init(x);
    for (polarity* p : {&left_PolarityInverter, &right_PolarityInverter})
        polarity_init(p);
    for (biquad* b : {&leftSidechainHPF, &rightSidechainHPF})
        biquad_init(b);
    for (saturator* s : {&leftSAT, &rightSAT})
        *s = saturator{kSaturatorIn, kSaturatorOut};
    for (gain* g : {&left_OutTrimGain, &right_OutTrimGain}) {
        gain_init(g);
        gain_init_params(g, 0.0f, _fsample_rate);
    }
    // Of these two calls only lx_srate sets _meter_coef; left at zero, it would hold the needle
    // still.
    lx_srate(48000.0f);
    lx_init();
}

// Works from the values in force, not the pending ones, so lx_init has to copy those over before
// calling it.
void CLFx::sch_reinit()
{
    sch_init_params(&sideChain, _threshold, _makeup, _release, _attack, _ratio, _fsample_rate);
}

bool CLFx::lx_srate(float fs)
{
    if (!lx_rate_supported(fs))
        return false;
    _fsample_rate = fs;
    // One-pole step per sample: at 48000 Hz the needle covers 1/1680 of its remaining distance
    // each time.
    _meter_coef = 1.0f / (fs * kMeterTime_s);
    sch_reinit();
    const biquad_coefs c = sidechain_hpf_design(fs);
    biquad_init_params(&leftSidechainHPF, c);
    biquad_init_params(&rightSidechainHPF, c);
    xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, fs);
    xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, fs);
    return true;
}

void CLFx::lx_init()
{
    _threshold = _new_threshold;
    _makeup = _new_makeup;
    _attack = _new_attack;
    _release = _new_release;
    _ratio = _new_ratio;
    _enabled = _new_enabled;
    _sidechain_hpf = _new_sidechain_hpf;
    sch_reinit();
    for (saturator* s : {&leftSAT, &rightSAT})
        *s = saturator{kSaturatorIn, kSaturatorOut};
    const biquad_coefs c = sidechain_hpf_design(_fsample_rate);
    biquad_init_params(&leftSidechainHPF, c);
    biquad_init_params(&rightSidechainHPF, c);
    xfade_init_params(&left_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, _fsample_rate);
    xfade_init_params(&right_BypassXFader, kXfadeTime_s, kXfadeTime_s, _enabled, _fsample_rate);
    lx_init_phase(phases(), _enabled);
}

void CLFx::hpf_restart()
{
    const biquad_coefs c = sidechain_hpf_design(_fsample_rate);
    for (biquad* b : {&leftSidechainHPF, &rightSidechainHPF}) {
        biquad_init(b);
        biquad_init_params(b, c);
    }
}

// Empties the feedback loop: detect() takes its side-chain gain from the previous sample's
// _sc_ctrl, so a value left here would shape the first new sample. VCy is the sum of the other
// two, so all three go to zero together.
void CLFx::lx_clear()
{
    _sc_ctrl = 0.0f;
    hpf_restart();
    sideChain.VCy = sideChain.VCy1 = sideChain.VCy2 = 0.0f;
}

void CLFx::lx_recalc(int n)
{
    int active = 0;
    _threshold = parameter_interp(_new_threshold, _threshold, &active);
    _makeup = parameter_interp(_new_makeup, _makeup, &active);
    if (active != 0)
        sch_set_params(&sideChain, _threshold, _makeup, _release, _attack, _ratio, n);

    if (_new_out_trim != _out_trim) {
        int moved = 0;
        _out_trim = parameter_interp(_new_out_trim, _out_trim, &moved);
        for (gain* g : {&left_OutTrimGain, &right_OutTrimGain})
            gain_set_params(g, _out_trim, _fsample_rate, n);
    }

    // Each switch is handed over in its own argument and stored afterwards, so a later call
    // carries the earlier changes. With attack 0 to 2 and ratio 0 to 1 pending, the first call
    // sends 2 and 0, the last 2 and 1.
    if (_new_attack != _attack) {
        sch_set_params(&sideChain, _threshold, _makeup, _release, _new_attack, _ratio, n);
        _attack = _new_attack;
    }
    if (_new_release != _release) {
        sch_set_params(&sideChain, _threshold, _makeup, _new_release, _attack, _ratio, n);
        _release = _new_release;
    }
    if (_new_ratio != _ratio) {
        sch_set_params(&sideChain, _threshold, _makeup, _release, _attack, _new_ratio, n);
        _ratio = _new_ratio;
    }

    // The in/out switch goes first because lx_recalc_phase needs the _enabled state that this call
    // brings up to date.
    lx_recalc_effect_in(_enabled, _new_enabled, left_BypassXFader, right_BypassXFader, phases(), _fsample_rate);
    lx_recalc_phase(phases(), _enabled, _fsample_rate);

    // detect() skips the filters while the switch is off, so their memory dates from its last use
    // and has to be emptied.
    if (_new_sidechain_hpf != _sidechain_hpf) {
        _sidechain_hpf = _new_sidechain_hpf;
        hpf_restart();
    }
}

void CLFx::lxs_threshold(float v)
{
    if (std::isfinite(v))
        _new_threshold = v;
}

void CLFx::lxs_makeup(float v)
{
    if (std::isfinite(v))
        _new_makeup = v;
}

void CLFx::lxs_out_trim(float db)
{
    // A NaN would compare unequal to _out_trim on every run, so the trim block in lx_recalc would
    // never come to rest.
    if (std::isfinite(db))
        _new_out_trim = db;
}

} // namespace orvt::lx::bus_compressor
