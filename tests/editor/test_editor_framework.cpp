// Protects the shared editor rules: fit and bounds, onSize, the info line's timing, knob-mode
// texts, preset stepping, the detent window and wheel gestures.
#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {
namespace {

// Checks the rules that the editor applies to its panels, using console EQ variant A as the
// sample. The geometry tests call pure functions on the design constants returned here. The rest
// drive a live editor, where gui_update_handler is one timer tick and the mouse handlers take
// window coordinates. Many steps build on the state left by the step before, such as the info
// timer, the preset index or the window size, so their order matters.
const DesignConstants& design() { return console_eq::panel_a().design; }

TEST(EditorGeometry, FitScaleAndOffset) {
  // The scale is the smaller of width / 184 and height / 538, and the panel, 144 wide at scale 1,
  // is centred in what is left. For 736 x 1076 the scale is 2 and x is (736 - 288) / 2 = 224; for
  // 368 x 2000 the width is the limit, giving 40.
  struct Case {
    int w, h;
    float d, scale;
    int x;
  } cases[] = {{364, 538, 1.0f, 1.0f, 110}, {736, 1076, 1.0f, 2.0f, 224}, {184, 538, 1.0f, 1.0f, 20},
               {728, 1076, 2.0f, 2.0f, 220}, {2000, 538, 1.0f, 1.0f, 928}, {368, 2000, 1.0f, 2.0f, 40}};
  for (const Case& c : cases) {
    const PanelFit f = fit_panel(design(), c.w, c.h, c.d);
    EXPECT_FLOAT_EQ(f.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(f.x, c.x) << c.w << "x" << c.h;
  }
}

TEST(EditorGeometry, WindowBounds) {
  // At density 1 the window stays within 184 x 538 and 920 x 1076; at density 2 all four limits
  // double.
  struct Case {
    int w, h;
    float d;
    int cw, ch;
  } cases[] = {{100, 100, 1.0f, 184, 538}, {2000, 2000, 1.0f, 920, 1076}, {400, 600, 1.0f, 400, 600},
               {100, 100, 2.0f, 368, 1076}, {5000, 5000, 2.0f, 1840, 2152}};
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    constrain_window_bounds(design(), c.d, &w, &h);
    EXPECT_EQ(w, c.cw);
    EXPECT_EQ(h, c.ch);
  }
}

TEST_F(EditorFixture, OnSizeKeepsWithinBoundsAndIgnoresAnUnchangedSize) {
  EXPECT_TRUE(ed.onSize(364, 538));
  // The editor already has this size, so the call succeeds without recording a size.
  EXPECT_TRUE(rec.sizes.empty());
  ed.onSize(100, 100);
  EXPECT_EQ(ed.width(), 184);
  EXPECT_EQ(ed.height(), 538);
  // Each size change records two numbers, width then height, already held to the limits.
  ASSERT_EQ(rec.sizes.size(), 2u);
  EXPECT_FLOAT_EQ(rec.sizes[0], 184.0f);
  EXPECT_FLOAT_EQ(rec.sizes[1], 538.0f);
  ed.onSize(736, 1076);
  EXPECT_FLOAT_EQ(ed.scale(), 2.0f);
  EXPECT_EQ(ed.offset_x(), 224);
  ed.onSize(3000, 3000);
  EXPECT_EQ(ed.width(), 920);
  EXPECT_EQ(ed.height(), 1076);
}

TEST_F(EditorFixture, InfoLineShowsValueThenVersionThenBlanksAndStops) {
  EXPECT_STREQ(ed.displayed_text(), "ORV731EA  V3.1.4");
  ed.update(6, 1.0f);
  EXPECT_STREQ(ed.displayed_text(), "ORV731EA  V3.1.4");  // automation does not replace the text
  ed.control_redraw_param_info();
  EXPECT_STREQ(ed.displayed_text(), "HF Gain 15.0 dB");
  // A value text starts the timer at 625. It gives way to the version line at tick 62, to blanks
  // at tick 562, and the timer reaches 0 at tick 625. Each loop stops one tick before a change, so
  // that the single tick after it proves the exact moment.
  for (int t = 0; t < 61; ++t) ed.gui_update_handler();
  EXPECT_STREQ(ed.displayed_text(), "HF Gain 15.0 dB");
  ed.gui_update_handler();  // tick 62
  EXPECT_STREQ(ed.displayed_text(), "ORV731EA  V3.1.4");
  for (int t = 0; t < 499; ++t) ed.gui_update_handler();
  EXPECT_STREQ(ed.displayed_text(), "ORV731EA  V3.1.4");
  ed.gui_update_handler();  // tick 562
  EXPECT_STREQ(ed.displayed_text(), "                ");
  for (int t = 0; t < 63; ++t) ed.gui_update_handler();
  EXPECT_EQ(ed.info_timer(), 0);
  // At 0 the timer must rest; it neither goes negative nor starts another round.
  for (int t = 0; t < 1000; ++t) ed.gui_update_handler();
  EXPECT_EQ(ed.info_timer(), 0);
  EXPECT_STREQ(ed.displayed_text(), "                ");
}

TEST_F(EditorFixture, InfoMessageStaysUntilTheNextText) {
  ed.info_msg("Hello");
  // 700 ticks is longer than the whole 625-tick countdown of a value text.
  for (int t = 0; t < 700; ++t) ed.gui_update_handler();
  EXPECT_STREQ(ed.displayed_text(), "Hello");
}

TEST_F(EditorFixture, KnobModeTextsShowOnlyWithoutAValueText) {
  const char* texts[] = {"Ctrl Mode - Circular", "Ctrl Mode - Relative", "Ctrl Mode - Linear", "Ctrl Mode - Default"};
  ed.control_redraw_param_info();  // a value text on display: timer 625
  // The mode takes effect at once even though its text is held back while a value is on show.
  EXPECT_TRUE(ed.setKnobMode(2));
  EXPECT_STRNE(ed.displayed_text(), "Ctrl Mode - Linear");
  EXPECT_EQ(ed.widget(idx("_mHFGainControlKnob")).mode, 2);
  for (int t = 0; t < 63; ++t) ed.gui_update_handler();  // timer 562
  for (int mode = 0; mode < 4; ++mode) {
    for (int t = 0; t < 63; ++t) ed.gui_update_handler();
    // 7 is out of range and shows the Default text.
    ed.setKnobMode(mode == 3 ? 7 : mode);
    EXPECT_STREQ(ed.displayed_text(), texts[mode]);
  }
}

TEST_F(EditorFixture, PresetStepsWrapAfterTheFirstPressShowsTheName) {
  ed.control_update_left_button();
  EXPECT_TRUE(rec.presets.empty());
  EXPECT_STREQ(ed.displayed_text(), "Preset 0");
  ed.control_update_left_button();
  ed.control_update_right_button();
  ed.control_update_right_button();
  // Of the four presses so far the first only showed the name. The others step from 0 back to 6,
  // on to 0 and then to 1.
  EXPECT_EQ(rec.presets, (std::vector<int>{6, 0, 1}));
  ed.set_preset_index(6);
  ed.control_update_right_button();
  EXPECT_EQ(rec.presets.back(), 0);
  ed.control_redraw_param_info();  // any other text ends navigation
  ed.control_update_right_button();
  // The count stays at 4 because this press only opens navigation again.
  EXPECT_EQ(rec.presets.size(), 4u);
}

TEST_F(EditorFixture, DetentSnapsStrictlyInsideTwoPercent) {
  struct Case {
    float value;
    bool snaps;
  } cases[] = {{48.1f, true}, {51.9f, true}, {48.0f, false}, {52.0f, false}, {50.0f, true}};
  int x, y;
  knob_centre("_mHFGainControlKnob", &x, &y);
  const size_t k = idx("_mHFGainControlKnob");
  for (const Case& c : cases) {
    rec.log.clear();
    ed.button_press_handler(x, y, 1);
    // The value is set directly between press and release, on the widget's 0 to 100 scale, to
    // reach the window's exact edges. 48.0 and 52.0 are outside, and 50.0 sends its perform
    // although it is already centred.
    ed.widget(k).value = c.value;
    ed.button_release_handler(x, y, 1);
    std::vector<std::string> want{"begin 6"};
    if (c.snaps) want.push_back("perform 6 0.5000");
    want.push_back("end 6");
    EXPECT_EQ(rec.log, want) << c.value;
  }
}

TEST_F(EditorFixture, WheelNotchIsOneWholeGesture) {
  int x, y;
  knob_centre("_mHMFQControlKnob", &x, &y);
  ed.button_press_handler(x, y, 4);
  ed.button_release_handler(x, y, 4);
  ed.button_press_handler(x, y, 5);
  ed.button_press_handler(x, y, 5);
  ed.button_release_handler(x, y, 5);
  // One notch is 1/48 of the travel: 0.5 rises to 0.5208, returns to 0.5000 and falls to 0.4792.
  // The button releases add nothing, as each press has already closed its gesture.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"begin 4", "perform 4 0.5208", "end 4", "begin 4", "perform 4 0.5000",
                                               "end 4", "begin 4", "perform 4 0.4792", "end 4"}));
  EXPECT_NEAR(ed.mirror(4) * 100.0f, 50.0f - 100.0f / 48.0f, 1e-4);
}

