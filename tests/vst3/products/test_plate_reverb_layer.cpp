// Protects the plate reverb's layer: engineering units, raw switch values and a clean in switch, the rebuild at every
// set-up rate, the tail, the clip LED output, texts, presets, and start values in a short state.
#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"

namespace {

using namespace products_test;
using Log = std::vector<std::string>;

TEST(PlateReverbLayer, EngineTakesItsRateThenEveryControl) {
  ProcessorHarness<ReverbProduct> h;
  EXPECT_EQ(h.e.setup_calls(), (Log{"init 48000", "decay 0", "hf_damp 0", "wet_dry 50", "pre_delay 0", "width 50",
                                    "out_trim 0", "in_trim 0", "wet_only 0", "kill 0", "bypass 1"}));
}

TEST(PlateReverbLayer, ControlsReachTheEngineInItsUnitsAndSwitchesRaw) {
  struct Case {
    ParamID tag;
    double v;
    const char* setter;
    const char* expect;
  } cases[] = {{0, 1.0, "decay", "3"},      {1, 0.5, "hf_damp", "5"},  {2, 0.25, "wet_dry", "25"},
               {3, 1.0, "pre_delay", "250"}, {4, 0.8, "width", "80"},   {5, 0.0, "out_trim", "-6"},
               {6, 1.0, "in_trim", "6"},     {7, 0.7, "wet_only", "0.7"}, {8, 0.5, "kill", "0.5"},
               {10, 1.0, "bypass", "1"}};  // the clip LED is read-only: ignored, nothing set
  ProcessorHarness<ReverbProduct> h;
  for (const Case& c : cases) {
    h.change(c.tag, c.v);
    h.run(0);
    EXPECT_EQ(h.e.last(c.setter), c.expect) << c.tag << " " << c.v;
  }
}

// A parameter change and a rebuild both hand the in switch 1 from one half of Effect x (1 - Host
// Bypass) on, else 0: the engine itself would count exactly one half as off.
TEST(PlateReverbLayer, TheInSwitchIsOneFromOneHalfOnByChangeAndByRebuild) {
  ProcessorHarness<ReverbProduct> h;
  struct Case {
    double effect, host_bypass;
    const char* in;
  } cases[] = {{1.0, 0.0, "1"}, {0.5, 0.0, "1"}, {1.0, 0.5, "1"}, {0.4999, 0.0, "0"}, {1.0, 0.5001, "0"},
               {0.0, 0.0, "0"}, {1.0, 1.0, "0"}};
  for (const Case& c : cases) {
    h.change(9, c.effect);
    h.change(97, c.host_bypass);
    h.run(0);
    EXPECT_EQ(h.e.last("bypass"), c.in) << c.effect << " " << c.host_bypass;
  }
  h.change(9, 0.5);
  h.change(97, 0.0);
  h.run(0);
  size_t mark = h.e.log.size();
  h.setup(44100.0);  // a new rate rebuilds the engine with every stored value
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"init 44100", "decay 0", "hf_damp 0", "wet_dry 50", "pre_delay 0", "width 50",
                                        "out_trim 0", "in_trim 0", "wet_only 0", "kill 0", "bypass 1"}));
}

// The host's set-up at the rate the processor was made at rebuilds as well, so the reverb starts
// from the stored values rather than gliding to them from the engine's own.
TEST(PlateReverbLayer, ASetUpAtTheMakingRateRebuildsWithTheStoredValues) {
  ProcessorHarness<ReverbProduct> h;
  h.change(0, 0.5);
  h.change(2, 0.25);
  h.run(0);
  size_t mark = h.e.log.size();
  h.setup(48000.0);
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"init 48000", "decay 1.5", "hf_damp 0", "wet_dry 25", "pre_delay 0",
                                        "width 50", "out_trim 0", "in_trim 0", "wet_only 0", "kill 0", "bypass 1"}));
}

TEST(PlateReverbLayer, ARebuildWithoutMemoryKeepsTheControls) {
  ProcessorHarness<ReverbProduct> h;
  h.change(0, 0.5);
  h.run(0);
  h.e.allocation_ok = false;
  size_t mark = h.e.log.size();
  h.setup(96000.0);
  EXPECT_EQ(h.e.setup_calls(mark)[1], "decay 1.5");
  h.run(128);
  EXPECT_EQ(h.e.prc_calls, 128);
}

