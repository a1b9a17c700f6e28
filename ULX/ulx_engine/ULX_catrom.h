// The Catmull-Rom (-0.5) resampler that scales a design-size buffer onto a window image. The
// back ends differ only in how a pixel is written, so the core is a template over that.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cmath>
#include <cstdint>
#include <vector>

// Row p: weights of the taps at -1, 0, +1, +2 around a position with fraction p/256, times
// 256; every row sums to exactly 256.
extern const int CF_TABLE[256][4];

// The part of a stretch that is actually written, in source-relative columns and rows
// (image pixel = offset + relative). Empty when nothing is drawn.
struct ULXStretchPlan {
    int64_t step = 0;            // source distance of one destination pixel, 16.16 fixed point
    int x0 = 0, x1 = 0;          // relative columns [x0, x1)
    int y0 = 0, y1 = 0;          // relative rows [y0, y1)
    int first_row = 0, last_row = 0; // source rows the horizontal pass filters
    bool empty() const { return x1 <= x0 || y1 <= y0 || first_row >= last_row; }
};

// Every written pixel lies inside the destination rectangle (dest_w, dest_h capped at 8192), inside
// the image, at or right of/below the offset, and maps to a position inside the source.
ULXStretchPlan ulx_plan_stretch(int src_w, int src_h, int img_w, int img_h, int dest_x, int dest_y, int dest_w,
                                int dest_h, int offset_x, int offset_y, float magnification);

// put(x, y, r, g, b) writes one image pixel. Integer-only after the step; alpha is not used.
template <class Put>
void ulx_stretch_catrom3(const ulx_pixbuf* src, int img_w, int img_h, int dest_x, int dest_y, int dest_w,
                         int dest_h, int offset_x, int offset_y, float magnification, Put&& put)
{
    if (!src || !src->pixbuf_data)
        return;
    const int sw = int(src->x_size), sh = int(src->y_size);
    const ULXStretchPlan p = ulx_plan_stretch(sw, sh, img_w, img_h, dest_x, dest_y, dest_w, dest_h, offset_x,
                                              offset_y, magnification);
    if (p.empty())
        return;
    const int cols = p.x1 - p.x0, rows = p.last_row - p.first_row + 1;
    std::vector<int32_t> mid(size_t(cols) * size_t(rows) * 3);
    auto clamp_sum = [](int v) { return (v < 0 ? 0 : v > 65280 ? 65280 : v) >> 8; };
    const uint8_t* base = src->pixbuf_data;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* line = base + size_t(p.first_row + r) * size_t(sw) * 4;
        int32_t* out = &mid[size_t(r) * size_t(cols) * 3];
        for (int x = p.x0; x < p.x1; ++x, out += 3) {
            const int64_t u = int64_t(x) * p.step;
            const int i = int(u >> 16);
            const int* w = CF_TABLE[(u >> 8) & 255];
            int acc[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int c = i - 1 + k;
                c = c < 0 ? 0 : c >= sw ? sw - 1 : c;
                const uint8_t* s = line + size_t(c) * 4;
                for (int ch = 0; ch < 3; ++ch)
                    acc[ch] += w[k] * s[ch];
            }
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = clamp_sum(acc[ch]);
        }
    }
    for (int y = p.y0; y < p.y1; ++y) {
        const int64_t v = int64_t(y) * p.step;
        const int j = int(v >> 16);
        const int* w = CF_TABLE[(v >> 8) & 255];
        int tap_row[4];
        for (int k = 0; k < 4; ++k) {
            int s = j - 1 + k;
            s = s < p.first_row ? p.first_row : s > p.last_row ? p.last_row : s;
            tap_row[k] = s - p.first_row;
        }
        for (int x = 0; x < cols; ++x) {
            int acc[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int32_t* m = &mid[(size_t(tap_row[k]) * size_t(cols) + size_t(x)) * 3];
                for (int ch = 0; ch < 3; ++ch)
                    acc[ch] += w[k] * m[ch];
            }
            put(offset_x + p.x0 + x, offset_y + y, clamp_sum(acc[0]), clamp_sum(acc[1]), clamp_sum(acc[2]));
        }
    }
}
