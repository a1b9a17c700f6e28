// Protects the displays and lamps: the info displays' scrolling and view limits, the needle
// meter's angles and change-only repaints, the bar meters, the progress bar and the LED's rules.
#include "ULX/ulx_objects/flat/ULX_flat_info_display.h"
#include "ULX/ulx_objects/flat/ULX_flat_led.h"
#include "ULX/ulx_objects/flat/ULX_flat_level_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_needle_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Drives the displays and lamps through changes of text, value and state, and checks which of them
// lead to a repaint. The scrolling and view tests take their limits from the font engine's own
// measurements, so they hold for whatever font it loads. The meter and LED tests rest on redraw's
// return value, which depends on what was painted last, so the order of calls inside a test
// matters.
TEST(ScrollableInfoDisplay, ScrollsOnlyTextsTooWideAndStops)
{
    ULXFontEngine* fe = test_font_engine();
    ULXFlatScrollableInfoDisplay d(nullptr, fe);
    d.set_width(100), d.set_height(18), d.set_max_chars(200);
    d.init(0);
    std::string fits;
    // Collects the longest run of "i" that still fits. The limit is the width plus 8, 100 + 8 =
    // 108, and a narrow letter keeps the steps small.
    while (fe->get_string_length_in_pxls((fits + 'i').c_str()) <= 108)
        fits += 'i';
    d.set_text(fits.c_str());
    EXPECT_FALSE(d.get_scrl());
    EXPECT_FALSE(d.get_drty());
    d.set_text((fits + "iii").c_str());
    EXPECT_TRUE(d.get_scrl());
    EXPECT_TRUE(d.get_drty()); // speed 0: stays set until the next text

    GuardedPixbuf surf(200, 40);
    d.set_scroll_speed(2.0f);
    int draws = 0;
    // The cap of 1000 ends the test if scrolling never stops.
    while (d.get_scrl() && draws < 1000) {
        d.draw(surf.get());
        ++draws;
    }
    EXPECT_EQ(d.get_view(), d.get_text_length() + 8);
    // Each draw moves the view by 2 pixels. A text of 112 gives (112 + 8) / 2 + 1 = 61 draws.
    EXPECT_EQ(draws, (d.get_text_length() + 8) / 2 + 1);
    d.set_text((fits + "iii").c_str());
    // The new text starts from the beginning again, so a single step backwards meets the lower
    // end, and scrolling stops at 0.
    d.set_scroll_speed(-2.0f);
    d.draw(surf.get());
    EXPECT_FALSE(d.get_scrl());
    EXPECT_EQ(d.get_view(), 0);
    EXPECT_TRUE(surf.guards_intact());
}

TEST(InfoDisplay, ViewLimitsAndUnclampedDrag)
{
    ULXFontEngine* fe = test_font_engine();
    ULXFlatInfoDisplay d(nullptr, fe);
    d.set_width(100), d.set_height(18), d.set_max_chars(30);
    d.init(0);
    // The view can move by what the widest possible text exceeds the window: with glyphs up to 10
    // pixels wide, 10 * 30 - 100 = 200.
    const int limit = int(fe->get_glyph_max_width()) * 30 - 100;
    d.step_value(100000);
    EXPECT_EQ(d.get_view(), limit);
    d.step_value(-100000);
    EXPECT_EQ(d.get_view(), 0);
    d.set_value(float(limit));
    // The drag adds to an unclamped value, and only the view is limited. The value goes to limit +
    // 50, then limit + 20, then limit - 10, so the view moves again only at the third step.
    d.update_value(50.0f);
    EXPECT_EQ(d.get_view(), limit);
    d.update_value(-30.0f); // still beyond the end
    EXPECT_EQ(d.get_view(), limit);
    d.update_value(-30.0f);
    EXPECT_EQ(d.get_view(), limit - 10);
    // Without init there is no strip: texts and draws do nothing.
    ULXFlatInfoDisplay bare(nullptr, fe);
    GuardedPixbuf surf(50, 50), before(50, 50);
    bare.set_text("x");
    bare.draw(surf.get());
    EXPECT_TRUE(changed_box(before, surf).empty());
}

TEST(NeedleMeter, AnglesAndChangeOnlyRepaints)
{
    ULXFlatNeedleMeter m(nullptr);
    m.set_pos_x(0), m.set_pos_y(0);
    m.set_value(50.0f);
    int x, y;
    m.needle_tip(&x, &y);
    EXPECT_EQ(x, 78); // straight up from the pivot at 156 / 2
    m.set_value(0.0f);
    // At 0 the needle leans 60 degrees left of vertical, so its cosine is -sin(60), about -0.866.
    EXPECT_NEAR(std::cos(m.needle_angle(0.0f)), -std::sin(60.0f / 180.0f * 3.14159265f), 1e-4f);
    m.set_value(140.0f);
    EXPECT_FLOAT_EQ(m.get_value(), 100.0f);

    m.init();
    // The old pointer is not compared with the new one, because a freed address may be handed out
    // again.
    const ulx_pixbuf* first = m.get_pixbuf();
    m.init(); // editors run it on every open: the old face goes
    ASSERT_NE(m.get_pixbuf(), nullptr);
    (void)first;
    GuardedPixbuf surf(200, 150);
    m.draw(surf.get());
    // The first redraw after a draw still paints; only the second finds nothing changed.
    EXPECT_TRUE(m.redraw(surf.get()));
    EXPECT_FALSE(m.redraw(surf.get()));
    m.set_value(100.0f - 0.05f); // less than a pixel at the tip
    EXPECT_FALSE(m.redraw(surf.get()));
    int ax, ay, aw, ah;
    m.get_invalid_area(&ax, &ay, &aw, &ah);
    EXPECT_EQ(ax, 0); EXPECT_EQ(ay, 0); EXPECT_EQ(aw, 156); EXPECT_EQ(ah, 120);
    float c = 9, s = 9;
    // Equal bounds make the range 6 - 6 = 0, which must not end in a division that yields NaN.
    m.scale_from_dB(3.0f, 6.0f, 6.0f, &c, &s); // equal bounds
    EXPECT_FALSE(std::isnan(c) || std::isnan(s));
    EXPECT_TRUE(surf.guards_intact());
}

