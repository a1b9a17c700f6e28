// Protects the bitmap font: its metric rules, gamma tables, measures, the ellipsis rule, decoding and clipping.
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each test gets a font engine in byte mode and a 120 x 30 buffer, draws or measures text, and
// judges the result from raw pixels or lengths. Ink is recognised by a red value above 0, so the
// helpers need a black background and ink that contains red. The engines are singletons with a
// reference count, and teardown must release them or their mode and colour would reach the next
// test. Expected widths and positions come from the glyph table, whose box values are pinned
// first.
class FontEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        fe = ULXFontEngine::Instance(true);
        fe->set_utf8_mode(0);
        buf = ulx_pixbuf_new_with_allocation(120, 30);
    }
    void TearDown() override
    {
        ulx_pixbuf_destroy_with_allocation(buf);
        fe->release();
        // A ULXEngine can outlive the font engine, so it has to be released separately.
        if (ULXEngine* e = ULXEngine::Instance(false))
            e->release();
    }
    // Columns that received ink (any red above 0) on the whole buffer.
    std::vector<bool> inked_columns() const
    {
        std::vector<bool> c(buf->x_size, false);
        for (unsigned y = 0; y < buf->y_size; ++y)
            for (unsigned x = 0; x < buf->x_size; ++x)
                if (buf->pixbuf_data[(y * buf->x_size + x) * 4] != 0)
                    c[x] = true;
        return c;
    }
    int inked_pixels() const
    {
        int n = 0;
        for (unsigned i = 0; i < buf->x_size * buf->y_size; ++i)
            n += buf->pixbuf_data[i * 4] != 0;
        return n;
    }
    // Draws `s` at (0, 15) in byte mode into a fresh buffer and returns what it inked.
    int ink_of(const char* s, int max_chars)
    {
        // Clearing first keeps ink from an earlier call out of the count.
        ulx_pixbuf_init(buf);
        fe->draw_string_to_pixbuf(buf, s, 0, 15, 255, 255, 255, max_chars);
        return inked_pixels();
    }
    ULXFontEngine* fe = nullptr;
    ulx_pixbuf* buf = nullptr;
};

} // namespace

TEST_F(FontEngine, GlyphBoxesOfTheFont)
{
    // Codes 0, 31, 127 and 159 share the measures of the replacement box, while 32 and 160 have no
    // pixels and only move the pen by 3.
    const struct {
        int code, w, h, adv, left, top;
    } rows[] = {
        {33, 2, 9, 4, 1, 9},   {42, 6, 6, 5, 0, 9},    {46, 2, 2, 3, 1, 2},    {65, 8, 9, 7, 0, 9},
        {87, 11, 9, 11, 0, 9}, {95, 7, 1, 5, -1, -2},  {103, 6, 10, 7, 0, 7},  {106, 3, 13, 3, -1, 10},
        {109, 10, 7, 11, 0, 7}, {197, 8, 12, 7, 0, 12}, {255, 7, 13, 6, 0, 10}, {0, 6, 12, 6, 0, 9},
        {31, 6, 12, 6, 0, 9},  {127, 6, 12, 6, 0, 9},  {159, 6, 12, 6, 0, 9},  {32, 0, 0, 3, 0, 0},
        {160, 0, 0, 3, 0, 0},
    };
    for (const auto& r : rows) {
        // A glyph starts with six bytes: width, height, advance, a zero, left offset and top
        // offset. Its coverage follows row by row.
        const unsigned char* g = ulx_bitmap_glyphs[r.code];
        EXPECT_EQ(g[0], r.w) << r.code;
        EXPECT_EQ(g[1], r.h) << r.code;
        EXPECT_EQ(g[2], r.adv) << r.code;
        EXPECT_EQ(g[3], 0) << r.code;
        // The table holds unsigned bytes, but the two offsets are signed: without the cast the
        // underscore's left offset of -1 would read as 255.
        EXPECT_EQ(int(static_cast<signed char>(g[4])), r.left) << r.code;
        EXPECT_EQ(int(static_cast<signed char>(g[5])), r.top) << r.code;
    }
    // This compares pointers: code 173 uses the very same glyph data as the hyphen.
    EXPECT_EQ(ulx_bitmap_glyphs[173], ulx_bitmap_glyphs[45]);
    for (int c : {'B', 'E', 'H', 'T', 'Z'}) {
        EXPECT_EQ(ulx_bitmap_glyphs[c][1], 9) << char(c); // capitals 9 pixels
        EXPECT_EQ(ulx_bitmap_glyphs[c][5], 9) << char(c);
    }
    for (int c : {'a', 'c', 'n', 'x', 'z'})
        EXPECT_EQ(ulx_bitmap_glyphs[c][1], 7) << char(c); // x-height 7
    // Height minus top is the number of rows below the pen line, for 'g' 10 - 7 = 3.
    for (int c : {'g', 'p', 'q', 'y'})
        EXPECT_EQ(ulx_bitmap_glyphs[c][1] - ulx_bitmap_glyphs[c][5], 3) << char(c); // descenders 3
}

