// The channel compressor's run form: lx_prc's steps taken stage by stage over a run.
#include "dsp/channel_compressor/lfx.h"

namespace orvt::lx::channel_compressor {
namespace {

// soft_saturate on four values at once, with its operations in their order.
__m128 soft_saturate4(__m128 y)
{
    const __m128 three = _mm_set1_ps(3.0f), twenty_seven = _mm_set1_ps(27.0f);
    // The curve meets the held values at the ends: at y = 3 it gives 9 * 36 / 108 = 3, so changing
    // to the constant beyond that makes no jump.
    const __m128 curve = _mm_div_ps(_mm_mul_ps(_mm_mul_ps(three, y), _mm_add_ps(twenty_seven, _mm_mul_ps(y, y))),
                                    _mm_add_ps(twenty_seven, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(9.0f), y), y)));
    // The comparisons fill a lane with all ones or all zeros, to serve as masks. A NaN fails both,
    // so it stays on the curve and comes out as NaN.
    const __m128 low = _mm_cmplt_ps(y, _mm_set1_ps(-3.0f)), high = _mm_cmpgt_ps(y, three);
    const __m128 held = _mm_or_ps(_mm_and_ps(low, _mm_set1_ps(-3.0f)), _mm_and_ps(high, three));
    return _mm_or_ps(_mm_andnot_ps(_mm_or_ps(low, high), curve), held);
}

} // namespace

// lx_prc_run asks once, before the output stage takes a step, so a ramp that would end partway
// still sends the whole run through the scalar loop.
bool CLFx::still_output() const noexcept
{
    return left_MakeupGain.interp_count <= 0 && right_MakeupGain.interp_count <= 0 &&
           left_OutTrimGain.interp_count <= 0 && right_OutTrimGain.interp_count <= 0 && left_BypassXFader.done &&
           right_BypassXFader.done;
}

// The output stage four samples at a time while its gains and crossfaders rest: each value
// takes exactly the per-sample steps. Returns how many samples it did.
int CLFx::output_fours(const float* inL, const float* inR, const float (*x)[kMaxRun], const float* g, float* outL,
                       float* outR, int n) noexcept
{
    const float* in[2] = {inL, inR};
    float* out[2] = {outL, outR};
    const gain* makeup[2] = {&left_MakeupGain, &right_MakeupGain};
    const gain* trim[2] = {&left_OutTrimGain, &right_OutTrimGain};
    const xfade* fader[2] = {&left_BypassXFader, &right_BypassXFader};
    // Rounds down to whole fours: n = 10 gives 8, and the caller finishes samples 8 and 9.
    const int fours = n / 4 * 4;
    for (int c = 0; c < 2; ++c) {
        const __m128 m = _mm_set1_ps(makeup[c]->a1), t = _mm_set1_ps(trim[c]->a1);
        const __m128 acc = _mm_set1_ps(fader[c]->xfade_acc), dry_level = _mm_set1_ps(xfade_get_dry_level(fader[c]));
        for (int i = 0; i < fours; i += 4) {
            // The grouping (g * x) * m is part of the result, because float products grouped
            // differently can round differently.
            const __m128 y = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(&g[i]), _mm_loadu_ps(&x[c][i])), m);
            // The curve has slope 3 near zero, so dividing by 3 first leaves small signals at
            // about unity gain.
            const __m128 w = soft_saturate4(_mm_div_ps(y, _mm_set1_ps(3.0f)));
            const __m128 wet = _mm_mul_ps(w, t);
            _mm_storeu_ps(&out[c][i],
                          _mm_add_ps(_mm_mul_ps(wet, acc), _mm_mul_ps(_mm_loadu_ps(&in[c][i]), dry_level)));
        }
    }
    return fours;
}

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* aux_out, float* gain_out,
                      int n) noexcept
{
    // settled_out() stays false while the compressor is in; without ramps the threshold and
    // ratio hold for the whole run.
    const bool staged = _comp_enabled && _threshold_count == 0 && _ratio_count == 0 && n > 0 && n <= kMaxRun;
    // Runs longer than kMaxRun also go this way, which keeps the stack arrays below within bounds.
    // With n of 0 the loop does nothing and gain_out[n - 1] is never reached.
    if (!staged) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i], &aux_out[i], &gain_out[i]);
        return;
    }
    float x[2][kMaxRun], env[kMaxRun];
    for (int i = 0; i < n; ++i) {
        const float xL = polarity_run(&left_PolarityInverter, gain_run(&left_InGain, inL[i]));
        const float xR = polarity_run(&right_PolarityInverter, gain_run(&right_InGain, inR[i]));
        float d;
        // The high-pass shapes only the detector signal; x keeps the unfiltered input. The louder
        // side drives both channels: 0.2 left and -0.5 right give d = 0.5, and the one gain made
        // from it keeps the stereo balance.
        if (_sidechain_hpf)
            d = std::max(std::fabs(biquad_run(&leftSidechainHPF, xL)), std::fabs(biquad_run(&rightSidechainHPF, xR)));
        else
            d = std::max(std::fabs(xL), std::fabs(xR));
        _env_standby = follow(_env_standby, d, _atk_coef, _rel_coef);
        _env = follow(_env, d, _atk_coef, _rel_coef);
        x[0][i] = xL;
        x[1][i] = xR;
        env[i] = _env;
    }

    if (_ratio != _slope.ratio)
        _slope = gain_law_slope_for(_ratio, kMaxReduction_db);
    const float threshold_db = _threshold - kThresholdOffset_db;
    for (int i = 0; i < n; ++i) {
        // The tiny offset keeps the logarithm's argument above zero when the envelope is 0.
        const float level_db = gain_to_db_f(env[i] + 1e-24f);
        gain_out[i] = db_to_gain_f(gain_law_bender(level_db, threshold_db, _slope, kMaxReduction_db));
        aux_out[i] = 0.0f;
    }
    _last_gain = gain_out[n - 1];

    int i = 0;
    if (still_output())
        i = output_fours(inL, inR, x, gain_out, outL, outR, n);
    // Continues where output_fours stopped, or from 0 when a level is moving, since ramps and
    // fades have to advance sample by sample.
    for (; i < n; ++i) {
        const float g = gain_out[i];
        const float wL = soft_saturate(gain_run(&left_MakeupGain, g * x[0][i]) / 3.0f);
        const float wR = soft_saturate(gain_run(&right_MakeupGain, g * x[1][i]) / 3.0f);
        outL[i] = xfade_run(&left_BypassXFader, gain_run(&left_OutTrimGain, wL), inL[i]);
        outR[i] = xfade_run(&right_BypassXFader, gain_run(&right_OutTrimGain, wR), inR[i]);
    }
}

} // namespace orvt::lx::channel_compressor
