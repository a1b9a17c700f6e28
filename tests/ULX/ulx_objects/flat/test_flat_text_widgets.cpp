// Protects the path box's selection, the text entry's buffer rules and cursor, and the scroll
// bars' handle geometry, drags and page clicks.
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_entry.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Where a character of the text starts, as the box places it (left-aligned, 18 px high).
float start_of(ULXFlatTextBox& box, ULXFontContext& fc, const char* text, int index)
{
    (void)box;
    // Glyph advances depend on the font size, so it is set before they are summed: 0.6 * 18 =
    // 10.8. The sum starts at the box's left inset of 4.
    fc.set_size(0.6f * 18.0f);
    float p = 4.0f;
    for (int i = 0; i < index; ++i)
        p += fc.get_glyph_advance(text[i]);
    return p;
}

// The selection runs from the start of the path through the next slash after the click. Character
// 7 is the "i" of "mix", so the slash at index 9 ends it; character 12 lies in the last folder and
// selects the whole path.
TEST(TextBox, ClickSelectsTheParentPath)
{
    const char* path = "/data/mix/takes/";
    ULXFontContext fc;
    ULXFlatTextBox box(nullptr);
    box.set_width(413), box.set_height(18);
    box.set_text(path);
    const struct {
        int char_index; // click in the middle of this character
        const char* selected;
    } rows[] = {{7, "/data/mix/"}, {12, "/data/mix/takes/"}, {2, "/data/"}};
    for (const auto& r : rows) {
        const int x = int(start_of(box, fc, path, r.char_index) + 2.0f);
        box.select_path(x, 5);
        ASSERT_NE(box.get_selected_path(), nullptr);
        EXPECT_STREQ(box.get_selected_path(), r.selected) << x;
    }
    box.select_path(1, 5); // left of the first slash
    EXPECT_STREQ(box.get_selected_path(), "/");
    box.end_update();
    // Callers have to expect null once the press has ended.
    EXPECT_EQ(box.get_selected_path(), nullptr);
}

TEST(TextBox, RightAlignedLongPathAndEmptyBox)
{
    ULXFlatTextBox box(nullptr);
    box.set_width(60), box.set_height(18), box.set_justify(2);
    box.set_text("/a/very/long/path/that/does/not/fit/end");
    box.select_path(10, 5); // right of the inset: every hidden "/" is passed
    ASSERT_NE(box.get_selected_path(), nullptr);
    // The prefix through "path/" has 18 characters and the one through "that/" has 23, so more
    // than 20 proves that at least the latter was reached.
    EXPECT_GT(std::string(box.get_selected_path()).size(), 20u);
    box.select_path(2, 5); // within the inset: the leading "/"
    EXPECT_STREQ(box.get_selected_path(), "/");
    ULXFlatTextBox empty(nullptr);
    empty.set_text("");
    empty.select_path(5, 5);
    EXPECT_EQ(empty.get_selected_path(), nullptr);
    ULXFlatTextBox none(nullptr);
    none.select_path(5, 5);
    EXPECT_EQ(none.get_selected_path(), nullptr);
}

TEST(TextEntry, LimitsAndEditing)
{
    ULXFlatTextEntry e(nullptr);
    // Typing fills all 8 places, while set_text below copies at most 8 - 1 = 7 characters and
    // leaves the cursor after them.
    e.set_max_chars(8);
    for (char c : std::string("abcdefghi"))
        e.insert_char(c);
    EXPECT_STREQ(e.get_text(), "abcdefgh");
    e.set_text("twentycharacters!!!!");
    EXPECT_STREQ(e.get_text(), "twentyc");
    EXPECT_EQ(e.get_cursor(), 7);
    // The cursor goes from 7 to 5. remove_char takes the character before it, the "t" at index 4,
    // and the "X" then goes in at that index.
    e.cursor_left(), e.cursor_left();
    e.remove_char();
    EXPECT_STREQ(e.get_text(), "twenyc");
    e.insert_char('X');
    EXPECT_STREQ(e.get_text(), "twenXyc");
    e.clear();
    EXPECT_EQ(e.get_cursor(), 0);
    e.insert_char('q');
    EXPECT_STREQ(e.get_text(), "q");
    // The second removal finds nothing before the cursor and changes nothing.
    e.remove_char(), e.remove_char();
    EXPECT_STREQ(e.get_text(), "");
}

