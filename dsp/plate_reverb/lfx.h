// The plate reverb's effect engine: summed input, pre-delay, a damped comb and all-pass
// reverberator per side, width and mix laws, and three switches (wet only, mute, effect in).
#pragma once
#include "dsp/common/lx_engine.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_stereo.h"
#include "dsp/common/lx_xfade.h"
#include "dsp/plate_reverb/plate_laws.h"
#include "dsp/plate_reverb/plate_lines.h"
#include <memory>

namespace orvt::lx::plate_reverb {

struct state_probe; // tests look inside

class CLFx {
public:
    CLFx() noexcept;
    CLFx(const CLFx&) = delete;
    CLFx& operator=(const CLFx&) = delete;

    // Takes the rate and every pending value over at once and sizes the delay lines (9 times
    // their 44.1 kHz lengths at 384 kHz). Refuses a rate outside kSupportedRates (nothing
    // changes). When new lines cannot be allocated it keeps the previous ones (the reverb runs
    // on at the new rate with their lengths) or, with none, passes the input through dry. Returns false in both cases
    // so the shell can report it; set-up thread only.
    bool lx_init(float fs) noexcept;
    // Zeroes every line; damping states, indices and coefficients stay.
    void lx_clear() noexcept;
    void lx_recalc(int n) noexcept;
    inline void lx_prc(float inL, float inR, float* outL, float* outR) noexcept;
    // A whole run of n <= 64 samples after lx_recalc(n): bit for bit what n calls of lx_prc
    // give, the clip detectors included, each line taking the run in one go. Shells that can
    // hand over a run should use it.
    void lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept;

    // Controls. Non-finite values are ignored; the others are held within their ranges
    // (plate_laws.h). Switches count as on above 0.5.
    void lxs_decay(float seconds) noexcept;
    void lxs_hf_damp(float damp) noexcept;
    void lxs_wet_dry(float percent) noexcept;
    void lxs_pre_delay(float ms) noexcept;
    void lxs_width(float percent) noexcept;
    void lxs_in_trim(float db) noexcept;
    void lxs_out_trim(float db) noexcept;
    void lxs_wet_only_switch(float value) noexcept;
    void lxs_kill_switch(float value) noexcept;
    void lxs_bypass_switch(float value) noexcept;

    // Whether any clip detector fired since the last call; clears them.
    bool lxg_clip() noexcept;
    // Whether delay lines exist; without them the engine passes its input through.
    bool lxg_ready() const noexcept { return _lines != nullptr; }

private:
    friend struct state_probe;

    void take_pending_values();
    void size_lines(int adj);
    void set_comb_feedback();
    void set_damping();
    void set_predelay_ramp(int n);
    void set_level_ramps(int n);
    inline __m128 reverberate(const float* comb_out);
    // One sample's output stage from the reverberator's pair e and the trimmed input pair a:
    // clean and wet mix, width (wo1 and wo2 weigh each side's own and other reverberation),
    // output trim and effect in. Both run forms use it, so they stay bit for bit alike.
    inline void mix_out(float eL, float eR, float aL, float aR, float inL, float inR, float wo1, float wo2,
                        float* outL, float* outR) noexcept;

    float _time = 0.0f;
    float _damp = 0.0f;
    float _mix = 0.0f;
    float _diffusion = 0.0f;
    float _ingaindB = 0.0f, _outgaindB = 0.0f;
    float _predelay = 0.0f;
    float _dryCOEFF = 0.0f;
    float _widthCOEFF = 0.0f;
    float _hf_dampingCOEFF = 0.0f;
    float _wetCOEFF = 0.0f;
    float _sizeCOEFF = 0.0f;
    float _new_time = 0.0f, _new_damp = 0.0f, _new_mix = 0.0f, _new_diffusion = 0.0f;
    float _new_ingaindB = 0.0f, _new_outgaindB = 0.0f, _new_predelay = 0.0f;
    float _fsample_rate = 48000.0f;
    xfade bypass_xfaderL, bypass_xfaderR;
    xfade wet_xfaderL, wet_xfaderR;
    xfade clean_xfaderL, clean_xfaderR;
    gain input_trimL, input_trimR, output_trimL, output_trimR;
    amp input_amp, output_ampL, output_ampR;
    interp wet_interp1, wet_interp2, dry_interp;
    comb_bank combFilters; // left 0..7, right 8..15
    allpass allPassesL[4], allPassesR[4];
    delay preDelay;
    bool _kill = false, _new_kill = false;
    bool _wet_only = false, _new_wet_only = false;
    bool _bypass = false, _new_bypass = false; // true = effect in

