// The one pixel blend of the text renderer and the vector context: no gamma step, alpha byte kept.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cstddef>
#include <cstdint>

namespace ulx_fixed {

// Blends (red, green, blue) with alpha 0..255 into pixel (x, y) when it lies strictly inside the
// clip bounds and inside the buffer; c' = (c + ((alpha * (colour - c)) >> 8)) mod 256.
inline void blend_pixel(ulx_pixbuf* p, int32_t clip_l, int32_t clip_r, int32_t clip_t, int32_t clip_b,
                        int x, int y, int red, int green, int blue, int alpha)
{
    if (!p || !p->pixbuf_data || !(clip_l < x && x < clip_r && clip_t < y && y < clip_b))
        return;
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= p->x_size || static_cast<unsigned>(y) >= p->y_size)
        return;
    unsigned char* c = p->pixbuf_data + (static_cast<size_t>(y) * p->x_size + static_cast<size_t>(x)) * 4;
    const int colour[3] = {red, green, blue};
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<unsigned char>((c[k] + ((alpha * (colour[k] - c[k])) >> 8)) & 255);
}

} // namespace ulx_fixed
