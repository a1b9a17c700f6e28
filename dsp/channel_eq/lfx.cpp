// The channel EQ engine's set-up and recalculation; the per-sample path is in lfx.h.
#include "dsp/channel_eq/lfx.h"
#include "dsp/channel_eq/eq_designs.h"
#include "dsp/common/lx_smoothing.h"
#include <cmath>

namespace orvt::lx::channel_eq {
// The parts are reset before lx_init loads their settings, so a new engine stands ready at the
// default 44100 Hz and the default controls.
CLFx::CLFx() noexcept
{
    for (biquad_stereo* b : {&LFShelf, &HFShelf, &MidPeak, &HighPass})
        biquad_init(b);
    polarity_init(&left_PolarityInverter);
    polarity_init(&right_PolarityInverter);
    for (xfade* x : {&left_BypassXFader, &right_BypassXFader, &left_HPFXFader, &right_HPFXFader})
        xfade_init(x);
    gain_init(&left_OutTrimGain);
    gain_init(&right_OutTrimGain);
    lx_init();
}

bool CLFx::lx_srate(float fs) noexcept
{
    if (!lx_rate_supported(fs))
        return false;
    // Only the number is stored. Sections, trims and fades keep what they had from the old rate
    // until lx_init sets them up again, so call that after a rate change.
    _fsample_rate = fs;
    return true;
}

// Jumps the filter and trim settings to their pending values without a glide and restarts the
// sections. The high-pass switch, polarity and faders are left to the callers.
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
    // The order must match designs above, as the loop pairs the two arrays by index.
    biquad_stereo* sections[4] = {&LFShelf, &HFShelf, &MidPeak, &HighPass};
    for (int b = 0; b < 4; ++b) {
        // The reset has to come before the design is loaded, since it wipes the section.
        biquad_init(sections[b]);
        biquad_init_params(sections[b], designs[b]);
    }
    gain_init_params(&left_OutTrimGain, _out_trim, fs);
    gain_init_params(&right_OutTrimGain, _out_trim, fs);
}

void CLFx::lx_init() noexcept
{
    const float fs = _fsample_rate;
    // Comes first because it copies the pending effect switch into _eq_enabled, which the polarity
    // and bypass fader set-up below then read.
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
    for (biquad_stereo* b : {&LFShelf, &HFShelf, &MidPeak, &HighPass})
        biquad_init(b);
    lx_init();
}

