// Protects the bus compressor's layer: set-up order, switch positions, the needle meter output,
// the decaying gain-reduction report, texts, presets, the short state and the editor size limits.
#include <cstring>

#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"

namespace {

using namespace products_test;
using Log = std::vector<std::string>;

TEST(BusCompressorLayer, EngineIsInitialisedBeforeItsControls) {
  ProcessorHarness<BusProduct> h;
  EXPECT_EQ(h.e.setup_calls(), (Log{"srate 48000", "init", "comp_in on", "threshold 5", "makeup 2.5", "attack 5",
                                    "release 0", "ratio 0", "out_trim 0", "phase off", "hpf off"}));
}

TEST(BusCompressorLayer, SwitchesReachTheEngineAsPositions) {
  struct Case {
    ParamID tag;
    double v;
    const char* setter;
    const char* expect;
  } cases[] = {{2, 0.5, "attack", "3"}, {2, 0.09, "attack", "0"}, {2, 0.1, "attack", "1"}, {3, 0.125, "release", "1"},
               {4, 0.74, "ratio", "1"}, {4, 0.76, "ratio", "2"},  {0, 0.3, "threshold", "3"}};
  ProcessorHarness<BusProduct> h;
  for (const Case& c : cases) {
    h.change(c.tag, c.v);
    h.run(0);
    EXPECT_EQ(h.e.last(c.setter), c.expect) << c.tag << " " << c.v;
    EXPECT_FLOAT_EQ(h.p->value(c.tag), float(c.v));  // the normalised value is kept, not the position
  }
}

TEST(BusCompressorLayer, NeedleMeterIsSentOnlyWhenItChanges) {
  struct Step {
    float engine;
    Log sent;
  } steps[] = {{0.0f, {}},  // the first block after construction sends nothing while it stays 0
               {12.0f, {"9=1@0"}},  {7.0f, {"9=0.7@0"}}, {7.0f, {}},
               {-0.5f, {"9=0@0"}},  {3.5f, {"9=0.35@0"}}};
  ProcessorHarness<BusProduct> h;
  for (const Step& s : steps) {
    h.e.meter = s.engine;
    h.run(64);
    EXPECT_EQ(h.sent(), s.sent) << s.engine;
  }
  EXPECT_EQ(h.state()[5], 0.35f);  // the meter's place in the state
  h.run(0);                        // no samples: the reading stays
  EXPECT_EQ(h.sent(), Log{});
  h.run(64, false);  // no audio buses: no report
  EXPECT_EQ(h.sent(), Log{});
}

TEST(BusCompressorLayer, GainReductionFollowsTheNeedleThenDecaysToZero) {
  ControllerHarness<BusProduct> h;
  h.c->setParamNormalized(9, 0.35);
  EXPECT_DOUBLE_EQ(h.gain_reduction(), -7.0);
  h.c->setParamNormalized(5, 0.0);
  double expect[] = {-5.25, -3.9375, -2.953125};
  for (double x : expect) EXPECT_DOUBLE_EQ(h.gain_reduction(), x);
  int queries = 0;
  while (h.gain_reduction() != 0.0 && queries < 100) ++queries;
  EXPECT_LT(queries, 30);
  EXPECT_EQ(h.gain_reduction(), 0.0);
  // Effect 0.75 with Host Bypass 0.4 is 0.45: out, so the report keeps decaying.
  h.c->setParamNormalized(5, 1.0);
  EXPECT_DOUBLE_EQ(h.gain_reduction(), -7.0);
  h.c->setParamNormalized(5, 0.75);
  h.c->setParamNormalized(97, 0.4);
  EXPECT_DOUBLE_EQ(h.gain_reduction(), -5.25);
  // Exactly one half is in, as the audio hears it: the needle is read again, whether Effect alone
  // or Effect with Host Bypass makes the half.
  h.c->setParamNormalized(5, 0.5);
  h.c->setParamNormalized(97, 0.0);
  EXPECT_DOUBLE_EQ(h.gain_reduction(), -7.0);
  h.c->setParamNormalized(5, 1.0);
  h.c->setParamNormalized(97, 0.5);
  EXPECT_DOUBLE_EQ(h.gain_reduction(), -7.0);
}

TEST(BusCompressorLayer, Texts) {
  struct Case {
    ParamID tag;
    double v;
    const char* text;
  } cases[] = {{2, 0.5, "3 ms"},    {2, 0.0, "0.1 ms"},  {3, 0.125, "0.3 sec"}, {3, 1.0, "Auto"},
               {4, 0.74, "4:1"},    {4, 0.76, "10:1"},   {0, 0.0, "-15.0 dB"}, {1, 0.25, "0.0 dB"},
               {9, 0.35, "7.0 dB"}, {5, 0.5, "In "},     {7, 0.5, "Inv "},     {8, 0.2, "Off"},
               {97, 0.5, "Off"},    {97, 0.51, "On "},   {6, 1.0, "6.0 dB"}};
  ControllerHarness<BusProduct> h;
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST(BusCompressorLayer, EditorSizeTagsAreHeldWithinItsWideEditorsLimits) {
  ControllerHarness<BusProduct> h;
  struct Case {
    double w, h;
    float after_w, after_h;
  } cases[] = {{0, 0, 328, 538}, {1e30, 1e30, 1640, 1076}, {400, 600, 400, 600}};
  for (const Case& k : cases) {
    EXPECT_EQ(h.c->setParamNormalized(98, k.w), kResultOk);
    EXPECT_EQ(h.c->setParamNormalized(99, k.h), kResultOk);
    EXPECT_EQ(h.c->ui_width(), k.after_w) << k.w;
    EXPECT_EQ(h.c->ui_height(), k.after_h) << k.h;
  }
}

TEST(BusCompressorLayer, PresetsCarryTheFirstSixTagsOnly) {
  ControllerHarness<BusProduct> h;
  h.c->setParamNormalized(6, 0.8);
  EXPECT_EQ(h.select(10, 1.0), "04 Punch");
  EXPECT_FLOAT_EQ(float(h.value(0)), 0.1875f);
  EXPECT_FLOAT_EQ(float(h.value(6)), 0.8f);  // the trim stays where it was
  EXPECT_EQ(h.select(10, 0.0), "Factory Defaults");
  EXPECT_EQ(h.select(10, 0.25), "01 Mastering 1");
  EXPECT_FLOAT_EQ(float(h.value(2)), 0.6f);
}

TEST(BusCompressorLayer, AStateOfFiveFloatsKeepsThoseAndDefaultsTheRest) {
  ProcessorHarness<BusProduct> h;
  h.change(6, 0.9);
  h.change(5, 0.0);
  h.run(0);
  ASSERT_EQ(h.set_state({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), kResultOk);
  EXPECT_EQ(h.state(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(h.e.last("comp_in"), "on");
  EXPECT_EQ(h.e.last("out_trim"), "0");
  // The controller reads the meter's fallback as no reduction, not the declared full scale.
  ControllerHarness<BusProduct> c;
  ASSERT_EQ(c.set_component_state({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), kResultOk);
  EXPECT_EQ(c.value(9), 0.0);
}

}  // namespace

// The editor is twice the usual width: a restored size is checked against its own limits
// (328 .. 1640 wide, 538 .. 1076 high), not against those of the narrow panels.
TEST(BusCompressorLayer, RestoredEditorSizeKeepsToTheWidePanelsLimits) {
  ControllerHarness<BusProduct> h;
  const uint32_t tag = orvt::vst3::platform_facts(orvt::vst3::kBuildPlatform).controller_state_tag;
  struct Case {
    float w, h, after_w;
  } cases[] = {{300, 538, 328}, {1640, 1076, 1640}, {1700, 538, 1640}, {400, 1100, 1640}, {656, 1076, 656}};
  for (const Case& c : cases) {
    auto* s = new vst3host::MemoryStream;
    s->bytes.resize(12);
    std::memcpy(s->bytes.data(), &tag, 4);
    std::memcpy(s->bytes.data() + 4, &c.w, 4);
    std::memcpy(s->bytes.data() + 8, &c.h, 4);
    EXPECT_EQ(h.c->setState(s), kResultOk);
    EXPECT_EQ(h.c->ui_width(), c.after_w) << c.w << " x " << c.h;
    s->release();
  }
}
