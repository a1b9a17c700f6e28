// Set-up and the region-filling shapes of the vector context.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "ULX/ulx_fonts/ULX_pixel_blend.h"
#include "ULX/ulx_vectors/ULX_vector_fixed.h"
#include <algorithm>
#include <cmath>

using namespace ulx_fixed;

// Keeps the state of a software rasteriser and fills shapes with smooth edges. A shape's bounds
// are cut to the integer clip, and for the pixels left a signed 16.16 distance to the edge goes to
// cover, which turns it into an alpha and blends the brush colour. The outline shapes at the end
// are series of draw_line calls. Setting the target resets the clip, so a clip has to be set after
// it; colour and line width stay until changed.
ULXVectorContext::ULXVectorContext()
{
    init(nullptr);
}

void ULXVectorContext::init(ulx_pixbuf* p)
{
    _brushRed = _brushGreen = _brushBlue = 0;
    _brushAlpha = 255;
    _lineWidth = 0.0f;
    _IntLineWidth = 0;
    _pixbuf = p;
    // Has to follow the assignment of _pixbuf, whose size it reads; a null target gives an empty
    // clip.
    clear_clipping_rect();
}

void ULXVectorContext::set_colour(int r, int g, int b, int a)
{
    // Only the low eight bits are kept, so 256 becomes 0 and not 255.
    _brushRed = r & 255;
    _brushGreen = g & 255;
    _brushBlue = b & 255;
    _brushAlpha = a & 255;
}

// The float clip follows the target too: it bounds and centres the rotated rectangle, which
// would otherwise draw nothing, or turn about a stale centre, after a change of target.
void ULXVectorContext::set_pixbuf(ulx_pixbuf* p)
{
    _pixbuf = p;
    clear_clipping_rect();
}

// Pixels are only ever drawn inside the target, whatever rectangle a caller asks for.
void ULXVectorContext::intersect_clip_with_target()
{
    const int32_t w = _pixbuf ? int32_t(_pixbuf->x_size) : 0;
    const int32_t h = _pixbuf ? int32_t(_pixbuf->y_size) : 0;
    _IntClipRectLeft = std::max<int32_t>(_IntClipRectLeft, 0);
    _IntClipRectTop = std::max<int32_t>(_IntClipRectTop, 0);
    _IntClipRectRight = std::min<int32_t>(_IntClipRectRight, w);
    _IntClipRectBottom = std::min<int32_t>(_IntClipRectBottom, h);
}

void ULXVectorContext::set_clipping_rect(float x, float y, float w, float h)
{
    // The float clip keeps the rectangle as asked for, even beyond the target, because the rotated
    // rectangle turns about its centre. Only the integer clip is cut down.
    _mClipRectLeft = x;
    _mClipRectRight = x + w;
    _mClipRectTop = y;
    _mClipRectBottom = y + h;
    const int64_t x16 = to16(x), y16 = to16(y);
    // Position and size are added before the fraction is dropped: x = 10.75 and w = 5.5 give left
    // 10 and right 16, where rounding each down first would give 15.
    _IntClipRectLeft = int32_t(x16 >> 16);
    _IntClipRectTop = int32_t(y16 >> 16);
    _IntClipRectRight = int32_t((x16 + to16(w)) >> 16);
    _IntClipRectBottom = int32_t((y16 + to16(h)) >> 16);
    intersect_clip_with_target();
}

void ULXVectorContext::clear_clipping_rect()
{
    const int32_t w = _pixbuf ? int32_t(_pixbuf->x_size) : 0;
    const int32_t h = _pixbuf ? int32_t(_pixbuf->y_size) : 0;
    _IntClipRectLeft = _IntClipRectTop = 0;
    _IntClipRectRight = w;
    _IntClipRectBottom = h;
    _mClipRectLeft = _mClipRectTop = 0.0f;
    _mClipRectRight = float(w);
    _mClipRectBottom = float(h);
}

void ULXVectorContext::set_line_width(float t)
{
    _lineWidth = t;
    // The integer copy has 8 fraction bits, so a width of 1.5 is stored as 384.
    _IntLineWidth = to_int(t * 256.0f);
}

void ULXVectorContext::drawPixel(ulx_pixbuf* p, int x, int y, int red, int green, int blue, int alpha) const
{
    // The bounds go in as left, right, top, bottom; a swapped pair would still compile.
    blend_pixel(p, _IntClipRectLeft, _IntClipRectRight, _IntClipRectTop, _IntClipRectBottom, x, y, red,
                green, blue, alpha);
}

void ULXVectorContext::cover(int x, int y, int32_t d16)
{
    // Distances are negative inside the shape. Coverage falls from 255 at half a pixel inside,
    // through 128 on the edge, to 0 at half a pixel outside.
    int64_t a = std::clamp<int64_t>(0x8000 - int64_t(d16), 0, 0xFFFF) >> 8;
    // Dividing by 256 instead of 255 means that an opaque brush reaches an alpha of 254 at full
    // coverage and 127 on the edge.
    a = (a * (_brushAlpha & 255)) >> 8;
    if (a > 0)
        drawPixel(_pixbuf, x, y, _brushRed, _brushGreen, _brushBlue, int(a));
}

