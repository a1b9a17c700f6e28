// Protects the distance functions and the fixed-point atan the rings take their angles from.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the fixed-point distance functions and arctangent against known values and against their
// floating-point counterparts. Coordinates are 16.16 fixed point, so this constant is 1.0, while
// angles come back in 1/65536 of a turn. The integer and float forms share their names, and the
// argument types choose between them, so the f suffixes and the int32_t conversions decide which
// one is tested.
constexpr int32_t k1 = 65536;

// Angles run clockwise from 6 o'clock, with the leftward offset first and the downward one second.
// Results cover more than -45 degrees up to and including 315, so the 4:30 diagonal reads 0xE000
// and not -0x2000. The entries 4808 and -1335 pin the polynomial's own output; the true angles
// would be about 4836 and -1297.
TEST(VectorSdf, AtanDirectionTable)
{
    const struct {
        int32_t y, x, turns;
        const char* where;
    } cases[] = {
        {0, k1, 0, "straight down in ring use (dx 0, dy +)"},
        {k1, 0, 0x4000, "9 o'clock"},
        {0, -k1, 0x8000, "12 o'clock"},
        {-k1, 0, 0xC000, "3 o'clock"},
        {k1, k1, 0x2000, "7:30"},
        {-k1, -k1, 0xA000, "1:30"},
        {0, 0, 0, "centre"},
        {-k1, k1, 0xE000, "4:30, exactly 315 degrees"},
        {k1, -k1, 0x6000, "10:30"},
        {k1, 2 * k1, 4808, "atan(1/2)"},
        {-k1 / 8, k1, -1335, "between 4:30 and 6: negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ULXVectorContext::fixedAtan216(c.y, c.x), c.turns);
    }
    // The polynomial stays within a quarter of a degree of the true angle.
    for (int deg = -44; deg <= 314; deg += 7) {
        const double r = deg * M_PI / 180.0;
        // A radius of 100 keeps the rounding of the coordinates small, and 100 * 65536 still fits
        // in 32 bits.
        const int32_t y = int32_t(std::lround(std::sin(r) * 100 * k1)), x = int32_t(std::lround(std::cos(r) * 100 * k1));
        EXPECT_NEAR(ULXVectorContext::fixedAtan216(y, x) * 360.0 / 65536.0, deg, 0.25) << deg;
    }
}

TEST(VectorSdf, FixedAndFloatFormsAgree)
{
    const float px = 13.25f, py = 7.5f;
    auto f16 = [](float v) { return int32_t(v * 65536); };
    auto near = [](int32_t fixed, float fl) { EXPECT_NEAR(fixed / 65536.0, fl, 0.02); };
    near(ULXVectorContext::SDFCircleShader(f16(px), f16(py), f16(10), f16(10), f16(3)),
         ULXVectorContext::SDFCircleShader(px, py, 10.0f, 10.0f, 3.0f));
    near(ULXVectorContext::SDFElipseShader(f16(px), f16(py), f16(10), f16(10), f16(8), f16(4)),
         ULXVectorContext::SDFElipseShader(px, py, 10.0f, 10.0f, 8.0f, 4.0f));
    near(ULXVectorContext::SDFBoxShader(f16(px - 10), f16(py - 2), f16(2), f16(3), f16(1)),
         ULXVectorContext::SDFBoxShader(px - 10, py - 2, 2.0f, 3.0f, 1.0f));
    near(ULXVectorContext::SDFLineShader(f16(px), f16(py), f16(0), f16(0), f16(20), f16(2), f16(1)),
         ULXVectorContext::SDFLineShader(px, py, 0.0f, 0.0f, 20.0f, 2.0f, 1.0f));
    near(ULXVectorContext::SDFTruncatedRingShader(f16(px), f16(py), f16(10), f16(10), f16(2), f16(6), f16(30), f16(300)),
         ULXVectorContext::SDFTruncatedRingShader(px, py, 10.0f, 10.0f, 2.0f, 6.0f, 30.0f, 300.0f));
    // Inside its inner box the fixed box distance is flat; the float one keeps falling.
    EXPECT_EQ(ULXVectorContext::SDFBoxShader(0, 0, f16(5), f16(5), f16(1)), -f16(1.5f));
    // At the centre the float form gives -5 - 1 - 0.5 = -6.5, while the fixed one stops at 0 - 1 -
    // 0.5 = -1.5.
    EXPECT_FLOAT_EQ(ULXVectorContext::SDFBoxShader(0.0f, 0.0f, 5.0f, 5.0f, 1.0f), -6.5f);
}

TEST(VectorSdf, Combinators)
{
    EXPECT_EQ(ULXVectorContext::SDFAdd16(3, -2), -2);
    EXPECT_EQ(ULXVectorContext::SDFIntersect16(3, -2), 3);
    // The second shape is cut from the first, which is max(a, -b): max(-3, 2) = 2. With the
    // operands exchanged the result would be 3.
    EXPECT_EQ(ULXVectorContext::SDFSubtract16(-3, -2), 2);
    EXPECT_FLOAT_EQ(ULXVectorContext::SDFAdd(1.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ULXVectorContext::SDFIntersect(1.5f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(ULXVectorContext::SDFSubtract(-1.0f, 3.0f), -1.0f);
}

} // namespace
