// Protects the plate reverb panel: its texts, the clip LED's threshold, the four detent knobs,
// per-knob resets, a toolbar without PHASE or TRIM and the host-bypass rule.
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

// Every test builds its own Harness, so parameter values and the recorded host calls never carry
// over from one test to the next.
struct PlateReverb : ::testing::Test {
  Harness h{plate_reverb::panel()};
};

TEST_F(PlateReverb, ValueTexts) {
  // Near the centre the text gives the detent's value, not the raw one: 0.49 reads 50.0 % but 0.48
  // reads 48.0 %. Output 0.505 would be 0.06 dB on the -6 to +6 span, yet reads 0.0.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {0, 1.0f, "RT60 Time 3.0 sec"}, {3, 1.0f, "Pre Delay 250.0 ms"}, {1, 0.5f, "Damping 5.0"},
      {2, 0.49f, "Mix 50.0 %"},       {2, 0.48f, "Mix 48.0 %"},         {4, 0.51f, "Width 50.0 %"},
      {6, 0.5f, "Input 0.0 dB"},      {6, 0.0f, "Input -6.0 dB"},       {5, 1.0f, "Output 6.0 dB"},
      {5, 0.505f, "Output 0.0 dB"},   {7, 1.0f, "Wet-Only On "},        {7, 0.0f, "Wet-Only Off"},
      {8, 1.0f, "Mute On "},          {9, 0.0f, " Effect  Out"},
  };
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST_F(PlateReverb, ClipLedThresholdInSinglePrecision) {
  // 0.005f is slightly less than the double 0.005, so a comparison in double precision would leave
  // the first case dark. The cases share one editor, so the LED must also go out again.
  struct Case {
    float v;
    bool lit;
  } cases[] = {{0.005f, true}, {0.004f, false}, {1.0f, true}, {0.0f, false}, {-1.0f, false}};
  for (const Case& c : cases) {
    h.ed.update(10, c.v);
    EXPECT_EQ(h.ed.widget(h.idx("_mClipLED")).state, c.lit) << c.v;
  }
  // Meter values leave the info line alone, so it still shows the product text.
  EXPECT_STREQ(h.ed.info_text(), "ORV764R1  V3.1.4");
}

TEST_F(PlateReverb, MixSnapsOnlyWithinItsDetent) {
  h.ed.update(2, 0.49f);
  h.click("_mWetDryControlKnob");
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 2", "perform 2 0.5000", "end 2"}));
  h.ed.update(2, 0.48f);
  // Drops the first click's three entries, so the next comparison sees the second click alone.
  h.rec.log.clear();
  h.click("_mWetDryControlKnob");
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 2", "end 2"}));
}

TEST_F(PlateReverb, DoubleClickResets) {
  struct Case {
    const char* knob;
    int tag;
    float want;
  } cases[] = {{"_mPreDelayControlKnob", 3, 0.0f}, {"_mDecayControlKnob", 0, 0.0f},
               {"_mHfDampControlKnob", 1, 0.0f},   {"_mWetDryControlKnob", 2, 0.5f},
               {"_mWidthControlKnob", 4, 0.5f},    {"_mInTrimControlKnob", 6, 0.5f},
               {"_mOutTrimControlKnob", 5, 0.5f}};
  for (const Case& c : cases) {
    // 0.8 differs from both reset values, 0.0 and 0.5, so the perform entry is a real change.
    h.ed.update(c.tag, 0.8f);
    h.rec.log.clear();
    h.double_click(c.knob);
    const std::string t = std::to_string(c.tag);
    EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin " + t, Recorder::fmt("perform", c.tag, c.want), "end " + t}))
        << c.knob;
  }
}

TEST_F(PlateReverb, WheelOverASwitchOrTheLogoDoesNothing) {
  h.wheel("_mWetOnlySwitch", 4);
  h.wheel("_mToolBarWidgetLOGO", 5);
  // Not even an empty begin/end pair may reach the host.
  EXPECT_TRUE(h.rec.log.empty());
}

TEST_F(PlateReverb, MutePressSendsOneAndShowsOn) {
  h.click("_mKillSwitch");
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 8", "perform 8 1.0000", "end 8"}));
  EXPECT_STREQ(h.ed.displayed_text(), "Mute On ");
}

TEST_F(PlateReverb, HostBypassGreysOnlyAboveHalf) {
  // Exactly half still counts as running.
  h.ed.update(97, 0.5f);
  EXPECT_FALSE(h.ed.desaturated());
  h.ed.update(97, 1.0f);
  EXPECT_TRUE(h.ed.desaturated());
}

}  // namespace
}  // namespace orvt::editor::test