void CLFx::lx_recalc(int n) noexcept
{
    const float fs = _fsample_rate;
    // One flag covers the section's whole group of controls, so two moving at once cost a single
    // redesign. It is cleared before the next group, or one moving section would make the later
    // ones redesign too.
    int active = 0;
    _lf_freq = parameter_interp(_new_lf_freq, _lf_freq, &active);
    _lf_gain = parameter_interp(_new_lf_gain, _lf_gain, &active);
    // The new coefficients are reached over n samples, so n should be the length of the run that
    // follows.
    if (active)
        biquad_set_params(&LFShelf, low_shelf(_lf_freq, _lf_gain, kShelfSlope, fs), n);

    active = 0;
    _hf_freq = parameter_interp(_new_hf_freq, _hf_freq, &active);
    _hf_gain = parameter_interp(_new_hf_gain, _hf_gain, &active);
    if (active)
        biquad_set_params(&HFShelf, high_shelf(_hf_freq, _hf_gain, kShelfSlope, fs), n);

    active = 0;
    _mid_freq = parameter_interp(_new_mid_freq, _mid_freq, &active);
    _mid_gain = parameter_interp(_new_mid_gain, _mid_gain, &active);
    _midQ = parameter_interp(_new_midQ, _midQ, &active);
    if (active)
        biquad_set_params(&MidPeak, mid_peak(_mid_freq, _mid_gain, _midQ, fs), n);

    active = 0;
    _out_trim = parameter_interp(_new_out_trim, _out_trim, &active);
    if (active) {
        gain_set_params(&left_OutTrimGain, _out_trim, fs, n);
        gain_set_params(&right_OutTrimGain, _out_trim, fs, n);
    }

    // Only a fade starts here. The filter has a fixed frequency and needs no new design.
    if (_new_hpf != _hpf) {
        _hpf = _new_hpf;
        xfade_set_params(&left_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
        xfade_set_params(&right_HPFXFader, kXfadeTime_s, kXfadeTime_s, _hpf, fs);
    }

    if (_new_eq_enabled != _eq_enabled) {
        // Switching in from fully out restarts every filter from zero state at the current
        // settings. lx_init_flts takes the switch over too; the fade below still has to start.
        if (_new_eq_enabled && xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
            // This also replaces the glides set up earlier in this call, so the fade-in begins
            // with the filters already at their target settings.
            lx_init_flts();
            // Put back to false so that the call below still sees a change from out to in; with
            // both values true there would be nothing to fade.
            _eq_enabled = false;
        }
        lx_recalc_effect_in(_eq_enabled, _new_eq_enabled, left_BypassXFader, right_BypassXFader, phases(), fs);
    }
    lx_recalc_phase(phases(), _eq_enabled, fs);
}

bool CLFx::steady() const noexcept
{
    return left_BypassXFader.done && right_BypassXFader.done && left_HPFXFader.done && right_HPFXFader.done &&
           left_OutTrimGain.interp_count <= 0 && right_OutTrimGain.interp_count <= 0 &&
           left_PolarityInverter.interp_count <= 0 && right_PolarityInverter.interp_count <= 0 &&
           LFShelf.interp_count == 0 && HFShelf.interp_count == 0 && MidPeak.interp_count == 0 &&
           HighPass.interp_count == 0;
}

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    // One check at the start is enough, as ramps and fades are started by lx_recalc and not by the
    // samples themselves.
    if (!steady()) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i]);
        return;
    }
    const __m128 polarity = stereo(left_PolarityInverter.a, right_PolarityInverter.a);
    // Fully out, the sections are not run and their memories stay as they were. That old state is
    // not heard again, because lx_recalc restarts the filters when the effect is switched in.
    if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
        for (int i = 0; i < n; ++i) {
            const __m128 dry = _mm_mul_ps(flush_tiny(stereo(inL[i], inR[i])), polarity);
            outL[i] = left_of(dry);
            outR[i] = right_of(dry);
        }
        return;
    }
    // Every level is still: the mix's factors are the same on every sample of the run.
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 h = stereo(left_HPFXFader.xfade_acc, right_HPFXFader.xfade_acc);
    const __m128 e = stereo(left_BypassXFader.xfade_acc, right_BypassXFader.xfade_acc);
    const __m128 t = stereo(left_OutTrimGain.a1, right_OutTrimGain.a1);
    // The product e * t is formed first, as in lx_prc, so the rounding agrees.
    const __m128 dry_level = _mm_sub_ps(one, e), wet_level = _mm_mul_ps(e, t);
    const __m128 hf_level = _mm_sub_ps(one, h);

    // The sections' memories stay in registers for the run. The four sections run as two
    // pairs, each pair in one register: lanes 0-1 the first section at one sample, lanes 2-3
    // the next section one sample behind, so the cascade's recursions overlap. Each section
    // still sees its own inputs in order, with the same operations on every lane.
    struct section {
        __m128 b0, b1, b2, a1, a2, x1, x2, y1, y2;
    };
    auto load = [](const biquad_stereo& s) {
        return section{s.b0, s.b1, s.b2, s.a1, s.a2, s.x1, s.x2, s.y1, s.y2};
    };
    // Only the signal memories go back; the coefficients cannot have changed during a steady run.
    auto store = [](biquad_stereo& s, const section& r) {
        s.x1 = r.x1;
        s.x2 = r.x2;
        s.y1 = r.y1;
        s.y2 = r.y2;
    };
    // biquad_run's operations, order and guard, without the ramp (nothing ramps here).
    auto step = [](section& s, __m128 x) {
        // The five products are added one at a time from left to right, because float addition in
        // another order can give different last bits.
        __m128 y = _mm_mul_ps(s.b0, x);
        y = _mm_add_ps(y, _mm_mul_ps(s.b1, s.x1));
        y = _mm_add_ps(y, _mm_mul_ps(s.b2, s.x2));
        y = _mm_add_ps(y, _mm_mul_ps(s.a1, s.y1));
        y = _mm_add_ps(y, _mm_mul_ps(s.a2, s.y2));
        y = flush_tiny(y);
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        return y;
    };
    // Fixed at kMaxRun entries, so n must not exceed that. The whole run's input is read here
    // before any output is written, which lets the outputs share the input buffers.
    __m128 dry[kMaxRun];
    for (int i = 0; i < n; ++i)
        dry[i] = _mm_mul_ps(flush_tiny(stereo(inL[i], inR[i])), polarity);
    auto mix = [&](int i, __m128 y_hf, __m128 y_hp) {
        const __m128 filtered = _mm_add_ps(_mm_mul_ps(hf_level, y_hf), _mm_mul_ps(h, y_hp));
        const __m128 out = _mm_add_ps(_mm_mul_ps(dry_level, dry[i]), _mm_mul_ps(wet_level, filtered));
        outL[i] = left_of(out);
        outR[i] = right_of(out);
    };
    section lf = load(LFShelf), mid = load(MidPeak), hf = load(HFShelf), hp = load(HighPass);
    // The staggered form needs three samples just to fill, so shorter runs take the plain cascade,
    // which also does nothing for n of 0.
    if (n < 4) {
        for (int i = 0; i < n; ++i) {
            const __m128 y_hf = step(hf, step(mid, step(lf, dry[i])));
            mix(i, y_hf, step(hp, y_hf));
        }
    } else {
        const __m128 zero = _mm_setzero_ps();
        // low keeps lanes 0-1 and high moves lanes 2-3 down to 0-1; both clear the upper half, so
        // a single section steps with zeros there.
        auto low = [zero](__m128 v) { return _mm_movelh_ps(v, zero); };
        auto high = [zero](__m128 v) { return _mm_movehl_ps(zero, v); };
        auto pair = [](const section& a, const section& b) {
            return section{_mm_movelh_ps(a.b0, b.b0), _mm_movelh_ps(a.b1, b.b1), _mm_movelh_ps(a.b2, b.b2),
                           _mm_movelh_ps(a.a1, b.a1), _mm_movelh_ps(a.a2, b.a2), _mm_movelh_ps(a.x1, b.x1),
                           _mm_movelh_ps(a.x2, b.x2), _mm_movelh_ps(a.y1, b.y1), _mm_movelh_ps(a.y2, b.y2)};
        };
        auto unpair = [&](const section& p, section& a, section& b) {
            a.x1 = low(p.x1), a.x2 = low(p.x2), a.y1 = low(p.y1), a.y2 = low(p.y2);
            b.x1 = high(p.x1), b.x2 = high(p.x2), b.y1 = high(p.y1), b.y2 = high(p.y2);
        };
        // Fill: LF through sample 2, mid through 1, HF through 0.
        const __m128 lf0 = step(lf, dry[0]);
        const __m128 mid0 = step(mid, lf0);
        const __m128 hf0 = step(hf, mid0);
        const __m128 lf1 = step(lf, dry[1]);
        const __m128 mid1 = step(mid, lf1);
        const __m128 lf_last = step(lf, dry[2]);
        section first = pair(lf, mid), second = pair(hf, hp);
        __m128 first_out = _mm_movelh_ps(lf_last, mid1); // LF(j-1), mid(j-2)
        __m128 second_out = low(hf0);                    // HF(j-3), HP(j-4)
        for (int j = 3; j < n; ++j) {
            const __m128 first_in = _mm_movelh_ps(dry[j], first_out);
            // Lanes 0-1 get mid's last output for HF, and lanes 2-3 get HF's last output for HP.
            // Both inputs must be built before the steps overwrite first_out and second_out.
            const __m128 second_in = _mm_shuffle_ps(first_out, second_out, _MM_SHUFFLE(1, 0, 3, 2));
            // HF's output is kept from before the step, because HP is one sample later: at j = 3
            // the mix for sample 0 needs the old HF value and the new HP value.
            const __m128 y_hf = second_out;
            first_out = step(first, first_in);
            second_out = step(second, second_in);
            mix(j - 3, y_hf, _mm_movehl_ps(second_out, second_out));
        }
        // The memories must be split again before the drain, which steps mid, HF and HP singly
        // from where the pairs stopped.
        unpair(first, lf, mid);
        unpair(second, hf, hp);
        // Drain: mid at n-1, HF at n-2 and n-1, HP at n-3 .. n-1.
        const __m128 mid_last = step(mid, low(first_out));
        // HF must take mid's sample n - 2 before n - 1, as its memory depends on the order. For n
        // = 4 the loop has mixed sample 0 and the drain finishes 1, 2 and 3.
        const __m128 hf_a = step(hf, high(first_out));
        const __m128 hf_b = step(hf, mid_last);
        const __m128 hf_c = low(second_out);
        mix(n - 3, hf_c, step(hp, hf_c));
        mix(n - 2, hf_a, step(hp, hf_a));
        mix(n - 1, hf_b, step(hp, hf_b));
    }
    // Written back so that the next run, or a call of lx_prc, carries on from the last sample.
    store(LFShelf, lf);
    store(MidPeak, mid);
    store(HFShelf, hf);
    store(HighPass, hp);
}

} // namespace orvt::lx::channel_eq
