// Signed distance functions of the vector context and its polynomial atan.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include <algorithm>
#include <cmath>

using namespace ulx_fixed;

namespace {

int64_t abs64(int64_t v)
{
    return v < 0 ? -v : v;
}

// Clamping instead of wrapping keeps a pixel very far from a shape at a large positive distance; a
// wrapped value could turn negative and read as inside.
int32_t sat32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// atan(q) ~ q (pi/4 + 0.273 (1 - |q|)) for |q| <= 1, in 1/65536 turns (0x2B1F = 8192 + 2847).
int64_t atan_poly(int64_t q)
{
    // At q = 65536 this gives 11039 - 2847 = 8192, exactly an eighth of a turn; at q = 32768 it
    // gives 4808, or 26.4 degrees against a true 26.6.
    return q * (0x2B1F - abs64(q) * 0xB1F / 65536) / 65536;
}

} // namespace

int32_t ULXVectorContext::fixedAtan216(int32_t y, int32_t x)
{
    // Taking the diagonal first also catches (0, 0), so neither division below can meet a zero
    // divisor.
    if (y == x)
        return x > 0 ? 0x2000 : x == 0 ? 0 : 0xA000;
    if (abs64(x) > abs64(y)) {
        const int64_t q = int64_t(y) * 65536 / x;
        // The polynomial covers only the right half-plane, so a negative x adds half a turn: y =
        // 1, x = -2 gives -4808 + 32768 = 27960, about 153.6 degrees.
        return int32_t(atan_poly(q) + (x <= 0 ? 0x8000 : 0));
    }
    // Steep directions use atan(y/x) = quarter turn - atan(x/y), which keeps |q| within 65536.
    const int64_t q = int64_t(x) * 65536 / y;
    return int32_t((y > 0 ? 0x4000 : 0xC000) - atan_poly(q));
}

int32_t ULXVectorContext::SDFCircleShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r)
{
    const int64_t dx = int64_t(px) - cx, dy = int64_t(py) - cy;
    // The squares carry 32 fraction bits, so their root is back in 16.16. A negative difference
    // cast to unsigned still squares correctly, modulo 2^64.
    return sat32(int64_t(fixedSqrt32(uint64_t(dx) * uint64_t(dx) + uint64_t(dy) * uint64_t(dy))) - r);
}

float ULXVectorContext::SDFCircleShader(float px, float py, float cx, float cy, float r)
{
    return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
}

// Measured where the ellipse has become a circle of the shorter half-axis.
int32_t ULXVectorContext::SDFElipseShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    int64_t dx = int64_t(px) - cx, dy = int64_t(py) - cy;
    const int32_t s = std::min(rx, ry);
    // Only the longer axis shrinks: with rx = 20 and ry = 10, a pixel 22 to the right counts as 11
    // and gets distance 1.
    if (rx >= ry)
        dx = dx * fixedDiv16(s, rx) / 65536;
    else
        dy = dy * fixedDiv16(s, ry) / 65536;
    return sat32(int64_t(fixedSqrt32(uint64_t(dx) * uint64_t(dx) + uint64_t(dy) * uint64_t(dy))) - s);
}

float ULXVectorContext::SDFElipseShader(float px, float py, float cx, float cy, float rx, float ry)
{
    float dx = px - cx, dy = py - cy;
    const float s = std::min(rx, ry);
    // The zero test avoids 0/0 when both half-axes are zero.
    if (rx >= ry)
        dx *= rx != 0.0f ? s / rx : 0.0f;
    else
        dy *= s / ry;
    return std::sqrt(dx * dx + dy * dy) - s;
}

// Inside the inner box the value is -r - 0.5 throughout: only the outside needs a true length.
int32_t ULXVectorContext::SDFBoxShader(int32_t px, int32_t py, int32_t bx, int32_t by, int32_t r)
{
    // px and py are relative to the box centre, and bx and by are half-sizes before the corner
    // radius is added. With bx = 4 and r = 1, a pixel at 5 gets -0.5 and one at 6 gets +0.5.
    const int64_t qx = std::max<int64_t>(abs64(px) - bx, 0), qy = std::max<int64_t>(abs64(py) - by, 0);
    const int64_t len = (qx | qy) ? int64_t(fixedSqrt32(uint64_t(qx) * uint64_t(qx) + uint64_t(qy) * uint64_t(qy))) : 0;
    return sat32(len - r - 0x8000);
}

float ULXVectorContext::SDFBoxShader(float px, float py, float bx, float by, float r)
{
    const float qx = std::fabs(px) - bx, qy = std::fabs(py) - by;
    // Unlike the 16.16 form, this one keeps the true depth inside, through the min term below.
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r - 0.5f;
}

