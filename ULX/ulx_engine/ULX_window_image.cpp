// Shared pixel rules of the window image.
#include "ULX/ulx_engine/ULX_window_image.h"

// Rotating instead of shifting lets one number serve both directions: mask 0xFF0000 has top bit 23
// and gives 16, while 0x1F has top bit 4 and gives 29, a left rotation that equals three places
// right.
int ulx_get_shift(uint32_t mask)
{
    if (!mask)
        return 24;
    int top = 31;
    while (!(mask & (1u << top)))
        --top;
    return (top - 7 + 32) % 32;
}

ULXRgb ulx_pattern_pixel(const ULXPattern& p, int x, int y)
{
    const int right = p.width - 1 - p.handle_margin;
    const int bottom = p.height - 1 - p.handle_margin;
    const int hs = p.handle_size;
    if (right - hs < x && x <= right && bottom - hs < y && y <= bottom) {
        const int m = hs / 5 > 0 ? hs / 5 : 1;
        const int dx = right - x, dy = bottom - y;
        // Distances count from the grip's corner, so the sum test keeps a triangle. With
        // handle_size 15, m is 3 and every third dx and dy is orange.
        if (dx + dy < hs && dx % m < m / 2 && dy % m < m / 2)
            return {197, 142, 0};
        return {0, 0, 0};
    }
    const ULXRgb dot{2 * p.r / 7, 2 * p.g / 7, 2 * p.b / 7};
    if (p.grid_size > 0 && x % p.grid_size < p.dot_size && y % p.grid_size < p.dot_size &&
        (dot.r | dot.g | dot.b) != 0)
        return dot;
    return {0, 0, 0};
}

int ulx_mono_grey(ULXRgb c, int row, float stripe_size)
{
    const int grey = c.r / 4 + c.g / 2 + c.b / 8;
    // With stripe_size 2, t is 128, so bit 0x200 flips every four rows.
    const int t = int((1.0f / stripe_size) * 256.0f);
    const bool darken = ((row * t) & 0x200) == 0;
    return darken ? grey - grey / 8 : grey;
}
