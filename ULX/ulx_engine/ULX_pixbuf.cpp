// Pixel buffer memory, inline images, copies, blends and the line helpers.
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include <cstdlib>
#include <cstring>

namespace {

// Nothing reads the 8-pixel margin; it forgives small overruns of callers that draw near the
// right and bottom edges.
constexpr unsigned kMargin = 8;

// Creates pixel buffers in two kinds and draws into them. Owned buffers have malloc'd pixels and
// are freed with ulx_pixbuf_destroy_with_allocation; wrapped ones borrow an image's bytes and are
// freed with ulx_pixbuf_destroy. The drawing helpers find a pixel through px() and either store
// all four bytes or blend three, leaving the destination alpha alone.
uint32_t read_be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Widening to size_t before multiplying keeps large buffers from overflowing int. With x_size 10,
// pixel (3, 2) is at byte (2 * 10 + 3) * 4 = 92.
inline uint8_t* px(ulx_pixbuf* b, int x, int y)
{
    return b->pixbuf_data + (static_cast<size_t>(y) * b->x_size + static_cast<size_t>(x)) * 4;
}
inline const uint8_t* px(const ulx_pixbuf* b, int x, int y)
{
    return b->pixbuf_data + (static_cast<size_t>(y) * b->x_size + static_cast<size_t>(x)) * 4;
}

// Rounding is downward: at alpha 255, going from 0 to 255 stops at 254, while going from 255 to 0
// reaches 0. Alpha 0 changes nothing.
inline void blend(uint8_t* d, int r, int g, int b, int a)
{
    d[0] = static_cast<uint8_t>(ulx_blend_channel(d[0], r, a));
    d[1] = static_cast<uint8_t>(ulx_blend_channel(d[1], g, a));
    d[2] = static_cast<uint8_t>(ulx_blend_channel(d[2], b, a));
}

} // namespace

ulx_pixbuf* ulx_pixbuf_new_with_allocation(int w, int h)
{
    if (w < 0 || h < 0)
        return nullptr;
    auto* b = static_cast<ulx_pixbuf*>(std::calloc(1, sizeof(ulx_pixbuf)));
    if (!b)
        return nullptr;
    b->x_size = static_cast<unsigned>(w);
    b->y_size = static_cast<unsigned>(h);
    b->bytes_per_line = 4u * b->x_size;
    b->bytes_per_pixel = 4;
    // calloc left pixbuf_data null, which makes this call allocate the pixels; it is still null
    // afterwards if that failed.
    ulx_pixbuf_init(b);
    if (!b->pixbuf_data) {
        std::free(b);
        return nullptr;
    }
    return b;
}

void ulx_pixbuf_init(ulx_pixbuf* pixbuf, int r, int g, int b, int a)
{
    if (!pixbuf)
        return;
    if (!pixbuf->pixbuf_data) {
        // A 10 x 5 buffer gets 18 * 13 * 4 = 936 bytes; the fill below sets only the 200 bytes of
        // real pixels.
        const size_t n = size_t(pixbuf->x_size + kMargin) * size_t(pixbuf->y_size + kMargin) * 4;
        pixbuf->pixbuf_data = static_cast<unsigned char*>(std::malloc(n));
        if (!pixbuf->pixbuf_data)
            return;
    }
    const uint8_t c[4] = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    const size_t n = size_t(pixbuf->x_size) * pixbuf->y_size;
    for (size_t i = 0; i < n; ++i)
        std::memcpy(pixbuf->pixbuf_data + i * 4, c, 4);
}

void ulx_pixbuf_init(ulx_pixbuf* pixbuf) { ulx_pixbuf_init(pixbuf, 0, 0, 0, 255); }

// Only for owned buffers: a wrapped one points 24 bytes into its image, which free() cannot take.
void ulx_pixbuf_destroy_with_allocation(ulx_pixbuf* pixbuf)
{
    if (!pixbuf)
        return;
    std::free(pixbuf->pixbuf_data);
    std::free(pixbuf);
}

void ulx_pixbuf_destroy(ulx_pixbuf* pixbuf) { std::free(pixbuf); }

// The caller vouches for the length, since only the magic is checked here. The image must outlive
// the returned record.
ulx_pixbuf* ulx_pixbuf_new_from_inline(const uint8_t* image)
{
    if (!image || std::memcmp(image, "GdkP", 4) != 0) {
        diagnostic_msg("VE15:ULX UI - Pixbuf is not a pixbuf test failed\n");
        return nullptr;
    }
    auto* b = static_cast<ulx_pixbuf*>(std::calloc(1, sizeof(ulx_pixbuf)));
    if (!b)
        return nullptr;
    b->bytes_per_line = read_be32(image + 12);
    b->x_size = read_be32(image + 16);
    b->y_size = read_be32(image + 20);
    b->bytes_per_pixel = 4;
    // Built-in images are read-only; the record's pointer is not const only for its type's sake.
    b->pixbuf_data = const_cast<uint8_t*>(image + 24);
    return b;
}

void ulx_pixbuf_copy(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    // A negative width would turn into a huge size_t in the memmove below; a negative height just
    // skips the loop.
    if (w <= 0)
        return;
    // Rows go top to bottom, so an overlapping copy within one buffer comes out right when the
    // destination is not below the source.
    for (int j = 0; j < h; ++j)
        std::memmove(px(dst, dx, dy + j), px(src, sx, sy + j), size_t(w) * 4);
}

void ulx_pixbuf_combine(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    for (int j = 0; j < h; ++j) {
        const uint8_t* s = px(src, sx, sy + j);
        uint8_t* d = px(dst, dx, dy + j);
        for (int i = 0; i < w; ++i, s += 4, d += 4)
            blend(d, s[0], s[1], s[2], s[3]);
    }
}

void ulxline_block_fill_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int w, int h, int r, int g, int b)
{
    if (!pixbuf)
        return;
    const uint8_t c[4] = {uint8_t(r), uint8_t(g), uint8_t(b), 255};
    for (int j = 0; j < h; ++j) {
        uint8_t* d = px(pixbuf, x, y + j);
        for (int i = 0; i < w; ++i, d += 4)
            std::memcpy(d, c, 4);
    }
}

void ulxline_plot_pixel_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int alpha)
{
    blend(px(pixbuf, x, y), r, g, b, alpha);
}

void ulxline_copy_pixel_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int a)
{
    uint8_t* d = px(pixbuf, x, y);
    d[0] = uint8_t(r);
    d[1] = uint8_t(g);
    d[2] = uint8_t(b);
    d[3] = uint8_t(a);
}

// Both ends are included and may come in either order: x0 = 5, x1 = 2 blends the four pixels 2 to
// 5. y1 is ignored.
void ulxline_draw_hline_to_pixbuf(ulx_pixbuf* pixbuf, int x0, int y0, int x1, int /*y1*/, int r, int g, int b,
                                  int alpha)
{
    const int lo = x0 < x1 ? x0 : x1, hi = x0 < x1 ? x1 : x0;
    for (int x = lo; x <= hi; ++x)
        blend(px(pixbuf, x, y0), r, g, b, alpha);
}

void ulxline_draw_vline_to_pixbuf(ulx_pixbuf* pixbuf, int x0, int y0, int /*x1*/, int y1, int r, int g, int b,
                                  int alpha)
{
    const int lo = y0 < y1 ? y0 : y1, hi = y0 < y1 ? y1 : y0;
    for (int y = lo; y <= hi; ++y)
        blend(px(pixbuf, x0, y), r, g, b, alpha);
}