TEST(TextEntry, LimitsOfZeroOrLessCopyNothing)
{
    // set_text copies up to limit - 1 characters, which is zero or negative for these three
    // limits.
    for (int limit : {0, -5, 1}) {
        ULXFlatTextEntry e(nullptr);
        e.set_max_chars(limit);
        e.set_text("anything");
        EXPECT_STREQ(e.get_text(), "") << limit;
        EXPECT_EQ(e.get_cursor(), 0);
    }
    ULXFlatTextEntry e(nullptr);
    e.set_max_chars(5000); // at most the buffer
    const std::string big(3000, 'z');
    e.set_text(big.c_str());
    // The buffer holds 1023 characters and the terminating zero, whatever larger limit was asked
    // for.
    EXPECT_EQ(std::string(e.get_text()).size(), 1023u);
    e.insert_char('y'); // full
    EXPECT_EQ(std::string(e.get_text()).size(), 1023u);
}

TEST(TextEntry, CursorStaysInViewAtTheRight)
{
    GuardedPixbuf surf(120, 40, false);
    ULXFlatTextEntry e(nullptr);
    e.set_pos_x(10), e.set_pos_y(10), e.set_width(80), e.set_height(20);
    e.set_colour(0, 0, 0), e.set_cursor_colour(0, 255, 0);
    e.set_text("a text far wider than the field");
    e.draw(surf.get());
    // The text is black and the cursor pure green, so full green without red at mid-height marks
    // the cursor. It must stand 4 pixels inside the right edge, although the end of the text lies
    // far beyond it.
    int cursor_col = -1;
    for (int x = 0; x < 120; ++x)
        if (surf.px(x, 20)[1] == 255 && surf.px(x, 20)[0] == 0)
            cursor_col = x;
    EXPECT_EQ(cursor_col, 10 + 80 - 4);
    EXPECT_TRUE(surf.guards_intact());
}

// The track is 222 - 2 * 2 = 218 long, and the handle grows with the span from 32 to the full
// track: 32 + 0.5 * (218 - 32) = 125.
TEST(ScrollBar, HandleGeometry)
{
    const struct {
        float span;
        int length;
    } rows[] = {{50, 125}, {0, 32}, {100, 218}};
    for (const auto& r : rows) {
        ULXFlatScrollBarVertical v(nullptr);
        v.set_width(12), v.set_height(222), v.set_span(r.span);
        int x, y, w, h;
        v.get_handle_rect(&x, &y, &w, &h);
        EXPECT_EQ(h, r.length) << r.span;
        EXPECT_EQ(y, 2) << r.span;
        EXPECT_EQ(w, 8);
        ULXFlatScrollBarHorizontal hb(nullptr);
        hb.set_width(222), hb.set_height(12), hb.set_span(r.span), hb.set_value(100);
        hb.get_handle_rect(&x, &y, &w, &h);
        EXPECT_EQ(w, r.length);
        EXPECT_NEAR(x + w, 222 - 2, 1); // odd handles end a pixel later
    }
}

TEST(ScrollBar, DragPinsAndKeepsTheExcess)
{
    ULXFlatScrollBarVertical v(nullptr);
    v.set_width(12), v.set_height(222), v.set_span(50), v.set_value(0);
    ASSERT_TRUE(v.begin_update(5, 10));
    // The tracked centre starts at 64 and may leave the travel: 200 down puts it at 264, 50 up at
    // 214, still past 158, and 103 more at 111, halfway. If the excess were dropped at the end,
    // the second move would already lower the value.
    v.update_value(-200.0f); // down by 200: past the end (travel 93)
    EXPECT_FLOAT_EQ(v.get_value(), 100.0f);
    v.update_value(50.0f); // back up, still beyond
    EXPECT_FLOAT_EQ(v.get_value(), 100.0f);
    v.update_value(103.0f); // the tracked centre reaches the middle of the travel (64 .. 158)
    EXPECT_NEAR(v.get_value(), 50.0f, 1e-3f);
    // The point (5, 200) lies below the handle, so only paging down applies. In the last check x =
    // 50 is outside the 12 pixel bar.
    EXPECT_TRUE(v.pagedown(5, 200));
    EXPECT_FALSE(v.pageup(5, 200));
    EXPECT_FALSE(v.pageup(50, 5));

    ULXFlatScrollBarHorizontal h(nullptr);
    // At span 100 the handle fills the 96 pixel track, which leaves no travel to divide a movement
    // by.
    h.set_width(100), h.set_height(12), h.set_span(100);
    ASSERT_TRUE(h.begin_update(50, 5));
    h.update_value(10.0f);
    EXPECT_FLOAT_EQ(h.get_value(), 0.0f); // no travel
    h.set_hidden(true);
    EXPECT_FALSE(h.begin_update(50, 5));
    EXPECT_FALSE(h.page_left(1, 5));
}

} // namespace
