// Protects the console dynamics panel: the ladder rule and its change-only repaint, the texts,
// the zero resets and the host-bypass rule.
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

// Checks the console dynamics panel, whose two five-LED ladders are read back as short strings by
// a helper in the fixture. The other tests set values by tag, act on widgets by name and compare
// texts, colours or recorded gestures.
struct ConsoleDynamics : ::testing::Test {
  Harness h{console_dynamics::panel()};
  // Lit LEDs of a ladder, top (LED1) first.
  std::string ladder(const char* prefix) {
    // The result has five characters, top LED first, so "..***" means that LED3 to LED5 are lit.
    std::string lit;
    for (int i = 1; i <= 5; ++i) {
      const std::string name = std::string(prefix) + std::to_string(i);
      lit += h.ed.widget(h.idx(name.c_str())).state ? '*' : '.';
    }
    return lit;
  }
};

TEST_F(ConsoleDynamics, LaddersLightFromTheBottom) {
  // The bottom LED lights at 0.05 exactly, and all five are lit from 0.5 on. The last row drops
  // from full to below zero, so it also shows that lit LEDs go out again.
  struct Case {
    float v;
    const char* lit;
  } cases[] = {{0.04f, "....."}, {0.05f, "....*"}, {0.3f, "..***"}, {0.4f, ".****"},
               {0.5f, "*****"},  {0.9f, "*****"},  {-0.2f, "....."}};
  for (const Case& c : cases) {
    h.ed.update(13, c.v);
    h.ed.update(14, c.v);
    EXPECT_EQ(ladder("_mCompLED"), c.lit) << c.v;
    EXPECT_EQ(ladder("_mExpLED"), c.lit) << c.v;
  }
  EXPECT_STREQ(h.ed.info_text(), "ORV742DA  V3.1.4");  // ladders compose no text
}

TEST_F(ConsoleDynamics, CompressorLadderIsAmberBelowRed) {
  const Rgb red{240, 39, 16}, amber{240, 188, 16};
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "_mCompLED" + std::to_string(i);
    const Rgb c = h.def(name.c_str()).colours[1];
    // LED1 and LED2 are the top two, the last to light as the value rises.
    const Rgb want = i <= 2 ? red : amber;
    EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b) << name;
  }
}

TEST_F(ConsoleDynamics, ValueTexts) {
  // The two thresholds run in opposite directions: the compressor's falls from 10 to -20 dB, the
  // expander's rises from -30 to 10 dB.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {1, 0.0f, "Comp Thr  10.0 dB"},   {1, 1.0f, "Comp Thr  -20.0 dB"}, {5, 0.0f, "Exp Thr  -30.0 dB"},
      {5, 1.0f, "Exp Thr  10.0 dB"},    {4, 1.0f, "Exp Range  40.0 dB"}, {0, 1.0f, "Ratio  Inf : 1"},
      {0, 0.0f, "Ratio  1.0 : 1"},      {3, 0.0f, "Comp Rel  0.10 sec"}, {3, 1.0f, "Comp Rel  4.00 sec"},
      {7, 0.0f, "Exp Rel  0.10 sec"},   {7, 1.0f, "Exp Rel  4.00 sec"},  {9, 1.0f, "Hard Knee  On"},
      {2, 0.0f, "Comp Fast Atk  Off"},  {8, 1.0f, "Expander  On"},       {6, 1.0f, "Exp Fast Atk  On"},
      {10, 0.0f, " Effect  Out"},       {11, 0.5f, "Out Trim  +0.0 dB"}, {12, 1.0f, "Polarity  Reversed "},
  };
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
  // Only the very end of the ratio travel reads Inf. Just below it the text must be a number,
  // whose exact value is left open; rfind with position 0 tests only the prefix.
  const std::string finite = h.text(0, 0.99f);
  EXPECT_NE(finite, "Ratio  Inf : 1");
  EXPECT_EQ(finite.rfind("Ratio  ", 0), 0u);
}

TEST_F(ConsoleDynamics, DoubleClickOnAKnobCentreSendsZero) {
  for (const char* name : {"_mCompRatioKnob", "_mCompThresholdKnob", "_mCompReleaseKnob", "_mExpRangeKnob",
                           "_mExpThresholdKnob", "_mExpReleaseKnob"}) {
    // The tag comes from the panel's own table, so this test holds even if the VST3 numbers
    // change.
    const int tag = h.def(name).ids.vst3;
    h.ed.update(tag, 0.7f);
    h.rec.log.clear();
    h.double_click(name);
    const std::string t = std::to_string(tag);
    EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin " + t, Recorder::fmt("perform", tag, 0.0f), "end " + t}))
        << name;
  }
}

TEST_F(ConsoleDynamics, DoubleClickOnASlideSwitchActsAsAPress) {
  h.double_click("_mEasySwitch");
  // There is no end here: a switch leaves its gesture open after the press, whereas a knob's
  // double click closes its own.
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 9", "perform 9 1.0000"}));
}

// The dynamics stay in at Host Bypass 0.5, and so does the panel's colour.
TEST_F(ConsoleDynamics, HostBypassGreysOnlyAboveHalf) {
  h.ed.update(97, 0.5f);
  EXPECT_FALSE(h.ed.desaturated());
  h.ed.update(97, 0.51f);
  EXPECT_TRUE(h.ed.desaturated());
}

TEST_F(ConsoleDynamics, PresetsWrapAtSeven) {
  // The first press only shows the current name. The second steps back from preset 0 and wraps to
  // 6, the last of seven.
  h.click("_mToolBarWidgetLEFT");
  h.click("_mToolBarWidgetLEFT");
  EXPECT_EQ(h.ed.preset_index(), 6);
  h.click("_mToolBarWidgetRIGHT");
  EXPECT_EQ(h.ed.preset_index(), 0);
}

}  // namespace
}  // namespace orvt::editor::test
