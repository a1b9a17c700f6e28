// 16.16 fixed-point arithmetic shared by the text renderer and the vector context: every
// per-pixel step of both runs on these, so their rounding is part of what gets drawn.
#pragma once
#include <cstdint>
#include <limits>

namespace ulx_fixed {

// x * y / 65536, truncated toward zero.
inline int32_t fixedMul16(int32_t x, int32_t y)
{
    return static_cast<int32_t>((static_cast<int64_t>(x) * y) / 65536);
}

// x * 65536 / y, truncated toward zero. A zero divisor saturates by the sign of x (0 for 0)
// rather than trapping.
inline int32_t fixedDiv16(int32_t x, int32_t y)
{
    if (y == 0)
        return x > 0 ? std::numeric_limits<int32_t>::max() : x < 0 ? std::numeric_limits<int32_t>::min() : 0;
    return static_cast<int32_t>((static_cast<int64_t>(x) * 65536) / y);
}

// floor(sqrt(x)) built bit by bit from the top; 0 for 0.
inline uint32_t isqrt_bits(uint64_t x, int top_bit)
{
    uint64_t root = 0;
    for (int b = top_bit; b >= 0; --b) {
        const uint64_t trial = root | (uint64_t{1} << b);
        const uint64_t sq = trial * trial;
        if (sq <= x) {
            root = trial;
            if (sq == x)
                break;
        }
    }
    return static_cast<uint32_t>(root);
}

// The square root of a 16.16 value in 16.16: floor(sqrt(x)) * 256.
inline int32_t fixedSqrt16(uint32_t x)
{
    return static_cast<int32_t>(isqrt_bits(x, 15) * 256u);
}

// floor(sqrt(x)) of a 64-bit value (of a 32.32 square this is the 16.16 root).
inline uint32_t fixedSqrt32(uint64_t x)
{
    return isqrt_bits(x, 31);
}

// Hermite step in 16.16; equal edges give 0 (there is no ramp to follow).
inline int32_t smoothStep16(int32_t e0, int32_t e1, int32_t x)
{
    if (e1 == e0)
        return 0;
    int64_t t = (static_cast<int64_t>(x) - e0) * 65536 / (static_cast<int64_t>(e1) - e0);
    t = t < 0 ? 0 : t > 65536 ? 65536 : t;
    return static_cast<int32_t>((((t * t) >> 16) * (0x30000 - 2 * t)) >> 16);
}

inline float smoothStep(float e0, float e1, float x)
{
    if (e1 == e0)
        return 0.0f;
    float t = (x - e0) / (e1 - e0);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return t * t * (3.0f - 2.0f * t);
}

// Floor and ceiling as the renderers take them: only values below 2^23 in magnitude can carry
// a fraction in single precision, larger ones are already whole.
inline float floor_small(float v)
{
    if (!(v > -8388608.0f && v < 8388608.0f))
        return v;
    const float t = static_cast<float>(static_cast<int32_t>(v));
    return t > v ? t - 1.0f : t;
}

inline float ceil_small(float v)
{
    if (!(v > -8388608.0f && v < 8388608.0f))
        return v;
    const float t = static_cast<float>(static_cast<int32_t>(v));
    return t < v ? t + 1.0f : t;
}

// A pixel range [lo, hi] (inclusive, in float) cut to the open clip interval (cl, cr), as ints;
// false when nothing is left. Pixels outside the clip are never drawn, so skipping them changes
// nothing but the time spent, and keeps huge coordinates from reaching an int conversion.
inline bool clip_span(float lo, float hi, int32_t cl, int32_t cr, int32_t& a, int32_t& b)
{
    const float l = lo > static_cast<float>(cl) + 1.0f ? lo : static_cast<float>(cl) + 1.0f;
    const float r = hi < static_cast<float>(cr) - 1.0f ? hi : static_cast<float>(cr) - 1.0f;
    if (!(l <= r))
        return false;
    a = static_cast<int32_t>(l);
    b = static_cast<int32_t>(r);
    return true;
}

} // namespace ulx_fixed
