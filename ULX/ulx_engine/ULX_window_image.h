// Pixel rules of the window image that both back ends share: channel masks, the editor
// background pattern, and the dimmed and grey-striped ways of showing an image.
#pragma once
#include <cstdint>

struct ULXRgb {
    int r, g, b;
    bool operator==(const ULXRgb&) const = default;
};

// Rotation that brings an 8-bit channel value under a channel mask: (top set bit - 7) mod 32,
// 24 for an empty mask.
int ulx_get_shift(uint32_t mask);
inline uint32_t ulx_rotl(uint32_t v, int s) { return s ? (v << s) | (v >> (32 - s)) : v; }
inline uint32_t ulx_rotr(uint32_t v, int s) { return s ? (v >> s) | (v << (32 - s)) : v; }

// Channel masks of a visual and the shifts that go with them.
struct ULXChannelMasks {
    uint32_t red, green, blue;
    int rs, gs, bs;
    ULXChannelMasks(uint32_t r, uint32_t g, uint32_t b)
        : red(r), green(g), blue(b), rs(ulx_get_shift(r)), gs(ulx_get_shift(g)), bs(ulx_get_shift(b))
    {
    }
    uint32_t pack(int r, int g, int b) const
    {
        return (ulx_rotl(uint32_t(r), rs) & red) | (ulx_rotl(uint32_t(g), gs) & green) |
               (ulx_rotl(uint32_t(b), bs) & blue);
    }
    ULXRgb unpack(uint32_t p) const
    {
        return {int(ulx_rotr(p & red, rs) & 255), int(ulx_rotr(p & green, gs) & 255),
                int(ulx_rotr(p & blue, bs) & 255)};
    }
};

// The editor background: a dot grid in 2/7 of the colour and a hatched orange resize grip in
// the lower right corner. handle_size is at least 5.
struct ULXPattern {
    int width, height;
    int r, g, b;
    int handle_size, handle_margin, grid_size, dot_size;
};
ULXRgb ulx_pattern_pixel(const ULXPattern& p, int x, int y);

// Half brightness.
inline ULXRgb ulx_dim_pixel(ULXRgb c) { return {c.r >> 1, c.g >> 1, c.b >> 1}; }
// Grey with horizontal stripes about every 2 x stripe_size rows, a darkened one first.
int ulx_mono_grey(ULXRgb c, int row, float stripe_size);