TEST_F(FontEngine, MetricsOfTheBuiltInFont)
{
    EXPECT_EQ(fe->get_glyph_max_width(), 11u);
    EXPECT_EQ(fe->get_glyph_max_height(), 13u);
    EXPECT_EQ(fe->get_glyphs_top(), 13u);
    EXPECT_EQ(fe->get_line_height(), 13u);
}

TEST_F(FontEngine, GammaTables)
{
    // The values fit 255 * (v / 255)^1.6 cut to a whole number: 128 gives 84.65, so 84. The way
    // back uses the exponent 1 / 1.6: 64 gives 107.48, so 107.
    EXPECT_EQ(fe->gamma_to_lin(64), 27);
    EXPECT_EQ(fe->gamma_to_lin(128), 84);
    EXPECT_EQ(fe->gamma_to_lin(192), 161);
    EXPECT_EQ(fe->gamma_to_lin(0), 0);
    EXPECT_EQ(fe->gamma_to_lin(255), 255);
    EXPECT_EQ(fe->lin_to_gamma(1), 7);
    EXPECT_EQ(fe->lin_to_gamma(64), 107);
    EXPECT_EQ(fe->lin_to_gamma(128), 165);
    EXPECT_EQ(fe->lin_to_gamma(192), 213);
}

TEST_F(FontEngine, BlendAtHalfCoverage)
{
    ulx_pixbuf_init(buf, 0, 0, 0, 255);
    fe->put_pixel(buf, 1, 1, 255, 255, 255, 128);
    // Mixing happens in linear light, so half coverage does not give 128. Half of 255 is about 127
    // in linear terms, and converting back gives 164, one below the table's 165 for 128.
    EXPECT_EQ(buf->pixbuf_data[(1 * 120 + 1) * 4], 164);
    ulx_pixbuf_init(buf, 255, 255, 255, 77);
    fe->put_pixel(buf, 1, 1, 0, 0, 0, 128);
    EXPECT_EQ(buf->pixbuf_data[(1 * 120 + 1) * 4], 164);
    EXPECT_EQ(buf->pixbuf_data[(1 * 120 + 1) * 4 + 3], 77); // alpha byte untouched
    // Both columns lie just outside the buffer. Without a bounds check, x = 120 would land on the
    // first pixel of the next row.
    fe->put_pixel(buf, -1, 0, 0, 0, 0, 255);
    fe->put_pixel(buf, 120, 0, 0, 0, 0, 255);
}

TEST_F(FontEngine, Measures)
{
    EXPECT_EQ(fe->get_string_length_in_pxls("Hello"), 28);
    EXPECT_EQ(fe->get_string_length_in_pxls(""), 0);
    const std::string many(2000, 'm');
    // Measuring stops after 1024 characters, each 11 pixels wide here, however long the string is.
    EXPECT_EQ(fe->get_string_length_in_pxls(many.c_str()), 1024 * 11);
    // The hidden form measures asterisks instead of the text: 4 * 5 = 20.
    EXPECT_EQ(fe->get_hid_string_length_in_pxls("abcd"), 20);
    EXPECT_EQ(fe->get_string_height_in_pxls("A"), 9);
    EXPECT_EQ(fe->get_string_height_in_pxls("Hello"), 10);
    // The results fit glyph height plus the rows below the pen line, with the largest glyph
    // deciding: 'g' gives 10 + 3 = 13. The underscore gives only 1 + 3 = 4, so 'A' with 9 wins in
    // the last case.
    EXPECT_EQ(fe->get_string_height_in_pxls("gy"), 13);
    EXPECT_EQ(fe->get_string_height_in_pxls("A_"), 9);
}

TEST_F(FontEngine, EllipsisRule)
{
    // The string has exactly max_chars characters, so its own dot and three more are drawn. With a
    // limit of 5 the dot stands alone and serves as the unit for the sums below.
    const int dots = ink_of(".", 1) - 0;
    const int dot = ink_of(".", 5);
    ASSERT_GT(dot, 0);
    EXPECT_EQ(dots, 4 * dot); // a string of max_chars characters is followed by three full stops
    EXPECT_EQ(ink_of("abcdef", 3), ink_of("abc", 3));
    EXPECT_EQ(ink_of("abc", 3), ink_of("abc", 9) + 3 * dot);
    EXPECT_EQ(ink_of("ab", 3), ink_of("ab", 9));
    // A limit of 0 draws no text but still the three dots, while a negative limit draws nothing at
    // all.
    EXPECT_EQ(ink_of("abc", 0), 3 * dot);
    EXPECT_EQ(ink_of("abc", -1), 0);
}

