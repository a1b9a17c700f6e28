// Protects the dirty-rectangle list: held rectangles stay disjoint and cover the union of what was added.
#include "ULX/ulx_engine/ULX_region_container.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

// Right and bottom edges are exclusive, so a 10 x 10 rectangle adds 100 cells and one with equal
// edges adds none. Sanitizing first lets reversed corners paint the same cells.
void paint(Cells& c, const ULXRect& r)
{
    const ULXRect s = ULXRegionContainer::sanitize(r);
    for (int y = s.top; y < s.bottom; ++y)
        for (int x = s.left; x < s.right; ++x)
            c.insert({x, y});
}

// Every cell is covered at most once and the covered cells are exactly `expected`.
void expect_disjoint_cover(const ULXRegionContainer& list, const Cells& expected)
{
    // A cell held by two rectangles counts twice in the total but once in the set, so unequal
    // numbers reveal an overlap.
    Cells seen;
    size_t total = 0;
    for (int i = 0; i < list.size(); ++i) {
        const ULXRect& r = list.regions()[i];
        // Edge order is checked on the stored rectangle itself, because paint would quietly put
        // reversed edges right.
        EXPECT_LE(r.top, r.bottom);
        EXPECT_LE(r.left, r.right);
        Cells one;
        paint(one, r);
        total += one.size();
        seen.insert(one.begin(), one.end());
    }
    EXPECT_EQ(total, seen.size()) << "overlapping rectangles";
    EXPECT_EQ(seen, expected);
}

} // namespace

TEST(RegionContainer, OverlappingPairSplitsIntoThreeDisjointRectangles)
{
    ULXRegionContainer list;
    // The squares share 50 x 50 cells, so the union has 10000 + 10000 - 2500 = 17500. One square
    // stays whole and the L-shaped rest of the other takes two rectangles, which makes three.
    list.add({0, 0, 100, 100});
    list.add({50, 50, 150, 150});
    EXPECT_EQ(list.size(), 3);
    Cells want;
    paint(want, {0, 0, 100, 100});
    paint(want, {50, 50, 150, 150});
    expect_disjoint_cover(list, want);
}

TEST(RegionContainer, ContainedAddChangesNothingAndCoveringAddReplacesAll)
{
    ULXRegionContainer list;
    list.add({0, 0, 10, 10});
    list.add({20, 20, 30, 30});
    list.add({2, 2, 5, 5});
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.regions()[0], (ULXRect{0, 0, 10, 10}));
    list.add({-5, -5, 40, 40});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.regions()[0], (ULXRect{-5, -5, 40, 40}));
}

TEST(RegionContainer, PushPopGrowthAndReversedCorners)
{
    ULXRegionContainer list;
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.pop_back(), (ULXRect{0, 0, 0, 0}));
    list.add({10, 10, 0, 0}); // corners given the wrong way round
    EXPECT_EQ(list.regions()[0], (ULXRect{0, 0, 10, 10}));
    // These overlap the 10 x 10 rectangle already held, yet the size becomes 9: push_back appends
    // without the splitting that add does. Callers that need disjoint rectangles must use add.
    for (int i = 0; i < 8; ++i)
        list.push_back({i, 0, i + 1, 1});
    EXPECT_EQ(list.size(), 9);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(list.pop_back(), (ULXRect{7, 0, 8, 1}));
    // Nine entries less the one popped and the one erased leave 7, and the rectangle pushed first
    // moves up to index 0.
    list.erase(0);
    EXPECT_EQ(list.regions()[0], (ULXRect{0, 0, 1, 1}));
    ULXRegionContainer other;
    other.swap(list);
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(other.size(), 7);
    // Shrinking drops the entries as well as the storage.
    other.shrink();
    EXPECT_EQ(other.size(), 0);
    EXPECT_EQ(other.capacity(), 0);
}

TEST(RegionContainer, RandomAddsKeepDisjointCoverOfTheUnion)
{
    // A fixed seed repeats the same rectangles in each run, so a failing trial can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pos(0, 40), len(0, 15);
    for (int trial = 0; trial < 200; ++trial) {
        ULXRegionContainer list;
        Cells want;
        for (int k = 0; k < 12; ++k) {
            const int x = pos(rng), y = pos(rng);
            // Braces evaluate left to right, so the height is drawn before the width and the
            // sequence stays fixed. A length of 0 gives an empty rectangle, which must not add
            // cells.
            const ULXRect r{y, x, y + len(rng), x + len(rng)};
            list.add(r);
            paint(want, r);
        }
        SCOPED_TRACE(trial);
        expect_disjoint_cover(list, want);
    }
}
