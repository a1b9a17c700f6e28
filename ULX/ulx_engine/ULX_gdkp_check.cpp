// The GdkP header check.
#include "ULX/ulx_engine/ULX_gdkp_check.h"
#include <climits>
#include <cstring>

// Rejects data too short for the 24-byte header before reading any field, then checks the
// big-endian stride, width and height against the length.
bool ulx_gdkp_fits(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 24;
    if (!data || size < kHeader || std::memcmp(data, "GdkP", 4) != 0)
        return false;
    auto be32 = [data](int at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               uint32_t(data[at + 3]);
    };
    const uint64_t stride = be32(12), width = be32(16), height = be32(20);
    // Capping width at INT_MAX / 4 keeps a row of width * 4 bytes within int.
    if (stride > INT_MAX || width > INT_MAX / 4 || height > INT_MAX)
        return false;
    // Both products stay below 2^63: each factor is below 2^31.
    return stride >= width * 4 && stride * height <= uint64_t(size - kHeader);
}
