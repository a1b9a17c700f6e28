// The Catmull-Rom (-0.5) resampler that scales a design-size buffer onto a window image. The
// back ends differ only in how a pixel is written, so the core is a template over that.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// The plain form, one channel at a time: the reference the vector form must match bit for bit.
template <class Put>
void ulx_stretch_catrom3_scalar(const ulx_pixbuf* src, int img_w, int img_h, int dest_x, int dest_y, int dest_w,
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

#if defined(__SSE2__)
// The four channels of a pixel in the lanes of one vector. Each pass multiplies 16-bit channel
// values (0..255) by 16-bit weights in pairs of taps (madd), so the sums are the reference's
// exactly; clamp(sum, 0, 65280) >> 8 becomes an arithmetic shift and the two saturating packs,
// which give the same byte for every sum. The intermediate rows keep those bytes (RGBA).
namespace ulx_catrom_detail {

inline __m128i tap_pair(int a, int b)
{
    return _mm_set1_epi32(int(uint32_t(uint16_t(int16_t(a))) | (uint32_t(uint16_t(int16_t(b))) << 16)));
}

// p01, p23: the channels of taps 0 and 1 (2 and 3) as 16-bit values, interleaved r0 r1 g0 g1 ...
inline __m128i filter(__m128i p01, __m128i p23, __m128i w01, __m128i w23)
{
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(p01, w01), _mm_madd_epi16(p23, w23)), 8);
}

// Four RGBA pixels (16 bytes) to taps 0/1 and 2/3 in the interleaved 16-bit form.
inline void split_taps(__m128i px, __m128i* p01, __m128i* p23)
{
    const __m128i z = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(px, z), hi = _mm_unpackhi_epi8(px, z);
    *p01 = _mm_unpacklo_epi16(lo, _mm_srli_si128(lo, 8));
    *p23 = _mm_unpacklo_epi16(hi, _mm_srli_si128(hi, 8));
}

} // namespace ulx_catrom_detail
#endif

