// Protects the console EQ panel: its info texts, double-click resets, the effect button, the
// trim wheel and what variant B changes.
#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {
namespace {

// Checks the console EQ panel by calling the editor's mouse handlers directly, with window
// coordinates worked out from the widget table. Outgoing events are compared through rec.log, and
// texts through info_text, the last composed text, or displayed_text, the one on show. The last
// test needs no editor: it compares the static tables of the two variants.
TEST_F(EditorFixture, ValueTexts) {
  // Gains are -15 + 30 * v, so 0.75 gives 7.5 dB, and 0.49 reads 0.0 instead of -0.3 because of
  // the detent. HF Freq 0.51 is held at the centre's 8.00 kHz, while 0.55 is outside the window
  // and moves on. A switch already counts as on at 0.5.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {6, 1.0f, "HF Gain 15.0 dB"},      {6, 0.0f, "HF Gain -15.0 dB"},   {6, 0.5f, "HF Gain 0.0 dB"},
      {9, 0.49f, "LF Gain 0.0 dB"},      {7, 0.75f, "HMF Gain 7.5 dB"},   {0, 0.55f, "HF Freq 9.00 kHz"},
      {0, 0.51f, "HF Freq 8.00 kHz"},    {1, 0.5f, "HMF Freq 3.00 kHz"},  {2, 0.5f, "LMF Freq 1.00 kHz"},
      {3, 0.0f, "LF Freq 30.0 Hz"},      {3, 0.5f, "LF Freq 200.0 Hz"},   {4, 0.0f, "HMF Q 3.5"},
      {4, 1.0f, "HMF Q 0.5"},            {5, 0.5f, "LMF Q 1.5"},          {14, 0.0f, "Out Trim -6.0 dB"},
      {14, 0.5f, "Out Trim +0.0 dB"},    {14, 1.0f, "Out Trim +6.0 dB"},  {13, 1.0f, " Effect  In "},
      {13, 0.0f, " Effect  Out"},        {10, 0.5f, " HF Bell  On "},     {11, 0.0f, " LF Bell  Off"},
      {15, 0.0f, "Polarity  Normal "},   {15, 1.0f, "Polarity  Reversed "},
  };
  for (const Case& c : cases) {
    ed.update(c.tag, c.v);
    EXPECT_STREQ(ed.info_text(), c.text) << c.tag << " " << c.v;
  }
}

TEST_F(EditorFixture, PresetAndUnknownTagsChangeNothing) {
  // In VST3 numbering 16 is the preset parameter and 12 belongs to no control, so the version line
  // must survive both.
  ed.update(16, 1.0f);
  ed.update(12, 1.0f);
  EXPECT_STREQ(ed.info_text(), "ORV731EA  V3.1.4");
}

TEST_F(EditorFixture, DoubleClickOnAKnobCentreSendsHalf) {
  for (const char* name : {"_mHFGainControlKnob", "_mHFFreqControlKnob", "_mHMFGainControlKnob",
                           "_mHMFFreqControlKnob", "_mHMFQControlKnob", "_mLMFGainControlKnob",
                           "_mLMFFreqControlKnob", "_mLMFQControlKnob", "_mLFGainControlKnob", "_mLFFreqControlKnob"}) {
    const int tag = ed.id_of(idx(name));
    ed.update(tag, 0.9f);
    rec.log.clear();
    int x, y;
    knob_centre(name, &x, &y);
    // Three pixels off the middle still counts as the knob's centre; the next test shows that 20
    // pixels does not.
    ed.double_click_handler(x + 3, y - 3, 1);
    const std::string t = std::to_string(tag);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"begin " + t, Recorder::fmt("perform", tag, 0.5f), "end " + t}))
        << name;
    // The editor's own copy must follow the value sent, or the panel and the host would disagree.
    EXPECT_FLOAT_EQ(ed.mirror(tag), 0.5f);
  }
}

