// Protects the channel compressor panel: texts with their off-centre detents, snap and reset
// values, the bar meter's height and the VST3 numbering of the switches.
#include <cmath>

#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/panel_meters.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

// Checks the channel compressor panel by feeding values by tag and clicking widgets by name, then
// comparing texts, the meter's pixel height and the recorded gestures. Its detents lie away from
// the middle of the travel, so the same target values return in the text, release and double-click
// tests. The recorder's log grows until it is cleared, which the looping test does before each
// gesture.
struct ChannelCompressor : ::testing::Test {
  Harness h{channel_compressor::panel()};
};

TEST_F(ChannelCompressor, ValueTexts) {
  // In Gain is -6 + 18 * v: 0.31 gives -0.42 and shows -0.4, while 0.32 would give -0.24 but lies
  // inside the detent near 0.333 and shows 0.0. Threshold falls as v rises, 10 - 30 * v. Ratio is
  // logarithmic, so halfway between 1 and 10 is the square root of 10, shown as 3.2.
  struct Case {
    int tag;
    float v;
    const char* text;
  } cases[] = {
      {0, 0.31f, "In Gain -0.4 dB"},     {0, 0.32f, "In Gain 0.0 dB"},      {0, 0.0f, "In Gain -6.0 dB"},
      {0, 1.0f, "In Gain 12.0 dB"},      {1, 0.0f, "Threshold 10.0 dB"},    {1, 1.0f, "Threshold -20.0 dB"},
      {1, 0.34f, "Threshold 0.0 dB"},    {2, 0.0f, "Attack 0.1 ms"},        {2, 1.0f, "Attack 10.0 ms"},
      {3, 0.0f, "Release 0.10 sec"},     {3, 1.0f, "Release 1.00 sec"},     {4, 0.0f, "Ratio 1.0 : 1"},
      {4, 0.5f, "Ratio 3.2 : 1"},        {4, 1.0f, "Ratio 10.0 : 1"},       {5, 0.0f, "Out Gain -6.0 dB"},
      {5, 1.0f, "Out Gain 20.0 dB"},     {5, 0.24f, "Out Gain 0.0 dB"},     {7, 0.0f, " Effect  Out"},
      {8, 0.5f, "Out Trim +0.0 dB"},     {9, 1.0f, "Polarity  Reversed "}, {10, 1.0f, "Sidechain HPF  On "},
      {10, 0.0f, "Sidechain HPF  Off"},
  };
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST_F(ChannelCompressor, MeterBarHeightFollowsGainReduction) {
  const WidgetDef& d = h.def("_mMeter");
  // This comes to about 0.301, and 0.301 of the full 117 pixels is 35.2, hence the 35 below.
  // Values above 1 stay at 117.
  const float half_gain = 20.0f * std::log10(2.0f) / 20.0f;  // 0.5 on the last pair: 6.02 dB of 20
  struct Case {
    float m;
    int px;
  } cases[] = {{half_gain, 35}, {1.0f, 117}, {1.5f, 117}, {0.0f, 0}};
  for (const Case& c : cases) {
    h.ed.update(6, c.m);
    EXPECT_EQ(meter_signature(d, h.ed.widget(h.idx("_mMeter"))), c.px) << c.m;
  }
  // The zero row must stay last in the table, because the check after this update expects the bar
  // to be still at 0.
  h.ed.update(7, 1.0f);  // tag 7 is the In button, not the meter
  EXPECT_EQ(meter_signature(d, h.ed.widget(h.idx("_mMeter"))), 0);
  EXPECT_TRUE(h.ed.widget(h.idx("_mBypassSwitch")).state);
}

TEST_F(ChannelCompressor, DetentsSnapAndDoubleClicksReset) {
  // The targets are the stored detents 0.333 and 0.23, not the exact zero-dB points. 0.25 lies a
  // full 0.02 from 0.23, which is already outside the window, so nothing is sent. Attack has no
  // detent: 0.01 stays as it is on release, and only the double click sends 0.
  struct Case {
    const char* knob;
    int tag;
    float v;
    const char* release;       // last perform at release, or none
    const char* double_click;  // the value a centre double click sends
  } cases[] = {
      {"_mInGainKnob", 0, 0.32f, "perform 0 0.3330", "perform 0 0.3330"},
      {"_mThresholdKnob", 1, 0.35f, "perform 1 0.3330", "perform 1 0.3330"},
      {"_mMakeupKnob", 5, 0.22f, "perform 5 0.2300", "perform 5 0.2300"},
      {"_mMakeupKnob", 5, 0.25f, nullptr, "perform 5 0.2300"},
      {"_mAttackKnob", 2, 0.01f, nullptr, "perform 2 0.0000"},
  };
  for (const Case& c : cases) {
    h.ed.update(c.tag, c.v);
    h.rec.log.clear();
    h.click(c.knob);
    const std::string t = std::to_string(c.tag);
    std::vector<std::string> want{"begin " + t};
    if (c.release) want.push_back(c.release);
    want.push_back("end " + t);
    EXPECT_EQ(h.rec.log, want) << c.knob << " " << c.v;
    // 0.8 is far from all the reset values, so the double click has to move the knob.
    h.ed.update(c.tag, 0.8f);
    h.rec.log.clear();
    h.double_click(c.knob);
    EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin " + t, c.double_click, "end " + t})) << c.knob;
  }
}

TEST_F(ChannelCompressor, SwitchesSendTheirVst3Tags) {
  h.click("_mBypassSwitch");
  h.click("_mHpfSwitch");
  // The log is not cleared between the clicks, so it also fixes their order. In starts on and
  // sends 0; the filter starts off and sends 1.
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"begin 7", "perform 7 0.0000", "end 7", "begin 10",
                                                 "perform 10 1.0000", "end 10"}));
}

// The compressor stays in at Host Bypass 0.5, and so does the panel's colour.
TEST_F(ChannelCompressor, HostBypassGreysOnlyAboveHalf) {
  h.ed.update(97, 0.5f);
  EXPECT_FALSE(h.ed.desaturated());
  h.ed.update(97, 0.51f);
  EXPECT_TRUE(h.ed.desaturated());
}

}  // namespace
}  // namespace orvt::editor::test