// The stretch as written by the back ends: the vector form where the processor has one, the
// plain form elsewhere; the same pixels either way.
template <class Put>
void ulx_stretch_catrom3(const ulx_pixbuf* src, int img_w, int img_h, int dest_x, int dest_y, int dest_w,
                         int dest_h, int offset_x, int offset_y, float magnification, Put&& put)
{
#if defined(__SSE2__)
    using namespace ulx_catrom_detail;
    if (!src || !src->pixbuf_data)
        return;
    const int sw = int(src->x_size), sh = int(src->y_size);
    const ULXStretchPlan p = ulx_plan_stretch(sw, sh, img_w, img_h, dest_x, dest_y, dest_w, dest_h, offset_x,
                                              offset_y, magnification);
    if (p.empty())
        return;
    const int cols = p.x1 - p.x0, rows = p.last_row - p.first_row + 1;
    // Per column: the first tap and its weights, shared by every row. A column whose taps reach
    // past an edge repeats the edge pixel, as the reference clamps each tap.
    struct Column {
        int first;      // source column of tap 0, -1 when the taps need clamping
        int tap[4];     // clamped source columns
        bool identity;  // weights 0, 256, 0, 0: the filter gives tap 1 unchanged
        __m128i w01, w23;
    };
    std::vector<Column> column(static_cast<size_t>(cols));
    for (int x = p.x0; x < p.x1; ++x) {
        const int64_t u = int64_t(x) * p.step;
        const int i = int(u >> 16);
        const int* w = CF_TABLE[(u >> 8) & 255];
        Column& c = column[size_t(x - p.x0)];
        for (int k = 0; k < 4; ++k) {
            const int t = i - 1 + k;
            c.tap[k] = t < 0 ? 0 : t >= sw ? sw - 1 : t;
        }
        c.first = i - 1 >= 0 && i + 2 < sw ? i - 1 : -1;
        c.identity = w[1] == 256 && w[0] == 0 && w[2] == 0 && w[3] == 0;
        c.w01 = tap_pair(w[0], w[1]);
        c.w23 = tap_pair(w[2], w[3]);
    }
    std::vector<uint32_t> mid(size_t(cols) * size_t(rows) + 4); // RGBA; a spare vector's room at the end
    const uint8_t* base = src->pixbuf_data;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* line = base + size_t(p.first_row + r) * size_t(sw) * 4;
        uint32_t* out = &mid[size_t(r) * size_t(cols)];
        for (int x = 0; x < cols; ++x) {
            const Column& c = column[size_t(x)];
            // At whole-pixel phases (every other column at scale 2) the sum is 256 times the
            // pixel, which the clamp and shift give back unchanged.
            if (c.identity) {
                std::memcpy(&out[x], line + size_t(c.tap[1]) * 4, 4);
                continue;
            }
            __m128i px;
            if (c.first >= 0) {
                px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + size_t(c.first) * 4));
            } else {
                uint32_t t[4];
                for (int k = 0; k < 4; ++k)
                    std::memcpy(&t[k], line + size_t(c.tap[k]) * 4, 4);
                px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
            }
            __m128i p01, p23;
            split_taps(px, &p01, &p23);
            const __m128i s = filter(p01, p23, c.w01, c.w23);
            const __m128i b = _mm_packus_epi16(_mm_packs_epi32(s, s), _mm_setzero_si128());
            out[x] = uint32_t(_mm_cvtsi128_si32(b));
        }
    }
    const __m128i z = _mm_setzero_si128();
    alignas(16) uint8_t rgba[16];
    for (int y = p.y0; y < p.y1; ++y) {
        const int64_t v = int64_t(y) * p.step;
        const int j = int(v >> 16);
        const int* w = CF_TABLE[(v >> 8) & 255];
        const uint32_t* tap[4];
        for (int k = 0; k < 4; ++k) {
            int s = j - 1 + k;
            s = s < p.first_row ? p.first_row : s > p.last_row ? p.last_row : s;
            tap[k] = &mid[size_t(s - p.first_row) * size_t(cols)];
        }
        const __m128i w01 = tap_pair(w[0], w[1]), w23 = tap_pair(w[2], w[3]);
        const int px0 = offset_x + p.x0, py = offset_y + y;
        if (w[1] == 256 && w[0] == 0 && w[2] == 0 && w[3] == 0) { // a whole-pixel row: tap 1 as it is
            const uint8_t* m = reinterpret_cast<const uint8_t*>(tap[1]);
            for (int x = 0; x < cols; ++x, m += 4)
                put(px0 + x, py, int(m[0]), int(m[1]), int(m[2]));
            continue;
        }
        // Four pixels at a time; the loads may read into the next row or the spare room, whose
        // lanes are filtered and thrown away.
        for (int x = 0; x < cols; x += 4) {
            const __m128i m0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap[0] + x));
            const __m128i m1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap[1] + x));
            const __m128i m2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap[2] + x));
            const __m128i m3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap[3] + x));
            // Bytes of rows 0 and 1 interleaved (r0 r1 g0 g1 ...), then widened per pixel.
            const __m128i a_lo = _mm_unpacklo_epi8(m0, m1), a_hi = _mm_unpackhi_epi8(m0, m1);
            const __m128i b_lo = _mm_unpacklo_epi8(m2, m3), b_hi = _mm_unpackhi_epi8(m2, m3);
            const __m128i s0 = filter(_mm_unpacklo_epi8(a_lo, z), _mm_unpacklo_epi8(b_lo, z), w01, w23);
            const __m128i s1 = filter(_mm_unpackhi_epi8(a_lo, z), _mm_unpackhi_epi8(b_lo, z), w01, w23);
            const __m128i s2 = filter(_mm_unpacklo_epi8(a_hi, z), _mm_unpacklo_epi8(b_hi, z), w01, w23);
            const __m128i s3 = filter(_mm_unpackhi_epi8(a_hi, z), _mm_unpackhi_epi8(b_hi, z), w01, w23);
            _mm_store_si128(reinterpret_cast<__m128i*>(rgba),
                            _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_packs_epi32(s2, s3)));
            const int n = cols - x < 4 ? cols - x : 4;
            for (int k = 0; k < n; ++k)
                put(px0 + x + k, py, int(rgba[4 * k]), int(rgba[4 * k + 1]), int(rgba[4 * k + 2]));
        }
    }
#else
    ulx_stretch_catrom3_scalar(src, img_w, img_h, dest_x, dest_y, dest_w, dest_h, offset_x, offset_y,
                               magnification, static_cast<Put&&>(put));
#endif
}
