// Protects the text-bearing buttons: text sizes, hit tests, the image button's frames, the push
// button's decal, the toggle's knob and caption, invalid areas and the hidden/dirty rules.
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_context_balloon.h"
#include "ULX/ulx_objects/flat/ULX_flat_highland_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include "ULX/ulx_objects/flat/ULX_flat_push_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_toggle.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pins the numbers and state rules of the widgets that carry text: text sizes, hit areas, margins,
// and when hiding marks them dirty. Where a rule shows only in pixels, a test draws on a patterned
// surface and compares it with an untouched one, or with a twin that differs only in having no
// text. Each test builds its own widgets, so no order between tests matters.
TEST(TextButtons, TextSizeFollowsTheSmallerSide)
{
    ULXFlatPushButton p(nullptr);
    p.set_width(96);
    p.set_height(32);
    // Half the smaller side: min(96, 32) / 2 = 16.
    EXPECT_FLOAT_EQ(p.get_text_size(), 16.0f);
    ULXFlatButton b(nullptr);
    EXPECT_FLOAT_EQ(b.get_text_size(), 12.0f);
    b.set_height(30);
    // Setting one side recomputes the size, and the width is still 0, so min(0, 30) replaces the
    // default of 12 by 0. Both sides must be set before the text can show.
    EXPECT_FLOAT_EQ(b.get_text_size(), 0.0f);
    ULXFlatHighlandSwitch h(nullptr);
    h.set_width(56), h.set_height(56);
    // The switch takes a quarter of the side, 56 / 4, not a half.
    EXPECT_FLOAT_EQ(h.get_text_size(), 14.0f);
}

TEST(TextButtons, ZeroTextSizeDrawsTheFaceWithoutText)
{
    ULXFlatButton b(nullptr);
    b.set_pos_x(4), b.set_pos_y(4), b.set_height(20); // width 0: size 0
    b.set_text("x"), b.set_button_colour(90, 90, 90);
    GuardedPixbuf surf(40, 40);
    b.draw(surf.get());
    EXPECT_TRUE(surf.guards_intact());
}

TEST(TextButtons, HitTestsIncludeEdgesAndSkipHidden)
{
    ULXFlatPushButton p(nullptr);
    p.set_pos_x(10), p.set_pos_y(10), p.set_width(20), p.set_height(10);
    // The far edges count as hits: 10 + 20 = 30 and 10 + 10 = 20, so the target spans 21 x 11
    // points.
    EXPECT_TRUE(p.begin_update(30, 20));
    EXPECT_FALSE(p.begin_update(31, 20));
    p.set_hidden(true);
    EXPECT_FALSE(p.focus(15, 15));
    ULXFlatToggle t(nullptr);
    t.set_pos_x(0), t.set_pos_y(0), t.set_width(10), t.set_height(10);
    EXPECT_TRUE(t.focus(10, 10));
}

TEST(TextButtons, ImageButtonBlendsTheFrameOfItsState)
{
    TestStrip strip(20, 10, 2);
    ULXFlatButton b(nullptr);
    b.set_width(20), b.set_height(10), b.set_pos_x(5), b.set_pos_y(5);
    b.set_text("never drawn"), b.set_text_colour(255, 255, 255);
    ASSERT_TRUE(b.set_pixbuf(strip.get()));
    GuardedPixbuf surf(40, 40), before(40, 40);
    b.set_state(true);
    b.draw(surf.get());
    const Rect r = changed_box(before, surf);
    // The box is exactly one frame, so neither a border nor a shadow is drawn around the image.
    EXPECT_EQ(r.x, 5); EXPECT_EQ(r.y, 5); EXPECT_EQ(r.w, 20); EXPECT_EQ(r.h, 10);
    // State on picks frame 1, whose red is 10 + 20 * 1 = 30.
    EXPECT_NEAR(surf.px(10, 10)[0], 30, 1); // the lower frame's colour, no text over it
    TestStrip one(20, 10, 1);
    // A strip 10 pixels high holds one frame of this button, but two states need two frames, so it
    // is refused.
    EXPECT_FALSE(b.set_pixbuf(one.get()));
}

