// Protects the channel EQ's layer: dB, Hz and Q laws with their defaults, set-up order, texts,
// presets given in engineering units, the short state and the effect-in law.
#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"

namespace {

using namespace products_test;
using Log = std::vector<std::string>;

// Each frequency and the Q start at 0.5 on a logarithmic law, which is the geometric mean of the
// two ends: the root of 4000 x 8000 is 5656.85 Hz, of 200 x 4000 is 894.427 Hz, of 100 x 200 is
// 141.421 Hz, and of 3.5 x 0.5 is 1.32288.
TEST(ChannelEqLayer, DefaultsStartTheEngineFlatAtTheMiddleFrequencies) {
  ProcessorHarness<ChannelEqProduct> h;
  EXPECT_EQ(h.e.setup_calls(), (Log{"srate 48000", "eq_in on", "hf_gain 0", "hf_freq 5656.85", "mid_gain 0",
                                    "midQ 1.32288", "mid_freq 894.427", "lf_gain 0", "lf_freq 141.421", "out_trim 0",
                                    "phase off", "hpf off", "init"}));
}

// Q runs backwards: 0 is the narrowest band at 3.50 and 1 the widest at 0.50.
TEST(ChannelEqLayer, TextsAndUnits) {
  struct Case {
    ParamID tag;
    double v;
    const char* text;
  } cases[] = {{2, 0.5, "894.43 Hz"}, {6, 0.0, "3.50"},     {6, 1.0, "0.50"},       {10, 0.5, "On "},
               {0, 1.0, "15.00 dB"},  {3, 0.0, "-12.00 dB"}, {4, 1.0, "200.00 Hz"}, {5, 0.0, "4000.00 Hz"},
               {7, 0.4, "Out"},       {8, 0.5, "0.0 dB"},    {9, 0.5, "Inv "}};
  ControllerHarness<ChannelEqProduct> h;
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
  String128 base{}, ours{};
  h.c->getParamStringByValue(11, 0.3, ours);  // "Preset" has no text of its own
  // The qualified name calls the base class directly, past the product's own override, and so
  // gives the reference text.
  h.c->EditControllerEx1::getParamStringByValue(11, 0.3, base);
  EXPECT_EQ(vst3host::to_utf8(ours), vst3host::to_utf8(base));
}

TEST(ChannelEqLayer, PresetsSelectAndCarryEngineeringValues) {
  ControllerHarness<ChannelEqProduct> h;
  // These three are set away from their start values first, so that a value the preset keeps can
  // be told from one it resets.
  h.c->setParamNormalized(8, 0.7);
  h.c->setParamNormalized(10, 1.0);
  h.c->setParamNormalized(7, 0.0);
  EXPECT_EQ(h.select(11, 1.0), "05 Hollow Mid");
  EXPECT_EQ(h.select(11, 0.5), "03 Vocal Air");
  EXPECT_EQ(h.select(11, 4.0 / 7.0), "04 Loudness");
  const auto& law = orvt::products::channel_eq::law::hf_freq;
  // "04 Loudness" was selected last, so its 4005 Hz and 102 Hz are expected. The tolerance covers
  // the trip through the inverse law and back in single precision.
  EXPECT_NEAR(law(float(h.value(5))), 4005.0f, 0.01f);
  EXPECT_NEAR(orvt::products::channel_eq::law::lf_freq(float(h.value(4))), 102.0f, 0.01f);
  EXPECT_EQ(h.value(7), 1.0);                 // Effect on
  EXPECT_FLOAT_EQ(float(h.value(8)), 0.7f);   // trim kept
  EXPECT_EQ(h.value(10), 1.0);                // HPF kept
}

// The presets are written in Hz and Q; their stored values are those units through the
// inverse laws, to the last bit.
TEST(ChannelEqLayer, PresetFrequenciesAndQAreTheDesignersValues) {
  struct DesignerValues {
    float hf_hz, lf_hz, mid_hz, q;
  } designer[] = {{5656.85f, 141.42f, 894.42f, 1.32f},  {5656.85f, 136.36f, 205.0f, 0.5f},
               {5656.85f, 141.42f, 2492.49f, 0.5f},  {5656.85f, 141.42f, 3416.53f, 0.5f},
               {4005.0f, 102.0f, 894.42f, 1.32f},     {5656.85f, 141.42f, 515.09f, 0.5f}};
  const ULXParameterAdapter a;
  using T = ChannelEqProduct;
  // The loop indexes both tables by the same i, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(std::size(T::presets), std::size(designer));
  for (size_t i = 0; i < std::size(designer); ++i) {
    const float* v = T::presets[i].values;  // columns: tags 0, 1, 3, 5, 4, 2, 6, 7, 10
    EXPECT_EQ(v[3], a.freqToParam(designer[i].hf_hz, 4000.0f, 8000.0f)) << i;
    EXPECT_EQ(v[4], a.freqToParam(designer[i].lf_hz, 100.0f, 200.0f)) << i;
    EXPECT_EQ(v[5], a.freqToParam(designer[i].mid_hz, 200.0f, 4000.0f)) << i;
    // The ends are given high first because Q falls from 3.5 to 0.5 as the parameter rises.
    EXPECT_EQ(v[6], a.logToParam(designer[i].q, 3.5f, 0.5f)) << i;
    EXPECT_EQ(v[7], 1.0f);
    EXPECT_EQ(v[8], 0.0f);
  }
}

TEST(ChannelEqLayer, AStateOfSevenValuesDefaultsEffectTrimAndSwitches) {
  ProcessorHarness<ChannelEqProduct> h;
  // Trim and HPF are moved off their defaults, so values merely left over from before the restore
  // would show.
  h.change(8, 0.9);
  h.change(10, 1.0);
  h.run(0);
  std::vector<float> seven = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  ASSERT_EQ(h.set_state(seven), kResultOk);
  std::vector<float> want = seven;
  // These fill indices 7 to 11 of the twelve. The places are not tag numbers: the trim is tag 8,
  // but its 0.5 (0 dB) stands at index 9.
  for (float v : {1.0f, 0.0f, 0.5f, 0.0f, 0.0f}) want.push_back(v);
  EXPECT_EQ(h.state(), want);
  EXPECT_EQ(h.e.last("hpf"), "off");
}

TEST(ChannelEqLayer, RestoredValuesReachTheEngineBandByBand) {
  ProcessorHarness<ChannelEqProduct> h;
  size_t mark = h.e.log.size();
  ASSERT_EQ(h.set_state({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f}), kResultOk);
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"hf_gain 0", "hf_freq 8000", "mid_gain 0", "midQ 1.32288", "mid_freq 894.427",
                                        "lf_gain 0", "lf_freq 100", "eq_in on", "eq_in on", "out_trim 0", "phase off",
                                        "hpf off"}));
}

TEST(ChannelEqLayer, PresetTagChangesNothingAndEffectInFollowsBothTags) {
  ProcessorHarness<ChannelEqProduct> h;
  size_t mark = h.e.log.size();
  h.change(11, 0.6);
  h.run(0);
  EXPECT_EQ(h.e.setup_calls(mark), Log{});
  // The EQ is in when Effect x (1 - Host Bypass) is at least one half. 0.5 x 1 is just in, while 1
  // x (1 - 0.6) = 0.4 is out although Effect is fully on.
  struct Case {
    double effect, bypass;
    const char* in;
  } cases[] = {{1, 1, "off"}, {0.5, 0, "on"}, {1, 0.6, "off"}, {0.4, 0, "off"}};
  for (const Case& c : cases) {
    // Both tags are changed before the block runs, so the last eq_in call reflects the pair and
    // not a mix with the case before.
    h.change(7, c.effect);
    h.change(97, c.bypass);
    h.run(0);
    EXPECT_EQ(h.e.last("eq_in"), c.in) << c.effect << " " << c.bypass;
  }
}

}  // namespace
