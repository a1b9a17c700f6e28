// Protects text drawing: the highlight markup, wrapping, the shadow, clipping to the target, and
// contexts that start with defined colours.
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "tests/ULX/test_pixbuf_fixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kW = 220, kH = 60;

// Draws `text` in 32-pixel DejaVu Sans from pen (4, 40): red base colour, blue highlight.
TestPixbuf draw_marked_up(const char* text)
{
    TestPixbuf buf(kW, kH);
    ULXFontContext ctx(buf.get());
    ctx.set_size(32.0f);
    ctx.set_colour(255, 0, 0, 255);
    ctx.set_highlight_colour(0, 0, 255, 255);
    ctx.set_pos(4.0f, 40.0f);
    ctx.draw_formatted_string("%s", text);
    return buf;
}

TestPixbuf draw_plain(const char* text, int r, int g, int b)
{
    TestPixbuf buf(kW, kH);
    ULXFontContext ctx(buf.get());
    ctx.set_size(32.0f);
    ctx.set_colour(r, g, b, 255);
    ctx.set_pos(4.0f, 40.0f);
    ctx.draw_string(text);
    return buf;
}

// Which colours inked the columns [x0, x1): red ink leaves R at 255, blue ink leaves B at 255.
struct Inks {
    bool red = false, blue = false;
};
Inks inks_in(const TestPixbuf& buf, int x0, int x1)
{
    Inks k;
    for (int y = 0; y < buf.h(); ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = buf.at(x, y);
            k.red |= p[0] == 255 && p[2] < 128;
            k.blue |= p[2] == 255 && p[0] < 128;
        }
    return k;
}

TEST(FontDrawing, MarkupSwitchesToTheHighlightColour)
{
    const TestPixbuf buf = draw_marked_up("x<a>y</a>z");
    ULXFontContext probe;
    probe.set_size(32.0f);
    const int xe = 4 + int(probe.get_glyph_advance('x'));
    const int ye = xe + int(probe.get_glyph_advance('y'));
    const int ze = ye + int(probe.get_glyph_advance('z'));
    const Inks x = inks_in(buf, 4, xe - 1), y = inks_in(buf, xe + 2, ye - 2), z = inks_in(buf, ye + 2, ze);
    EXPECT_TRUE(x.red && !x.blue);
    EXPECT_TRUE(y.blue && !y.red);
    EXPECT_TRUE(z.red && !z.blue);
}

TEST(FontDrawing, UnknownAndAdjacentTagsAreDrawnAsText)
{
    // Anything but the two tags is text.
    EXPECT_TRUE(draw_marked_up("<b>").same_pixels(draw_plain("<b>", 255, 0, 0)));
    EXPECT_TRUE(draw_marked_up("a<ab").same_pixels(draw_plain("a<ab", 255, 0, 0)));
    // A tag right after a tag is text, drawn in the colour the first one chose.
    EXPECT_TRUE(draw_marked_up("<a></a>x").same_pixels(draw_plain("</a>x", 0, 0, 255)));
    EXPECT_TRUE(draw_marked_up("<a>xy</a>").same_pixels(draw_plain("xy", 0, 0, 255)));
}

TEST(FontDrawing, ContextsStartWithDefinedColours)
{
    // Highlight and base colours are opaque black until set, like the pen.
    TestPixbuf a(kW, kH), b(kW, kH);
    ULXFontContext ca(a.get()), cb(b.get());
    ca.set_size(32.0f);
    cb.set_size(32.0f);
    ca.set_pos(4.0f, 40.0f);
    cb.set_pos(4.0f, 40.0f);
    ca.draw_formatted_string("<a>x</a>y");
    cb.draw_string("xy");
    EXPECT_TRUE(a.same_pixels(b));
}

