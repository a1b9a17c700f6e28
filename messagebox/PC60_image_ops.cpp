// The manager's picture work: the dot-grid background, dimming and the box blur of the busy
// overlay. Red, green and blue change; alpha never does.
#include "messagebox/PC60_messagebox_manager.h"
#include <algorithm>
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

// One pass of a (2r + 1)-pixel moving average along n samples (input spaced in_step apart,
// output out_step apart), positions clamped into the line; the division comes from the table.
void box_line(const unsigned char* in, size_t in_step, unsigned char* out, size_t out_step, int n, int r,
              const std::vector<unsigned char>& div)
{
    const int last = n - 1;
    unsigned sum = 0;
    for (int k = -r; k <= r; ++k)
        sum += in[size_t(std::clamp(k, 0, last)) * in_step];
    for (int i = 0; i < n; ++i) {
        out[size_t(i) * out_step] = div[sum];
        sum += in[size_t(std::min(i + r + 1, last)) * in_step];
        sum -= in[size_t(std::max(i - r, 0)) * in_step];
    }
}

} // namespace

void MessageboxManager::blur_inplace(ulx_pixbuf* b, int r)
{
    if (r < 1 || !b || !b->pixbuf_data || b->x_size == 0 || b->y_size == 0)
        return;
    const int w = int(b->x_size), h = int(b->y_size);
    const unsigned window = unsigned(2 * r + 1);
    std::vector<unsigned char> div(256 * window);
    for (size_t i = 0; i < div.size(); ++i)
        div[i] = (unsigned char)(i / window);
    std::vector<unsigned char> plane(size_t(w) * size_t(h) * 3);
    const size_t stride = b->bytes_per_line;
    for (int pass = 0; pass < 4; ++pass) {
        // Rows into the planes (one plane per colour, row-major).
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < h; ++y)
                box_line(b->pixbuf_data + size_t(y) * stride + size_t(c), 4,
                         plane.data() + (size_t(c) * size_t(h) + size_t(y)) * size_t(w), 1, w, r, div);
        // Columns back into the buffer.
        for (int c = 0; c < 3; ++c)
            for (int x = 0; x < w; ++x)
                box_line(plane.data() + size_t(c) * size_t(h) * size_t(w) + size_t(x), size_t(w),
                         b->pixbuf_data + size_t(x) * 4 + size_t(c), stride, h, r, div);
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
