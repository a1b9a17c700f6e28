// The reverberator's delay lines and detectors: small records with inline per-sample steps.
// The buffers belong to the engine's one block of line memory; the records only point into it.
#pragma once
#include "dsp/common/lx_denormal.h"
#include <emmintrin.h>
#include <cmath>

namespace orvt::lx::plate_reverb {

// The lines guard with the single-precision form of the shared denormal guard.
using orvt::lx::flush_tiny;
using orvt::lx::kFlushBelow;

// The sixteen damped combs of both sides (left 0..7, right 8..15), each with a one-pole
// low-pass in its feedback path. Kept as parallel arrays so the arithmetic of all sixteen runs
// as vector operations; every comb carries the same feedback and damping.
inline constexpr int kCombs = 16;

struct comb_bank {
    float feedback;
    float dcoef1, dcoef2; // damping coefficients
    float store[kCombs]; // states of the damping low-passes
    float* buffer[kCombs];
    int size[kCombs];
    int idx[kCombs];
};

// One sample: the same input goes to all sixteen; y receives their outputs. The arithmetic runs
// four combs to a register, with each comb's own operations in their order.
inline void comb_bank_run(comb_bank* c, float input, float y[kCombs])
{
    const __m128 fb = _mm_set1_ps(c->feedback), d1 = _mm_set1_ps(c->dcoef1), d2 = _mm_set1_ps(c->dcoef2);
    const __m128 in = _mm_set1_ps(input);
    const __m128i one = _mm_set1_epi32(1);
    for (int g = 0; g < kCombs; g += 4) {
        const __m128 read = _mm_setr_ps(c->buffer[g][c->idx[g]], c->buffer[g + 1][c->idx[g + 1]],
                                        c->buffer[g + 2][c->idx[g + 2]], c->buffer[g + 3][c->idx[g + 3]]);
        const __m128 out = flush_tiny(read);
        const __m128 store =
            flush_tiny(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&c->store[g]), d1), _mm_mul_ps(out, d2)));
        _mm_storeu_ps(&c->store[g], store);
        _mm_storeu_ps(&y[g], out);
        alignas(16) float write[4];
        _mm_store_ps(write, _mm_add_ps(_mm_mul_ps(store, fb), in));
        for (int k = 0; k < 4; ++k)
            c->buffer[g + k][c->idx[g + k]] = write[k];
        const __m128i next = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&c->idx[g])), one);
        const __m128i inside = _mm_cmplt_epi32(next, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&c->size[g])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&c->idx[g]), _mm_and_si128(next, inside));
    }
}

struct allpass {
    float feedback; // 0.5
    float* buffer;
    int size;
    int idx;
};

inline float allpass_run(allpass* a, float input)
{
    const int idx = a->idx;
    float* const line = a->buffer;
    const float b = flush_tiny(line[idx]);
    line[idx] = input + b * a->feedback;
    a->idx = idx + 1 < a->size ? idx + 1 : 0;
    return b - input;
}

// Interpolating pre-delay, read before write. The read position is formed in double: in
// single precision a position a hair below the buffer's end rounds up to it and the read
// leaves the buffer.
struct delay {
    float feedback; // kept at 0: the pre-delay has no echo
    float delay_time; // samples, fractional, 1 .. buffer_size - 1
    float new_delay_time;
    float delta_delay_time;
    float* buffer;
    int buffer_size;
    int write_idx;
    int interp_count;
};

inline float delay_run(delay* d, float input)
{
    double r = static_cast<double>(d->write_idx) - static_cast<double>(d->delay_time);
    if (r < 0.0)
        r += d->buffer_size;
    int i0 = static_cast<int>(r);
    if (i0 >= d->buffer_size)
        i0 -= d->buffer_size;
    const int i1 = i0 + 1 < d->buffer_size ? i0 + 1 : 0;
    const float f = static_cast<float>(r - i0);
    const float v = flush_tiny(f * d->buffer[i1] + (1.0f - f) * d->buffer[i0]);
    d->buffer[d->write_idx] = flush_tiny(input + d->feedback * v);
    if (++d->write_idx >= d->buffer_size)
        d->write_idx = 0;
    if (d->interp_count != 0) {
        d->delay_time += d->delta_delay_time;
        if (--d->interp_count == 0)
            d->delay_time = d->new_delay_time;
    }
    return v;
}

// Sticky clip detector: fires at a third of the soft clip's range, long before it saturates.
struct amp {
    bool clip;
    float clip_thresh_p; // 0.33333334
    float clip_thresh_n; // -0.33333334
};

inline void amp_init(amp* a) { *a = amp{false, 0.33333334f, -0.33333334f}; }

inline void amp_detect(amp* a, float u)
{
    if (u > a->clip_thresh_p || u < a->clip_thresh_n)
        a->clip = true;
}

// The soft clip works on the signal scaled down by 24 (and back up after), so it saturates at
// +-16. Constant divisions are multiplications by the reciprocal: they sit on the audio path's
// longest chain, and the results differ by an ulp at most.
inline constexpr float kClipScale = 24.0f;
inline constexpr float kInvClipScale = 1.0f / kClipScale;

// Cubic soft clip, +-2/3 at and beyond +-1.
inline float soft_clip(float u)
{
    if (u > 1.0f)
        return 0.6666667f;
    if (u < -1.0f)
        return -0.6666667f;
    return u - u * u * u * (1.0f / 3.0f);
}

// The same on every lane of a register.
inline __m128 soft_clip(__m128 u)
{
    const __m128 limit = _mm_set1_ps(0.6666667f);
    const __m128 cubic = _mm_sub_ps(u, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(u, u), u), _mm_set1_ps(1.0f / 3.0f)));
    const __m128 above = _mm_cmpgt_ps(u, _mm_set1_ps(1.0f));
    const __m128 below = _mm_cmplt_ps(u, _mm_set1_ps(-1.0f));
    const __m128 clipped = _mm_or_ps(_mm_and_ps(above, limit), _mm_and_ps(below, _mm_xor_ps(limit, _mm_set1_ps(-0.0f))));
    return _mm_or_ps(_mm_andnot_ps(_mm_or_ps(above, below), cubic), clipped);
}

} // namespace orvt::lx::plate_reverb
