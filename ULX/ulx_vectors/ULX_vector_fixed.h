// Float to fixed-point conversions of the vector context that never overflow.
#pragma once
#include <cstdint>

namespace ulx_fixed {

// Truncated toward zero; out-of-range values (and NaN) saturate instead of being undefined.
inline int32_t to_int(float v)
{
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return v > 0.0f ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(v);
}

// v in 16.16, truncated toward zero.
inline int32_t to16(float v)
{
    return to_int(v * 65536.0f);
}

} // namespace ulx_fixed
