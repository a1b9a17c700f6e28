// Protects the Catmull-Rom stretch: the weight table, exact copies at 1:1, and that no write leaves the destination rectangle or the image.
#include "ULX/ulx_engine/ULX_catrom.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The stretch reports each pixel through a callback, and these tests store the results here or
// just count them. Because -1 cannot be a colour, a pixel that was skipped is distinguishable from
// one drawn black. Sources are either gradients, whose values vary with position, or random noise.
// Fixed cases pin the geometry, random ones check bounds, and a last test compares the default
// stretch with its scalar form. Coordinates given to the accessor must lie inside the image, as it
// does not check them.
struct Image {
    int w, h;
    std::vector<int> rgb; // -1 = never written
    Image(int w_, int h_) : w(w_), h(h_), rgb(size_t(w_) * h_ * 3, -1) {}
    int& at(int x, int y, int ch) { return rgb[(size_t(y) * w + x) * 3 + ch]; }
};

ulx_pixbuf* gradient(int w, int h)
{
    // The caller owns the buffer and must destroy it. Masking with 255 wraps the ramps, and the
    // xor channel changes along both axes, so a swapped or shifted coordinate shows up.
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ulxline_copy_pixel_to_pixbuf(b, x, y, (x * 7) & 255, (y * 5) & 255, (x ^ y) & 255, 255);
    return b;
}

} // namespace

TEST(CatromTable, StatedRowsAndUnitSums)
{
    // A row number is the fraction between two source pixels in 256ths, and its four weights apply
    // to neighbouring pixels. Row 64 is t = 0.25: the first Catmull-Rom weight is (-t + 2t^2 -
    // t^3) / 2 = -0.0703, times 256 = -18. Row 192 is the same row mirrored.
    const struct {
        int row, w[4];
    } rows[] = {{0, {0, 256, 0, 0}},      {1, {-1, 257, 0, 0}},     {64, {-18, 222, 58, -6}},
                {128, {-16, 144, 144, -16}}, {192, {-6, 58, 222, -18}}, {255, {0, 0, 257, -1}}};
    for (const auto& r : rows)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(CF_TABLE[r.row][k], r.w[k]) << "row " << r.row << " tap " << k;
    // A sum of exactly 256 keeps a flat area at its own colour: 256 * v / 256 = v. Any other sum
    // would brighten or darken it.
    for (int p = 0; p < 256; ++p)
        EXPECT_EQ(CF_TABLE[p][0] + CF_TABLE[p][1] + CF_TABLE[p][2] + CF_TABLE[p][3], 256) << p;
}

TEST(CatromStretch, MagnificationOneCopiesExactly)
{
    ulx_pixbuf* src = gradient(20, 10);
    Image img(20, 10);
    // At 1:1 the fraction stays 0, so table row 0 applies, which takes the whole weight from one
    // pixel.
    ulx_stretch_catrom3(src, img.w, img.h, 0, 0, 20, 10, 0, 0, 1.0f, [&](int x, int y, int r, int g, int b) {
        img.at(x, y, 0) = r;
        img.at(x, y, 1) = g;
        img.at(x, y, 2) = b;
    });
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint8_t* s = src->pixbuf_data + (size_t(y) * 20 + x) * 4;
            ASSERT_EQ(img.at(x, y, 0), s[0]);
            ASSERT_EQ(img.at(x, y, 1), s[1]);
            ASSERT_EQ(img.at(x, y, 2), s[2]);
        }
    ulx_pixbuf_destroy_with_allocation(src);
}

TEST(CatromStretch, DoubleSizeFillsImageAndCentredOffsetLeavesMargins)
{
    ulx_pixbuf* src = gradient(144, 538);
    {
        // 144 x 538 doubled is exactly 288 x 1076, so no pixel may remain at -1. Recording red
        // alone is enough to see that.
        Image img(288, 1076);
        ulx_stretch_catrom3(src, img.w, img.h, 0, 0, 288, 1076, 0, 0, 2.0f,
                            [&](int x, int y, int r, int, int) { img.at(x, y, 0) = r; });
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                ASSERT_NE(img.at(x, y, 0), -1) << x << "," << y;
    }
    {
        // The spare width is 400 - 288 = 112, half of it on each side: columns 56 to 343 are drawn
        // and the rest stay untouched.
        Image img(400, 1076);
        ulx_stretch_catrom3(src, img.w, img.h, 0, 0, 400, 1076, 56, 0, 2.0f,
                            [&](int x, int y, int r, int, int) { img.at(x, y, 0) = r; });
        for (int x = 0; x < 400; ++x)
            EXPECT_EQ(img.at(x, 500, 0) != -1, x >= 56 && x < 344) << x;
    }
    ulx_pixbuf_destroy_with_allocation(src);
}

TEST(CatromStretch, SingleRowSourceDrawsNothing)
{
    // The source has 50 columns but one row, so this pins the smallest height as a case that draws
    // nothing.
    ulx_pixbuf* src = gradient(50, 1);
    int writes = 0;
    ulx_stretch_catrom3(src, 100, 100, 0, 0, 100, 100, 0, 0, 2.0f, [&](int, int, int, int, int) { ++writes; });
    EXPECT_EQ(writes, 0);
    ulx_pixbuf_destroy_with_allocation(src);
}