TEST(FontDrawing, CharactersOverflowingTheClipStartANewLine)
{
    TestPixbuf buf(300, 300);
    ULXFontContext ctx(buf.get()); // 64 px: A 44, H 48
    ctx.set_clipping_rect(10.0f, 0.0f, 100.0f, 300.0f);
    const float first = ctx.get_pos_y();
    ctx.draw_formatted_string("AH%s", "AH");
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.0f + 92.0f);
    EXPECT_FLOAT_EQ(ctx.get_pos_y(), first + 64.0f);
    ctx.draw_formatted_string("\nA");
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.0f + 44.0f);
    EXPECT_FLOAT_EQ(ctx.get_pos_y(), first + 128.0f);
    // Nothing was drawn right of the clip rectangle.
    for (int y = 0; y < buf.h(); ++y)
        for (int x = 110; x < buf.w(); ++x)
            ASSERT_EQ(buf.red(x, y), 255) << x << "," << y;
}

TEST(FontDrawing, NeverTouchesColumnZeroRowZeroOrBeyondTheTarget)
{
    TestPixbuf buf(40, 30);
    ULXFontContext ctx(buf.get());
    ctx.set_pos(-10.0f, 30.0f); // a 64-pixel 'W' over the whole buffer and past every edge
    ctx.draw_string("WM");
    int inked = 0;
    for (int y = 1; y < buf.h(); ++y)
        for (int x = 1; x < buf.w(); ++x)
            inked += buf.red(x, y) < 255;
    EXPECT_GT(inked, 50);
    for (int x = 0; x < buf.w(); ++x)
        EXPECT_EQ(buf.red(x, 0), 255);
    for (int y = 0; y < buf.h(); ++y)
        EXPECT_EQ(buf.red(0, y), 255);

    // A clip rectangle larger than the target is cut to it.
    ctx.set_clipping_rect(-50.0f, -50.0f, 500.0f, 500.0f);
    ctx.set_pos(-10.0f, 40.0f);
    ctx.draw_string("WWW");
    ctx.drawPixel(buf.get(), 45, 5, 0, 0, 0, 255);
    ctx.drawPixel(buf.get(), 5, 35, 0, 0, 0, 255);
    EXPECT_TRUE(buf.guard_intact());
    EXPECT_EQ(buf.red(0, 0), 255);
}

TEST(FontDrawing, ShadowIsAFaintCopyDownAndRight)
{
    TestPixbuf plain(80, 80), shadowed(80, 80);
    for (TestPixbuf* b : {&plain, &shadowed}) {
        ULXFontContext ctx(b->get());
        ctx.set_shadow(b == &shadowed);
        ctx.set_pos(10.0f, 60.0f);
        ctx.draw_glyph('I');
    }
    int shadow_only = 0, darkest = 255, shadow_right = 0, ink_right = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            if (plain.red(x, y) < 255)
                ink_right = std::max(ink_right, x);
            if (plain.red(x, y) == 255 && shadowed.red(x, y) < 255) {
                ++shadow_only;
                darkest = std::min<int>(darkest, shadowed.red(x, y));
                shadow_right = std::max(shadow_right, x);
            }
        }
    EXPECT_GT(shadow_only, 0);
    EXPECT_GE(darkest, 255 - 64); // at most 64/256 of the pen alpha
    EXPECT_LT(darkest, 240);
    EXPECT_GT(shadow_right, ink_right);
}

TEST(FontDrawing, DegenerateSizesDrawNothing)
{
    TestPixbuf buf(60, 60), blank(60, 60);
    ULXFontContext ctx(buf.get());
    ctx.set_size(0.0f);
    ctx.set_pos(10.0f, 40.0f);
    ctx.draw_formatted_string("HH\tx");
    ctx.tab(0);
    EXPECT_TRUE(buf.same_pixels(blank));
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.0f);
}

TEST(FontDrawing, NoTargetDrawsNothing)
{
    ULXFontContext ctx;
    ctx.set_pos(10.0f, 40.0f);
    ctx.draw_string("HH");
    EXPECT_FLOAT_EQ(ctx.get_pos_x(), 10.0f + 96.0f);
}

} // namespace