// The gamma round trip is not exact (64 -> 27 -> 62): uncovered pixels of a glyph's box must
// keep the background instead of darkening it.
TEST_F(FontEngine, UncoveredPixelsKeepTheBackground)
{
    ulx_pixbuf_init(buf, 64, 64, 64, 255);
    fe->draw_glyph_to_pixbuf(buf, 'A', 10, 15, 255, 255, 255);
    const unsigned char* g = ulx_bitmap_glyphs['A'];
    int uncovered = 0;
    for (int j = 0; j < g[1]; ++j)
        for (int i = 0; i < g[0]; ++i)
            if (g[6 + j * g[0] + i] == 0) {
                ++uncovered;
                // The glyph's top row sits at pen y minus top: for 'A' that is 15 - 9 = 6, so its
                // box covers rows 6 to 14 and columns 10 to 17.
                const int x = 10 + static_cast<signed char>(g[4]) + i, y = 15 - g[5] + j;
                EXPECT_EQ(buf->pixbuf_data[(y * 120 + x) * 4], 64) << x << "," << y;
            }
    // Without this the test would also pass for a glyph with no uncovered pixels, having checked
    // nothing.
    EXPECT_GT(uncovered, 0);
}

TEST_F(FontEngine, ForegroundStartsBlackAndReproducesItsColour)
{
    ulx_pixbuf_init(buf, 255, 255, 255, 255);
    ULXFontEngine* fresh = ULXFontEngine::Instance(true);
    fresh->draw_string(buf, "I", 0, 15, 9); // before any set_foreground_rgb: black ink, not noise
    // Both flags are needed: a blank buffer is grey throughout, and random ink would still count
    // as ink. Partly covered edges come out grey when black is blended onto white, so equal
    // channels are the right test.
    bool any_ink = false, only_grey = true;
    for (unsigned i = 0; i < 120u * 30u; ++i) {
        const uint8_t* p = buf->pixbuf_data + i * 4;
        any_ink |= p[0] != 255;
        only_grey &= p[0] == p[1] && p[1] == p[2];
    }
    EXPECT_TRUE(any_ink);
    EXPECT_TRUE(only_grey);
}

TEST_F(FontEngine, Utf8DecodingAndUnshowableCodes)
{
    // The same buffer is drawn twice, so the first picture is copied before it is cleared. The
    // lambda leaves the engine in byte mode, which is why the mode is set again further down.
    const auto draws_like = [&](const char* utf8, const char* bytes) {
        fe->set_utf8_mode(1);
        ulx_pixbuf_init(buf);
        fe->draw_string_to_pixbuf(buf, utf8, 0, 15, 255, 255, 255, 99);
        std::vector<uint8_t> a(buf->pixbuf_data, buf->pixbuf_data + 120 * 30 * 4);
        fe->set_utf8_mode(0);
        ulx_pixbuf_init(buf);
        fe->draw_string_to_pixbuf(buf, bytes, 0, 15, 255, 255, 255, 99);
        return a == std::vector<uint8_t>(buf->pixbuf_data, buf->pixbuf_data + 120 * 30 * 4);
    };
    EXPECT_TRUE(draws_like("\xC3\xA9", "\xE9"));          // e acute
    EXPECT_TRUE(draws_like("\xC3", "\x03"));              // cut short: the box, then the end
    // The literals are split because a hex escape takes in every hex digit that follows, and 'b'
    // is one.
    EXPECT_TRUE(draws_like("a\xE2\x82\xAC" "b", "a\x01" "b")); // the euro sign draws the box, text goes on
    EXPECT_TRUE(draws_like("a\xC4\x80" "b", "a\x01" "b"));     // U+0100: low byte 0 no longer ends the text
    fe->set_utf8_mode(1);
    // Three bytes count as one character with the advance of the box, 6.
    EXPECT_EQ(fe->get_string_length_in_pxls("\xE2\x82\xAC"), 6);
    unsigned code = 0;
    char s[] = "\xC3\xA9x";
    char* next = ULXFontEngine::get_char(s, 1, &code);
    // Two bytes combine to (3 << 6) + 41 = 233 and the pointer moves past both. In byte mode the
    // first byte stands alone as 195.
    EXPECT_EQ(code, 233u);
    EXPECT_EQ(next, s + 2);
    next = ULXFontEngine::get_char(s, 0, &code);
    EXPECT_EQ(code, 195u);
    EXPECT_EQ(next, s + 1);
}

