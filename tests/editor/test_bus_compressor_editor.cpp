// Protects the bus compressor panel: stepped-switch texts and snaps, detents and their exact
// release values, the needle's angles, the HPF toolbar switch, resets and the size limits.
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/editor_geometry.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

// Runs the bus compressor panel through a Harness, with no plug-in host behind it. Values go in
// through h.ed.update by tag, gestures go to widgets by name, and the outcome is read from the
// editor's getters or from h.rec.log, which holds one begin, perform or end string per event.
// GoogleTest builds a new fixture for each test, so panel state and log carry over only between
// the cases inside one test.
struct BusCompressor : ::testing::Test {
  Harness h{bus_compressor::panel()};
};

TEST_F(BusCompressor, ValueTexts) {
  // The rows sit next to the borders. Threshold is linear, so 0.49 would read -0.3 dB, but the
  // detent at 0.5 shows 0.0; Make-up has its detent at 0.25. Attack has six positions 0.2 apart
  // and changes halfway, so 0.09 is still the first and 0.1 the second. Ratio has three positions,
  // which change at 0.25 and 0.75. Blanks in the texts count, since the comparison is exact.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {0, 0.49f, "Threshold  0.0 dB"},  {0, 0.0f, "Threshold  -15.0 dB"},   {0, 1.0f, "Threshold  15.0 dB"},
      {1, 0.26f, "Make-up  0.0 dB"},    {1, 0.3f, "Make-up  1.0 dB"},       {1, 1.0f, "Make-up  15.0 dB"},
      {2, 0.09f, "Attack 0.1 ms"},      {2, 0.1f, "Attack 0.3 ms"},         {2, 1.0f, "Attack 30.0 ms"},
      {3, 0.0f, "Release 0.1 sec"},     {3, 1.0f, "Auto Release"},          {4, 0.24f, "Ratio 2:1"},
      {4, 0.25f, "Ratio 4:1"},          {4, 0.75f, "Ratio 10:1"},           {5, 1.0f, "Effect  In "},
      {5, 0.0f, "Effect  Out"},         {6, 0.5f, "Output Trim +0.0 dB"},   {7, 1.0f, "Polarity  Reversed "},
      {8, 1.0f, "Side-chain HPF  On "}, {8, 0.0f, "Side-chain HPF  Off "},
  };
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST_F(BusCompressor, VersionLineHasALeadingBlank) { EXPECT_STREQ(h.ed.displayed_text(), " ORV753C1  V3.1.4"); }

TEST_F(BusCompressor, NeedleSwingsFortyDegreesEitherSide) {
  // The angle is -40 + 80 * v with v held to 0..1, so 0.5 gives 0 degrees and both 1.0 and 1.5
  // give 40.
  struct Case {
    float v, deg;
  } cases[] = {{0.0f, -40.0f}, {0.5f, 0.0f}, {1.0f, 40.0f}, {1.5f, 40.0f}, {-0.2f, -40.0f}};
  for (const Case& c : cases) {
    h.ed.update(9, c.v);
    EXPECT_NEAR(h.ed.needle_angle_deg(), c.deg, 1e-3) << c.v;
  }
  EXPECT_STREQ(h.ed.info_text(), " ORV753C1  V3.1.4");  // the meter composes no text
}

TEST_F(BusCompressor, DetentReleaseSendsExactValues) {
  // 0.49 and 0.26 each lie 0.01 from their detents at 0.5 and 0.25, so the release sends the exact
  // centre. 0.3 lies 0.05 away, so the gesture holds no perform.
  struct Case {
    const char* knob;
    int tag;
    float v;
    const char* sent;  // last perform before the end, or none
  } cases[] = {{"_mThresholdKnob", 0, 0.49f, "perform 0 0.5000"},
               {"_mMakeupKnob", 1, 0.26f, "perform 1 0.2500"},
               {"_mMakeupKnob", 1, 0.3f, nullptr}};
  for (const Case& c : cases) {
    h.ed.update(c.tag, c.v);
    // Clearing after the update leaves only this case's click in the log.
    h.rec.log.clear();
    h.click(c.knob);
    const std::string t = std::to_string(c.tag);
    std::vector<std::string> want{"begin " + t};
    // A std::string must not be built from a null pointer, so the row without a perform is skipped
    // here.
    if (c.sent) want.push_back(c.sent);
    want.push_back("end " + t);
    EXPECT_EQ(h.rec.log, want) << c.knob << " " << c.v;
  }
}

