// The bus compressor's run form: lx_prc's steps taken stage by stage over a run.
#include "dsp/bus_compressor/lfx.h"

namespace orvt::lx::bus_compressor {
namespace {

// saturator_curve on four values at once, with its operations in their order.
__m128 saturator_curve4(__m128 u)
{
    const __m128 three = _mm_set1_ps(3.0f), twenty_seven = _mm_set1_ps(27.0f), one = _mm_set1_ps(1.0f);
    const __m128 curve = _mm_div_ps(_mm_mul_ps(u, _mm_add_ps(_mm_mul_ps(u, u), twenty_seven)),
                                    _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(9.0f), u), u), twenty_seven));
    const __m128 low = _mm_cmplt_ps(u, _mm_set1_ps(-3.0f)), high = _mm_cmpgt_ps(u, three);
    const __m128 held = _mm_or_ps(_mm_and_ps(low, _mm_set1_ps(-1.0f)), _mm_and_ps(high, one));
    return _mm_or_ps(_mm_andnot_ps(_mm_or_ps(low, high), curve), held);
}

} // namespace

// The output stage four samples at a time while its trims and crossfaders rest (n a multiple
// of 4): each value takes exactly output()'s steps; the meter is the caller's.
void CLFx::output_fours(const float (*d)[kMaxRun], const float* gv, float* outL, float* outR, int n) noexcept
{
    float* out[2] = {outL, outR};
    const saturator* sat[2] = {&leftSAT, &rightSAT};
    const gain* trim[2] = {&left_OutTrimGain, &right_OutTrimGain};
    const xfade* fader[2] = {&left_BypassXFader, &right_BypassXFader};
    for (int c = 0; c < 2; ++c) {
        const __m128 inref = _mm_set1_ps(sat[c]->inref), outref = _mm_set1_ps(sat[c]->outref);
        const __m128 t = _mm_set1_ps(trim[c]->a1);
        const __m128 acc = _mm_set1_ps(fader[c]->xfade_acc), dry_level = _mm_set1_ps(xfade_get_dry_level(fader[c]));
        for (int i = 0; i < n; i += 4) {
            const __m128 dry = _mm_loadu_ps(&d[c][i]);
            const __m128 s = _mm_mul_ps(dry, _mm_set1_ps(kInputScale));
            __m128 y = _mm_mul_ps(_mm_mul_ps(s, _mm_loadu_ps(&gv[i])), _mm_set1_ps(kOutputScale1));
            y = _mm_mul_ps(y, _mm_set1_ps(kOutputScale2));
            const __m128 wet = _mm_mul_ps(_mm_mul_ps(saturator_curve4(_mm_mul_ps(y, inref)), outref), t);
            _mm_storeu_ps(&out[c][i], _mm_add_ps(_mm_mul_ps(wet, acc), _mm_mul_ps(dry, dry_level)));
        }
    }
}

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept
{
    // While the compressor is in, its crossfaders are never fully off, so lx_prc never takes
    // its pass-through way.
    if (!_enabled || n <= 0 || n > kMaxRun) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i], &meter_out[i]);
        return;
    }
    float d[2][kMaxRun], control[kMaxRun], meter_target[kMaxRun];
    for (int i = 0; i < n; ++i) {
        d[0][i] = polarity_run(&left_PolarityInverter, inL[i]);
        d[1][i] = polarity_run(&right_PolarityInverter, inR[i]);
        control[i] = detect(d[0][i], d[1][i], &meter_target[i]);
    }
    for (int i = 0; i < n; ++i)
        control[i] = vca_gain(control[i]);
    int i = 0;
    if (left_OutTrimGain.interp_count <= 0 && right_OutTrimGain.interp_count <= 0 && left_BypassXFader.done &&
        right_BypassXFader.done) {
        i = n / 4 * 4;
        output_fours(d, control, outL, outR, i);
        for (int k = 0; k < i; ++k) {
            _meter_val = flush_to_zero(_meter_val + (meter_target[k] - _meter_val) * _meter_coef);
            meter_out[k] = _meter_val;
        }
        if (i > 0)
            leftVCA.a1 = rightVCA.a1 = control[i - 1];
    }
    for (; i < n; ++i)
        output(d[0][i], d[1][i], control[i], meter_target[i], &outL[i], &outR[i], &meter_out[i]);
}

} // namespace orvt::lx::bus_compressor
