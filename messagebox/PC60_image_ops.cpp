// The manager's picture work: the dot-grid background, dimming and the box blur of the busy
// overlay. Red, green and blue change; alpha never does.
#include "messagebox/PC60_messagebox_manager.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace PC60 {

void MessageboxManager::dim_inplace(ulx_pixbuf* b, float factor)
{
    if (!b || !b->pixbuf_data)
        return;
    const unsigned m = unsigned(factor * 256.0f); // 192 for 0.75: 255 -> 191, 72 -> 54
    for (unsigned y = 0; y < b->y_size; ++y) {
        unsigned char* p = b->pixbuf_data + size_t(y) * b->bytes_per_line;
        for (unsigned x = 0; x < b->x_size; ++x, p += 4) {
            p[0] = (unsigned char)((p[0] * m) >> 8);
            p[1] = (unsigned char)((p[1] * m) >> 8);
            p[2] = (unsigned char)((p[2] * m) >> 8);
        }
    }
}

namespace {

// Truncating division by the window, as a multiply and shift: exact for every sum of up to
// 255 x window when the window is below 128 (the error stays under 1 / window).
struct WindowDivide {
    uint32_t m;
    explicit WindowDivide(unsigned window) : m((1u << 22) / window + 1u) {}
    unsigned char operator()(uint32_t sum) const { return (unsigned char)((sum * m) >> 22); }
};

// One (2r + 1)-pixel moving average along a row, positions clamped into the row.
void box_row(const unsigned char* in, unsigned char* out, int n, int r, WindowDivide div)
{
    const int last = n - 1;
    uint32_t sum = 0;
    for (int k = -r; k <= r; ++k)
        sum += in[std::clamp(k, 0, last)];
    int i = 0;
    // Edges clamp; the middle needs no clamping.
    const int mid_end = std::max(0, n - r - 1);
    for (; i < std::min(r, n); ++i) {
        out[i] = div(sum);
        sum += in[std::min(i + r + 1, last)];
        sum -= in[0];
    }
    for (; i < mid_end; ++i) {
        out[i] = div(sum);
        sum += in[i + r + 1];
        sum -= in[i - r];
    }
    for (; i < n; ++i) {
        out[i] = div(sum);
        sum += in[last];
        sum -= in[std::max(i - r, 0)];
    }
}

// The same down every column at once: one running sum per column, rows walked in order, so
// the inner loop runs along memory.
void box_columns(const unsigned char* in, unsigned char* out, int w, int h, int r, WindowDivide div,
                 std::vector<uint32_t>& sums)
{
    const int last = h - 1;
    const size_t W = size_t(w);
    std::fill(sums.begin(), sums.end(), 0u);
    for (int k = -r; k <= r; ++k) {
        const unsigned char* row = in + size_t(std::clamp(k, 0, last)) * W;
        for (size_t x = 0; x < W; ++x)
            sums[x] += row[x];
    }
    for (int i = 0; i < h; ++i) {
        unsigned char* o = out + size_t(i) * W;
        const unsigned char* add = in + size_t(std::min(i + r + 1, last)) * W;
        const unsigned char* sub = in + size_t(std::max(i - r, 0)) * W;
        for (size_t x = 0; x < W; ++x) {
            o[x] = div(sums[x]);
            sums[x] = sums[x] + add[x] - sub[x];
        }
    }
}

} // namespace

// Four passes of a box blur, each along the rows into a scratch plane and then down the
// columns, per colour; the colours are taken apart into planes once and put back at the end.
void MessageboxManager::blur_inplace(ulx_pixbuf* b, int r)
{
    if (r < 1 || !b || !b->pixbuf_data || b->x_size == 0 || b->y_size == 0)
        return;
    const int w = int(b->x_size), h = int(b->y_size);
    const size_t W = size_t(w), H = size_t(h), stride = b->bytes_per_line;
    if (r > 63)
        r = 63; // wider windows than the division allows blur nothing further on a 640-pixel page
    const WindowDivide div(unsigned(2 * r + 1));
    std::vector<unsigned char> planes(W * H * 3), scratch(W * H);
    std::vector<uint32_t> sums(W);
    for (size_t y = 0; y < H; ++y) {
        const unsigned char* p = b->pixbuf_data + y * stride;
        for (size_t x = 0; x < W; ++x, p += 4)
            for (size_t c = 0; c < 3; ++c)
                planes[(c * H + y) * W + x] = p[c];
    }
    for (size_t c = 0; c < 3; ++c) {
        unsigned char* plane = planes.data() + c * H * W;
        for (int pass = 0; pass < 4; ++pass) {
            for (size_t y = 0; y < H; ++y)
                box_row(plane + y * W, scratch.data() + y * W, w, r, div);
            box_columns(scratch.data(), plane, w, h, r, div, sums);
        }
    }
    for (size_t y = 0; y < H; ++y) {
        unsigned char* p = b->pixbuf_data + y * stride;
        for (size_t x = 0; x < W; ++x, p += 4)
            for (size_t c = 0; c < 3; ++c)
                p[c] = planes[(c * H + y) * W + x];
    }
}

void MessageboxManager::set_default_background()
{
    if (!_background)
        return;
    for (int y = 0; y < _height; ++y) {
        unsigned char* p = _background->pixbuf_data + size_t(y) * _background->bytes_per_line;
        for (int x = 0; x < _width; ++x, p += 4) {
            const bool dot = (x - 8) % 16 == 0 && (y - 8) % 16 == 0;
            p[0] = p[1] = p[2] = dot ? 72 : 0;
            p[3] = 255;
        }
    }
    dim_inplace(_background, 0.75f);
}

} // namespace PC60
