// Protects the 16.16 helpers whose rounding every text and shape pixel depends on.
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Table-driven checks of integer helpers that treat 65536 as 1.0. Multiplication runs through both
// the font and the vector context, so the two must agree bit for bit; the other helpers are
// checked on one class. Integer results are compared exactly, and the trace names the failing row.
struct Binary {
    int32_t x, y, expected;
};

TEST(FixedPoint, MultiplyTruncatesTowardZero)
{
    // -3 times 1 is a tiny negative fraction that an arithmetic right shift would turn into -1;
    // truncation gives 0. The last row needs a product wider than 32 bits.
    const Binary cases[] = {
        {65536, 65536, 65536}, {98304, 98304, 147456}, {-65536, 32768, -32768},
        {3, 1, 0},             {-3, 1, 0},             {-98304, 98304, -147456},
        {0x7FFFFFFF, 65536, 0x7FFFFFFF},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " * " << c.y);
        EXPECT_EQ(ULXFontContext::fixedMul16(c.x, c.y), c.expected);
        EXPECT_EQ(ULXVectorContext::fixedMul16(c.x, c.y), c.expected);
    }
}

TEST(FixedPoint, DivideTruncatesTowardZeroAndSaturatesOnZero)
{
    // 65536 / 3 is 21845.33, cut to 21845; flooring the negative row would give -21846. A zero
    // divisor yields the limit on the dividend's side.
    const Binary cases[] = {
        {65536, 131072, 32768},
        {1, 3, 21845},
        {-1, 3, -21845},
        {-65536, -65536, 65536},
        {5, 0, std::numeric_limits<int32_t>::max()},
        {-5, 0, std::numeric_limits<int32_t>::min()},
        {0, 0, 0},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " / " << c.y);
        EXPECT_EQ(ULXFontContext::fixedDiv16(c.x, c.y), c.expected);
    }
}

TEST(FixedPoint, SquareRoots)
{
    // The result is the whole root of the raw value times 256: for 2.0, raw 131072, that is 362 *
    // 256 = 92672.
    const struct {
        uint32_t x;
        int32_t root;
    } r16[] = {{0, 0}, {65536, 65536}, {262144, 131072}, {131072, 362 * 256}, {1, 256}, {0xFFFFFFFFu, 65535 * 256}};
    for (const auto& c : r16) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ULXFontContext::fixedSqrt16(c.x), c.root);
    }
    const struct {
        uint64_t x;
        uint32_t root;
    } r32[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {99, 9}, {uint64_t{1} << 32, 65536},
               {std::numeric_limits<uint64_t>::max(), 0xFFFFFFFFu}};
    for (const auto& c : r32) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ULXVectorContext::fixedSqrt32(c.x), c.root);
    }
}

TEST(FixedPoint, SmoothStepClampsAndNeverDividesByZero)
{
    // At a quarter, 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625, which is 10240. Equal edges give 0
    // even for x above them.
    const struct {
        int32_t e0, e1, x, expected;
    } cases[] = {
        {0, 65536, 32768, 32768}, {0, 65536, -5, 0},     {0, 65536, 70000, 65536},
        {0, 65536, 16384, 10240}, {100, 100, 100, 0},    {100, 100, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e0 << ".." << c.e1 << " at " << c.x);
        EXPECT_EQ(ULXFontContext::smoothStep16(c.e0, c.e1, c.x), c.expected);
    }
    EXPECT_FLOAT_EQ(ULXFontContext::smoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ULXFontContext::smoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ULXFontContext::smoothStep(2.0f, 2.0f, 3.0f), 0.0f);
}

// The result stays negative because the minimum has no positive counterpart in 32 bits.
TEST(FixedPoint, NegatedAbsoluteValueNeverOverflows)
{
    EXPECT_EQ(ULXVectorContext::s32_nabs(5), -5);
    EXPECT_EQ(ULXVectorContext::s32_nabs(-5), -5);
    EXPECT_EQ(ULXVectorContext::s32_nabs(0), 0);
    EXPECT_EQ(ULXVectorContext::s32_nabs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ULXVectorContext::s32_nabs(std::numeric_limits<int32_t>::max()), -std::numeric_limits<int32_t>::max());
}

} // namespace
