// Protects the generated atlases: the records box layouts depend on, the atlas format the
// sampler relies on, and that every built-in font draws (on Windows, from its resource).
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_fonts/ULX_glyph_map.h"
#include "tests/ULX/test_pixbuf_fixture.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Builtin {
    const ULXFont* font;
    const char* name;
    int size;
};

const Builtin kFonts[] = {
    {&ULXFont_DejaVuSans, "DejaVu Sans", 64},     {&ULXFont_Saira, "Saira", 64},
    {&ULXFont_Michroma, "Michroma", 64},          {&ULXFont_Arial_Small, "Arial Small", 32},
    {&ULXFont_Arial, "Arial", 64},                {&ULXFont_DejaVuSans_Small, "DejaVu Sans Small", 32},
};

TEST(BuiltinFonts, DejaVuSansKeepsTheRecordsLayoutsDependOn)
{
    const ULXGlyph* g = ULXFont_DejaVuSans.glyphs;
    const struct {
        char c;
        int adv;
    } advances[] = {{'A', 44}, {'H', 48}, {' ', 20}, {'g', 40}, {'_', 32}};
    for (const auto& a : advances) {
        SCOPED_TRACE(a.c);
        EXPECT_EQ(g[a.c - 32].codePoint, a.c);
        EXPECT_EQ(g[a.c - 32].adv, a.adv);
    }
    EXPECT_EQ(g['H' - 32].height, 59); // the cap height, margins included
    EXPECT_EQ(g[0].width, 12);         // the space is an empty cell of two margins
    EXPECT_EQ(g[0].height, 12);
}

TEST(BuiltinFonts, AtlasesFollowTheFormat)
{
    for (const Builtin& b : kFonts) {
        SCOPED_TRACE(b.name);
        const ULXFont& f = *b.font;
        EXPECT_STREQ(f.name, b.name);
        EXPECT_EQ(f.size, b.size);
        EXPECT_EQ(f.glyphCount, 95);
        EXPECT_EQ(f.bold, 0);
        EXPECT_EQ(f.italic, 0);
        const unsigned char* blob = ulx_glyph_map_blob(f.glyphMap);
        ASSERT_NE(blob, nullptr);
        ulx_pixbuf* atlas = ULXFontContext::pixbufFromGlyphMap(blob);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(int(atlas->x_size), f.width);
        EXPECT_EQ(int(atlas->y_size), f.height);
        EXPECT_EQ(atlas->bytes_per_line, atlas->x_size * 4);

        int inside = 0, outline = 0;
        for (size_t i = 0; i < size_t(f.width) * f.height; ++i) {
            const unsigned char* p = atlas->pixbuf_data + i * 4;
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2] && p[3] == 255) << "pixel " << i;
            inside += p[0] > 150; // a pixel or more inside the ink
            outline += p[0] >= 120 && p[0] <= 136;
        }
        EXPECT_GT(inside, 0);
        EXPECT_GT(outline, 0);
        for (int c = 0; c < 95; ++c) {
            const ULXGlyph& g = f.glyphs[c];
            SCOPED_TRACE(c + 32);
            EXPECT_EQ(g.codePoint, c + 32);
            // The sampler reads one texel past a cell: the atlas keeps a free column and row.
            EXPECT_LT(g.x + g.width, f.width);
            EXPECT_LT(g.y + g.height, f.height);
            EXPECT_GE(g.width, 12);
            EXPECT_GE(g.height, 12);
            // Margins of 6 texels hold no ink: the cell's border is far outside the outline.
            for (int x = g.x; x < g.x + g.width; ++x) {
                EXPECT_LT(atlas->pixbuf_data[(size_t(g.y) * f.width + x) * 4], 16);
                EXPECT_LT(atlas->pixbuf_data[(size_t(g.y + g.height - 1) * f.width + x) * 4], 16);
            }
        }
        delete atlas;
    }
}

TEST(BuiltinFonts, EveryFontDrawsInk)
{
    for (const Builtin& b : kFonts) {
        SCOPED_TRACE(b.name);
        TestPixbuf buf(80, 60);
        ULXFontContext ctx(buf.get());
        ctx.set_font(*b.font);
        ctx.set_size(32.0f);
        ctx.set_pos(10.0f, 40.0f);
        ctx.draw_string("H");
        int ink = 0;
        for (int y = 0; y < buf.h(); ++y)
            for (int x = 0; x < buf.w(); ++x)
                ink += buf.red(x, y) < 64;
        EXPECT_GT(ink, 100);
    }
}

TEST(BuiltinFonts, GlyphMapWithoutMagicGivesNoAtlas)
{
    unsigned char blob[24 + 4] = {'G', 'd', 'k', 'Q'};
    EXPECT_EQ(ULXFontContext::pixbufFromGlyphMap(blob), nullptr);
    EXPECT_EQ(ULXFontContext::pixbufFromGlyphMap(nullptr), nullptr);
    unsigned char good[24 + 8] = {'G', 'd', 'k', 'P', 0, 0, 0, 32, 1, 1, 0, 2, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 1};
    ulx_pixbuf* p = ULXFontContext::pixbufFromGlyphMap(good);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x_size, 2u);
    EXPECT_EQ(p->y_size, 1u);
    EXPECT_EQ(p->bytes_per_line, 8u);
    EXPECT_EQ(p->pixbuf_data, good + 24);
    delete p;
}

} // namespace