    // One block holds every line; the records point into it. Empty when allocation failed.
    std::unique_ptr<float[]> _lines;
    std::size_t _line_count = 0;
    int _line_adj = 0; // size factor the lines were cut for
};

// The self-recalculating revision (CLAP plug-in, standalone application).
using CLFxSelfRecalc = lx_self_recalc<CLFx>;

// Both sides at once (lane 0 left, lane 1 right), each with its own operations in their order:
// its eight comb outputs summed, its four all-passes, its output detector and clip.
inline __m128 CLFx::reverberate(const float* comb_out)
{
    const __m128 left_lo = _mm_loadu_ps(comb_out), left_hi = _mm_loadu_ps(comb_out + 4);
    const __m128 right_lo = _mm_loadu_ps(comb_out + 8), right_hi = _mm_loadu_ps(comb_out + 12);
    __m128 sum = _mm_setzero_ps();
    for (__m128 pairs : {_mm_unpacklo_ps(left_lo, right_lo), _mm_unpackhi_ps(left_lo, right_lo),
                         _mm_unpacklo_ps(left_hi, right_hi), _mm_unpackhi_ps(left_hi, right_hi)}) {
        sum = _mm_add_ps(sum, pairs);
        sum = _mm_add_ps(sum, _mm_movehl_ps(pairs, pairs));
    }
    for (int k = 0; k < 4; ++k) {
        allpass* const l = &allPassesL[k];
        allpass* const r = &allPassesR[k];
        const __m128 b = flush_tiny(stereo(l->buffer[l->idx], r->buffer[r->idx]));
        const __m128 w = _mm_add_ps(sum, _mm_mul_ps(b, stereo(l->feedback, r->feedback)));
        l->buffer[l->idx] = left_of(w);
        r->buffer[r->idx] = right_of(w);
        l->idx = l->idx + 1 < l->size ? l->idx + 1 : 0;
        r->idx = r->idx + 1 < r->size ? r->idx + 1 : 0;
        sum = _mm_sub_ps(b, sum);
    }
    const __m128 u = _mm_mul_ps(sum, _mm_set1_ps(kInvClipScale));
    const int over = _mm_movemask_ps(
        _mm_or_ps(_mm_cmpgt_ps(u, stereo(output_ampL.clip_thresh_p, output_ampR.clip_thresh_p)),
                  _mm_cmplt_ps(u, stereo(output_ampL.clip_thresh_n, output_ampR.clip_thresh_n))));
    if (over & 1)
        output_ampL.clip = true;
    if (over & 2)
        output_ampR.clip = true;
    return _mm_mul_ps(_mm_set1_ps(kClipScale), soft_clip(u));
}

inline void CLFx::lx_prc(float inL, float inR, float* outL, float* outR) noexcept
{
    // Switched out and settled, or no lines: the input passes untouched and nothing moves.
    if ((!_bypass && bypass_xfaderL.done && bypass_xfaderR.done) || !_lines) {
        *outL = inL;
        *outR = inR;
        return;
    }
    const float aL = gain_run(&input_trimL, inL * 0.5f);
    const float aR = gain_run(&input_trimR, inR * 0.5f);

    // Muting stops the reverberator's input at once and freezes the pre-delay; the tail rings on.
    float rev_in = 0.0f;
    if (!_kill) {
        const float m = (aR + aL) * (0.015f * kInvClipScale);
        amp_detect(&input_amp, m);
        rev_in = delay_run(&preDelay, kClipScale * soft_clip(m));
    }
    float comb_out[kCombs];
    comb_bank_run(&combFilters, rev_in, comb_out);
    const __m128 e = reverberate(comb_out);
    const float w = _widthCOEFF;
    const float wo1 = (w * 0.5f + 0.5f) * 3.0f;
    const float wo2 = 0.5f * (1.0f - w) * 3.0f;
    mix_out(left_of(e), right_of(e), aL, aR, inL, inR, wo1, wo2, outL, outR);
}

inline void CLFx::mix_out(float eL, float eR, float aL, float aR, float inL, float inR, float wo1, float wo2,
                          float* outL, float* outR) noexcept
{
    xfade_update(&clean_xfaderL);
    xfade_update(&clean_xfaderR);
    const float clnL = xfade_get_dry_level(&clean_xfaderL) * aL;
    const float clnR = xfade_get_dry_level(&clean_xfaderR) * aR;

    const float woL = wo1 * eL + wo2 * eR;
    const float woR = wo1 * eR + wo2 * eL;

    const float k1 = interp_run(&wet_interp1);
    const float k2 = interp_run(&wet_interp2);
    const float kd = interp_run(&dry_interp);
    const float mixL = k2 * eR + k1 * eL + kd * clnL;
    const float mixR = k2 * eL + k1 * eR + kd * clnR;

    const float oL = gain_run(&output_trimL, xfade_run(&wet_xfaderL, woL, mixL));
    const float oR = gain_run(&output_trimR, xfade_run(&wet_xfaderR, woR, mixR));
    *outL = xfade_run(&bypass_xfaderL, oL, inL);
    *outR = xfade_run(&bypass_xfaderR, oR, inR);
}

} // namespace orvt::lx::plate_reverb