TEST_F(FontEngine, GlyphsClipToBufferAndExclusiveClipBounds)
{
    ulx_pixbuf* small = ulx_pixbuf_new_with_allocation(4, 4);
    // 'W' is 11 x 9, so this pen puts it on columns -3 to 7 and rows -7 to 1. The next call covers
    // columns 2 to 12 and rows 3 to 11, and together they cross all four edges.
    fe->draw_glyph_to_pixbuf(small, 'W', -3, 2, 255, 255, 255); // partly off every edge
    fe->draw_glyph_to_pixbuf(small, 'W', 2, 12, 255, 255, 255);
    ulx_pixbuf_destroy_with_allocation(small);

    // The box glyph at pen (10, 20) covers columns 10..15 and rows 11..22, outline only.
    ulx_pixbuf_init(buf);
    // The bounds come in the order upper, lower, left, right and are themselves excluded, which
    // leaves rows 12 to 21 and columns 10 to 14.
    fe->draw_clipped_glyph_to_pixbuf(buf, 0, 10, 20, 11, 22, 9, 15, 255, 255, 255);
    const auto red = [&](int x, int y) { return buf->pixbuf_data[(y * 120 + x) * 4]; };
    EXPECT_NE(red(10, 12), 0);  // left edge inside the clip
    EXPECT_EQ(red(15, 12), 0);  // right edge lies on clip_right
    EXPECT_EQ(red(12, 11), 0);  // top edge lies on clip_upper
    EXPECT_EQ(red(12, 22), 0);  // bottom edge lies on clip_lower
    EXPECT_NE(red(10, 21), 0);
}

TEST_F(FontEngine, RightAlignedFormsEndAtPen)
{
    ulx_pixbuf_init(buf);
    // As bounds are exclusive, -1 with 30 and -1 with 120 let the whole buffer through.
    fe->draw_clipped_string_to_pixbufR(buf, "abc", 60, 15, -1, 30, -1, 120, 255, 255, 255, 99);
    auto cols = inked_columns();
    int last = -1;
    for (int x = 0; x < 120; ++x)
        if (cols[size_t(x)])
            last = x;
    EXPECT_LT(last, 60);
    EXPECT_GE(last, 55);
    ulx_pixbuf_init(buf);
    fe->draw_hid_clipped_string_to_pixbufR(buf, "abcd", 60, 15, -1, 30, -1, 120, 255, 255, 255, 99);
    cols = inked_columns();
    int first = 120;
    for (int x = 0; x < 120; ++x)
        if (cols[size_t(x)]) {
            first = x;
            break;
        }
    // The start is 60 - 4 * 5 = 40, and the asterisk has a left offset of 0, so ink begins right
    // there.
    EXPECT_EQ(first, 40); // four asterisks of 5 pixels
}

TEST_F(FontEngine, BackspaceInBothModes)
{
    // In UTF-8 mode a whole sequence of two or three bytes goes at once, while byte mode takes
    // just the last byte and leaves \xC3 behind. Text of 3 characters with a limit of 4 already
    // fills the buffer, counting its terminator, and stays as it is.
    const struct {
        int utf8;
        const char* in;
        int max_chars;
        const char* out;
    } rows[] = {
        {0, "abc", 16, "ab"},  {0, "", 16, ""},     {0, "abc", 4, "abc"}, // full buffer keeps its text
        {1, "a\xC3\xA9", 16, "a"}, {1, "ab", 16, "a"}, {1, "", 16, ""},
        {1, "a\xE2\x82\xAC", 16, "a"}, {0, "a\xC3\xA9", 16, "a\xC3"}, {1, "abc", 1, "abc"},
    };
    for (const auto& r : rows) {
        char b[16] = {};
        std::strcpy(b, r.in);
        fe->set_utf8_mode(r.utf8);
        fe->remove_char(b, r.max_chars);
        EXPECT_STREQ(b, r.out) << r.in << " utf8=" << r.utf8;
    }
}

TEST(FontEngineSingleton, CreateRetainRelease)
{
    // This test does without the fixture, which would have created the engine already. It also
    // fails if an earlier test kept a reference.
    EXPECT_EQ(ULXFontEngine::Instance(false), nullptr);
    ULXFontEngine* fe = ULXFontEngine::Instance(true);
    ASSERT_NE(fe, nullptr);
    EXPECT_EQ(ULXFontEngine::Instance(false), fe);
    fe->retain();
    fe->release();
    EXPECT_EQ(ULXFontEngine::Instance(false), fe);
    // Creation counts as one reference and retain added another, so it is the second release that
    // ends the engine.
    fe->release();
    EXPECT_EQ(ULXFontEngine::Instance(false), nullptr);
    ULXEngine::Instance(false)->release();
}