// The disc takes its coverage from r - |p - c| directly: the same rule as every other shape.
void ULXVectorContext::draw_filled_circle(float cx, float cy, float r)
{
    int32_t c0, c1, r0, r1;
    // Bounds that miss the clip on either axis end the call; otherwise the spans include both
    // their end pixels.
    if (!clip_span(floor_small(cx - r), ceil_small(cx + r), _IntClipRectLeft, _IntClipRectRight, c0, c1) ||
        !clip_span(floor_small(cy - r), ceil_small(cy + r), _IntClipRectTop, _IntClipRectBottom, r0, r1))
        return;
    const int64_t cx16 = to16(cx), cy16 = to16(cy), r16 = to16(r);
    for (int32_t py = r0; py <= r1; ++py) {
        const int64_t dy = int64_t(py) * 65536 - cy16;
        for (int32_t px = c0; px <= c1; ++px) {
            const int64_t dx = int64_t(px) * 65536 - cx16;
            // Squaring as unsigned keeps the arithmetic defined, and a negative dx still yields
            // the right square modulo 2^64.
            const int64_t dist = fixedSqrt32(uint64_t(dx) * uint64_t(dx) + uint64_t(dy) * uint64_t(dy));
            // Without the clamp a very distant pixel could wrap to a negative distance and be
            // painted as inside.
            cover(px, py, int32_t(std::clamp<int64_t>(dist - r16, INT32_MIN, INT32_MAX)));
        }
    }
}

void ULXVectorContext::draw_filled_elipse(float cx, float cy, float rx, float ry)
{
    // Without a positive half-axis there is no ellipse to scale into a circle.
    if (!(rx > 0.0f || ry > 0.0f))
        return;
    int32_t c0, c1, r0, r1;
    if (!clip_span(floor_small(cx - rx), ceil_small(cx + rx), _IntClipRectLeft, _IntClipRectRight, c0, c1) ||
        !clip_span(floor_small(cy - ry), ceil_small(cy + ry), _IntClipRectTop, _IntClipRectBottom, r0, r1))
        return;
    const int32_t cx16 = to16(cx), cy16 = to16(cy), rx16 = to16(rx), ry16 = to16(ry);
    for (int32_t py = r0; py <= r1; ++py) {
        for (int32_t px = c0; px <= c1; ++px)
            cover(px, py, SDFElipseShader(px * 65536, py * 65536, cx16, cy16, rx16, ry16));
    }
}

void ULXVectorContext::draw_filled_rectangle(float x, float y, float w, float h)
{
    int32_t c0, c1, r0, r1;
    if (!clip_span(floor_small(x), ceil_small(x + w), _IntClipRectLeft, _IntClipRectRight, c0, c1) ||
        !clip_span(floor_small(y), ceil_small(y + h), _IntClipRectTop, _IntClipRectBottom, r0, r1))
        return;
    const float t = _lineWidth;
    const int64_t cx16 = to16(x + w / 2.0f), cy16 = to16(y + h / 2.0f);
    // The half sizes are reduced by the corner radius t, which the shader gets back as r16, so the
    // outer size stays w by h: w = 100 and t = 4 give 46 + 4 = 50.
    const int32_t bx16 = to16(w / 2.0f - t), by16 = to16(h / 2.0f - t), r16 = to16(t);
    for (int32_t py = r0; py <= r1; ++py) {
        const int32_t oy = int32_t(int64_t(py) * 65536 - cy16);
        for (int32_t px = c0; px <= c1; ++px)
            cover(px, py, SDFBoxShader(int32_t(int64_t(px) * 65536 - cx16), oy, bx16, by16, r16));
    }
}

