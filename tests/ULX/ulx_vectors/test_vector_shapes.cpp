// Protects the filled shapes, rings and outlines: their coverage at the edges, their extent, the
// clip, and the degenerate sizes that must draw nothing.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "tests/ULX/test_pixbuf_fixture.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// White brush on black: a pixel blended with alpha a reads (a * 255) >> 8.
constexpr int seen(int alpha)
{
    // The shift drops a fraction, so full coverage, alpha 254, reads 253 and half coverage, alpha
    // 127, reads 126.
    return (alpha * 255) >> 8;
}

// A black opaque target with a white opaque brush, so the red channel alone tells how strongly a
// pixel was covered. The context is destroyed before the buffer it was given, because members go
// in reverse order.
struct Canvas {
    explicit Canvas(int w = 100, int h = 100) : buf(w, h, {0, 0, 0, 255})
    {
        vc.init(buf.get());
        vc.set_colour(255, 255, 255, 255);
    }
    int at(int x, int y) const { return buf.red(x, y); }
    // Counts pixels with any visible ink. Alpha 1 reads (1 * 255) >> 8 = 0, so the very faintest
    // coverage is not counted.
    int inked() const
    {
        int n = 0;
        for (int y = 0; y < buf.h(); ++y)
            for (int x = 0; x < buf.w(); ++x)
                n += at(x, y) != 0;
        return n;
    }
    TestPixbuf buf;
    ULXVectorContext vc;
};

TEST(VectorShapes, DiscCoverageFallsOverOnePixelAtTheRadius)
{
    Canvas c;
    c.vc.draw_filled_circle(50, 50, 10);
    EXPECT_EQ(c.at(50, 50), seen(254));
    // Ten pixels from the centre is a distance of 0 from the edge, which gives half coverage; one
    // pixel further out nothing is left.
    EXPECT_EQ(c.at(60, 50), seen(127));
    EXPECT_EQ(c.at(50, 40), seen(127));
    EXPECT_EQ(c.at(61, 50), 0);
    EXPECT_EQ(c.at(50, 61), 0);
}

TEST(VectorShapes, RectangleCoversItsCornersInclusive)
{
    Canvas c;
    // The arguments are x, y, width and height, so the far corner is (10 + 20, 10 + 10) and 21 by
    // 11 pixels are inked.
    c.vc.draw_filled_rectangle(10, 10, 20, 10);
    EXPECT_EQ(c.at(10, 10), seen(254));
    EXPECT_EQ(c.at(30, 20), seen(254));
    EXPECT_EQ(c.at(9, 12), 0);
    EXPECT_EQ(c.at(31, 12), 0);
    EXPECT_EQ(c.inked(), 21 * 11);
}

TEST(VectorShapes, RoundedRectangleCutsItsCorners)
{
    Canvas c;
    // For filled rectangles the line width rounds the corners: the middle of an edge stays fully
    // covered while the corner pixel drops below half.
    c.vc.set_line_width(5);
    c.vc.draw_filled_rectangle(10, 10, 40, 30);
    EXPECT_EQ(c.at(30, 25), seen(254));
    EXPECT_EQ(c.at(10, 25), seen(254));
    EXPECT_LT(c.at(10, 10), seen(127));
}

TEST(VectorShapes, RotationTurnsAboutTheClipCentre)
{
    Canvas plain, zero, quarter;
    plain.vc.draw_filled_rectangle(30, 45, 40, 10);
    zero.vc.draw_filled_rectangle(30, 45, 40, 10, 0.0f); // the clip is the whole target
    EXPECT_TRUE(zero.buf.same_pixels(plain.buf));
    // A context given its target later rotates about that target's centre as well.
    TestPixbuf late(100, 100, {0, 0, 0, 255});
    ULXVectorContext vc;
    vc.set_pixbuf(late.get());
    vc.set_colour(255, 255, 255, 255);
    vc.draw_filled_rectangle(30, 45, 40, 10, 0.0f);
    EXPECT_TRUE(late.same_pixels(plain.buf));
    // A quarter turn about (50, 50) takes x 30..70, y 45..55 to x 45..55, y 30..70. The points
    // probed near the old left and right ends must therefore be empty.
    quarter.vc.draw_filled_rectangle(30, 45, 40, 10, float(M_PI / 2));
    EXPECT_EQ(quarter.at(50, 32), seen(254));
    EXPECT_EQ(quarter.at(50, 68), seen(254));
    EXPECT_EQ(quarter.at(32, 50), 0);
    EXPECT_EQ(quarter.at(68, 50), 0);
}

