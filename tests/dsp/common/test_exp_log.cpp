// Protects the inline powers and logarithms of ten: within one ulp of the exact result
// everywhere the engines use them (correctly rounded almost always), and the library's
// answers at the edges.
#include "dsp/common/lx_exp_log.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx;

// For two floats of the same sign, the difference of their bit patterns read as integers is the
// number of float steps between them, so 1.0f and 1.0000001f are 1 apart. Both arguments must
// share a sign for the count to mean this.
int ulps_apart(float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    return std::abs(ia - ib);
}

struct Accuracy {
    long checked = 0, inexact = 0;
    int worst = 0;
    void add(float got, long double exact)
    {
        // The long double reference is rounded to float just once, here, so d is 0 exactly when
        // got is the float nearest to that reference.
        const int d = ulps_apart(got, static_cast<float>(exact));
        ++checked;
        inexact += d != 0;
        worst = std::max(worst, d);
    }
};

TEST(ExpLog, PowersOfTenWithinOneUlp)
{
    Accuracy pow10, db;
    // The step grows with the magnitude, from 0.000731 near 0 to about 0.00117 at -44. The range
    // runs from subnormal results near 1e-44 up to 3.16e38, just under the largest float.
    for (float x = -44.0f; x < 38.5f; x += 0.000731f + std::fabs(x) * 1e-5f) {
        pow10.add(exp10_f(x), std::pow(10.0L, static_cast<long double>(x)));
        // The reference divides the already rounded product x * 20.0f, so the rounding of the
        // argument is not counted as an error of db_to_gain_f.
        db.add(db_to_gain_f(x * 20.0f), std::pow(10.0L, static_cast<long double>(x * 20.0f) / 20.0L));
    }
    for (const Accuracy& a : {pow10, db}) {
        // Guards against a loop that covers too few points and passes without testing much.
        EXPECT_GT(a.checked, 50000);
        EXPECT_LE(a.worst, 1);
        // Integer division sets the limit: about 89000 checks give 8, so at most 7 results may
        // miss the nearest float.
        EXPECT_LT(a.inexact, a.checked / 10000);
    }
    EXPECT_EQ(exp10_f(0.0f), 1.0f);
    EXPECT_EQ(exp10_f(1.0f), 10.0f);
    EXPECT_EQ(db_to_gain_f(-20.0f), 0.1f);
}

TEST(ExpLog, LogarithmsWithinOneUlp)
{
    Accuracy log10, db;
    // Multiplying gives equal steps in the logarithm, so each decade of the normal float range is
    // sampled equally densely.
    for (float x = 1.2e-38f; x < 3e38f; x = x * 1.00013f) {
        log10.add(log10_f(x), std::log10(static_cast<long double>(x)));
        db.add(gain_to_db_f(x), 20.0L * std::log10(static_cast<long double>(x)));
    }
    for (const Accuracy& a : {log10, db}) {
        EXPECT_GT(a.checked, 50000);
        EXPECT_LE(a.worst, 1);
        EXPECT_LT(a.inexact, a.checked / 10000);
    }
    // Near 1 the result keeps its relative precision.
    for (float x : {1.0f, 1.0000001f, 0.99999994f, 1.001f, 0.999f})
        EXPECT_LE(ulps_apart(log10_f(x), static_cast<float>(std::log10(static_cast<long double>(x)))), 1) << x;
    EXPECT_EQ(log10_f(1.0f), 0.0f);
    EXPECT_EQ(log10_f(1000.0f), 3.0f);
}

TEST(ExpLog, EdgesTakeTheLibraryAnswers)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(exp10_f(nan)));
    EXPECT_EQ(exp10_f(39.0f), inf);
    EXPECT_EQ(exp10_f(inf), inf);
    // 1e-46 is less than half the smallest subnormal, about 1.4e-45, so the nearest float is 0.
    EXPECT_EQ(exp10_f(-46.0f), 0.0f);
    EXPECT_EQ(exp10_f(-inf), 0.0f);
    EXPECT_GT(exp10_f(-40.0f), 0.0f); // a subnormal result
    EXPECT_LE(ulps_apart(exp10_f(-40.0f), static_cast<float>(std::pow(10.0L, -40.0L))), 1);
    EXPECT_EQ(log10_f(0.0f), -inf);
    EXPECT_TRUE(std::isnan(log10_f(-1.0f)));
    EXPECT_TRUE(std::isnan(log10_f(nan)));
    EXPECT_EQ(log10_f(inf), inf);
    EXPECT_NEAR(log10_f(1e-40f), -40.0f, 1e-3f);
    EXPECT_EQ(gain_to_db_f(0.0f), -inf);
}

} // namespace
