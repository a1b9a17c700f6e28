// A pixel buffer over a plain byte vector, with guard bytes past its end that drawing must never
// touch; tests draw into it without the toolkit engine.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TestPixbuf {
    static constexpr size_t kGuard = 4096;
    static constexpr unsigned char kGuardByte = 0xAB;

    TestPixbuf(int w, int h, std::array<uint8_t, 4> fill = {255, 255, 255, 255})
        : bytes(size_t(w) * h * 4 + kGuard, kGuardByte)
    {
        for (size_t i = 0; i < size_t(w) * h; ++i)
            for (int c = 0; c < 4; ++c)
                bytes[i * 4 + c] = fill[c];
        pb = {unsigned(w), unsigned(h), unsigned(w) * 4, 4, bytes.data()};
    }
    ulx_pixbuf* get() { return &pb; }
    int w() const { return int(pb.x_size); }
    int h() const { return int(pb.y_size); }
    const uint8_t* at(int x, int y) const { return &bytes[(size_t(y) * pb.x_size + x) * 4]; }
    uint8_t red(int x, int y) const { return at(x, y)[0]; }
    bool guard_intact() const
    {
        for (size_t i = size_t(pb.x_size) * pb.y_size * 4; i < bytes.size(); ++i)
            if (bytes[i] != kGuardByte)
                return false;
        return true;
    }
    bool same_pixels(const TestPixbuf& o) const { return bytes == o.bytes; }

    std::vector<uint8_t> bytes;
    ulx_pixbuf pb;
};
