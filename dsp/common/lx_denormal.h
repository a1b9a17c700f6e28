// Denormal guard: engines never rely on the processor's flush-to-zero mode.
#pragma once
#include <cmath>
#include <emmintrin.h>

namespace orvt::lx {

// Magnitudes below 1e-32 (compared in double precision) become exact zeros.
inline float flush_to_zero(float v) { return std::fabs(static_cast<double>(v)) < 1e-32 ? 0.0f : v; }
inline double flush_to_zero(double v) { return std::fabs(v) < 1e-32 ? 0.0 : v; }

// The same guard asked in single precision: 1e-32 lies between two floats, so |v| < 1e-32
// holds exactly when |v| is below the upper one. Same results, no conversion to double.
inline constexpr float kFlushBelow = 1.00000002e-32f; // the smallest float above 1e-32
inline float flush_tiny(float v) { return std::fabs(v) < kFlushBelow ? 0.0f : v; }

// The guard on all four lanes at once; a flushed lane becomes +0 as above, NaN stays.
inline __m128 flush_tiny(__m128 v)
{
    const __m128 magnitude = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    return _mm_andnot_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(kFlushBelow)), v);
}

} // namespace orvt::lx
