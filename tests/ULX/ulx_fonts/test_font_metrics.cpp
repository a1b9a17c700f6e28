// Protects text metrics and measuring: line height, cap height and baseline at any size, string
// advances, tab stops and the size of wrapped formatted text.
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "tests/ULX/test_pixbuf_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks measuring against numbers worked out from the default 64-pixel DejaVu Sans atlas, where A
// advances 44 and H 48. Size sets a scale that multiplies every advance and height, and the later
// tests build on it: single advances, then tabs, then wrapped text. The last two tests tie
// measuring to the pen, which drawing, newlines and the clipping rectangle move.
TEST(FontMetrics, DejaVuSansAtTwelvePixels)
{
    ULXFontContext ctx;
    ctx.set_size(12.0f);
    EXPECT_FLOAT_EQ(ctx.get_line_height(), 12.0f);
    // The scale is 12 / 64 = 0.1875, and the 59-texel H gives 59 * 0.1875 = 11.0625. The baseline
    // centres that height in the line: (12 + 11.0625) / 2 = 11.53125, or 13.53125 once the line is
    // 16 high.
    EXPECT_FLOAT_EQ(ctx.get_cap_height(), 11.0625f);
    EXPECT_FLOAT_EQ(ctx.get_baseline(), 11.53125f);
    ctx.set_line_height(16.0f);
    EXPECT_FLOAT_EQ(ctx.get_line_height(), 16.0f);
    EXPECT_NEAR(ctx.get_baseline(), 13.53125f, 1e-5f);
    EXPECT_FLOAT_EQ(ctx.get_cap_height(), 11.0625f);
    ctx.set_size(12.0f); // resets the line height
    EXPECT_FLOAT_EQ(ctx.get_line_height(), 12.0f);
}

TEST(FontMetrics, SetFontKeepsTheScale)
{
    ULXFontContext ctx;
    ctx.set_size(32.0f); // scale 0.5 of the 64-pixel atlas
    // Only the scale carries over: the small atlas is 32 pixels high, so 0.5 gives a line of 16
    // until set_size works out a new scale.
    ctx.set_font(ULXFont_DejaVuSans_Small);
    EXPECT_FLOAT_EQ(ctx.get_line_height(), 16.0f);
    EXPECT_FLOAT_EQ(ctx.get_cap_height(), float(ULXFont_DejaVuSans_Small.glyphs['H' - 32].height) * 0.5f);
    ctx.set_size(32.0f);
    EXPECT_FLOAT_EQ(ctx.get_line_height(), 32.0f);
}

TEST(FontMetrics, StringAdvanceCountsTheLastLine)
{
    ULXFontContext ctx;
    EXPECT_FLOAT_EQ(ctx.get_glyph_advance('A'), 44.0f);
    EXPECT_FLOAT_EQ(ctx.get_glyph_advance('\t'), 0.0f);
    // Characters outside the font's 95 glyphs advance by nothing; char(200) is also negative where
    // char is signed.
    EXPECT_FLOAT_EQ(ctx.get_glyph_advance(char(200)), 0.0f);
    EXPECT_FLOAT_EQ(ctx.get_string_advance("AH"), 92.0f);
    EXPECT_FLOAT_EQ(ctx.get_string_advance("A\tH\x01"), 92.0f);
    const float y = ctx.get_pos_y();
    EXPECT_FLOAT_EQ(ctx.get_string_advance("x\nAH"), 92.0f);
    EXPECT_FLOAT_EQ(ctx.get_pos_y(), y + 64.0f); // a newline moves the pen, as drawing would
    ctx.set_size(12.0f);
    EXPECT_FLOAT_EQ(ctx.get_string_advance("AH"), 92.0f * 0.1875f);
}

TEST(FontMetrics, TabMovesToTheNextSpaceMultiple)
{
    ULXFontContext ctx; // the space advances 20 at scale 1
    // The stop is always beyond the pen, (floor(x / 20) + 1) * 20: 20 goes on to 40, and -5 goes
    // to 0. The argument of tab has no part in these results.
    const struct {
        float from, to;
    } cases[] = {{0.0f, 20.0f}, {30.0f, 40.0f}, {20.0f, 40.0f}, {39.9f, 40.0f}, {-5.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        ctx.set_pos_x(c.from);
        ctx.tab(123);
        EXPECT_FLOAT_EQ(ctx.get_pos_x(), c.to);
    }
}

TEST(FontMetrics, TextDimensionsWrapLikeDrawing)
{
    ULXFontContext ctx; // A 44, H 48, line 64 at scale 1
    // A third letter would reach 92 + 44 = 136, past 100, so AHAHA takes three lines of 64. Tags
    // add no width, and empty text still counts as one line.
    const struct {
        const char* text;
        float maxw, maxh;
        float w, h;
    } cases[] = {
        {"AH", 1000, 1000, 92, 64},
        {"AHAHA", 100, 1000, 92, 192}, // AH / AH / A: the overflowing A starts each new line
        {"AHA", 100, 1000, 92, 128},
        {"AH\nA", 1000, 1000, 92, 128},
        {"AHAHAHAH", 1000, 50, 368, 50}, // capped by maxh
        {"x<a>AH</a>", 1000, 1000, 92 + 30, 64},
        {"", 1000, 1000, 0, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float w = -1, h = -1;
        ctx.get_text_dimensions(&w, &h, c.maxw, c.maxh, "%s", c.text);
        // The width of x comes from the font itself, and the measured width is rounded up to a
        // whole pixel.
        if (c.text[0] == 'x')
            EXPECT_FLOAT_EQ(w, std::ceil(ctx.get_glyph_advance('x') + 92.0f));
        else
            EXPECT_FLOAT_EQ(w, c.w);
        EXPECT_FLOAT_EQ(h, c.h);
    }
}

TEST(FontMetrics, MeasuredHeightMatchesTheLinesDrawn)
{
    TestPixbuf buf(400, 400);
    for (const char* text : {"AHAHA", "AHAHAHAHAHA", "HHHHHHHH", "A\nAHAH"}) {
        SCOPED_TRACE(text);
        ULXFontContext ctx(buf.get());
        ctx.set_clipping_rect(0, 0, 100, 400);
        const float top = ctx.get_pos_y();
        ctx.draw_formatted_string("%s", text);
        float w = 0, h = 0;
        ctx.get_text_dimensions(&w, &h, 100, 1000, "%s", text);
        // The pen travels one line less than the text has, hence the added line height: AHAHA
        // moves it 128 and measures 192. The pen is read after measuring, so a measurement that
        // moved it would show here too.
        EXPECT_FLOAT_EQ(h, ctx.get_pos_y() - top + ctx.get_line_height());
        EXPECT_LE(w, 100.0f);
    }
}

TEST(FontMetrics, ClippingRectPutsThePenOnTheFirstBaseline)
{
    TestPixbuf buf(200, 100);
    ULXFontContext ctx(buf.get());
    // The size comes first because the clipping rectangle places the pen with the baseline of the
    // current size.
    ctx.set_size(12.0f);
    ctx.set_clipping_rect(10.5f, 20.0f, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.5f);
    EXPECT_FLOAT_EQ(ctx.get_pos_y(), 20.0f + 11.53125f);
    ctx.newline();
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.5f);
    EXPECT_FLOAT_EQ(ctx.get_pos_y(), 20.0f + 11.53125f + 12.0f);
}

} // namespace