TEST_F(EditorFixture, DoubleClickOnAKnobRimSendsNothing) {
  int x, y;
  knob_centre("_mHFGainControlKnob", &x, &y);
  ed.double_click_handler(x + 20, y, 1);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(EditorFixture, EffectPressSendsZeroAndShowsOut) {
  const WidgetDef& b = ed.panel().widgets[idx("_mBypassSwitch")];
  ed.button_press_handler(wx(b.x + 10), b.y + 10, 1);
  // This switch acts on the press: begin and perform go out at once, and end waits for the
  // release.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"begin 13", "perform 13 0.0000"}));
  EXPECT_STREQ(ed.displayed_text(), " Effect  Out");
  ed.button_release_handler(wx(b.x + 10), b.y + 10, 1);
  EXPECT_EQ(rec.log.back(), "end 13");
}

TEST_F(EditorFixture, TrimWheelStepsByWholeFrames) {
  const WidgetDef& t = ed.panel().widgets[idx("_mToolBarWidgetTRIM")];
  // Trim has five frames 3 dB apart, from -6 to +6, and starts in the middle. Two notches reach
  // the top and the third stays there; going down, four notches reach -6 and the fifth stays.
  const char* up[] = {"Out Trim +3.0 dB", "Out Trim +6.0 dB", "Out Trim +6.0 dB"};
  for (const char* want : up) {
    ed.button_press_handler(wx(t.x), t.y, 4);
    EXPECT_STREQ(ed.displayed_text(), want);
  }
  const char* down[] = {"Out Trim +3.0 dB", "Out Trim +0.0 dB", "Out Trim -3.0 dB", "Out Trim -6.0 dB",
                        "Out Trim -6.0 dB"};
  for (const char* want : down) {
    ed.button_press_handler(wx(t.x), t.y, 5);
    EXPECT_STREQ(ed.displayed_text(), want);
  }
  EXPECT_FLOAT_EQ(ed.mirror(14), 0.0f);
}

TEST_F(EditorFixture, PhaseToggleFiresOnReleaseOverTheButtonOnly) {
  const WidgetDef& p = ed.panel().widgets[idx("_mToolBarWidgetPHASE")];
  ed.button_press_handler(wx(p.x), p.y, 1);
  // Moving 40 pixels up before the release cancels the toggle. Since the log stays empty, the
  // press itself has sent no begin, unlike the effect switch.
  ed.motion_notify_handler(wx(p.x), p.y - 40);
  ed.button_release_handler(wx(p.x), p.y - 40, 1);
  EXPECT_TRUE(rec.log.empty());
  ed.button_press_handler(wx(p.x), p.y, 1);
  ed.button_release_handler(wx(p.x), p.y, 1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"begin 15", "perform 15 1.0000", "end 15"}));
  EXPECT_STREQ(ed.displayed_text(), "Polarity  Reversed ");
}

TEST(ConsoleEqPanel, VariantBDiffersInLfCapsAndVersionLine) {
  const PanelDef& a = console_eq::panel_a();
  const PanelDef& b = console_eq::panel_b();
  // The loop reads both tables with one index, so unequal lengths must stop the test before it
  // starts.
  ASSERT_EQ(a.widget_count, b.widget_count);
  for (size_t i = 0; i < a.widget_count; ++i) {
    const std::string name = a.widgets[i].name;
    const Rgb ca = a.widgets[i].colours[3], cb = b.widgets[i].colours[3];
    // Only the two LF knobs may differ in this colour slot. Names are taken from variant A, so the
    // check relies on both tables listing the widgets in the same order.
    if (name == "_mLFGainControlKnob" || name == "_mLFFreqControlKnob") {
      EXPECT_EQ((std::vector<int>{ca.r, ca.g, ca.b}), (std::vector<int>{94, 45, 34}));
      EXPECT_EQ((std::vector<int>{cb.r, cb.g, cb.b}), (std::vector<int>{50, 50, 50}));
    } else {
      EXPECT_EQ((std::vector<int>{ca.r, ca.g, ca.b}), (std::vector<int>{cb.r, cb.g, cb.b})) << name;
    }
  }
  EXPECT_STREQ(b.design.version_format, "ORV731EB  V%s");
}

}  // namespace
}  // namespace orvt::editor::test
