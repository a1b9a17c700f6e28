// Shared fixtures of the widget tests: a patterned panel with guard bytes on both sides, pixel
// comparisons, filmstrips with one flat colour per frame, and the font engine.
#pragma once
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cstdint>
#include <cstring>
#include <vector>

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(const Rect& o) const
    {
        return o.empty() || (o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h);
    }
};

// A buffer with guard bytes before and after its pixels, filled with a pattern no widget draws.
struct GuardedPixbuf {
    static constexpr size_t kGuard = 8192;
    static constexpr uint8_t kGuardByte = 0xAB;

    GuardedPixbuf(int w, int h, bool pattern = true) : bytes(size_t(w) * h * 4 + 2 * kGuard, kGuardByte)
    {
        pb = {unsigned(w), unsigned(h), unsigned(w) * 4, 4, bytes.data() + kGuard};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = px(x, y);
                p[0] = pattern ? uint8_t(17 * x + 5 * y) : 200;
                p[1] = pattern ? uint8_t(3 * x + 29 * y) : 200;
                p[2] = pattern ? uint8_t((x ^ y) * 11) : 200;
                p[3] = 255;
            }
    }
    ulx_pixbuf* get() { return &pb; }
    uint8_t* px(int x, int y) { return pb.pixbuf_data + (size_t(y) * pb.x_size + x) * 4; }
    const uint8_t* px(int x, int y) const { return pb.pixbuf_data + (size_t(y) * pb.x_size + x) * 4; }
    bool guards_intact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (bytes[i] != kGuardByte || bytes[bytes.size() - 1 - i] != kGuardByte)
                return false;
        return true;
    }
    void copy_from(const GuardedPixbuf& o) { bytes = o.bytes, pb.pixbuf_data = bytes.data() + kGuard; }

    std::vector<uint8_t> bytes;
    ulx_pixbuf pb;
};

// The bounding box of the pixels (colour bytes) that differ between two buffers of one size.
inline Rect changed_box(const GuardedPixbuf& a, const GuardedPixbuf& b)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < int(a.pb.y_size); ++y)
        for (int x = 0; x < int(a.pb.x_size); ++x)
            if (std::memcmp(a.px(x, y), b.px(x, y), 3) != 0) {
                x0 = x < x0 ? x : x0, y0 = y < y0 ? y : y0;
                x1 = x > x1 ? x : x1, y1 = y > y1 ? y : y1;
            }
    if (x1 < 0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Pixels of a rectangle whose colour differs between two buffers.
inline int changed_inside(const GuardedPixbuf& a, const GuardedPixbuf& b, const Rect& r)
{
    int n = 0;
    for (int y = r.y < 0 ? 0 : r.y; y < r.y + r.h && y < int(a.pb.y_size); ++y)
        for (int x = r.x < 0 ? 0 : r.x; x < r.x + r.w && x < int(a.pb.x_size); ++x)
            n += std::memcmp(a.px(x, y), b.px(x, y), 3) != 0;
    return n;
}

// A filmstrip of n opaque frames of w x h, frame k in the colour (10 + 20k, 200 - 10k, 7k).
struct TestStrip {
    TestStrip(int w, int h, int n) : data(size_t(w) * h * n * 4)
    {
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < w * h; ++i) {
                uint8_t* p = &data[(size_t(k) * w * h + i) * 4];
                p[0] = uint8_t(10 + 20 * k), p[1] = uint8_t(200 - 10 * k), p[2] = uint8_t(7 * k), p[3] = 255;
            }
        pb = {unsigned(w), unsigned(h * n), unsigned(w) * 4, 4, data.data()};
    }
    ulx_pixbuf* get() { return &pb; }
    std::vector<uint8_t> data;
    ulx_pixbuf pb;
};

inline ULXFontEngine* test_font_engine() { return ULXFontEngine::Instance(true); }
