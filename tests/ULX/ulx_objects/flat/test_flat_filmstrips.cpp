// Protects the filmstrip widgets: frame choice, wrap-around, toggles, hit rectangles, change-only
// repaints and the refusal of strips too short for their frames.
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"
#include "ULX/ulx_objects/flat/ULX_flat_indicator.h"
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_spinner.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <gtest/gtest.h>

namespace {

// Steps, toggles, draws and hit-tests the spinner, the switch, the indicator and the clickable
// area. The drawing tests tell frames apart by their red level, 10 + 20 * frame. Frame size and
// count are set before set_pixbuf, because that call checks the strip against them and returns
// false when it is too short. The value from 0 to 100 then selects the frame, and the spinner's
// redraw reports whether it had to paint.
ULXFlatSpinner spinner(TestStrip& strip)
{
    ULXFlatSpinner s(nullptr);
    s.set_width(32), s.set_height(32), s.set_nframes(8), s.set_pos_x(16), s.set_pos_y(16);
    EXPECT_TRUE(s.set_pixbuf(strip.get()));
    return s;
}

TEST(Spinner, StepsWrapAround)
{
    TestStrip strip(32, 32, 8);
    ULXFlatSpinner s = spinner(strip);
    s.set_value(100.0f);
    // The step wraps by frame, from 7 to 0. Adding 100 / 7 and taking off 100 would give 14.29
    // instead.
    s.step_value(+1);
    EXPECT_FLOAT_EQ(s.get_value(), 0.0f);
    s.step_value(-1);
    EXPECT_FLOAT_EQ(s.get_value(), 100.0f);
    s.step_value(2);
    EXPECT_FLOAT_EQ(s.get_value(), 100.0f);
    s.set_value(0.0f);
    s.step_value(+1);
    EXPECT_NEAR(s.get_value(), 100.0f / 7.0f, 1e-4f);
    s.update_value(95.0f); // past 100: wraps once
    // 14.29 + 95 = 109.29, and taking off 100 leaves 9.29, which is 100 / 7 - 5.
    EXPECT_NEAR(s.get_value(), 100.0f / 7.0f - 5.0f, 1e-4f);
}

TEST(Spinner, DrawsTheFrameOfItsValueAndRedrawsOnlyOnChange)
{
    TestStrip strip(32, 32, 8);
    ULXFlatSpinner s = spinner(strip);
    GuardedPixbuf panel(64, 64), surf(64, 64);
    s.set_background_pixbuf(panel.get());
    s.set_value(100.0f);
    EXPECT_TRUE(s.redraw(surf.get())); // never drawn: the first redraw paints
    EXPECT_NEAR(surf.px(5, 5)[0], 10 + 20 * 7, 1); // an opaque blend leaves at most one level
    EXPECT_FALSE(s.redraw(surf.get()));
    s.step_value(+1);
    EXPECT_TRUE(s.redraw(surf.get()));
    EXPECT_NEAR(surf.px(5, 5)[0], 10, 1);
}

TEST(Filmstrips, ShortStripsAreRefusedAndOneFrameIsSafe)
{
    TestStrip strip(32, 16, 2);
    ULXFlatMultiModeSwitch sw(nullptr);
    sw.set_width(32), sw.set_height(16), sw.set_nframes(3);
    EXPECT_FALSE(sw.set_pixbuf(strip.get()));
    sw.set_nframes(2);
    EXPECT_TRUE(sw.set_pixbuf(strip.get()));
    sw.set_nframes(4); // the strip no longer holds the frames: nothing is drawn from it
    GuardedPixbuf surf(64, 64), before(64, 64);
    // Value 100 asks for the last of four frames, while the strip holds two.
    sw.set_pos_x(16), sw.set_pos_y(8), sw.set_value(100.0f);
    sw.draw(surf.get());
    EXPECT_TRUE(changed_box(before, surf).empty());

    TestStrip one(32, 16, 1);
    ULXFlatSpinner s(nullptr);
    s.set_width(32), s.set_height(16), s.set_nframes(1), s.set_pos_x(16), s.set_pos_y(8);
    ASSERT_TRUE(s.set_pixbuf(one.get()));
    s.set_value(70.0f);
    // A single frame leaves no gap to divide the range by, so the step wraps onto frame 0 and the
    // value becomes 0.
    s.step_value(+1);
    EXPECT_FLOAT_EQ(s.get_value(), 0.0f);
    s.draw(surf.get());
    EXPECT_NEAR(surf.px(3, 3)[0], 10, 1);
}

TEST(MultiModeSwitch, TogglesBetweenEnds)
{
    // Values below 50 go to 100 and the rest to 0, so 50 already counts as the upper end. The
    // control and displayed values must change together.
    const struct {
        float from, to;
    } rows[] = {{0, 100}, {49, 100}, {50, 0}, {100, 0}};
    for (const auto& r : rows) {
        ULXFlatMultiModeSwitch sw(nullptr);
        sw.set_nframes(2);
        sw.set_value(r.from);
        sw.update_value();
        EXPECT_FLOAT_EQ(sw.get_ctrl_value(), r.to) << r.from;
        EXPECT_FLOAT_EQ(sw.get_disp_value(), r.to) << r.from;
    }
    ULXFlatMultiModeSwitch sw(nullptr);
    sw.set_value(140.0f);
    EXPECT_FLOAT_EQ(sw.get_value(), 100.0f);
    sw.set_disp_value(-3.0f);
    EXPECT_FLOAT_EQ(sw.get_disp_value(), 0.0f);
}

TEST(Filmstrips, HitRectanglesIncludeTheFarEdges)
{
    ULXFlatMultiModeSwitch sw(nullptr);
    sw.set_width(32), sw.set_height(16), sw.set_pos_x(100), sw.set_pos_y(50);
    sw.set_offset_x(10), sw.set_focus_width(32), sw.set_focus_height(16), sw.set_focus_ofx(2);
    // left = 100 + 10 + 2 - 16 = 96, top = 50 - 8 = 42
    EXPECT_TRUE(sw.begin_update(96 + 32, 42 + 16));
    EXPECT_TRUE(sw.get_focus());
    EXPECT_FALSE(sw.begin_update(95, 42));
    EXPECT_FALSE(sw.get_focus());
    // This is the picture's own left edge, 100 - 32 / 2 = 84, without the offset of 10 or the
    // focus shift of 2.
    EXPECT_EQ(sw.get_update_x(), 84);

    ULXFlatIndicator ind(nullptr);
    ind.set_width(20), ind.set_height(20), ind.set_pos_x(10), ind.set_pos_y(10);
    ind.set_focus_width(20), ind.set_focus_height(20);
    EXPECT_TRUE(ind.focus(20, 20));
    EXPECT_FALSE(ind.focus(21, 0));
    ind.update_state();
    EXPECT_TRUE(ind.get_state());

    ULXFlatClickableArea area(nullptr);
    // Here the position is the top left corner and not the centre, so the far corner is (5 + 10, 5
    // + 4).
    area.set_pos_x(5), area.set_pos_y(5), area.set_width(10), area.set_height(4);
    EXPECT_TRUE(area.begin_update(15, 9));
    // Hiding asks for a repaint and takes the area out of the hit test, although (10, 6) lies
    // inside it.
    area.set_hidden(true);
    EXPECT_TRUE(area.get_drty());
    EXPECT_FALSE(area.focus(10, 6));
}

} // namespace
