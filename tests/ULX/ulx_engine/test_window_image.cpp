// Protects the window image's pixel rules: channel shifts, background pattern pixels, dim and grey stripes.
#include "ULX/ulx_engine/ULX_window_image.h"
#include <gtest/gtest.h>

TEST(WindowImage, ChannelShiftsForCommonAndNarrowMasks)
{
    // The shift is the mask's highest bit minus 7, modulo 32: bit 23 gives 16. An empty mask
    // counts as bit -1, hence (-1 - 7) mod 32 = 24.
    EXPECT_EQ(ulx_get_shift(0xff0000), 16);
    EXPECT_EQ(ulx_get_shift(0xff00), 8);
    EXPECT_EQ(ulx_get_shift(0xff), 0);
    EXPECT_EQ(ulx_get_shift(0), 24);
    EXPECT_EQ(ulx_get_shift(0x1f), 29); // 5-bit blue: (4 - 7) mod 32
    const ULXChannelMasks rgb888(0xff0000, 0xff00, 0xff);
    EXPECT_EQ(rgb888.pack(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(rgb888.unpack(0x123456), (ULXRgb{0x12, 0x34, 0x56}));
    const ULXChannelMasks rgb565(0xf800, 0x07e0, 0x001f);
    EXPECT_EQ(rgb565.pack(255, 255, 255), 0xffffu);
    // These values have zeros in the bits that 5-6-5 drops, so they survive the round trip; 0x89
    // would come back as 0x88.
    EXPECT_EQ(rgb565.unpack(rgb565.pack(0x88, 0x44, 0x28)), (ULXRgb{0x88, 0x44, 0x28})); // top bits kept
}

TEST(WindowImage, BackgroundPatternPixels)
{
    // Grid dots need both coordinates to be multiples of 8, so (8, 16) is lit. In the bottom right
    // 20 x 20 corner the grip replaces the grid, which is why (80, 80) is black.
    const ULXPattern p{100, 100, 112, 112, 112, 20, 1, 8, 1};
    const struct {
        int x, y;
        ULXRgb want;
    } rows[] = {
        {0, 0, {32, 32, 32}},  {1, 0, {0, 0, 0}},    {8, 16, {32, 32, 32}}, {98, 98, {197, 142, 0}},
        {79, 79, {0, 0, 0}},   {96, 98, {0, 0, 0}},  {95, 98, {0, 0, 0}},   {94, 98, {197, 142, 0}},
        {80, 80, {0, 0, 0}},   {99, 99, {0, 0, 0}},  {72, 72, {32, 32, 32}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ulx_pattern_pixel(p, r.x, r.y), r.want) << r.x << "," << r.y;
    const ULXPattern black{100, 100, 3, 3, 3, 20, 1, 8, 1}; // a dot colour of 0 draws no grid
    EXPECT_EQ(ulx_pattern_pixel(black, 0, 0), (ULXRgb{0, 0, 0}));
}

TEST(WindowImage, GreyStripesOfWhite)
{
    // A stripe is two rows high at size 1, so rows 0 and 1 are darker, 2 and 3 lighter, and the
    // pattern repeats after four.
    const int want[] = {194, 194, 221, 221, 194, 194, 221};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(ulx_mono_grey({255, 255, 255}, row, 1.0f), want[row]) << row;
    EXPECT_EQ(ulx_mono_grey({0, 0, 0}, 0, 1.0f), 0);
    EXPECT_EQ(ulx_mono_grey({255, 0, 0}, 2, 1.0f), 63);
    EXPECT_EQ(ulx_dim_pixel({255, 128, 1}), (ULXRgb{127, 64, 0}));
}