TEST(TextButtons, PushButtonDecalReachesTwoPixels)
{
    ULXFlatPushButton p(nullptr);
    p.set_pos_x(20), p.set_pos_y(20), p.set_width(96), p.set_height(32);
    p.set_button_colour(200, 200, 200);
    // A flat panel of 200 gives untouched pixels a known value.
    GuardedPixbuf surf(140, 80, false);
    p.draw(surf.get());
    // The decal is min(96, 32) / 16 = 2 pixels wide and the face starts at 20, so columns 19 and
    // 18 are dark and 17 is not.
    EXPECT_NEAR(surf.px(19, 40)[0], 22, 1); // decal (an opaque blend keeps a level)
    EXPECT_NEAR(surf.px(18, 40)[0], 22, 1);
    EXPECT_EQ(surf.px(17, 40)[0], 200 - 0); // untouched panel (200)
    EXPECT_NEAR(surf.px(60, 30)[0], 200, 2); // the face
}

TEST(TextButtons, InvalidAreas)
{
    int x, y, w, h;
    ULXFlatButton b(nullptr);
    b.set_width(80), b.set_height(24);
    b.get_invalid_area(&x, &y, &w, &h);
    // One pixel is added on each side, 80 + 2 and 24 + 2. The origin would be -1 and is held at 0,
    // while the size stays as it is.
    EXPECT_EQ(x, 0); EXPECT_EQ(y, 0); EXPECT_EQ(w, 82); EXPECT_EQ(h, 26);
    b.set_pos_x(10), b.set_pos_y(10), b.set_radius(2);
    b.get_invalid_area(&x, &y, &w, &h);
    // The radius widens the margin to 2 + 1 = 3 pixels: 10 - 3 = 7, 80 + 6 = 86 and 24 + 6 = 30.
    EXPECT_EQ(x, 7); EXPECT_EQ(y, 7); EXPECT_EQ(w, 86); EXPECT_EQ(h, 30);
    ULXFlatLabel l(nullptr);
    l.set_pos_x(10), l.set_pos_y(10), l.set_width(80), l.set_height(24);
    l.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(x, 9); EXPECT_EQ(y, 9); EXPECT_EQ(w, 82); EXPECT_EQ(h, 26);
    ULXFlatContextBalloon c(nullptr); // the pointer's rows belong to the balloon
    c.set_pos_x(10), c.set_pos_y(10), c.set_width(80), c.set_height(24);
    c.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(y + h, 10 + 24 + 6 + 1); // the last pointer row is y + h + 5
}

TEST(TextButtons, HidingMarksDirtyOnceAndUndrawRestoresOnce)
{
    GuardedPixbuf panel(60, 40), surf(60, 40);
    ULXFlatPushButton p(nullptr);
    p.set_pos_x(10), p.set_pos_y(10), p.set_width(30), p.set_height(12), p.set_background_pixbuf(panel.get());
    p.set_button_colour(1, 1, 1);
    p.draw(surf.get());
    p.set_hidden(true);
    EXPECT_TRUE(p.get_drty());
    p.set_drty(false); // ignored while hidden
    EXPECT_TRUE(p.get_drty());
    p.undraw(surf.get());
    EXPECT_FALSE(p.get_drty());
    // The rectangle is the one undraw restores, width + 1 by height + 1.
    EXPECT_EQ(changed_inside(panel, surf, {10, 10, 31, 13}), 0);
    // Flipping one bit plants a difference that any further restore would wipe out; the count of 1
    // below shows that undraw did nothing.
    surf.px(15, 15)[0] ^= 1;
    p.undraw(surf.get()); // hidden and clean: nothing to restore
    EXPECT_EQ(changed_inside(panel, surf, {10, 10, 31, 13}), 1);
}