TEST_F(EditorFixture, WheelOverEmptyPanelDoesNothing) {
  ed.button_press_handler(ed.offset_x() + 5, 40, 4);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(EditorFixture, DragSendsBeginPerformsAndOneEnd) {
  ed.setKnobMode(2);
  int x, y;
  knob_centre("_mLMFQControlKnob", &x, &y);
  ed.button_press_handler(x, y, 1);
  ed.motion_notify_handler(x, y - 10);
  ed.motion_notify_handler(x, y - 20);
  ed.button_release_handler(x, y - 20, 1);
  // front() and back() on an empty log would be undefined, so the size is asserted first.
  ASSERT_GE(rec.log.size(), 4u);
  EXPECT_EQ(rec.log.front(), "begin 5");
  EXPECT_EQ(rec.log.back(), "end 5");
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "end 5"), 1);
  EXPECT_GT(ed.mirror(5), 0.5f);
}

TEST_F(EditorFixture, LiveResizeFollowsEverySecondMotionAndEndsConstrained) {
  // The press lands four pixels inside the bottom right corner of the 364 x 538 window, which
  // starts a resize. The first motion is skipped; the second is 20 pixels away from the press and
  // gives 384 x 558.
  ed.button_press_handler(360, 534, 1);
  EXPECT_TRUE(ed.live_resize());
  ed.motion_notify_handler(370, 544);
  EXPECT_EQ(ed.width(), 364);
  ed.motion_notify_handler(380, 554);
  EXPECT_EQ(ed.width(), 384);
  EXPECT_EQ(ed.height(), 558);
  ed.motion_notify_handler(5000, 5000);
  ed.button_release_handler(5000, 5000, 1);
  EXPECT_EQ(ed.width(), 920);
  EXPECT_EQ(ed.height(), 1076);
  EXPECT_FALSE(ed.live_resize());
}

TEST_F(EditorFixture, WindowCloseForgetsTheWindow) {
  ed.set_window(3);
  ed.set_open(true);
  EXPECT_TRUE(ed.window_close_handler());
  EXPECT_FALSE(ed.is_open());
  EXPECT_EQ(ed.window(), -1);
}

TEST_F(EditorFixture, DoubleClickOnEmptyPanelRestoresTheDefaultSize) {
  ed.onSize(600, 700);
  ed.double_click_handler(ed.offset_x() + 5, 40, 1);
  EXPECT_EQ(ed.width(), 364);
  EXPECT_EQ(ed.height(), 538);
  EXPECT_TRUE(rec.log.empty());
}

}  // namespace
}  // namespace orvt::editor::test