TEST(PlateReverbLayer, ARateOutsideTheRangeKeepsTheLinesAndTheTail) {
  ProcessorHarness<ReverbProduct> h;
  h.setup(48000.0);
  for (double rate : {768000.0, 1536000.0, 0.001, 4000.0}) {
    size_t mark = h.e.log.size();
    ProcessSetup ps{kRealtime, kSample32, 512, rate};
    EXPECT_EQ(h.p->setupProcessing(ps), kResultFalse) << rate;
    EXPECT_EQ(h.e.setup_calls(mark), Log{}) << rate;
    EXPECT_EQ(h.p->getTailSamples(), 480000u) << rate;
  }
}

TEST(PlateReverbLayer, TailIsTenSecondsOfTheWholeRate) {
  struct Case {
    double rate;
    uint32 tail;
  } cases[] = {{44100.0, 441000u}, {96000.0, 960000u}, {48000.0, 480000u}, {44100.9, 441000u}};
  ProcessorHarness<ReverbProduct> h;
  for (const Case& c : cases) {
    h.setup(c.rate);
    EXPECT_EQ(h.p->getTailSamples(), c.tail) << c.rate;
    EXPECT_EQ(h.p->getLatencySamples(), 0u);
  }
}

TEST(PlateReverbLayer, ClipLedIsOneForABlockThatClippedThenZeroOnce) {
  ProcessorHarness<ReverbProduct> h;
  h.e.clipped = true;
  h.run(64);
  EXPECT_EQ(h.sent(), Log{"10=1@0"});
  h.run(0);  // asked also for a block without samples
  EXPECT_EQ(h.sent(), Log{"10=0@0"});
  h.run(64);
  EXPECT_EQ(h.sent(), Log{});
}

TEST(PlateReverbLayer, Texts) {
  struct Case {
    ParamID tag;
    double v;
    const char* text;
  } cases[] = {{2, 0.25, "25.00 %"}, {3, 1.0, "250.00 ms"}, {0, 1.0, "3.00 sec"}, {1, 0.5, "5.0"},
               {5, 0.5, "0.00 dB"},  {4, 1.0, "100.00 %"},  {10, 1.0, "On "},      {7, 0.2, "Off"}};
  ControllerHarness<ReverbProduct> h;
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST(PlateReverbLayer, PresetsCarryTrimsSwitchesAndEffect) {
  ControllerHarness<ReverbProduct> h;
  for (ParamID tag : {5u, 6u, 9u}) h.c->setParamNormalized(tag, 0.1);
  EXPECT_EQ(h.select(11, 0.3), "02 Damped");
  EXPECT_FLOAT_EQ(float(h.value(1)), 0.984f);
  EXPECT_FLOAT_EQ(float(h.value(5)), 0.5f);
  EXPECT_FLOAT_EQ(float(h.value(6)), 0.5f);
  EXPECT_FLOAT_EQ(float(h.value(9)), 1.0f);
  EXPECT_EQ(h.select(11, 1.0), "06 Wide");
}

// A short state falls back to the processor's start values: trims at 0 dB, the reverb in.
TEST(PlateReverbLayer, AShortStateKeepsTheReverbInAtUnityTrims) {
  ProcessorHarness<ReverbProduct> h;
  h.change(5, 0.9);
  h.change(9, 0.0);
  h.change(7, 1.0);
  h.run(0);
  ASSERT_EQ(h.set_state({0.1f, 0.2f, 0.3f, 0.4f, 0.6f}), kResultOk);
  EXPECT_EQ(h.state(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.5f, 0.5f, 0, 0, 1.0f, 0, 0}));
  EXPECT_EQ(h.e.last("out_trim"), "0");
  EXPECT_EQ(h.e.last("bypass"), "1");
  ControllerHarness<ReverbProduct> c;
  ASSERT_EQ(c.set_component_state({0.1f, 0.2f, 0.3f, 0.4f, 0.6f}), kResultOk);
  EXPECT_EQ(c.value(6), 0.5);
  EXPECT_EQ(c.value(9), 1.0);
}

}  // namespace