// The caller owns the result, and the tests put it into a unique_ptr at once. A null text means no
// caption.
ULXFlatToggle* toggle(bool on, int justify, const char* text)
{
    auto* t = new ULXFlatToggle(nullptr);
    t->set_pos_x(10), t->set_pos_y(10), t->set_width(80), t->set_height(24);
    t->set_state(on), t->set_justify(justify), t->set_text(text);
    return t;
}

TEST(Toggle, CaptionOnlyWhileOnInTheFreeHalf)
{
    GuardedPixbuf plain(100, 50), captioned(100, 50);
    {
        std::unique_ptr<ULXFlatToggle> a(toggle(false, 0, nullptr)), b(toggle(false, 0, "Bell"));
        a->draw(plain.get()), b->draw(captioned.get());
        EXPECT_TRUE(changed_box(plain, captioned).empty()); // off: no text
    }
    // Both toggles share state and justify, so the changed box holds caption pixels alone. The
    // toggle spans 10 to 90, which puts its middle at 50; the caption and the knob must lie on
    // opposite sides of it.
    for (int justify : {0, 1}) {
        GuardedPixbuf p(100, 50), c(100, 50);
        std::unique_ptr<ULXFlatToggle> a(toggle(true, justify, nullptr)), b(toggle(true, justify, "Bell"));
        a->draw(p.get()), b->draw(c.get());
        const Rect r = changed_box(p, c);
        ASSERT_FALSE(r.empty());
        if (justify == 1) {
            EXPECT_LE(r.x + r.w, 10 + 40); // left half
            EXPECT_GT(b->knob_x(), 10 + 40 - 1);
        } else {
            EXPECT_GE(r.x, 10 + 40); // right half
            EXPECT_LT(b->knob_x(), 10 + 40);
        }
    }
}

TEST(Label, OnlyStoresHiddenAndDirty)
{
    ULXFlatLabel l(nullptr);
    l.set_hidden(true);
    // Unlike the push button, hiding a label does not mark it dirty.
    EXPECT_FALSE(l.get_drty());
    l.set_drty(true);
    EXPECT_TRUE(l.get_drty());
    EXPECT_FALSE(l.begin_update(0, 0));
}

TEST(HighlandSwitch, MarginsAndLegendPlacement)
{
    ULXFlatHighlandSwitch h(nullptr);
    h.set_width(56), h.set_height(56);
    // The margins scale with the side: 0.03 * 56 = 1.68 and 0.148 * 56 = 8.288, and 0.15 * 56 =
    // 8.4 once the switch is on.
    EXPECT_NEAR(h.bezel_margin(), 1.68f, 1e-4f);
    EXPECT_NEAR(h.cap_margin(), 8.288f, 1e-4f);
    h.set_state(true);
    EXPECT_NEAR(h.cap_margin(), 8.4f, 1e-4f);
    // A left legend starts one text size in from the cap; a centred one is symmetric.
    for (int justify : {0, 1}) {
        GuardedPixbuf p(80, 80), c(80, 80);
        ULXFlatHighlandSwitch a(nullptr), b(nullptr);
        for (ULXFlatHighlandSwitch* s : {&a, &b})
            s->set_pos_x(10), s->set_pos_y(10), s->set_width(56), s->set_height(56), s->set_justify(justify),
                s->set_button_colour(224, 224, 224);
        b.set_text("In");
        a.draw(p.get()), b.draw(c.get());
        const Rect r = changed_box(p, c);
        ASSERT_FALSE(r.empty());
        if (justify == 0) {
            // 10 + 8.288 + 14 = 32.288, cut to 32; the first text column may lie between 31 and
            // 34, since a glyph has its own side bearing.
            EXPECT_GE(r.x, int(10 + 8.288f + 14.0f) - 1);
            EXPECT_LE(r.x, int(10 + 8.288f + 14.0f) + 2);
        } else {
            // Compares the gap left of the legend with the gap right of it, allowing 3 pixels.
            EXPECT_NEAR(r.x - 10, 10 + 56 - (r.x + r.w), 3);
        }
    }
}

} // namespace