TEST_F(BusCompressor, WheelMovesSteppedSwitchesOnePosition) {
  // Button 4 steps up and button 5 down, by 0.2 for Attack, 0.25 for Release and 0.5 for Ratio. At
  // an end the value stays but a full gesture still goes out. A value between positions counts as
  // its nearest one first: Ratio 0.3 is the middle position 0.5, so one step up sends 1.0.
  struct Case {
    const char* knob;
    int tag;
    float start;
    int button;
    float want;
  } cases[] = {
      {"_mAttackSwitch", 2, 1.0f, 4, 1.0f},  {"_mAttackSwitch", 2, 0.0f, 5, 0.0f},
      {"_mAttackSwitch", 2, 0.0f, 4, 0.2f},  {"_mReleaseSwitch", 3, 0.0f, 4, 0.25f},
      {"_mRatioSwitch", 4, 0.0f, 4, 0.5f},   {"_mRatioSwitch", 4, 0.3f, 4, 1.0f},
  };
  for (const Case& c : cases) {
    h.ed.update(c.tag, c.start);
    h.rec.log.clear();
    h.wheel(c.knob, c.button);
    const std::string t = std::to_string(c.tag);
    EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin " + t, Recorder::fmt("perform", c.tag, c.want), "end " + t}))
        << c.knob << " " << c.start;
  }
}

TEST_F(BusCompressor, DoubleClickResetsToEachKnobsStart) {
  struct Case {
    const char* knob;
    int tag;
    float want;
  } cases[] = {{"_mThresholdKnob", 0, 0.5f}, {"_mMakeupKnob", 1, 0.25f}, {"_mAttackSwitch", 2, 1.0f},
               {"_mReleaseSwitch", 3, 0.0f}, {"_mRatioSwitch", 4, 0.0f}};
  for (const Case& c : cases) {
    // 0.6 equals none of the five reset values, so the value sent cannot be the one already there.
    h.ed.update(c.tag, 0.6f);
    h.rec.log.clear();
    h.double_click(c.knob);
    const std::string t = std::to_string(c.tag);
    EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin " + t, Recorder::fmt("perform", c.tag, c.want), "end " + t}))
        << c.knob;
  }
}

TEST_F(BusCompressor, HpfFlipsOnlyWhenReleasedOverIt) {
  int x, y;
  h.centre("_mToolBarWidgetHPF", &x, &y);
  h.ed.button_press_handler(x, y, 1);
  // The pointer leaves the switch before the button comes up. The empty log then also shows that
  // the press alone sends nothing, not even a begin.
  h.ed.motion_notify_handler(x, y - 100);
  h.ed.button_release_handler(x, y - 100, 1);
  EXPECT_TRUE(h.rec.log.empty());
  h.click("_mToolBarWidgetHPF");
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 8", "perform 8 1.0000", "end 8"}));
  EXPECT_STREQ(h.ed.displayed_text(), "Side-chain HPF  On ");
}

TEST_F(BusCompressor, InSwitchPressSendsZeroAndShowsOut) {
  // The effect starts switched in, which is why the first click sends 0.
  h.click("_mBypassSwitch");
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 5", "perform 5 0.0000", "end 5"}));
  EXPECT_STREQ(h.ed.displayed_text(), "Effect  Out");
}

// The compressor stays in at Host Bypass 0.5, and so does the panel's colour.
TEST_F(BusCompressor, HostBypassGreysOnlyAboveHalf) {
  h.ed.update(97, 0.5f);
  EXPECT_FALSE(h.ed.desaturated());
  h.ed.update(97, 0.51f);
  EXPECT_TRUE(h.ed.desaturated());
  // Falling below half brings the colour back, so the grey follows the value and does not latch.
  h.ed.update(97, 0.49f);
  EXPECT_FALSE(h.ed.desaturated());
}

TEST_F(BusCompressor, SizesAndPanelOffset) {
  const DesignConstants& c = h.ed.panel().design;
  EXPECT_EQ(h.ed.width(), 328);
  EXPECT_EQ(h.ed.offset_x(), 20);
  EXPECT_EQ(min_window_width(c, 1.0f), 328);
  EXPECT_EQ(max_window_width(c, 1.0f), 1640);
  EXPECT_EQ(max_window_height(c, 1.0f), 1076);
  // Twice the default width and height gives scale 2, and the side offset doubles with it from 20
  // to 40.
  const PanelFit f = fit_panel(c, 656, 1076, 1.0f);
  EXPECT_FLOAT_EQ(f.scale, 2.0f);
  EXPECT_EQ(f.x, 40);
}

TEST_F(BusCompressor, PresetsWrapAtFive) {
  h.click("_mToolBarWidgetRIGHT");  // shows the current name only
  // Index 4 is the last of five. Setting it directly does not end preset navigation, so the next
  // press steps at once.
  h.ed.set_preset_index(4);
  h.click("_mToolBarWidgetRIGHT");
  EXPECT_EQ(h.ed.preset_index(), 0);
  h.click("_mToolBarWidgetLEFT");
  EXPECT_EQ(h.ed.preset_index(), 4);
}

}  // namespace
}  // namespace orvt::editor::test
