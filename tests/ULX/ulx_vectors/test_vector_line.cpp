// Protects thick lines: their cross-section, their symmetry in the order of the ends, and that
// each pixel of a line is blended exactly once whatever its direction.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "tests/ULX/test_pixbuf_fixture.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int seen(int alpha)
{
    return (alpha * 255) >> 8;
}

TestPixbuf draw_one(float ax, float ay, float bx, float by, float width)
{
    TestPixbuf buf(64, 48, {0, 0, 0, 255});
    ULXVectorContext vc;
    vc.init(buf.get());
    vc.set_colour(255, 255, 255, 255);
    vc.set_line_width(width);
    vc.draw_line(ax, ay, bx, by);
    return buf;
}

TEST(VectorLine, HorizontalCrossSectionInEitherDirection)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        const TestPixbuf b = reversed ? draw_one(30, 20, 10, 20, 1) : draw_one(10, 20, 30, 20, 1);
        for (int x = 10; x <= 30; ++x) {
            EXPECT_EQ(b.red(x, 20), seen(254)) << x;
            EXPECT_EQ(b.red(x, 19), seen(127)) << x;
            EXPECT_EQ(b.red(x, 21), seen(127)) << x;
            EXPECT_EQ(b.red(x, 18), 0) << x;
            EXPECT_EQ(b.red(x, 22), 0) << x;
        }
        // Round ends: one pixel beyond each end lies on the outline, the corners outside it.
        EXPECT_EQ(b.red(9, 20), seen(127));
        EXPECT_EQ(b.red(31, 20), seen(127));
        EXPECT_EQ(b.red(8, 20), 0);
        EXPECT_EQ(b.red(32, 20), 0);
        EXPECT_LT(b.red(9, 19), b.red(10, 19));
    }
    EXPECT_TRUE(draw_one(10, 20, 30, 20, 1).same_pixels(draw_one(30, 20, 10, 20, 1)));
    EXPECT_TRUE(draw_one(12, 5, 40, 33, 1.5f).same_pixels(draw_one(40, 33, 12, 5, 1.5f)));
}

TEST(VectorLine, CoincidentEndsDrawADisc)
{
    const TestPixbuf b = draw_one(20, 20, 20, 20, 3);
    EXPECT_EQ(b.red(20, 20), seen(254));
    EXPECT_EQ(b.red(23, 20), seen(127));
    EXPECT_EQ(b.red(20, 17), seen(127));
    EXPECT_EQ(b.red(24, 20), 0);
}

TEST(VectorLine, FarAndNonFiniteEndsFinishAtOnce)
{
    // Only brushes that can reach the target are visited, so these return at once.
    const TestPixbuf flat = draw_one(-3000, 20, 3000, 20, 1);
    for (int x = 1; x < 64; ++x)
        EXPECT_EQ(flat.red(x, 20), seen(254)) << x;
    const TestPixbuf steep = draw_one(30, -3000, 30.4f, 3000, 1);
    EXPECT_EQ(steep.red(30, 24), seen(254));
    const TestPixbuf shallow = draw_one(-3000, 24, 3000, 25, 1);
    EXPECT_GT(shallow.red(32, 24), seen(127));
    // Ends beyond the 16.16 range, or not numbers at all, draw whatever they draw, but finish.
    draw_one(-1e9f, 20, 1e9f, 20, 1);
    draw_one(30, -1e9f, 31, 1e9f, 1);
    draw_one(NAN, 5, 20, NAN, 1);
    draw_one(INFINITY, -INFINITY, 20, 20, 1);
    draw_one(10, 10, 20, 20, NAN);
}

// Every pixel of the line, as its distance function covers it, blended exactly once: a pixel
// visited twice, or one left out, reads differently.
TEST(VectorLine, EveryPixelIsBlendedOnceInEveryDirection)
{
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<float> coord(8.0f, 56.0f), ycoord(8.0f, 40.0f), width(0.0f, 4.0f);
    for (int n = 0; n < 400; ++n) {
        float ax = coord(rng), ay = ycoord(rng), bx = coord(rng), by = ycoord(rng);
        const float t = width(rng);
        switch (n % 5) { // also the exact special cases: flat, upright, diagonal
        case 1: by = ay; break;
        case 2: bx = ax; break;
        case 3: bx = ax + (by - ay); break;
        default: break;
        }
        SCOPED_TRACE(testing::Message() << "(" << ax << "," << ay << ")-(" << bx << "," << by << ") w " << t);
        TestPixbuf got(64, 48, {40, 40, 40, 255});
        ULXVectorContext vc;
        vc.init(got.get());
        vc.set_colour(200, 200, 200, 255);
        vc.set_line_width(t);
        vc.draw_line(ax, ay, bx, by);

        const bool swap = by < ay;
        const int32_t seg[4] = {int32_t((swap ? bx : ax) * 65536), int32_t((swap ? by : ay) * 65536),
                                int32_t((swap ? ax : bx) * 65536), int32_t((swap ? ay : by) * 65536)};
        int mismatches = 0;
        for (int y = 1; y < 48; ++y)
            for (int x = 1; x < 64; ++x) {
                const int32_t d = ULXVectorContext::SDFLineShader(x * 65536, y * 65536, seg[0], seg[1], seg[2],
                                                                  seg[3], int32_t(t * 65536));
                const int a = int(std::clamp<int64_t>(0x8000 - int64_t(d), 0, 0xFFFF) >> 8) * 255 >> 8;
                const int want = 40 + ((a * (200 - 40)) >> 8);
                mismatches += got.red(x, y) != want;
            }
        ASSERT_EQ(mismatches, 0);
    }
}

} // namespace
