// Thick lines with round ends, drawn as runs of pixels ("brushes") stepped along the segment so
// that no two brushes of one line share a row (steep lines) or a column (shallow lines): every
// pixel is blended at most once, and overlapping translucent strokes do not darken.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "ULX/ulx_vectors/ULX_vector_fixed.h"
#include <algorithm>

using namespace ulx_fixed;

// One run of 2 * half + 1 pixels centred on (cx, cy), each covered by its distance to the segment.
void ULXVectorContext::line_brush(int cx, int cy, bool vertical, int half, const int32_t seg[4], int32_t r16)
{
    for (int k = -half; k <= half; ++k) {
        const int x = vertical ? cx : cx + k;
        const int y = vertical ? cy + k : cy;
        if (!(_IntClipRectLeft < x && x < _IntClipRectRight && _IntClipRectTop < y && y < _IntClipRectBottom))
            continue;
        cover(x, y, SDFLineShader(x * 65536, y * 65536, seg[0], seg[1], seg[2], seg[3], r16));
    }
}

namespace {

// Indices i in [0, n) whose coordinate c0 + s * i lies in [lo, hi]: the only brushes that can
// reach the clip rectangle. Skipping the others draws the same pixels, and keeps a line with
// far-off or non-finite ends from running billions of empty steps on the UI thread.
struct Span {
    int64_t begin, end;
};
Span visible(int64_t c0, int s, int64_t n, int64_t lo, int64_t hi)
{
    int64_t a = s > 0 ? lo - c0 : c0 - hi;
    int64_t b = s > 0 ? hi - c0 : c0 - lo;
    a = std::max<int64_t>(a, 0);
    b = std::min<int64_t>(b, n - 1);
    return {a, std::max(a, b + 1)};
}

} // namespace

void ULXVectorContext::draw_line(float ax, float ay, float bx, float by)
{
    // P0 is the upper end (the first one given when both lie on one row).
    const bool swap = by < ay;
    const float p0x = swap ? bx : ax, p0y = swap ? by : ay;
    const float p1x = swap ? ax : bx, p1y = swap ? ay : by;
    const int32_t seg[4] = {to16(p0x), to16(p0y), to16(p1x), to16(p1y)};
    const int32_t r16 = to16(_lineWidth);

    // The right-hand end rounds, the left-hand one truncates.
    int64_t x0, x1;
    if (p0x >= p1x) {
        x0 = to_int(p0x + 0.5f);
        x1 = to_int(p1x);
    } else {
        x0 = to_int(p0x);
        x1 = to_int(p1x + 0.5f);
    }
    const int64_t y0 = to_int(p0y);
    const int64_t y1 = to_int(p1y + 0.5f);
    int64_t dx = x1 - x0;
    const int s = dx < 0 ? -1 : 1;
    dx = dx < 0 ? -dx : dx;
    const int64_t dy = y1 - y0;

    const int T = to_int(_lineWidth + 0.5f);
    if (T < 0 || T > 1000)
        return; // no sensible stroke: a negative, absurd or non-finite width
    const int pad = 2 * T + 2; // also the half-length of a brush
    const int64_t cl = _IntClipRectLeft + 1, cr = _IntClipRectRight - 1;
    const int64_t ct = _IntClipRectTop + 1, cb = _IntClipRectBottom - 1;
    if (cl > cr || ct > cb)
        return;
    // Brushes run across the line; their centres may lie up to `pad` outside the clip.
    const int64_t vl = cl - pad, vr = cr + pad, vt = ct - pad, vb = cb + pad;
    auto brush = [&](int64_t x, int64_t y, bool vertical) {
        if (x >= vl && x <= vr && y >= vt && y <= vb)
            line_brush(int(x), int(y), vertical, pad, seg, r16);
    };

    if (dy == 0) {
        const Span sp = visible(x0 - s * pad, s, dx + 2 * pad, vl, vr);
        for (int64_t i = sp.begin; i < sp.end; ++i)
            brush(x0 - s * pad + s * i, y0, true);
    } else if (dx == 0) {
        const Span sp = visible(y0 - pad, 1, dy + 2 * pad, vt, vb);
        for (int64_t i = sp.begin; i < sp.end; ++i)
            brush(x0, y0 - pad + i, false);
    } else if (dx == dy) {
        const Span sp = visible(y0 - pad, 1, dy + 2 * pad, vt, vb);
        for (int64_t i = sp.begin; i < sp.end; ++i)
            brush(x0 - s * pad + s * i, y0 - pad + i, false);
    } else if (dx < dy) {
        for (int64_t y = y0 - pad; y <= y0; ++y)
            brush(x0, y, false);
        // A 16-bit accumulator adding `step` per row, its carries moving the centre: after k
        // rows it has carried floor(k * step / 65536) times.
        const int64_t step = dx * 65536 / dy;
        const Span sp = visible(y0 + 1, 1, dy - 1, vt, vb);
        for (int64_t k = sp.begin; k < sp.end; ++k)
            brush(x0 + s * ((k + 1) * step >> 16), y0 + 1 + k, false);
        for (int64_t y = y1; y <= y1 + pad - 1; ++y)
            brush(x1, y, false);
    } else {
        for (int i = 0; i < pad; ++i)
            brush(x0 - s * i, y0, true);
        const int64_t step = dy * 65536 / dx;
        const Span sp = visible(x0 + s, s, dx - 1, vl, vr);
        for (int64_t k = sp.begin; k < sp.end; ++k)
            brush(x0 + s * (k + 1), y0 + ((k + 1) * step >> 16), true);
        for (int i = 0; i < pad; ++i)
            brush(x1 + s * i, y1, true);
    }
}
