// Protects the knob laws: presses, drags with inertia and detents, wheel steps and the pointer
// angles of the rotary control and the filmstrip adjuster.
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include "ULX/ulx_objects/flat/ULX_flat_front_panel.h"
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_adjuster.h"
#include "ULX/ulx_objects/flat/ULX_flat_rotary_control.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <gtest/gtest.h>

namespace {

// Drives the rotary knob, the filmstrip adjuster and the front panel directly and compares the
// values, angles or pixels that result. A gesture starts with begin_update, which tests the hit
// and records the press, and goes on with update_value, whose moves are relative and count upward
// movement as positive. Mode, value and inertia are set beforehand, since an object carries them
// from call to call. Press and wheel rows therefore build a fresh object, while the inertia tables
// reuse one on purpose.
ULXFlatRotaryControl knob_at_origin()
{
    ULXFlatRotaryControl k(nullptr);
    k.set_radius(28);
    return k;
}

// The centre lies at (28, 28) and angles run clockwise from 6 o'clock. The press at (8, 48) is at
// 45 degrees, short of the pointer's start at 55.26, so the value is pinned to 0; its mirror at
// (48, 48) is at 315, past 304.74, and pins to 100.
TEST(RotaryControl, PressTable)
{
    struct Row {
        int x, y;
        bool hit;
        float value; // after the press, from 33
    };
    const Row rows[] = {
        {8, 48, true, 0.0f},    // towards 7:30
        {28, 0, true, 50.0f},   // 12 o'clock
        {28, 50, true, 33.0f},  // 6 o'clock: the dead zone
        {26, 26, true, 33.0f},  // within the centre radius
        {48, 48, true, 100.0f}, // 4:30
        {57, 10, false, 33.0f}, // outside the square
    };
    for (const Row& r : rows) {
        ULXFlatRotaryControl k = knob_at_origin();
        // None of the jumping rows lands on 33, so an untouched value cannot be mistaken for a
        // jump.
        k.set_value(33.0f);
        EXPECT_EQ(k.begin_update(r.x, r.y), r.hit) << r.x << "," << r.y;
        EXPECT_FLOAT_EQ(k.get_value(), r.value) << r.x << "," << r.y;
    }
}

TEST(RotaryControl, LinearDragWithAndWithoutInertia)
{
    ULXFlatRotaryControl k = knob_at_origin();
    k.set_mode(2);
    k.set_value(50.0f);
    ASSERT_TRUE(k.begin_update(28, 28));
    // Each step closes 0.28 of the gap between the last step and the new movement: 0.28 * 5 = 1.4,
    // then 1.4 + 0.28 * (5 - 1.4) = 2.408. A reversal drops the old speed, so -5 gives -1.4, and a
    // zero movement does not coast.
    const struct {
        float dy, step;
    } steps[] = {{5, 1.4f}, {5, 2.408f}, {-5, -1.4f}, {0, 0.0f}};
    for (const auto& s : steps) {
        const float before = k.get_value();
        k.update_value(0.0f, s.dy);
        EXPECT_NEAR(k.get_value() - before, s.step, 1e-4f) << s.dy;
    }
    k.set_inertial(false);
    // Without inertia a pixel is one unit, so 97 + 5 is clamped to 100.
    k.set_value(97.0f);
    k.update_value(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(k.get_value(), 100.0f);
    k.set_value(50.0f);
    k.update_value(0, 5);
    EXPECT_FLOAT_EQ(k.get_value(), 55.0f);
}

TEST(RotaryControl, CircularDragTurnsByDegrees)
{
    ULXFlatRotaryControl k = knob_at_origin();
    k.set_mode(1);
    k.set_inertial(false);
    k.set_value(50.0f);
    ASSERT_TRUE(k.begin_update(28, 0)); // 12 o'clock, on the rim: no jump in mode 1
    EXPECT_FLOAT_EQ(k.get_value(), 50.0f);
    k.update_value(28.0f, -28.0f); // to 3 o'clock: a quarter turn clockwise
    // Spread over the pointer's sweep of 249.48 degrees, a quarter turn would add only about 36
    // and end near 86. At one unit a degree the sum is 140, which the clamp holds at 100.
    EXPECT_NEAR(k.get_value(), 100.0f, 1e-3f);
}

// With no positions set, a notch is 100 / 48 = 2.0833. Six positions put the stops 20 apart, and
// 37 is rounded to the nearest stop, 40, before the step leads to 60. The ends saturate and do not
// wrap.
TEST(RotaryControl, WheelSteps)
{
    const struct {
        int positions;
        float from;
        int n;
        float to;
    } rows[] = {{0, 50, +1, 52.083332f}, {0, 100, +1, 100}, {0, 0, -1, 0}, {6, 37, +1, 60},
                {1, 37, +1, 37} /* a single position stays put */};
    for (const auto& r : rows) {
        ULXFlatRotaryControl k = knob_at_origin();
        k.set_npositions(r.positions);
        k.set_value(r.from);
        k.step_value(r.n);
        EXPECT_NEAR(k.get_value(), r.to, 1e-3f) << r.positions << " from " << r.from;
    }
}

TEST(RotaryControl, PointerAnglesDetentAndArea)
{
    ULXFlatRotaryControl k = knob_at_origin();
    k.set_value(0.0f);
    EXPECT_NEAR(k.get_pointer_angle(), 55.26f, 1e-3f);
    k.set_value(100.0f);
    EXPECT_NEAR(k.get_pointer_angle(), 304.74f, 1e-3f);
    // The limits count from 12 o'clock at 180, and the pointer stops one degree inside them: 180 +
    // 66 - 1 = 245 and 180 - 66 + 1 = 115. The value is still 100 here, so new limits must act
    // without another set_value.
    k.set_deg_acw(-66.0f);
    k.set_deg_cw(66.0f);
    EXPECT_NEAR(k.get_pointer_angle(), 245.0f, 1e-3f);
    k.set_value(0.0f);
    EXPECT_NEAR(k.get_pointer_angle(), 115.0f, 1e-3f);

    ULXFlatRotaryControl d = knob_at_origin();
    d.set_detent_value(50.0f);
    d.set_value(50.0f);
    const float at50 = d.get_pointer_angle();
    // Both values are less than 2 from the detent and show its angle, while 52.0 is exactly 2 away
    // and already free.
    for (float v : {48.5f, 51.9f}) {
        d.set_value(v);
        EXPECT_TRUE(d.get_detent()) << v;
        EXPECT_FLOAT_EQ(d.get_pointer_angle(), at50) << v;
    }
    d.set_value(52.0f);
    EXPECT_FALSE(d.get_detent());
    EXPECT_GT(d.get_pointer_angle(), at50);

    ULXFlatRotaryControl one = knob_at_origin();
    one.set_npositions(1); // no other position to show: the start, never NaN
    one.set_value(60.0f);
    EXPECT_FLOAT_EQ(one.get_pointer_angle(), 55.26f);

    ULXFlatRotaryControl a(nullptr);
    a.set_pos_x(44), a.set_pos_y(208), a.set_radius(28);
    int x, y, w, h;
    // The area is the 56 pixel square widened by one pixel on each side, hence 44 - 1 = 43 and 56
    // + 2 = 58. The hit square is not widened but includes its far edge.
    a.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(x, 43); EXPECT_EQ(y, 207); EXPECT_EQ(w, 58); EXPECT_EQ(h, 58);
    EXPECT_TRUE(a.focus(44 + 56, 208 + 56));
    EXPECT_FALSE(a.focus(44 + 57, 208));
}

TEST(RotaryControl, HiddenKnobIsDrawnButNotUndrawn)
{
    GuardedPixbuf panel(80, 80), surf(80, 80), before(80, 80);
    ULXFlatRotaryControl k(nullptr);
    k.set_pos_x(10), k.set_pos_y(10), k.set_radius(20), k.set_background_pixbuf(panel.get());
    k.set_hidden(true);
    EXPECT_TRUE(k.redraw(surf.get()));
    const Rect drawn = changed_box(before, surf);
    EXPECT_FALSE(drawn.empty());
    k.undraw(surf.get());
    // An undraw that put the panel back would shrink the changed box, so an equal width shows that
    // the hidden knob left the surface alone.
    EXPECT_EQ(changed_box(before, surf).w, drawn.w);
}

TEST(FrontPanel, CopiesItsImageAtTheOffsetWithinTheSurface)
{
    GuardedPixbuf image(40, 30, false), surf(50, 50), before(50, 50);
    ULXFlatFrontPanel p(nullptr);
    p.set_width(40), p.set_height(30), p.set_pixbuf(image.get()), p.set_offset_x(20), p.set_offset_y(30);
    // From (20, 30) only 50 - 20 = 30 columns and 50 - 30 = 20 rows fit on the surface. The guards
    // are there to catch a copy that is not clipped.
    p.draw(surf.get());
    const Rect r = changed_box(before, surf);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.w, 30); // cut at the surface's right edge
    EXPECT_EQ(r.h, 20);
    EXPECT_EQ(surf.px(25, 35)[0], 200);
    EXPECT_TRUE(surf.guards_intact());
}

TEST(RotaryControl, DoubleClickCentreAndSpanAction)
{
    ULXFlatRotaryControl k = knob_at_origin();
    ASSERT_TRUE(k.begin_update(30, 31));
    // No point is passed, so the answer is for the last recorded press: (30, 31) is about 3.6
    // pixels from the centre, (28, 2) is 26 away.
    EXPECT_TRUE(k.focus_center());
    ASSERT_TRUE(k.begin_update(28, 2));
    EXPECT_FALSE(k.focus_center());

    ULXFlatRotaryControl s = knob_at_origin();
    // With action 1 a drag moves the span and leaves the value alone. At one unit a pixel,
    // reaching 11 after 10 pixels means the span started at 1.
    s.set_action(1);
    s.set_mode(2);
    s.set_inertial(false);
    s.set_value(20.0f);
    ASSERT_TRUE(s.begin_update(28, 0)); // no jump while the span is dragged
    EXPECT_FLOAT_EQ(s.get_value(), 20.0f);
    s.update_value(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(s.get_span(), 11.0f);
    EXPECT_FLOAT_EQ(s.get_value(), 20.0f);
    EXPECT_FLOAT_EQ(s.set_span(140.0f), 100.0f);
}

// A 32 x 32 adjuster centred at (16, 16) with its focus rectangle over the whole picture.
ULXFlatMultiModeAdjuster adjuster(int nframes = 5)
{
    ULXFlatMultiModeAdjuster a(nullptr);
    a.set_width(32), a.set_height(32), a.set_nframes(nframes);
    // This position is the picture's centre, whereas the knob's is its top left corner, so the hit
    // rectangle runs from 0 to 32.
    a.set_pos_x(16), a.set_pos_y(16);
    a.set_focus_width(32), a.set_focus_height(32);
    return a;
}

TEST(MultiModeAdjuster, StepsAreFrameWise)
{
    ULXFlatMultiModeAdjuster a = adjuster();
    a.set_value(100.0f);
    a.step_value(+1);
    EXPECT_FLOAT_EQ(a.get_value(), 100.0f);
    a.set_value(0.0f);
    // Five frames leave four gaps, so a step is 100 / (5 - 1) = 25.
    const float reachable[] = {25, 50, 75, 100};
    for (float v : reachable) {
        a.step_value(+1);
        EXPECT_FLOAT_EQ(a.get_value(), v);
        EXPECT_FLOAT_EQ(a.get_disp_value(), v);
    }
    a.step_value(2); // not a step
    EXPECT_FLOAT_EQ(a.get_value(), 100.0f);

    ULXFlatMultiModeAdjuster one = adjuster(1);
    one.set_value(40.0f);
    one.step_value(+1); // a single frame has nowhere to go
    EXPECT_FLOAT_EQ(one.get_value(), 40.0f);
}

// The sweep covers 270 degrees, from 45 to 315 clockwise from 6 o'clock. A press at 3 o'clock is
// at 270 and gives (270 - 45) / 270 = 83.33 percent.
TEST(MultiModeAdjuster, AbsolutePresses)
{
    struct Row {
        int x, y;
        bool hit;
        float value; // from 30
    };
    const Row rows[] = {
        {16, 31, true, 30.0f}, // straight below the centre: the gap
        {16, 2, true, 50.0f},  // straight above, far from the centre
        {18, 18, true, 30.0f}, // within the centre radius: no value
        {32, 16, true, 83.333336f},
        {33, 16, false, 30.0f}, // one past the far edge
    };
    for (const Row& r : rows) {
        ULXFlatMultiModeAdjuster a = adjuster();
        a.set_mode(0);
        a.set_value(30.0f);
        EXPECT_EQ(a.begin_update(r.x, r.y), r.hit) << r.x << "," << r.y;
        EXPECT_NEAR(a.get_value(), r.value, 1e-3f) << r.x << "," << r.y;
    }
    ULXFlatMultiModeAdjuster a = adjuster();
    a.set_mode(0);
    a.begin_update(18, 18);
    // This angle counts from the start of the sweep: the press is at 315 from 6 o'clock, and 315 -
    // 45 = 270.
    EXPECT_NEAR(a.get_angle(), 270.0f, 1e-3f); // recorded even without a value
}

TEST(MultiModeAdjuster, LinearInertiaAndZeroSteps)
{
    ULXFlatMultiModeAdjuster a = adjuster();
    a.set_mode(2);
    a.set_value(40.0f);
    ASSERT_TRUE(a.begin_update(16, 16));
    const struct {
        float dy, step;
    } steps[] = {{10, 2.8f}, {10, 2.8f + 7.2f * 0.28f}, {-4, -1.12f}, {0, 0.0f}};
    for (const auto& s : steps) {
        const float before = a.get_value();
        a.update_value(0.0f, s.dy);
        EXPECT_NEAR(a.get_value() - before, s.step, 1e-4f) << s.dy;
    }
    ULXFlatMultiModeAdjuster b = adjuster();
    b.set_mode(2);
    b.set_inertial(false);
    // The two values are set apart to make a zero move visible: it still copies the control value
    // to the displayed one.
    b.set_ctrl_value(60.0f);
    b.set_disp_value(10.0f);
    b.update_value(0, 0);
    EXPECT_FLOAT_EQ(b.get_disp_value(), 60.0f);
}

// The detent is judged by frame and not by distance: 45 rounds to frame 2, as 50 does, while 70
// rounds to frame 3.
TEST(MultiModeAdjuster, DetentFrameAndMissedPress)
{
    ULXFlatMultiModeAdjuster a = adjuster();
    a.set_detent_value(50.0f);
    a.set_value(45.0f);
    EXPECT_TRUE(a.get_detent_flag());
    a.set_value(70.0f);
    EXPECT_FALSE(a.get_detent_flag());
    a.set_value(20.0f);
    EXPECT_FALSE(a.begin_update(40, 40));
    EXPECT_FLOAT_EQ(a.get_value(), 20.0f);
    a.set_value(150.0f);
    EXPECT_FLOAT_EQ(a.get_value(), 100.0f);
    a.set_detent_value(150.0f);
    EXPECT_TRUE(a.get_detent_flag()); // stored unclamped; its frame is the last
}

// A half turn of either sign becomes -180 in the first form and 180 in the second. 725 has to lose
// two turns, so a single correction of 360 would not be enough.
TEST(AngleArithmetic, Limits)
{
    const struct {
        float a, a180, a360;
    } rows[] = {{0, 0, 0}, {180, -180, 180}, {-180, -180, 180}, {190, -170, 190}, {-190, 170, 170},
                {725, 5, 5}};
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(ulx_flat::limit_angle180(r.a), r.a180) << r.a;
        EXPECT_FLOAT_EQ(ulx_flat::limit_angle360(r.a), r.a360) << r.a;
    }
    EXPECT_FLOAT_EQ(ulx_flat::smoothstep(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ulx_flat::smoothstep(1, 1, 0.5f), 0.0f); // equal edges: a step, no division
}

} // namespace
