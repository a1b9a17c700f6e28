// The channel EQ's effect engine: per channel LF shelf, mid peak and HF shelf in series, a
// 75 Hz high-pass crossfaded in and out, output trim, input polarity and effect in/out.
// Everything runs in single precision.
#pragma once
#include "dsp/common/lx_biquad_stereo.h"
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"
#include <cmath>

namespace orvt::lx::channel_eq {

struct state_probe; // tests look inside

class CLFx {
public:
    CLFx() noexcept;

    // A rate outside kSupportedRates is refused (false) and the previous one kept.
    bool lx_srate(float fs) noexcept;
    void lx_init() noexcept;
    // Returns the engine to the settled state lx_init gives, with zero signal memory.
    void lx_clear() noexcept;
    void lx_recalc(int n) noexcept;
    inline void lx_prc(float inL, float inR, float* outL, float* outR) noexcept;
    // A whole run of n <= 64 samples after lx_recalc(n): bit for bit what n calls of lx_prc
    // give. While nothing ramps or fades the sections' memories stay in registers for the run;
    // shells that can hand over a run should use it.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept;

    // Pending controls (dB, Hz, Q); a non-finite value is ignored, anything else is stored as
    // given and takes effect at the next lx_recalc.
    void lxs_eq_in_value(bool on) noexcept { _new_eq_enabled = on; }
    void lxs_phase(bool inverted) noexcept { _new_phase_inv = inverted; }
    void lxs_hpf(bool on) noexcept { _new_hpf = on; }
    void lxs_low_eq_gain(float db) noexcept { store(_new_lf_gain, db); }
    void lxs_high_eq_gain(float db) noexcept { store(_new_hf_gain, db); }
    void lxs_low_eq_freq(float hz) noexcept { store(_new_lf_freq, hz); }
    void lxs_high_eq_freq(float hz) noexcept { store(_new_hf_freq, hz); }
    void lxs_mid_gain(float db) noexcept { store(_new_mid_gain, db); }
    void lxs_mid_freq(float hz) noexcept { store(_new_mid_freq, hz); }
    void lxs_midQ(float q) noexcept { store(_new_midQ, q); }
    void lxs_out_trim(float db) noexcept { store(_new_out_trim, db); }

private:
    friend struct state_probe;

    // A NaN would stay in the sections' memory for good.
    static void store(float& pending, float value) noexcept
    {
        if (std::isfinite(value))
            pending = value;
    }
    void lx_init_flts() noexcept;
    // No fade, ramp or coefficient glide is under way.
    bool steady() const noexcept;
    polarity_pair phases() noexcept
    {
        return {_phase_inv, _new_phase_inv, left_PolarityInverter, right_PolarityInverter};
    }

    float _fsample_rate = 44100.0f;
    float _hf_gain = 0.0f, _lf_gain = 0.0f;
    float _hf_freq = 8000.0f, _lf_freq = 100.0f;
    float _mid_gain = 0.0f, _mid_freq = 2500.0f, _midQ = 1.0f;
    float _out_trim = 0.0f;
    float _new_hf_gain = 0.0f, _new_lf_gain = 0.0f;
    float _new_hf_freq = 8000.0f, _new_lf_freq = 100.0f;
    float _new_mid_gain = 0.0f, _new_mid_freq = 2500.0f, _new_midQ = 1.0f;
    float _new_out_trim = 0.0f;
    // Left and right of each section run side by side in one register.
    biquad_stereo LFShelf, HFShelf, MidPeak, HighPass;
    polarity left_PolarityInverter, right_PolarityInverter;
    xfade left_BypassXFader, right_BypassXFader;
    xfade left_HPFXFader, right_HPFXFader;
    gain left_OutTrimGain, right_OutTrimGain;
    bool _eq_enabled = true, _new_eq_enabled = true;
    bool _phase_inv = false, _new_phase_inv = false;
    bool _hpf = false, _new_hpf = false;
};

// The self-recalculating revision (CLAP plug-in, standalone application).
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

inline void CLFx::lx_prc(float inL, float inR, float* outL, float* outR) noexcept
{
    inL = flush_tiny(inL);
    inR = flush_tiny(inR);
    xfade_update(&left_BypassXFader);
    xfade_update(&right_BypassXFader);
    const float dryL = polarity_run(&left_PolarityInverter, inL);
    const float dryR = polarity_run(&right_PolarityInverter, inR);
    if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
        *outL = dryL;
        *outR = dryR;
        return;
    }
    const __m128 dry = stereo(dryL, dryR);
    const __m128 y_hf = biquad_run(&HFShelf, biquad_run(&MidPeak, biquad_run(&LFShelf, dry)));
    // The high-pass always runs, so switching it in fades to a settled filter.
    const __m128 y_hp = biquad_run(&HighPass, y_hf);
    xfade_update(&left_HPFXFader);
    xfade_update(&right_HPFXFader);
    const __m128 h = stereo(left_HPFXFader.xfade_acc, right_HPFXFader.xfade_acc);
    // The trims' gains before this sample's ramp step.
    const __m128 t = stereo(gain_run(&left_OutTrimGain, 1.0f), gain_run(&right_OutTrimGain, 1.0f));
    const __m128 e = stereo(left_BypassXFader.xfade_acc, right_BypassXFader.xfade_acc);
    const __m128 one = _mm_set1_ps(1.0f);
    // (1 - e) dry + e t ((1 - h) y_hf + h y_hp), in this order on each lane.
    const __m128 filtered = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, h), y_hf), _mm_mul_ps(h, y_hp));
    const __m128 out = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, e), dry), _mm_mul_ps(_mm_mul_ps(e, t), filtered));
    *outL = left_of(out);
    *outR = right_of(out);
}

} // namespace orvt::lx::channel_eq