TEST(VectorShapes, EllipseIsMeasuredOnItsShorterAxis)
{
    Canvas c;
    c.vc.draw_filled_elipse(50, 50, 20, 10);
    EXPECT_EQ(c.at(50, 50), seen(254));
    EXPECT_EQ(c.at(50, 60), seen(127));
    EXPECT_EQ(c.at(50, 62), 0);
    // The long axis is checked at 18 and 22 pixels out, with slack on both sides, and not for an
    // exact half at 20.
    EXPECT_GT(c.at(68, 50), 0);
    EXPECT_EQ(c.at(72, 50), 0);
}

TEST(VectorShapes, DegenerateShapesDrawNothing)
{
    Canvas c;
    c.vc.draw_filled_elipse(50, 50, 0, 0);
    c.vc.draw_circle(50, 50, 0.9f);
    const ULXVectorContext::Point one[] = {{20, 20}};
    c.vc.draw_polyline(one, 1);
    c.vc.draw_polyline(one, 0);
    // A null path must be turned away whatever its count says.
    c.vc.draw_polyline(nullptr, 5);
    EXPECT_EQ(c.inked(), 0);
    // The same canvas must still take ink, otherwise the zero count above would prove nothing.
    c.vc.draw_circle(50, 50, 2.0f);
    EXPECT_GT(c.inked(), 0);
}

TEST(VectorShapes, PolylineIsItsLines)
{
    Canvas poly, lines;
    poly.vc.set_line_width(1);
    lines.vc.set_line_width(1);
    const ULXVectorContext::Point path[] = {{10, 10}, {60, 20}, {30, 80}};
    poly.vc.draw_polyline(path, 3);
    lines.vc.draw_line(10, 10, 60, 20);
    lines.vc.draw_line(60, 20, 30, 80);
    EXPECT_TRUE(poly.buf.same_pixels(lines.buf));
}

// Ring of radii 20..30 about (50, 50); a pixel at angle deg (from straight down, clockwise on the
// screen) and radius 25.
int ring_pixel(const Canvas& c, float deg)
{
    const float rad = deg * float(M_PI) / 180.0f;
    // Rounding moves the probe by less than a pixel, well within the 5 pixels on either side of
    // radius 25.
    return c.at(int(std::lround(50 - 25 * std::sin(rad))), int(std::lround(50 + 25 * std::cos(rad))));
}

TEST(VectorShapes, RingLeavesItsGapAroundSixOClock)
{
    Canvas c;
    c.vc.draw_truncated_ring(50, 50, 20, 30, 45, 315);
    for (float deg : {60.0f, 90.0f, 180.0f, 270.0f, 300.0f})
        EXPECT_EQ(ring_pixel(c, deg), seen(254)) << deg;
    for (float deg : {0.0f, 20.0f, 40.0f, 320.0f, 340.0f})
        EXPECT_EQ(ring_pixel(c, deg), 0) << deg;
    EXPECT_EQ(c.at(50, 50), 0);
    EXPECT_EQ(c.at(50 - 40, 50), 0);

    // The start fades over one degree about 45; past 315 nothing at all is drawn.
    const int32_t p = 25 << 16;
    // Calls the shader directly in 16.16 fixed point, so that angles can be sampled more finely
    // than whole pixels allow.
    auto at_deg = [&](float deg) {
        const float rad = deg * float(M_PI) / 180.0f;
        return ULXVectorContext::SDFTruncatedRingShader(int32_t(-p * std::sin(rad)), int32_t(p * std::cos(rad)), 0, 0,
                                                        20 << 16, 30 << 16, 45 << 16, 315 << 16);
    };
    EXPECT_NEAR(at_deg(45.0f), 0, 0x1000);
    // Negative distances are inside. Half a degree before the start gives +0.5, no coverage, and
    // half a degree after it gives -0.5, full coverage.
    EXPECT_NEAR(at_deg(44.5f), 0x8000, 0x1000);
    EXPECT_NEAR(at_deg(45.5f), -0x8000, 0x1000);
    EXPECT_NEAR(at_deg(314.5f), -0x8000, 0x1000);
    // The end has no matching fade: the distance jumps from about -0.5 to more than 5.0 within one
    // degree.
    EXPECT_GT(at_deg(315.5f), 0x8000 * 10);
}

TEST(VectorShapes, NeverTouchesColumnZeroRowZeroOrBeyondTheTarget)
{
    // Width and height differ so that mixing them up would show.
    Canvas c(40, 30);
    c.vc.set_line_width(3);
    c.vc.draw_filled_circle(10, 10, 50);
    c.vc.draw_line(-20, -20, 60, 50);
    c.vc.draw_truncated_ring(0, 0, 0, 80, 0, 360);
    // A clip larger than the target must not widen what may be written.
    c.vc.set_clipping_rect(-100, -100, 1000, 1000);
    c.vc.draw_filled_rectangle(-50, -50, 200, 200);
    c.vc.draw_filled_rectangle(-50, -50, 200, 200, 0.3f);
    c.vc.draw_filled_elipse(20, 20, 80, 40);
    c.vc.drawPixel(c.buf.get(), 45, 5, 1, 2, 3, 255);
    for (int x = 0; x < c.buf.w(); ++x)
        EXPECT_EQ(c.at(x, 0), 0);
    for (int y = 0; y < c.buf.h(); ++y)
        EXPECT_EQ(c.at(0, y), 0);
    // Guards against passing merely because nothing was drawn.
    EXPECT_GT(c.at(20, 20), 0);
    EXPECT_TRUE(c.buf.guard_intact());
}

