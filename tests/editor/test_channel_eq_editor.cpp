// Protects the channel EQ panel: texts from the logarithmic laws (with the detent's centre
// values and the unit change of the mid frequency), snaps, resets and the host-bypass rule.
#include "editor/channel_eq/channel_eq_panel.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

// Checks the channel EQ panel's texts, one detent release, the host-bypass colour and preset
// wrapping. Values enter by tag through the harness, and results come back as text or as recorded
// gestures.
struct ChannelEq : ::testing::Test {
  Harness h{channel_eq::panel()};
};

TEST_F(ChannelEq, ValueTexts) {
  // Frequencies follow geometric laws. HF is 4 * 2^v kHz, so the centre is 5.66, and 0.51 shows
  // the same because of the detent instead of 5.70. Mid is 200 * 20^v Hz: 0.537 gives 999.3 Hz and
  // 0.5375 passes 1000, so the unit turns to kHz. Mid Q falls from 3.5 to 0.5.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {0, 0.51f, "HF Gain 0.0 dB"},       {0, 1.0f, "HF Gain 15.0 dB"},    {3, 0.0f, "Mid Gain -12.0 dB"},
      {5, 0.5f, "HF Freq 5.66 kHz"},      {5, 0.51f, "HF Freq 5.66 kHz"},  {5, 0.0f, "HF Freq 4.00 kHz"},
      {5, 1.0f, "HF Freq 8.00 kHz"},      {2, 0.5f, "Mid Freq 894.4 Hz"},  {2, 0.0f, "Mid Freq 200.0 Hz"},
      {2, 1.0f, "Mid Freq 4.00 kHz"},     {2, 0.51f, "Mid Freq 894.4 Hz"}, {2, 0.5375f, "Mid Freq 1.00 kHz"},
      {2, 0.537f, "Mid Freq 999.3 Hz"},   {4, 0.5f, "LF Freq 141.4 Hz"},   {4, 0.0f, "LF Freq 100.0 Hz"},
      {4, 1.0f, "LF Freq 200.0 Hz"},      {6, 0.5f, "Mid Q 1.3"},          {6, 0.0f, "Mid Q 3.5"},
      {6, 1.0f, "Mid Q 0.5"},             {8, 0.0f, "Out Trim -6.0 dB"},   {8, 0.5f, "Out Trim +0.0 dB"},
      {8, 1.0f, "Out Trim +6.0 dB"},      {7, 1.0f, " Effect  In "},       {10, 1.0f, "HPF  On "},
      {10, 0.0f, "HPF  Off"},             {9, 0.0f, "Polarity  Normal "},
  };
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST_F(ChannelEq, KnobReleasedInItsDetentSendsTheCentre) {
  h.ed.update(0, 0.51f);
  h.click("_mHFGainKnob");
  // The log was not cleared after the update, so this also proves that a value coming in by update
  // is not sent back out.
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 0", "perform 0 0.5000", "end 0"}));
}

TEST_F(ChannelEq, HostBypassGreysOnlyAboveHalf) {
  h.ed.update(97, 0.5f);
  EXPECT_FALSE(h.ed.desaturated());
  h.ed.update(97, 0.51f);
  EXPECT_TRUE(h.ed.desaturated());
  // Host bypass changes the colour only; the version line stays.
  EXPECT_STREQ(h.ed.info_text(), "ORV731E1  V3.1.4");
}

TEST_F(ChannelEq, PresetsWrapAtSix) {
  h.click("_mToolBarWidgetRIGHT");
  // Index 5 is the last of six; the first press above only opened navigation.
  h.ed.set_preset_index(5);
  h.click("_mToolBarWidgetRIGHT");
  EXPECT_EQ(h.ed.preset_index(), 0);
  h.click("_mToolBarWidgetLEFT");
  EXPECT_EQ(h.ed.preset_index(), 5);
}

}  // namespace
}  // namespace orvt::editor::test
