// Protects the console dynamics' layer: set-up order around two initialisations, whole-hertz
// rates, the two LED ladders as outputs, the gain-reduction report, texts, presets, short state.
#include "dsp/console_dynamics/ctrl_readout.h"
#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"

namespace {

using namespace products_test;
using Log = std::vector<std::string>;

// The comparison is of the whole log, so a control moved outside the two init calls, or either
// init dropped, fails here.
TEST(ConsoleDynamicsLayer, EngineIsInitialisedBeforeAndAfterItsControls) {
  ProcessorHarness<DynamicsProduct> h;
  EXPECT_EQ(h.e.setup_calls(),
            (Log{"srate 48000", "init", "comp_in on", "comp_ratio 0", "comp_thresh 0", "comp_rel 0", "comp_attack off",
                 "exp_range 0", "exp_thresh 0", "exp_rel 0", "exp_attack off", "exp_in off", "dBRel off",
                 "hard_knee off", "out_trim 0", "phase off", "init"}));
}

TEST(ConsoleDynamicsLayer, FractionalRatesReachTheEngineAsWholeHertz) {
  ProcessorHarness<DynamicsProduct> h;
  size_t mark = h.e.log.size();
  h.setup(44100.7);
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"srate 44100", "init"}));
  // Only the engine gets the whole number; the processor itself keeps the fraction.
  EXPECT_FLOAT_EQ(h.p->sample_rate(), 44100.7f);
  mark = h.e.log.size();
  h.setup(44100.7);  // the same rate again, while inactive, takes the settings over again
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"srate 44100", "init"}));
  // Activity decides whether an unchanged rate is taken over again, so the same call is repeated
  // in both conditions.
  h.p->setActive(1);
  mark = h.e.log.size();
  h.setup(44100.7);  // while active the same rate does nothing
  EXPECT_EQ(h.e.setup_calls(mark), Log{});
  h.p->setActive(0);
}

// Each ladder is sent as its LED count over ten, so 3 LEDs give 0.3. The two are compared with
// their last values separately: going from 3/2 to 5/0 sends both, tag 13 first, and repeating 5/0
// sends neither.
TEST(ConsoleDynamicsLayer, LedLaddersAreSentWhenTheyChange) {
  struct Step {
    int comp, exp;
    Log sent;
  } steps[] = {{0, 0, {}}, {3, 0, {"13=0.3@0"}}, {3, 2, {"14=0.2@0"}}, {5, 0, {"13=0.5@0", "14=0@0"}}, {5, 0, {}}};
  ProcessorHarness<DynamicsProduct> h;
  for (const Step& s : steps) {
    h.e.comp_leds = s.comp;
    h.e.exp_leds = s.exp;
    h.run(100);
    EXPECT_EQ(h.sent(), s.sent) << s.comp << "/" << s.exp;
  }
  // In the state the ladders stand at indices 10 and 11, although their tags are 13 and 14.
  const std::vector<float> st = h.state();
  EXPECT_EQ(st[10], 0.5f);
  EXPECT_EQ(st[11], 0.0f);
}

// The report is -20 dB times the meter. Three lit LEDs read 0.3 and give -6 dB, and a full ladder
// gives -20 dB.
TEST(ConsoleDynamicsLayer, GainReductionIsTwoDecibelsAnLed) {
  struct Case {
    double meter, db;
  } cases[] = {{0.3, -6.0}, {0.0, 0.0}, {0.5, -10.0}, {1.0, -20.0}};
  ControllerHarness<DynamicsProduct> h;
  h.c->setParamNormalized(10, 0.0);  // Effect and Host Bypass do not matter
  for (const Case& c : cases) {
    h.c->setParamNormalized(13, c.meter);
    EXPECT_DOUBLE_EQ(h.gain_reduction(), c.db) << c.meter;
  }
}

TEST(ConsoleDynamicsLayer, Texts) {
  char ratio[32];
  // The expected text is built from the engine's own readout, so the display is held to the ratio
  // that readout gives. From 0.99 the text is "Inf:1" instead of a number.
  std::snprintf(ratio, sizeof(ratio), "%.1f:1", double(ORV742ACtrlReadout().get_comp_ratio(0.98f)));
  struct Case {
    ParamID tag;
    double v;
    // A std::string copies the local buffer, and lets that computed text share the table with the
    // literals.
    std::string text;
  } cases[] = {{0, 0.99, "Inf:1"},     {0, 0.98, ratio},         {1, 0.0, "10.00 dB"},  {1, 1.0, "-20.00 dB"},
               {5, 1.0, "10.00 dB"},  {4, 0.5, "20.00 dB"},     {2, 0.5, "On "},       {10, 0.4, "Out"},
               {12, 0.6, "Inv "},      {11, 0.0, "-6.0 dB"},     {13, 0.3, "6.0 dB"},   {97, 0.2, "Off"}};
  ControllerHarness<DynamicsProduct> h;
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

TEST(ConsoleDynamicsLayer, PresetsCarryKnobsSwitchesAndEffect) {
  ControllerHarness<DynamicsProduct> h;
  // The trim is moved first so that its survival through three selections can be seen. The tag 6
  // value checked below belongs to the last one, "06 Gated Kick Fast".
  h.c->setParamNormalized(11, 0.8);
  EXPECT_EQ(h.select(15, 0.125), "01 Drum Cmp Slow");
  EXPECT_EQ(h.select(15, 0.5), "04 Drum Cmp Soft");
  EXPECT_EQ(h.select(15, 1.0), "06 Gated Kick Fast");
  EXPECT_FLOAT_EQ(float(h.value(6)), 1.0f);
  EXPECT_FLOAT_EQ(float(h.value(11)), 0.8f);
}

TEST(ConsoleDynamicsLayer, AStateOfTenFloatsKeepsThoseAndDefaultsTheRest) {
  ProcessorHarness<DynamicsProduct> h;
  // Effect, trim and phase are set away from their defaults, so the restore has to bring them back
  // instead of finding them there already.
  h.change(10, 0.0);
  h.change(11, 0.9);
  h.change(12, 1.0);
  h.run(0);
  std::vector<float> ten = {0.1f, 0.2f, 1.0f, 0.3f, 0.4f, 0.5f, 1.0f, 0.6f, 1.0f, 1.0f};
  ASSERT_EQ(h.set_state(ten), kResultOk);
  std::vector<float> want = ten;
  // These are indices 10 to 15: both ladders dark, Effect on at 12, and the trim at 14, where 0.5
  // is 0 dB. An older value of Effect surviving here would leave comp_in off.
  for (float v : {0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f}) want.push_back(v);
  EXPECT_EQ(h.state(), want);
  EXPECT_EQ(h.e.last("comp_in"), "on");
  EXPECT_EQ(h.e.last("phase"), "off");
}

}  // namespace
