// The 32-bit pixel buffer every widget, text and shape is drawn into, and its operations.
#pragma once
#include <cstdint>

// Pixels row after row, 4 bytes each in the order R, G, B, A (0xAABBGGRR read as a
// little-endian word). x_size is also the row stride in pixels for every drawing operation.
struct ulx_pixbuf {
    unsigned int x_size;          // width in pixels
    unsigned int y_size;          // height in pixels
    unsigned int bytes_per_line;  // 4 x width for owned buffers; the image's stride when wrapped
    unsigned int bytes_per_pixel; // always 4
    unsigned char* pixbuf_data;
};

// None of these clip: callers keep their rectangles inside both buffers. A wrapping buffer
// (from an inline image) points into constant data and must not be drawn into.

// Owned buffer, every pixel opaque black; null when the size is negative or memory is short.
ulx_pixbuf* ulx_pixbuf_new_with_allocation(int w, int h);
// Allocates the pixels when the buffer has none, then fills width x height with the colour.
void ulx_pixbuf_init(ulx_pixbuf* pixbuf, int r, int g, int b, int a);
void ulx_pixbuf_init(ulx_pixbuf* pixbuf);
void ulx_pixbuf_destroy_with_allocation(ulx_pixbuf* pixbuf); // pixels and record; null allowed
void ulx_pixbuf_destroy(ulx_pixbuf* pixbuf);                 // the record only; null allowed

// Wraps a built-in GdkP image without copying; null (and a log line) when the magic is wrong.
ulx_pixbuf* ulx_pixbuf_new_from_inline(const uint8_t* image);
#ifdef _WIN32
// The same from the module's resource of type "BINARY" with this id; null when it is missing,
// malformed or not a GdkP image.
ulx_pixbuf* ulx_pixbuf_new_from_inline(unsigned resource_id);
#endif

void ulx_pixbuf_copy(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h);
// Source over destination with the source's alpha; the destination keeps its alpha byte.
void ulx_pixbuf_combine(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h);

void ulxline_block_fill_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int w, int h, int r, int g, int b);
void ulxline_plot_pixel_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int alpha);
void ulxline_copy_pixel_to_pixbuf(ulx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int a);
void ulxline_draw_hline_to_pixbuf(ulx_pixbuf* pixbuf, int x0, int y0, int x1, int y1, int r, int g, int b,
                                  int alpha);
void ulxline_draw_vline_to_pixbuf(ulx_pixbuf* pixbuf, int x0, int y0, int x1, int y1, int r, int g, int b,
                                  int alpha);

// One channel of the blend: d + floor((v - d) * a / 256). Alpha 255 leaves at most one level.
constexpr int ulx_blend_channel(int d, int v, int a) { return d + (((v - d) * a) >> 8); }
