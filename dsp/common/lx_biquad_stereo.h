// The left and right sections of a stereo pair in one SSE register: lane 0 left, lane 1 right
// (lanes 2 and 3 run along on zeros). Each lane does exactly biquad_run's operations in its
// order, so the results are those of two scalar sections bit for bit. Both lanes always share
// one design and one ramp.
#pragma once
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_stereo.h"
#include <emmintrin.h>

namespace orvt::lx {

struct biquad_stereo {
    __m128 a1, a2, b0, b1, b2;
    __m128 x1, x2, y1, y2;
    __m128 new_a1, new_a2, new_b0, new_b1, new_b2;
    __m128 delta_a1, delta_a2, delta_b0, delta_b1, delta_b2;
    int interp_count;
};

// Every field 0, as biquad_init.
inline void biquad_init(biquad_stereo* bq)
{
    const __m128 z = _mm_setzero_ps();
    *bq = biquad_stereo{z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0};
}

inline void biquad_clear(biquad_stereo* bq) { bq->x1 = bq->x2 = bq->y1 = bq->y2 = _mm_setzero_ps(); }

inline void biquad_init_params(biquad_stereo* bq, const biquad_coefs& c)
{
    bq->b0 = bq->new_b0 = stereo(c.b0, c.b0);
    bq->b1 = bq->new_b1 = stereo(c.b1, c.b1);
    bq->b2 = bq->new_b2 = stereo(c.b2, c.b2);
    bq->a1 = bq->new_a1 = stereo(c.a1, c.a1);
    bq->a2 = bq->new_a2 = stereo(c.a2, c.a2);
    bq->interp_count = 0;
}

inline void biquad_set_params(biquad_stereo* bq, const biquad_coefs& c, int n)
{
    const __m128 fn = _mm_set1_ps(static_cast<float>(n));
    bq->new_b0 = stereo(c.b0, c.b0);
    bq->new_b1 = stereo(c.b1, c.b1);
    bq->new_b2 = stereo(c.b2, c.b2);
    bq->new_a1 = stereo(c.a1, c.a1);
    bq->new_a2 = stereo(c.a2, c.a2);
    bq->delta_b0 = _mm_div_ps(_mm_sub_ps(bq->new_b0, bq->b0), fn);
    bq->delta_b1 = _mm_div_ps(_mm_sub_ps(bq->new_b1, bq->b1), fn);
    bq->delta_b2 = _mm_div_ps(_mm_sub_ps(bq->new_b2, bq->b2), fn);
    bq->delta_a1 = _mm_div_ps(_mm_sub_ps(bq->new_a1, bq->a1), fn);
    bq->delta_a2 = _mm_div_ps(_mm_sub_ps(bq->new_a2, bq->a2), fn);
    bq->interp_count = n;
}

// The coefficients' ramp step of one sample.
inline void biquad_step(biquad_stereo* bq)
{
    bq->a1 = _mm_add_ps(bq->a1, bq->delta_a1);
    bq->a2 = _mm_add_ps(bq->a2, bq->delta_a2);
    bq->b0 = _mm_add_ps(bq->b0, bq->delta_b0);
    bq->b1 = _mm_add_ps(bq->b1, bq->delta_b1);
    bq->b2 = _mm_add_ps(bq->b2, bq->delta_b2);
    if (--bq->interp_count == 0) {
        bq->a1 = bq->new_a1;
        bq->a2 = bq->new_a2;
        bq->b0 = bq->new_b0;
        bq->b1 = bq->new_b1;
        bq->b2 = bq->new_b2;
    }
}

// One stereo sample; the output uses the coefficients from before this sample's ramp step.
inline __m128 biquad_run(biquad_stereo* bq, __m128 x)
{
    __m128 y = _mm_mul_ps(bq->b0, x);
    y = _mm_add_ps(y, _mm_mul_ps(bq->b1, bq->x1));
    y = _mm_add_ps(y, _mm_mul_ps(bq->b2, bq->x2));
    y = _mm_add_ps(y, _mm_mul_ps(bq->a1, bq->y1));
    y = _mm_add_ps(y, _mm_mul_ps(bq->a2, bq->y2));
    y = flush_tiny(y);
    bq->x2 = bq->x1;
    bq->x1 = x;
    bq->y2 = bq->y1;
    bq->y1 = y;
    if (bq->interp_count != 0)
        biquad_step(bq);
    return y;
}

} // namespace orvt::lx