void ULXVectorContext::draw_filled_rectangle(float x, float y, float w, float h, float th)
{
    int32_t c0, c1, r0, r1;
    // The loop covers the whole clip instead of the shape's bounds, since the turn may carry the
    // rectangle to any part of it. A tight clip therefore saves work.
    if (!clip_span(floor_small(_mClipRectLeft), ceil_small(_mClipRectRight), _IntClipRectLeft, _IntClipRectRight, c0, c1) ||
        !clip_span(floor_small(_mClipRectTop), ceil_small(_mClipRectBottom), _IntClipRectTop, _IntClipRectBottom, r0, r1))
        return;
    // The pivot is the centre of the float clip, not of the rectangle: a clip from 10 to 50 turns
    // about 30. The clip's size is made whole before it is halved.
    const float kx = _mClipRectLeft + float(to_int(_mClipRectRight - _mClipRectLeft)) / 2.0f;
    const float ky = _mClipRectTop + float(to_int(_mClipRectBottom - _mClipRectTop)) / 2.0f;
    const int64_t kx16 = to16(kx), ky16 = to16(ky);
    const int32_t c16 = to16(std::cos(th)), s16 = to16(std::sin(th));
    // The rectangle's centre relative to the pivot, before the turn.
    const int32_t offx = to16(x + w / 2.0f - kx), offy = to16(y + h / 2.0f - ky);
    const float t = _lineWidth;
    const int32_t bx16 = to16(w / 2.0f - t), by16 = to16(h / 2.0f - t), r16 = to16(t);
    for (int32_t py = r0; py <= r1; ++py) {
        const int32_t dy = int32_t(int64_t(py) * 65536 - ky16);
        for (int32_t px = c0; px <= c1; ++px) {
            const int32_t dx = int32_t(int64_t(px) * 65536 - kx16);
            // The pixel is turned back by th and compared with the upright box, which saves
            // turning the box. At a quarter turn (cosine 0, sine 1) a pixel 10 below the pivot has
            // u = 10 and v = 0 before the offsets are taken off.
            const int32_t u = fixedMul16(dx, c16) + fixedMul16(dy, s16) - offx;
            const int32_t v = fixedMul16(dy, c16) - fixedMul16(dx, s16) - offy;
            cover(px, py, SDFBoxShader(u, v, bx16, by16, r16));
        }
    }
}

void ULXVectorContext::draw_truncated_ring(float cx, float cy, float r_in, float r_out, float a, float b)
{
    int32_t c0, c1, r0, r1;
    if (!clip_span(floor_small(cx - r_out), ceil_small(cx + r_out), _IntClipRectLeft, _IntClipRectRight, c0, c1) ||
        !clip_span(floor_small(cy - r_out), ceil_small(cy + r_out), _IntClipRectTop, _IntClipRectBottom, r0, r1))
        return;
    const int32_t cx16 = to16(cx), cy16 = to16(cy), ri16 = to16(r_in), ro16 = to16(r_out);
    const int32_t a16 = to16(a), b16 = to16(b);
    // Half a pixel or more off the ring, the shader's distance (never below the ring's) covers
    // nothing, so those pixels skip the shader's root and angle. The shader's rho is
    // floor(sqrt(d2)), hence rho >= R exactly when d2 >= R * R, and rho <= S when d2 < (S + 1)^2.
    const int64_t outside = int64_t(ro16) + 0x8000, inside = int64_t(ri16) - 0x8000;
    // Zero here makes the test below skip every pixel, as a ring with so small an outer radius
    // covers nothing.
    const uint64_t outside2 = outside > 0 ? uint64_t(outside) * uint64_t(outside) : 0;
    // An inner radius below half a pixel gives zero, so no pixel is skipped as lying in the hole.
    // With r_in = 10, pixels closer than about 9.5 to the centre are skipped.
    const uint64_t inside2 = inside >= 0 ? uint64_t(inside + 1) * uint64_t(inside + 1) : 0;
    for (int32_t py = r0; py <= r1; ++py) {
        const int64_t dy = int64_t(py) * 65536 - cy16;
        for (int32_t px = c0; px <= c1; ++px) {
            const int64_t dx = int64_t(px) * 65536 - cx16;
            const uint64_t d2 = uint64_t(dx) * uint64_t(dx) + uint64_t(dy) * uint64_t(dy);
            if (d2 >= outside2 || d2 < inside2)
                continue;
            cover(px, py, SDFTruncatedRingShader(px * 65536, py * 65536, cx16, cy16, ri16, ro16, a16, b16));
        }
    }
}

// n points make n - 1 segments and the path is not closed, so a closed outline must repeat its
// first point. Fewer than two points draw nothing.
void ULXVectorContext::draw_polyline(const Point* path, int n)
{
    if (!path)
        return;
    for (int i = 0; i + 1 < n; ++i)
        draw_line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y);
}

// The four sides run end to end, clockwise on a surface whose y grows downwards, and return to the
// first corner.
void ULXVectorContext::draw_rectangle(float x, float y, float w, float h)
{
    draw_line(x, y, x + w, y);
    draw_line(x + w, y, x + w, y + h);
    draw_line(x + w, y + h, x, y + h);
    draw_line(x, y + h, x, y);
}

// A polygon of three sides per pixel of radius, starting straight below the centre.
void ULXVectorContext::draw_circle(float cx, float cy, float r)
{
    // Written as a negated test so that a NaN radius is refused too. The upper bound keeps n
    // within int, at 2999997 or less.
    if (!(r >= 1.0f && r < 1.0e6f))
        return;
    const int n = 3 * int(r);
    const float two_pi = 6.2831855f;
    float px = cx, py = cy + r;
    for (int i = 1; i <= n; ++i) {
        // Sine for x and cosine for y start the turn at (cx, cy + r), and i = n completes it,
        // which closes the polygon. A radius of 10 gives 30 sides of 12 degrees each.
        const float ang = two_pi * float(i) / float(n);
        const float nx = cx + r * std::sin(ang), ny = cy + r * std::cos(ang);
        draw_line(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}
