// Single-precision second-order section with linear coefficient ramps (channel EQ, channel
// compressor, bus compressor). Feedback coefficients are stored with the sign that makes the
// recursion additive: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
#pragma once
#include "dsp/common/lx_denormal.h"

namespace orvt::lx {

struct biquad_coefs {
    float b0, b1, b2, a1, a2;
};

struct biquad {
    float a1, a2, b0, b1, b2;
    float x1, x2, y1, y2;
    float new_a1, new_a2, new_b0, new_b1, new_b2;
    float delta_a1, delta_a2, delta_b0, delta_b1, delta_b2;
    int interp_count;
};

// Every field 0.
inline void biquad_init(biquad* bq) { *bq = biquad{}; }

// Clears the signal memory only.
inline void biquad_clear(biquad* bq) { bq->x1 = bq->x2 = bq->y1 = bq->y2 = 0.0f; }

// A design that takes effect at once: coefficients and targets alike, no ramp.
inline void biquad_init_params(biquad* bq, const biquad_coefs& c)
{
    bq->b0 = bq->new_b0 = c.b0;
    bq->b1 = bq->new_b1 = c.b1;
    bq->b2 = bq->new_b2 = c.b2;
    bq->a1 = bq->new_a1 = c.a1;
    bq->a2 = bq->new_a2 = c.a2;
    bq->interp_count = 0;
}

// A design reached by a linear ramp over exactly n samples.
inline void biquad_set_params(biquad* bq, const biquad_coefs& c, int n)
{
    const float fn = static_cast<float>(n);
    bq->new_b0 = c.b0;
    bq->new_b1 = c.b1;
    bq->new_b2 = c.b2;
    bq->new_a1 = c.a1;
    bq->new_a2 = c.a2;
    bq->delta_b0 = (c.b0 - bq->b0) / fn;
    bq->delta_b1 = (c.b1 - bq->b1) / fn;
    bq->delta_b2 = (c.b2 - bq->b2) / fn;
    bq->delta_a1 = (c.a1 - bq->a1) / fn;
    bq->delta_a2 = (c.a2 - bq->a2) / fn;
    bq->interp_count = n;
}

// One sample; the output uses the coefficients from before this sample's ramp step.
inline float biquad_run(biquad* bq, float x)
{
    float y = bq->b0 * x + bq->b1 * bq->x1 + bq->b2 * bq->x2 + bq->a1 * bq->y1 + bq->a2 * bq->y2;
    y = flush_to_zero(y);
    bq->x2 = bq->x1;
    bq->x1 = x;
    bq->y2 = bq->y1;
    bq->y1 = y;
    if (bq->interp_count != 0) {
        bq->a1 += bq->delta_a1;
        bq->a2 += bq->delta_a2;
        bq->b0 += bq->delta_b0;
        bq->b1 += bq->delta_b1;
        bq->b2 += bq->delta_b2;
        if (--bq->interp_count == 0) {
            bq->a1 = bq->new_a1;
            bq->a2 = bq->new_a2;
            bq->b0 = bq->new_b0;
            bq->b1 = bq->new_b1;
            bq->b2 = bq->new_b2;
        }
    }
    return y;
}

} // namespace orvt::lx