TEST(BarMeter, LitHeightTable)
{
    // The lit rows are value * 252 / 100, cut to a whole number: 0.3 gives 0.756 and so 0, and 0.4
    // gives 1.008 and so 1.
    const struct {
        float value;
        int lit;
    } rows[] = {{100, 252}, {0.3f, 0}, {0.4f, 1}, {50, 126}};
    for (const auto& r : rows) {
        ULXFlatMeter m(nullptr);
        m.set_value(r.value);
        EXPECT_EQ(m.lit_height(), r.lit) << r.value;
    }
    ULXFlatMeter m(nullptr);
    GuardedPixbuf surf(40, 270);
    m.set_value(60);
    m.draw(surf.get());
    EXPECT_FALSE(m.redraw(surf.get()));
    m.set_value(61);
    EXPECT_TRUE(m.redraw(surf.get()));
    m.set_hidden(true);
    m.set_value(10);
    EXPECT_FALSE(m.redraw(surf.get()));
}

TEST(ProgressAndLevelBars, ValuesAndHiding)
{
    GuardedPixbuf a(200, 30, false), b(200, 30, false);
    ULXFlatProgressBar p(nullptr);
    p.set_pos_x(10), p.set_pos_y(10), p.set_width(100), p.set_height(10);
    p.set_track_colour(30, 30, 30), p.set_bar_colour(250, 0, 0);
    p.set_value(0.0f);
    p.draw(a.get());
    EXPECT_NEAR(a.px(12, 15)[0], 30, 1);
    p.set_value(1.5f); // not clamped: reaches past the track
    p.draw(b.get());
    // 1.5 * 100 = 150 pixels from x = 10 reach 160, so column 150 is lit although the track ends
    // at 110.
    EXPECT_NEAR(b.px(150, 15)[0], 250, 1);
    p.set_hidden(true);
    EXPECT_TRUE(p.get_drty());
    p.redraw(b.get()); // restores once, draws nothing
    EXPECT_FALSE(p.get_drty());
    // No background image was set, and the restored area is expected to be black.
    EXPECT_EQ(b.px(50, 15)[0], 0);

    ULXFlatLevelBar l(nullptr);
    l.update_value(40);
    EXPECT_FLOAT_EQ(l.get_value(), 60.0f);
    // However large the change, the value stops at 100.
    l.update_value(400.0f);
    EXPECT_FLOAT_EQ(l.get_value(), 100.0f);
}

TEST(Led, RepaintsOnlyWhenTheStateChanged)
{
    GuardedPixbuf panel(20, 20), surf(20, 20);
    ULXFlatLed led(nullptr);
    led.set_pos_x(5), led.set_pos_y(5), led.set_radius(4), led.set_background_pixbuf(panel.get());
    led.set_led_colour(200, 100, 50);
    led.draw(surf.get());
    const Rect r = changed_box(panel, surf);
    EXPECT_GE(r.x, 4); EXPECT_LE(r.x + r.w, 5 + 8 + 1);
    EXPECT_NEAR(surf.px(9, 9)[0], 100, 1); // off: half brightness
    led.set_drty(true);
    EXPECT_FALSE(led.redraw(surf.get())); // dirty, but the state is unchanged
    // Only the state at the time of the redraw counts: on and off again equals what was painted
    // last.
    led.set_state(true), led.set_state(false);
    EXPECT_FALSE(led.redraw(surf.get()));
    led.set_state(true);
    EXPECT_TRUE(led.redraw(surf.get()));
    EXPECT_NEAR(surf.px(9, 9)[0], 200, 2);

    led.set_hidden(true); // dirty: the next changed redraw restores the panel once
    // Hiding alone changes no state, so nothing is restored yet and the lit LED stays on the
    // surface.
    EXPECT_FALSE(led.redraw(surf.get()));
    led.set_state(false);
    EXPECT_TRUE(led.redraw(surf.get()));
    EXPECT_EQ(changed_inside(panel, surf, {4, 4, 10, 10}), 0);
    EXPECT_TRUE(led.redraw(surf.get())); // still changed, hidden and clean: true, nothing drawn
    EXPECT_EQ(changed_inside(panel, surf, {4, 4, 10, 10}), 0);
    EXPECT_FALSE(led.focus(6, 6));
    led.set_hidden(false);
    // The edge belongs to the LED: 5 + 2 * 4 = 13 is a hit and 14 is not.
    EXPECT_TRUE(led.focus(13, 13));
    EXPECT_FALSE(led.focus(14, 13));
}

} // namespace
