// A stereo sample pair in one SSE register: lane 0 left, lane 1 right, lanes 2 and 3 spare.
#pragma once
#include <emmintrin.h>

namespace orvt::lx {

inline __m128 stereo(float left, float right) { return _mm_unpacklo_ps(_mm_set_ss(left), _mm_set_ss(right)); }
inline float left_of(__m128 v) { return _mm_cvtss_f32(v); }
inline float right_of(__m128 v) { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1))); }
inline float lane_of(__m128 v, int lane) { return lane == 0 ? left_of(v) : right_of(v); }

} // namespace orvt::lx