// Ends closer than 1/256 pixel make the segment a point, and the line a disc.
int32_t ULXVectorContext::SDFLineShader(int32_t px, int32_t py, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                                        int32_t r)
{
    const int64_t ex = int64_t(bx) - ax, ey = int64_t(by) - ay;
    const int64_t qx = int64_t(px) - ax, qy = int64_t(py) - ay;
    int64_t h;
    // Below 2^31 each product stays under 2^62, so the sum of two fits in 64 bits.
    if (abs64(ex) < (int64_t{1} << 31) && abs64(ey) < (int64_t{1} << 31) && abs64(qx) < (int64_t{1} << 31) &&
        abs64(qy) < (int64_t{1} << 31)) {
        const int64_t div = (ex * ex + ey * ey) >> 16;
        // h is the position along the segment in 16.16: halfway along a 10-pixel line, 655360 *
        // 327680 / 6553600 = 32768.
        h = div == 0 ? 0 : (ex * qx + ey * qy) / div;
    } else { // ends more than 32768 pixels apart: the same arithmetic, wider
        using wide = __int128;
        const wide div = (wide(ex) * ex + wide(ey) * ey) >> 16;
        const wide q = div == 0 ? 0 : (wide(ex) * qx + wide(ey) * qy) / div;
        h = q < 0 ? 0 : q > 65536 ? 65536 : int64_t(q);
    }
    // Holding h between the ends measures pixels beyond them to the end point itself, which makes
    // the ends round.
    h = std::clamp<int64_t>(h, 0, 65536);
    const int64_t ox = qx - ex * h / 65536, oy = qy - ey * h / 65536;
    const uint32_t len2 = uint32_t((ox * ox) >> 16) + uint32_t((oy * oy) >> 16);
    // Offsets under 1/256 pixel on both axes shift down to zero, so the pixel counts as lying on
    // the segment.
    if (len2 == 0)
        return -r;
    return sat32(int64_t(fixedSqrt16(len2)) - r);
}

float ULXVectorContext::SDFLineShader(float px, float py, float ax, float ay, float bx, float by, float r)
{
    const float ex = bx - ax, ey = by - ay, qx = px - ax, qy = py - ay;
    const float ee = ex * ex + ey * ey;
    const float h = ee > 0.0f ? std::clamp((ex * qx + ey * qy) / ee, 0.0f, 1.0f) : 0.0f;
    const float ox = qx - ex * h, oy = qy - ey * h;
    return std::sqrt(ox * ox + oy * oy) - r;
}

// The larger of the radial distance and the angular one, the angle in degrees standing in for
// pixels, so the arc's ends fade over about one degree.
int32_t ULXVectorContext::SDFTruncatedRingShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r_in,
                                                 int32_t r_out, int32_t a, int32_t b)
{
    const int64_t dx = int64_t(px) - cx, dy = int64_t(py) - cy;
    const int64_t rho = fixedSqrt32(uint64_t(dx) * uint64_t(dx) + uint64_t(dy) * uint64_t(dy));
    // Negative only between the two radii: with radii 8 and 10, rho = 9 gives -1.
    const int64_t ring = std::max(rho - r_out, int64_t(r_in) - rho);
    // Passing (-dx, dy) puts zero straight down and 90 degrees to the left; 0x4000 * 360 is 90 in
    // 16.16.
    const int64_t deg = int64_t(fixedAtan216(sat32(-dx), sat32(dy))) * 360;
    // The arc's middle decides which end to measure from: for 90 to 270, an angle of 100 gives -10
    // and 300 gives +30.
    const int64_t m = int64_t(a) + ((int64_t(b) - a) >> 1);
    const int64_t ang = deg <= m ? a - deg : deg - b;
    return sat32(std::max(ring, ang));
}

float ULXVectorContext::SDFTruncatedRingShader(float px, float py, float cx, float cy, float r_in, float r_out,
                                               float a, float b)
{
    const float dx = px - cx, dy = py - cy;
    const float rho = std::sqrt(dx * dx + dy * dy);
    const float ring = std::max(rho - r_out, r_in - rho);
    float deg = std::atan2(-dx, dy) * 57.29577951f;
    // Negative atan2 results gain a full turn, so angles here run from 0 to 360, while the 16.16
    // form runs from -45 to 315.
    if (deg < 0.0f)
        deg += 360.0f;
    const float m = a + (b - a) / 2.0f;
    const float ang = deg <= m ? a - deg : deg - b;
    return std::max(ring, ang);
}
