// The resampling weights and the clipping of a stretch to its rectangle.
#include "ULX/ulx_engine/ULX_catrom.h"
#include <algorithm>
#include <array>

namespace {

// Weights in exact integer arithmetic: with t = p/256, 256 * w(t) has the denominator 2 * 256^2.
constexpr int64_t kDen = 131072;
constexpr int64_t floor_div(int64_t n) { return n >= 0 ? n / kDen : -((-n + kDen - 1) / kDen); }
constexpr int64_t trunc_div(int64_t n) { return n / kDen; }

// Rows up to 128 are computed, the rest mirrored, so the table is symmetric. The outer left tap
// is floored, the right taps truncated toward zero, and the centre tap takes what makes the row
// sum to 256.
constexpr std::array<std::array<int, 4>, 256> make_table()
{
    std::array<std::array<int, 4>, 256> t{};
    for (int64_t p = 0; p <= 128; ++p) {
        const int64_t q = 256 - p;
        const int w0 = int(floor_div(-p * q * q));
        const int w2 = int(trunc_div(-3 * p * p * p + 1024 * p * p + 65536 * p));
        const int w3 = int(trunc_div(-p * p * q));
        t[size_t(p)] = {w0, 256 - w0 - w2 - w3, w2, w3};
    }
    for (int p = 129; p < 256; ++p) {
        const auto& m = t[size_t(256 - p)];
        t[size_t(p)] = {m[3], m[2], m[1], m[0]};
    }
    return t;
}

constexpr auto kTable = make_table();
static_assert(kTable[1][0] == -1 && kTable[1][1] == 257 && kTable[1][2] == 0 && kTable[1][3] == 0);
static_assert(kTable[64][0] == -18 && kTable[64][1] == 222 && kTable[64][2] == 58 && kTable[64][3] == -6);

} // namespace

// A plain array for the table's published shape; filled from the compile-time rows.
const int CF_TABLE[256][4] = {
#define ULX_ROW(p) {kTable[p][0], kTable[p][1], kTable[p][2], kTable[p][3]}
#define ULX_ROW8(p) ULX_ROW(p), ULX_ROW(p + 1), ULX_ROW(p + 2), ULX_ROW(p + 3), ULX_ROW(p + 4), ULX_ROW(p + 5), \
                    ULX_ROW(p + 6), ULX_ROW(p + 7)
#define ULX_ROW64(p) ULX_ROW8(p), ULX_ROW8(p + 8), ULX_ROW8(p + 16), ULX_ROW8(p + 24), ULX_ROW8(p + 32), \
                     ULX_ROW8(p + 40), ULX_ROW8(p + 48), ULX_ROW8(p + 56)
    ULX_ROW64(0), ULX_ROW64(64), ULX_ROW64(128), ULX_ROW64(192)
#undef ULX_ROW64
#undef ULX_ROW8
#undef ULX_ROW
};

ULXStretchPlan ulx_plan_stretch(int src_w, int src_h, int img_w, int img_h, int dest_x, int dest_y, int dest_w,
                                int dest_h, int offset_x, int offset_y, float magnification)
{
    ULXStretchPlan p;
    if (dest_w <= 0 || dest_h <= 0 || src_w <= 0 || src_h <= 0 || img_w <= 0 || img_h <= 0)
        return p;
    if (!(magnification > 0.0f) || !std::isfinite(magnification))
        return p;
    dest_x = std::max(dest_x, 0);
    dest_y = std::max(dest_y, 0);
    if (offset_x > img_w - 1 || dest_x > img_w - 1 || offset_y > img_h - 1 || dest_y > img_h - 1)
        return p;
    const float step = 65536.0f * (1.0f / magnification); // truncated below, as (int) would
    if (!(step >= 1.0f) || step > 2147483520.0f)
        return p;
    p.step = int64_t(step);
    // Image columns that may be written: inside the destination rectangle (at most 8192 wide),
    // inside the image and not left of the offset; then the source's own right edge.
    const int64_t cx0 = std::max<int64_t>(dest_x, offset_x);
    const int64_t cx1 = std::min<int64_t>({int64_t(dest_x) + std::min(dest_w, 8192), img_w});
    const int64_t cy0 = std::max<int64_t>(dest_y, offset_y);
    const int64_t cy1 = std::min<int64_t>({int64_t(dest_y) + std::min(dest_h, 8192), img_h});
    // Relative position r maps to source (r * step) >> 16, which must not pass the last column.
    const int64_t src_cols = ((int64_t(src_w) << 16) - 1) / p.step + 1;
    const int64_t src_rows = ((int64_t(src_h) << 16) - 1) / p.step + 1;
    const int64_t x0 = cx0 - offset_x, x1 = std::min(cx1 - offset_x, src_cols);
    const int64_t y0 = cy0 - offset_y, y1 = std::min(cy1 - offset_y, src_rows);
    if (x1 <= x0 || y1 <= y0)
        return p;
    p.x0 = int(x0);
    p.x1 = int(x1);
    p.y0 = int(y0);
    p.y1 = int(y1);
    p.first_row = int(std::clamp<int64_t>(((y0 * p.step) >> 16) - 1, 0, src_h - 1));
    p.last_row = int(std::clamp<int64_t>((((y1 - 1) * p.step) >> 16) + 3, 0, src_h - 1));
    return p;
}
