// The reverberator's delay lines and detectors: small records with inline per-sample steps.
// The buffers belong to the engine's one block of line memory; the records only point into it.
#pragma once
#include "dsp/common/lx_denormal.h"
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

// One sample: the same input goes to all sixteen; y receives their outputs.
inline void comb_bank_run(comb_bank* c, float input, float y[kCombs])
{
    for (int k = 0; k < kCombs; ++k)
        y[k] = c->buffer[k][c->idx[k]];
    float write[kCombs];
    const float fb = c->feedback, d1 = c->dcoef1, d2 = c->dcoef2;
    for (int k = 0; k < kCombs; ++k) {
        y[k] = flush_tiny(y[k]);
        c->store[k] = flush_tiny(c->store[k] * d1 + y[k] * d2);
        write[k] = c->store[k] * fb + input;
    }
    for (int k = 0; k < kCombs; ++k)
        c->buffer[k][c->idx[k]] = write[k];
    for (int k = 0; k < kCombs; ++k)
        c->idx[k] = c->idx[k] + 1 < c->size[k] ? c->idx[k] + 1 : 0;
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

} // namespace orvt::lx::plate_reverb
