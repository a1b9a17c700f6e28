// Protects pixel-buffer facts: GdkP reading, allocation, blend values and line lengths.
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds an inline image in memory: a 24-byte header of the magic and five 32-bit fields, then 4
// bytes per pixel, each set to 7. For 64 x 64 the length field is 24 + 16384 = 16408.
std::vector<uint8_t> gdkp(int w, int h)
{
    std::vector<uint8_t> b = {'G', 'd', 'k', 'P'};
    auto be = [&](uint32_t v) {
        // The highest byte goes first, so the header is big-endian on any machine: 256 becomes 0,
        // 0, 1, 0.
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
    };
    be(24 + 4u * w * h);
    be(0x01010002);
    be(4u * w);
    be(uint32_t(w));
    be(uint32_t(h));
    b.resize(b.size() + 4u * w * h, 7);
    return b;
}

// Reads a pixel as one number in the machine's byte order. On a little-endian machine the bytes 1,
// 2, 3, 4 read as 0x04030201, so alpha is the top byte. The offset assumes rows of exactly x_size
// * 4 bytes.
uint32_t word(const ulx_pixbuf* b, int x, int y)
{
    uint32_t v;
    std::memcpy(&v, b->pixbuf_data + (size_t(y) * b->x_size + x) * 4, 4);
    return v;
}

struct Rgba {
    int r, g, b, a;
};
// Reads the channels byte by byte, so the result does not depend on byte order.
Rgba at(const ulx_pixbuf* b, int x, int y)
{
    const uint8_t* p = b->pixbuf_data + (size_t(y) * b->x_size + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(Pixbuf, InlineImageHeaderAndOffset)
{
    const auto blob = gdkp(64, 64);
    ulx_pixbuf* b = ulx_pixbuf_new_from_inline(blob.data());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x_size, 64u);
    EXPECT_EQ(b->y_size, 64u);
    EXPECT_EQ(b->bytes_per_line, 256u);
    EXPECT_EQ(b->bytes_per_pixel, 4u);
    // The buffer points into the blob and holds no copy, so the blob must outlive it. The plain
    // destroy below fits this, as these pixels belong to the vector.
    EXPECT_EQ(b->pixbuf_data, blob.data() + 24);
    ulx_pixbuf_destroy(b);

    auto bad = blob;
    bad[3] = 'X';
    EXPECT_EQ(ulx_pixbuf_new_from_inline(bad.data()), nullptr);
}

TEST(Pixbuf, NewBufferIsOpaqueBlack)
{
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(3, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bytes_per_line, 12u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(word(b, x, y), 0xFF000000u);
    // Pixel (2, 1) is the last of the 3 x 2 buffer, so checking it shows that the fill reaches the
    // end.
    ulx_pixbuf_init(b, 1, 2, 3, 4);
    EXPECT_EQ(word(b, 2, 1), 0x04030201u);
    ulx_pixbuf_destroy_with_allocation(b);
    ulx_pixbuf_destroy_with_allocation(nullptr);
}

TEST(Pixbuf, CombineValues)
{
    // The results fit d + floor((s - d) * a / 256) for each colour channel, while the target keeps
    // its own alpha. Blue in the first row: 255 + floor(-255 * 128 / 256) = 255 - 128 = 127.
    // Dividing by 256 is why opaque white over black gives 254, not 255.
    const struct {
        Rgba src, dst, want;
    } rows[] = {
        {{255, 0, 0, 128}, {0, 0, 255, 255}, {127, 0, 127, 255}},
        {{255, 255, 255, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{255, 255, 255, 255}, {0, 0, 0, 9}, {254, 254, 254, 9}},
        {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}, // the floor reaches 0
    };
    for (const auto& r : rows) {
        ulx_pixbuf* s = ulx_pixbuf_new_with_allocation(1, 1);
        ulx_pixbuf* d = ulx_pixbuf_new_with_allocation(1, 1);
        ulxline_copy_pixel_to_pixbuf(s, 0, 0, r.src.r, r.src.g, r.src.b, r.src.a);
        ulxline_copy_pixel_to_pixbuf(d, 0, 0, r.dst.r, r.dst.g, r.dst.b, r.dst.a);
        ulx_pixbuf_combine(s, d, 0, 0, 0, 0, 1, 1);
        const Rgba got = at(d, 0, 0);
        EXPECT_EQ(got.r, r.want.r);
        EXPECT_EQ(got.g, r.want.g);
        EXPECT_EQ(got.b, r.want.b);
        EXPECT_EQ(got.a, r.want.a);
        ulx_pixbuf_destroy_with_allocation(s);
        ulx_pixbuf_destroy_with_allocation(d);
    }
}

TEST(Pixbuf, LineLengthsAreInclusiveInEitherDirection)
{
    const struct {
        int a, b, first, last;
    } rows[] = {{10, 5, 5, 10}, {5, 10, 5, 10}, {7, 7, 7, 7}};
    for (const auto& r : rows) {
        ulx_pixbuf* h = ulx_pixbuf_new_with_allocation(16, 16);
        ulxline_draw_hline_to_pixbuf(h, r.a, 3, r.b, 3, 255, 255, 255, 255);
        ulxline_draw_vline_to_pixbuf(h, 2, r.a, 2, r.b, 255, 255, 255, 255);
        // Walking the full 16 pixels also checks the neighbours just outside the ends, such as 4
        // and 11 for the line from 5 to 10. Row 3 and column 2 lie outside the lines' ranges, so
        // the two lines share no pixel.
        for (int i = 0; i < 16; ++i) {
            const bool in = i >= r.first && i <= r.last;
            EXPECT_EQ(at(h, i, 3).r, in ? 254 : 0) << "hline x=" << i;
            EXPECT_EQ(at(h, 2, i).r, in ? 254 : 0) << "vline y=" << i;
        }
        ulx_pixbuf_destroy_with_allocation(h);
    }
}

TEST(Pixbuf, FillAndCopyRectangles)
{
    ulx_pixbuf* a = ulx_pixbuf_new_with_allocation(8, 8);
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(8, 8);
    // Start (1, 1) and size 3 x 2 cover x 1 to 3 and y 1 to 2, so (3, 2) is the last pixel inside
    // and (4, 2) the first one outside.
    ulxline_block_fill_to_pixbuf(a, 1, 1, 3, 2, 9, 8, 7);
    ulxline_block_fill_to_pixbuf(nullptr, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(word(a, 3, 2), 0xFF070809u);
    EXPECT_EQ(word(a, 4, 2), 0xFF000000u);
    ulxline_copy_pixel_to_pixbuf(a, 2, 1, 1, 2, 3, 4);
    // The move is by (4, 4): pixel (2, 1) arrives at (6, 5) and (3, 2) at (7, 6), while (4, 5)
    // lies just left of the target.
    ulx_pixbuf_copy(a, b, 1, 1, 5, 5, 3, 2);
    EXPECT_EQ(word(b, 6, 5), 0x04030201u); // alpha copied too
    EXPECT_EQ(word(b, 7, 6), 0xFF070809u);
    EXPECT_EQ(word(b, 4, 5), 0xFF000000u);
    ulx_pixbuf_destroy_with_allocation(a);
    ulx_pixbuf_destroy_with_allocation(b);
}
