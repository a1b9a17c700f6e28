// Thick lines with round ends, drawn as runs of pixels ("brushes") stepped along the segment so
// that no two brushes of one line share a row (steep lines) or a column (shallow lines): every
// pixel is blended at most once, and overlapping translucent strokes do not darken.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "ULX/ulx_vectors/ULX_vector_fixed.h"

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

void ULXVectorContext::draw_line(float ax, float ay, float bx, float by)
{
    // P0 is the upper end (the first one given when both lie on one row).
    const bool swap = by < ay;
    const float p0x = swap ? bx : ax, p0y = swap ? by : ay;
    const float p1x = swap ? ax : bx, p1y = swap ? ay : by;
    const int32_t seg[4] = {to16(p0x), to16(p0y), to16(p1x), to16(p1y)};
    const int32_t r16 = to16(_lineWidth);

    // The right-hand end rounds, the left-hand one truncates.
    int x0, x1;
    if (p0x >= p1x) {
        x0 = to_int(p0x + 0.5f);
        x1 = to_int(p1x);
    } else {
        x0 = to_int(p0x);
        x1 = to_int(p1x + 0.5f);
    }
    const int y0 = to_int(p0y);
    const int y1 = to_int(p1y + 0.5f);
    int dx = x1 - x0;
    const int s = dx < 0 ? -1 : 1;
    dx = dx < 0 ? -dx : dx;
    const int dy = y1 - y0;

    const int T = to_int(_lineWidth + 0.5f);
    const int pad = 2 * T + 2; // also the half-length of a brush
    if (T < 0 || pad > 4096)
        return; // no sensible stroke: a negative or absurd width

    if (dy == 0) {
        int x = x0 - s * pad;
        for (int i = 0; i < dx + 2 * pad; ++i, x += s)
            line_brush(x, y0, true, pad, seg, r16);
    } else if (dx == 0) {
        for (int y = y0 - pad; y <= y1 + pad - 1; ++y)
            line_brush(x0, y, false, pad, seg, r16);
    } else if (dx == dy) {
        int x = x0 - s * pad;
        int y = y0 - pad;
        for (int i = 0; i < dy + 2 * pad; ++i, ++y, x += s)
            line_brush(x, y, false, pad, seg, r16);
    } else if (dx < dy) {
        for (int y = y0 - pad; y <= y0; ++y)
            line_brush(x0, y, false, pad, seg, r16);
        const uint32_t step = uint32_t((int64_t(dx) * 65536) / dy);
        uint32_t acc = 0;
        int x = x0;
        for (int y = y0 + 1; y <= y1 - 1; ++y) {
            acc += step;
            if (acc > 0xFFFF) {
                acc &= 0xFFFF;
                x += s;
            }
            line_brush(x, y, false, pad, seg, r16);
        }
        for (int y = y1; y <= y1 + pad - 1; ++y)
            line_brush(x1, y, false, pad, seg, r16);
    } else {
        for (int i = 0; i < pad; ++i)
            line_brush(x0 - s * i, y0, true, pad, seg, r16);
        const uint32_t step = uint32_t((int64_t(dy) * 65536) / dx);
        uint32_t acc = 0;
        int x = x0, y = y0;
        for (int i = 0; i < dx - 1; ++i) {
            x += s;
            acc += step;
            if (acc > 0xFFFF) {
                acc &= 0xFFFF;
                ++y;
            }
            line_brush(x, y, true, pad, seg, r16);
        }
        for (int i = 0; i < pad; ++i)
            line_brush(x1 + s * i, y1, true, pad, seg, r16);
    }
}
