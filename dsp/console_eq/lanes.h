// Two doubles side by side, lane 0 the left channel and lane 1 the right, so both channels of
// a band run in one SSE2 register. Each lane computes exactly what a scalar double would: the
// same IEEE operations in the same order, never fused.
#pragma once
#include "dsp/common/lx_denormal.h"
#include <emmintrin.h>

namespace orvt::lx::console_eq {

// GCC's vector type: +, -, * and [] act per lane.
using lanes = __m128d;

inline lanes lanes_of(double left, double right) { return _mm_set_pd(right, left); }
inline lanes splat(double v) { return _mm_set1_pd(v); }

using orvt::lx::flush_to_zero; // the scalar forms

// The denormal guard per lane: magnitudes below 1e-32 become exact zeros, NaN stays NaN.
inline lanes flush_to_zero(lanes v)
{
    const lanes magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
    return _mm_andnot_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(1e-32)), v);
}

// Rounds both lanes to single precision, as the signal does between two stages.
inline lanes round_to_float(lanes v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }

// Widens a float pair; exact.
inline lanes from_floats(float left, float right)
{
    return _mm_cvtps_pd(_mm_set_ps(0.0f, 0.0f, right, left));
}

} // namespace orvt::lx::console_eq