// An offset right of the destination's origin used to let the written columns run past the
// rectangle and the image's last column.
TEST(CatromStretch, EveryWriteStaysInsideRectangleAndImage)
{
    // The seed is fixed so that a failing trial can be run again with the same numbers.
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> d(-20, 120);
    const float mags[] = {0.5f, 1.0f, 1.25f, 2.0f, 3.0f};
    ulx_pixbuf* src = gradient(37, 23);
    for (int trial = 0; trial < 400; ++trial) {
        // The remainder keeps the sign of d, so it runs from -20 to 49 and the image side from 10
        // to 79.
        const int img_w = 10 + d(rng) % 50 + 20, img_h = 10 + d(rng) % 50 + 20;
        const int dx = d(rng), dy = d(rng), dw = d(rng), dh = d(rng), ox = d(rng), oy = d(rng);
        const float mag = mags[trial % 5];
        int bad = 0;
        ulx_stretch_catrom3(src, img_w, img_h, dx, dy, dw, dh, ox, oy, mag, [&](int x, int y, int r, int g, int b) {
            // A negative origin moves to 0 while the width is still counted in full from there: dx
            // = -10 with dw = 30 allows columns 0 to 29. With a negative width the limit lies left
            // of the origin, so any write counts as bad. The colour check is needed because
            // negative weights can push a sum outside 0 to 255 unless it is clamped.
            const int cx = dx < 0 ? 0 : dx, cy = dy < 0 ? 0 : dy;
            if (x < 0 || y < 0 || x >= img_w || y >= img_h || x < cx || y < cy || x >= cx + dw || y >= cy + dh ||
                x < ox || y < oy || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
                ++bad;
        });
        ASSERT_EQ(bad, 0) << "img " << img_w << "x" << img_h << " dest " << dx << "," << dy << " " << dw << "x"
                          << dh << " offset " << ox << "," << oy << " mag " << mag;
    }
    ulx_pixbuf_destroy_with_allocation(src);
}

TEST(CatromStretch, DegenerateArgumentsDrawNothing)
{
    ulx_pixbuf* src = gradient(8, 8);
    // One counter runs through all five calls, so a single write in any of them fails the test.
    int writes = 0;
    auto count = [&](int, int, int, int, int) { ++writes; };
    ulx_stretch_catrom3(src, 16, 16, 0, 0, 0, 16, 0, 0, 2.0f, count);
    ulx_stretch_catrom3(src, 16, 16, 0, 0, 16, 16, 16, 0, 2.0f, count); // offset past the last column
    ulx_stretch_catrom3(src, 16, 16, 0, 0, 16, 16, 0, 0, 0.0f, count);
    ulx_stretch_catrom3(src, 16, 16, 0, 0, 16, 16, 0, 0, -1.0f, count);
    ulx_stretch_catrom3(nullptr, 16, 16, 0, 0, 16, 16, 0, 0, 1.0f, count);
    EXPECT_EQ(writes, 0);
    ulx_pixbuf_destroy_with_allocation(src);
}

// The vector form writes the reference's pixels: random images (noise, so sums hit both clamps),
// magnifications from below 1 to 3, rectangles cut anywhere, offsets inside and outside.
TEST(CatromStretch, VectorFormMatchesThePlainFormBitForBit)
{
    std::mt19937 rng(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        // Sizes start at 1 to include sources with fewer pixels than the four taps need.
        const int sw = pick(1, 40), sh = pick(1, 40);
        ulx_pixbuf* src = ulx_pixbuf_new_with_allocation(sw, sh);
        ASSERT_NE(src, nullptr);
        // The order in which the four pick calls run is up to the compiler, so the noise may
        // differ between builds; both forms still read the same source.
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                ulxline_copy_pixel_to_pixbuf(src, x, y, pick(0, 255), pick(0, 255), pick(0, 255), pick(0, 255));
        const float mags[] = {0.75f, 1.0f, 1.125f, 1.5f, 2.0f, 2.375f, 3.0f};
        const float mag = mags[pick(0, 6)];
        const int iw = pick(1, 130), ih = pick(1, 130);
        const int dx = pick(-5, iw), dy = pick(-5, ih), dw = pick(0, iw + 5), dh = pick(0, ih + 5);
        const int ox = pick(-3, iw / 2), oy = pick(-3, ih / 2);
        Image plain(iw, ih), vec(iw, ih);
        ulx_stretch_catrom3_scalar(src, iw, ih, dx, dy, dw, dh, ox, oy, mag, [&](int x, int y, int r, int g, int b) {
            plain.at(x, y, 0) = r, plain.at(x, y, 1) = g, plain.at(x, y, 2) = b;
        });
        ulx_stretch_catrom3(src, iw, ih, dx, dy, dw, dh, ox, oy, mag, [&](int x, int y, int r, int g, int b) {
            vec.at(x, y, 0) = r, vec.at(x, y, 1) = g, vec.at(x, y, 2) = b;
        });
        // The whole buffers are compared, -1 marks included, so both forms must also leave the
        // same pixels unwritten.
        ASSERT_EQ(plain.rgb, vec.rgb) << "round " << round << ": " << sw << "x" << sh << " at " << mag << " into "
                                      << iw << "x" << ih << " rect " << dx << "," << dy << " " << dw << "x" << dh
                                      << " offset " << ox << "," << oy;
        ulx_pixbuf_destroy_with_allocation(src);
    }
}
