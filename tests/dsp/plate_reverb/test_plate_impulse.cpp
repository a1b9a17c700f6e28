// Protects where the reverb's echoes fall: every line length of both sides, shifted by the pre-delay, at any rate.
#include "reverb_fixture.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace reverb_test;

// Arrivals of an impulse before the shortest comb's second pass, from the line lengths alone:
// the reverberator input comes `shift` samples late, each comb passes it once, and the four
// all-passes (-1 at once, then 1, 1/2, 1/4 ... every length) follow. Echoes that meet with
// opposite signs cancel exactly (1116 + 441 = 1557), in the model as in the engine.
std::vector<int> predicted_arrivals(int side, int adj, int shift, int limit)
{
    const int spread = side * 23;
    const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpasses[4] = {556, 441, 341, 225};
    std::vector<double> x(limit, 0.0);
    for (int c : combs)
        x[shift + (c + spread) * adj] += 1.0;
    for (int a : allpasses) {
        const int len = (a + spread) * adj;
        std::vector<double> buf(limit, 0.0), y(limit, 0.0);
        for (int n = 0; n < limit; ++n) {
            const double b = n >= len ? buf[n - len] : 0.0;
            buf[n] = x[n] + 0.5 * b;
            y[n] = b - x[n];
        }
        x = y;
    }
    std::vector<int> at;
    for (int n = 0; n < limit; ++n)
        if (x[n] != 0.0)
            at.push_back(n);
    return at;
}

TEST(PlateImpulse, EchoesArriveWhereTheLineLengthsSay)
{
    struct Case { float fs; int adj; float predelay_ms; int shift; } cases[] = {
        {44100.0f, 1, 0.0f, 1},     {48000.0f, 1, 0.0f, 1},     {96000.0f, 2, 0.0f, 1},
        {192000.0f, 4, 0.0f, 1},    {48000.0f, 1, 10.0f, 481},  {96000.0f, 2, 10.0f, 961},
        {44100.0f, 1, 100.0f, 4411}, {192000.0f, 4, 250.0f, 48001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fs << " Hz, pre-delay " << c.predelay_ms << " ms");
        CLFx e;
        Settings s;
        s.predelay_ms = c.predelay_ms;
        s.wet_only = true; // no dry part
        s.width = 100.0f;  // no crossed wet
        settle_at(e, c.fs, s);
        const int span = c.shift + 2 * 1139 * c.adj;
        const Stereo out = run(e, impulse(span));
        for (int side = 0; side < 2; ++side) {
            const std::vector<float>& ch = side ? out.r : out.l;
            const int limit = c.shift + 2 * (1116 + 23 * side) * c.adj;
            std::vector<int> got = nonzero_at(ch);
            got.erase(std::remove_if(got.begin(), got.end(), [&](int i) { return i >= limit; }), got.end());
            const std::vector<int> want = predicted_arrivals(side, c.adj, c.shift, limit);
            ASSERT_FALSE(want.empty());
            EXPECT_EQ(got, want) << "side " << side;
        }
    }
}

TEST(PlateImpulse, FractionalPreDelaySpreadsEachEchoOverTwoSamples)
{
    CLFx e;
    Settings s;
    s.predelay_ms = 10.01f; // 481.48 samples at 48 kHz
    s.wet_only = true;
    settle_at(e, 48000.0f, s);
    const Stereo out = run(e, impulse(1800));
    EXPECT_EQ(nonzero_at(out.l).front(), 481 + 1116);
    EXPECT_NE(out.l[482 + 1116], 0.0f);
}

TEST(PlateImpulse, PreDelayKeepsItsMillisecondsAcrossARateChange)
{
    CLFx e;
    Settings s;
    s.predelay_ms = 10.0f;
    s.wet_only = true;
    settle_at(e, 48000.0f, s);
    EXPECT_EQ(nonzero_at(run(e, impulse(1700)).l).front(), 481 + 1116);
    ASSERT_TRUE(e.lx_init(96000.0f));
    EXPECT_EQ(nonzero_at(run(e, impulse(3300)).l).front(), 961 + 2232);
    ASSERT_TRUE(e.lx_init(44100.0f));
    EXPECT_EQ(nonzero_at(run(e, impulse(1600)).l).front(), 442 + 1116);
}

} // namespace