TEST(VectorShapes, ClippingRectBoundsEveryShape)
{
    Canvas c;
    c.vc.set_clipping_rect(20.5f, 20.0f, 40.0f, 30.0f); // pixels 21..59 x 21..49
    c.vc.draw_filled_circle(50, 50, 45);
    EXPECT_EQ(c.at(21, 21), seen(254));
    EXPECT_EQ(c.at(59, 49), seen(254));
    EXPECT_EQ(c.at(20, 30), 0);
    EXPECT_EQ(c.at(60, 30), 0);
    EXPECT_EQ(c.at(30, 50), 0);
    // The clip's farthest corner pixel, (21, 21), is about 41 from the centre, inside radius 45,
    // so the disc fills the whole clip and the count is its area.
    EXPECT_EQ(c.inked(), 39 * 29);
    c.vc.clear_clipping_rect();
    c.vc.draw_filled_circle(50, 50, 45);
    EXPECT_EQ(c.at(60, 30), seen(254));
}

TEST(VectorShapes, TranslucentBrushScalesCoverage)
{
    Canvas c;
    c.vc.set_colour(255, 255, 255, 128 + 256); // components are taken modulo 256
    c.vc.draw_filled_circle(50, 50, 10);
    // Full coverage 255 times brush alpha 128 gives 127, which reads 126.
    EXPECT_EQ(c.at(50, 50), seen((255 * 128) >> 8));
}

} // namespace

// The ring skips pixels half a pixel or more off its radii without evaluating them; what it draws
// must stay what evaluating every pixel of its box draws (shader distance, then the coverage rule).
TEST(VectorShapes, TruncatedRingSkipsOnlyPixelsItWouldNotCover)
{
    // Each row is centre x, centre y, inner radius, outer radius, start angle and end angle. They
    // vary fractional centres, a zero inner radius, very thin rings and rings that cross or miss
    // the target's edge.
    const float cases[][6] = {{50, 50, 16.5f, 22.0f, 45.0f, 315.0f},   {43, 121, 17.5f, 21.0f, 170.0f, 190.0f},
                              {50.25f, 49.75f, 0.0f, 30.0f, 0.0f, 360.0f}, {30, 70, 5.0f, 5.5f, 90.0f, 270.0f},
                              {10, 10, 12.0f, 40.0f, 200.0f, 230.0f},   {60, 40, 0.25f, 0.75f, 0.0f, 360.0f}};
    for (const auto& c : cases) {
        Canvas drawn, reference;
        drawn.vc.draw_truncated_ring(c[0], c[1], c[2], c[3], c[4], c[5]);
        const int32_t cx = int32_t(c[0] * 65536), cy = int32_t(c[1] * 65536), ri = int32_t(c[2] * 65536),
                      ro = int32_t(c[3] * 65536), a = int32_t(c[4] * 65536), b = int32_t(c[5] * 65536);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int32_t d = ULXVectorContext::SDFTruncatedRingShader(x * 65536, y * 65536, cx, cy, ri, ro, a, b);
                // Widened to 64 bits so that subtracting an extreme distance cannot overflow.
                // Distance 0 gives 0x8000 >> 8 = 128, +0.5 gives 0, and -0.5 is clamped to 0xFFFF
                // and gives 255.
                const int64_t alpha = std::clamp<int64_t>(0x8000 - int64_t(d), 0, 0xFFFF) >> 8;
                // Only the box reaching one pixel past the outer radius counts. Scaling by the
                // opaque brush turns 255 into 254, the full coverage expected elsewhere.
                if (alpha > 0 && std::abs(x - c[0]) <= c[3] + 1 && std::abs(y - c[1]) <= c[3] + 1)
                    reference.vc.drawPixel(reference.buf.get(), x, y, 255, 255, 255, int((alpha * 255) >> 8));
            }
        // The assertion ends the test at the first differing pixel, so one bad ring does not
        // report thousands.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(drawn.at(x, y), reference.at(x, y)) << "ring " << c[0] << "," << c[1] << " r " << c[2] << ".."
                                                              << c[3] << " at " << x << "," << y;
    }
}
