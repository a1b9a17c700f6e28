// The stereo bus compressor engine: a feed-forward signal path whose detector listens to a
// second pair of VCAs driven by its own previous control voltage (feedback behaviour).
#pragma once
#include "dsp/bus_compressor/bus_detector.h"
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"

namespace orvt::lx::bus_compressor {

struct StateProbe; // tests read the signal state through it

class CLFx {
public:
    CLFx();

    // A rate outside kSupportedRates is refused (false) and the previous set-up kept.
    bool lx_srate(float fs);
    void lx_init();
    void lx_clear();
    void lx_recalc(int n);
    // One stereo sample pair; `meter_out` receives the needle value, 0..25.
    inline void lx_prc(float inL, float inR, float* outL, float* outR, float* meter_out) noexcept;
    // A whole run of n samples after lx_recalc(n): bit for bit what n calls of lx_prc give,
    // the meter one value per sample. While the compressor is in and its ramps rest, one loop
    // holds the detector's feedback chain in registers and does the rest of each sample (the
    // side-chain filter, the main VCAs, the output stage, the needle) in the chain's shadow.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept;

    // Knob positions (the shells pass normalised × 10); not clamped. Non-finite values are
    // ignored so one bad value from a project cannot poison the engine.
    void lxs_threshold(float v);
    void lxs_makeup(float v);
    void lxs_out_trim(float db);
    // Switch positions are stored as given; see bus_detector.h for what unknown ones do.
    void lxs_attack(int pos) { _new_attack = pos; }
    void lxs_release(int pos) { _new_release = pos; }
    void lxs_ratio(int pos) { _new_ratio = pos; }
    void lxs_comp_in(bool on) { _new_enabled = on; }
    void lxs_hpf(bool on) { _new_sidechain_hpf = on; }
    void lxs_phase(bool inverted) { _new_phase_inv = inverted; }

private:
    friend struct StateProbe;

    polarity_pair phases() { return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter}; }
    void sch_reinit();
    void hpf_restart();
    inline float detect(float dL, float dR, float* meter_target) noexcept;
    template <bool kAuto>
    void run_resting(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept;
    inline void output(float dL, float dR, float gv, float meter_target, float* outL, float* outR,
                       float* meter_out) noexcept;

    float _fsample_rate = 48000.0f;
    float _new_threshold = 0.0f, _threshold = 0.0f;
    float _new_makeup = 0.0f, _makeup = 0.0f;
    float _new_out_trim = 0.0f, _out_trim = 0.0f;
    float _sc_ctrl = 0.0f;   // side-chain VCA control voltage, from the previous sample
    float _meter_val = 0.0f; // 0..25
    float _meter_coef = 0.0f;
    int _new_attack = 0, _attack = 0;
    int _new_release = 0, _release = 0;
    int _new_ratio = 0, _ratio = 0;
    bool _enabled = true, _new_enabled = true;
    dbxVCA leftVCA, rightVCA;
    dbxVCA leftschVCA, rightschVCA;
    SCh sideChain;
    xfade left_BypassXFader, right_BypassXFader;
    polarity left_PolarityInverter, right_PolarityInverter;
    biquad leftSidechainHPF, rightSidechainHPF;
    saturator leftSAT, rightSAT;
    gain left_OutTrimGain, right_OutTrimGain;
    bool _phase_inv = false, _new_phase_inv = false;
    bool _sidechain_hpf = false, _new_sidechain_hpf = false;
};
static_assert(Engine<CLFx>);

// The revision that recalculates itself every 64 samples of the stream.
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

// Fixed gains of the model's signal path.
inline constexpr float kInputScale = 3.971641f;
inline constexpr float kOutputScale1 = 0.56234133f;
inline constexpr float kOutputScale2 = 0.2517851f;
inline constexpr float kMeterFull = 25.0f;

// The detector's step for one sample pair after the polarity ramps: its side-chain VCAs,
// filter, ballistics and ramps. Returns the main VCAs' control voltage; `meter_target`
// receives the needle's target.
inline float CLFx::detect(float dL, float dR, float* meter_target) noexcept
{
    const float gsc = vca_gain(_sc_ctrl);
    leftschVCA.a1 = rightschVCA.a1 = gsc;
    const float sL = dL * kInputScale, sR = dR * kInputScale;
    float hL = sL, hR = sR;
    if (_sidechain_hpf) {
        hL = biquad_run(&leftSidechainHPF, sL);
        hR = biquad_run(&rightSidechainHPF, sR);
    }
    if (!_enabled)
        hL = hR = 0.0f; // the detector releases while the compressor fades out

    sch_ballistics(&sideChain, sch_target(&sideChain, sch_level(hL, hR, gsc)));
    const float vcy = sideChain.VCy;
    const float q = vcy / 4.3333335f;
    *meter_target = q < -1.5f ? kMeterFull : -q / 0.06f;

    const sch_voltages v = sch_ramp_run(&sideChain);
    _sc_ctrl = -(vcy + 0.2777778f * v.Vth) * 0.3918023f;
    return -(0.21276596f * v.Vmg + vcy) * 0.3918023f;
}

// The main VCAs, output stage, crossfade and meter of one sample pair, with gain gv.
inline void CLFx::output(float dL, float dR, float gv, float meter_target, float* outL, float* outR,
                         float* meter_out) noexcept
{
    leftVCA.a1 = rightVCA.a1 = gv;
    const float sL = dL * kInputScale, sR = dR * kInputScale;
    const float wetL = gain_run(&left_OutTrimGain, saturator_run(&leftSAT, sL * gv * kOutputScale1 * kOutputScale2));
    const float wetR = gain_run(&right_OutTrimGain, saturator_run(&rightSAT, sR * gv * kOutputScale1 * kOutputScale2));
    *outL = xfade_run(&left_BypassXFader, wetL, dL);
    *outR = xfade_run(&right_BypassXFader, wetR, dR);

    _meter_val = flush_to_zero(_meter_val + (meter_target - _meter_val) * _meter_coef);
    *meter_out = _meter_val;
}

inline void CLFx::lx_prc(float inL, float inR, float* outL, float* outR, float* meter_out) noexcept
{
    const float dL = polarity_run(&left_PolarityInverter, inL);
    const float dR = polarity_run(&right_PolarityInverter, inR);

    if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader) && _meter_val < 0.001f) {
        *outL = dL;
        *outR = dR;
        _meter_val = 0.0f;
        *meter_out = 0.0f;
        return;
    }
    float meter_target;
    const float gv = vca_gain(detect(dL, dR, &meter_target));
    output(dL, dR, gv, meter_target, outL, outR, meter_out);
}

} // namespace orvt::lx::bus_compressor
