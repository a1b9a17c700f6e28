// The console EQ engine (products A and B): HF shelf or bell, HMF and LMF peaks, LF shelf or
// bell and a 100 kHz low-pass per channel, then output trim and the EQ-in crossfade against
// the input after the polarity ramp. B is the same engine with the black component set.
#pragma once
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"
#include "dsp/console_eq/biquad64.h"
#include "dsp/console_eq/circuit_model.h"
#include "dsp/console_eq/lpf.h"

namespace orvt::lx::console_eq {

class CLFx {
public:
    // A constructs with the brown component set, B (black = true) with the black one.
    explicit CLFx(bool black = false);

    // Setters store the pending value only; it takes effect at the next lx_recalc_model /
    // lx_recalc or lx_init. Knob positions 0..10 are clamped. A non-finite value (or a trim
    // whose linear gain would overflow) is ignored and the previous value kept.
    void lxs_hf_freq_abs(float v) { set_knob(_new_hf_freq_ctrl, v); }
    void lxs_hf_gain_abs(float v) { set_knob(_new_hf_gain_ctrl, v); }
    void lxs_hmf_freq_abs(float v) { set_knob(_new_hmf_freq_ctrl, v); }
    void lxs_hmf_gain_abs(float v) { set_knob(_new_hmf_gain_ctrl, v); }
    void lxs_hmfQ_abs(float v) { set_knob(_new_hmfQ_ctrl, v); }
    void lxs_lmf_freq_abs(float v) { set_knob(_new_lmf_freq_ctrl, v); }
    void lxs_lmf_gain_abs(float v) { set_knob(_new_lmf_gain_ctrl, v); }
    void lxs_lmfQ_abs(float v) { set_knob(_new_lmfQ_ctrl, v); }
    void lxs_lf_freq_abs(float v) { set_knob(_new_lf_freq_ctrl, v); }
    void lxs_lf_gain_abs(float v) { set_knob(_new_lf_gain_ctrl, v); }
    void lxs_out_trim(float gain_db);
    void lxs_eq_in_value(bool on) { _new_eq_enabled = on; }
    void lxs_phase(bool inverted) { _new_phase_inv = inverted; }
    void lxs_black(bool black) { _new_black = black; }
    void lxs_hf_bell(bool bell) { _new_hf_bell = bell; }
    void lxs_lf_bell(bool bell) { _new_lf_bell = bell; }

    // Stores the rate (Hz) for the next lx_init. A rate outside kSupportedRates is refused
    // (false) and the previous one kept.
    bool lx_srate(float fs);
    void lx_init();
    void lx_init_flts();
    void lx_init_phase();
    void lx_update_phase(int n);
    // Once per host block, before the first lx_recalc: takes over the knobs of one group
    // (the groups take turns while both have changes waiting).
    void lx_recalc_model();
    void lx_recalc(int n);
    void lx_prc(float inL, float inR, float* outL, float* outR) noexcept;
    // A whole run of n <= 64 samples after lx_recalc(n): bit for bit what n calls of lx_prc
    // give, with each band a few samples behind the one before it so that the bands'
    // recursions overlap instead of every sample waiting for the whole chain. More than
    // twice as fast as per-sample calls; shells that can hand over a run should use it.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept;
    void lx_clear();

    void compute_hf_model();
    void compute_lf_model();

private:
    friend struct CLFxProbe; // tests read the state

    void set_knob(float& pending, float v);
    polarity_pair phases() { return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter}; }
    bq_coefs hf_design() const;
    bq_coefs hmf_design() const;
    bq_coefs lmf_design() const;
    bq_coefs lf_design() const;
    void take_band_targets();
    struct run_stages; // what passes between the stages in one run (lfx_run.cpp)
    void run_bands(run_stages& st, int m) noexcept;
    void design_sections();
    void recover_sections();

    float _fsample_rate = 44100.0f;

    float _hf_freq_ctrl = 5.0f, _hf_gain_ctrl = 5.0f, _hmf_freq_ctrl = 5.0f, _hmf_gain_ctrl = 5.0f,
          _hmfQ_ctrl = 5.0f, _lmf_freq_ctrl = 5.0f, _lmf_gain_ctrl = 5.0f, _lmfQ_ctrl = 5.0f,
          _lf_freq_ctrl = 5.0f, _lf_gain_ctrl = 5.0f;
    float _out_trim = 0.0f;
    float _new_hf_freq_ctrl = 5.0f, _new_hf_gain_ctrl = 5.0f, _new_hmf_freq_ctrl = 5.0f,
          _new_hmf_gain_ctrl = 5.0f, _new_hmfQ_ctrl = 5.0f, _new_lmf_freq_ctrl = 5.0f,
          _new_lmf_gain_ctrl = 5.0f, _new_lmfQ_ctrl = 5.0f, _new_lf_freq_ctrl = 5.0f,
          _new_lf_gain_ctrl = 5.0f;
    float _new_out_trim = 0.0f;

    // Current (smoothed) band values and the model's targets: Hz, dB, Q.
    float _hf_freq, _hf_gain, _hf_bell_freq, _hf_bell_gain, _hf_bellQ, _hmf_freq, _hmf_gain, _hmfQ,
        _lmf_freq, _lmf_gain, _lmfQ, _lf_freq, _lf_gain, _lf_bell_freq, _lf_bell_gain, _lf_bellQ;
    float _new_hf_freq, _new_hf_gain, _new_hf_bell_freq, _new_hf_bell_gain, _new_hf_bellQ, _new_hmf_freq,
        _new_hmf_gain, _new_hmfQ, _new_lmf_freq, _new_lmf_gain, _new_lmfQ, _new_lf_freq, _new_lf_gain,
        _new_lf_bell_freq, _new_lf_bell_gain, _new_lf_bellQ;

    // Both channels of each band (lanes.h); the HF and LF sections carry whichever of the
    // shelf and the bell is active.
    biquad HFShelf, HMFPeak, LMFPeak, LFShelf;
    lpf LowPass;
    xfade left_BypassXFader, right_BypassXFader;
    polarity left_PolarityInverter, right_PolarityInverter;
    gain left_OutTrimGain, right_OutTrimGain;

    bool _eq_enabled = true, _new_eq_enabled = true;
    bool _phase_inv = false, _new_phase_inv = false;
    bool _black, _new_black;
    bool _hf_bell = false, _new_hf_bell = false;
    bool _lf_bell = false, _new_lf_bell = false;
    bool _hf_model_last = false; // the previous lx_recalc_model ran the HF group's model
};

// The self-recalculating revision (CLAP): lx_recalc(64) every 64 samples of the stream; the
// shell still calls lx_recalc_model once per process call.
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

} // namespace orvt::lx::console_eq
