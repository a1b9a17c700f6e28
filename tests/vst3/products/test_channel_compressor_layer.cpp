// Protects the channel compressor's layer: units and start values, whole-hertz rates, the
// gain-reduction meter and report, texts, presets with ratios beyond the range, meter in state.
#include <cmath>

#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"

namespace {

using namespace products_test;
using Log = std::vector<std::string>;

// Settings go in before the closing init, and max_gr comes ahead of all of them. The long decimals
// are single-precision results: the input gain runs as -6 + 18 x v dB, so a start of 0.333 gives
// -0.006.
TEST(ChannelCompressorLayer, StartsAtItsDeclaredDefaultsAtWholeHertz) {
  ProcessorHarness<ChannelCompProduct> h;
  EXPECT_EQ(h.e.setup_calls(), (Log{"srate 48000", "max_gr 40", "in_gain -0.00600004", "threshold 0.0100002", "attack 0.1",
                                    "decay 100", "ratio 1", "makeup -0.02", "comp_in on", "out_trim 0", "phase off",
                                    "hpf off", "init"}));
  // The mark limits the later comparison to calls logged after this point. A change of rate sends
  // only the rate and an init, with no control sent again.
  size_t mark = h.e.log.size();
  h.setup(44100.9);
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"srate 44100", "init"}));
  mark = h.e.log.size();
  h.setup(1e12);  // outside the supported rates: the engine keeps its whole-hertz count
  EXPECT_EQ(h.e.setup_calls(mark), Log{});
  // The fraction is cut off, not rounded: rounding would give 384000 here.
  h.setup(383999.7);
  EXPECT_EQ(h.e.setup_calls(mark), (Log{"srate 383999", "init"}));
  h.change(0, 0.33);  // -0.06 dB, where the start (0.333) is -0.006 dB
  h.run(0);
  EXPECT_EQ(h.e.last("in_gain"), "-0.0599999");  // -0.06 dB in single precision
}

// The meter is -20 x log10(gain) over a full scale of 20 dB, limited to 0..1. A gain of 0.5 is
// 6.02 dB and reads 0.30103, and 0.1 is exactly full scale.
TEST(ChannelCompressorLayer, MeterIsTheReductionOfTheLastSample) {
  // The steps share one processor, so their order matters. A gain of 0.01 is 40 dB but is limited
  // to the 1 already sent, so nothing goes out. A block without samples sets the meter back to 0,
  // and a gain of zero, which has no finite logarithm, also reads as no reduction and leaves it
  // there.
  struct Step {
    float gain;
    int32 samples;
    Log sent;
  } steps[] = {{1.0f, 64, {}},        {0.5f, 64, {"6=0.30103@0"}}, {0.5f, 64, {}},
               {0.1f, 64, {"6=1@0"}}, {0.01f, 64, {}},             {0.5f, 0, {"6=0@0"}},
               {0.0f, 64, {}}};
  ProcessorHarness<ChannelCompProduct> h;
  for (const Step& s : steps) {
    h.e.gain = s.gain;
    h.run(s.samples);
    EXPECT_EQ(h.sent(), s.sent) << s.gain << " " << s.samples;
  }
}

TEST(ChannelCompressorLayer, GainReductionReportReadsTheMeter) {
  struct Case {
    double meter, db;
  } cases[] = {{1.0, -20.0}, {0.0, 0.0}, {0.5, -10.0}};
  ControllerHarness<ChannelCompProduct> h;
  for (const Case& c : cases) {
    h.c->setParamNormalized(6, c.meter);
    EXPECT_DOUBLE_EQ(h.gain_reduction(), c.db) << c.meter;
  }
}

// The space after "In " and "On " is part of the expected text, while Host Bypass (97) says "On"
// without one. One half counts as on for tags 7 and 10 but as off for Host Bypass.
TEST(ChannelCompressorLayer, Texts) {
  struct Case {
    ParamID tag;
    double v;
    const char* text;
  } cases[] = {{7, 0.5, "In "},        {10, 0.5, "On "},     {97, 0.6, "On"},       {97, 0.5, "Off"},
               {4, 1.0, "10.00:1"},    {0, 0.0, "-6.00 dB"}, {1, 1.0, "-20.00 dB"}, {2, 1.0, "10.00 ms"},
               {3, 1.0, "1000.00 ms"}, {5, 1.0, "20.00 dB"}, {6, 0.5, "10.0 dB"},   {8, 1.0, "6.0 dB"}};
  ControllerHarness<ChannelCompProduct> h;
  for (const Case& c : cases) EXPECT_EQ(h.text(c.tag, c.v), c.text) << c.tag << " " << c.v;
}

// The ratio law inverted gives three presets values beyond 1; they reach the host as 1 (10:1).
TEST(ChannelCompressorLayer, PresetRatiosBeyondTheRangeReachTheHostLimited) {
  // The ratio is 1 + 9 x v x v, so v is the square root of the designer's value. 2.1111112 stands
  // for 20:1 and would need v = 1.453, which is limited to 1; 0.11777777 stands for 2.06:1 and
  // passes as 0.343.
  struct Case {
    int index;
    const char* name;
    float ratio_squared;  // the designer's value: (ratio - 1) / 9
    double sent;
  } cases[] = {{2, "02 Heavy Vocal", 1.0666667f, 1.0},
               {3, "03 Snare Hit Long", 2.1111112f, 1.0},
               {4, "04 Snare Hit Short", 2.1111112f, 1.0},
               {1, "01 Light Vocal", 0.11777777f, double(std::sqrt(0.11777777f))},
               {5, "05 Light Acoustic", 0.24666667f, double(std::sqrt(0.24666667f))}};
  ControllerHarness<ChannelCompProduct> h;
  for (const Case& c : cases) {
    // Edits left from the preset before would otherwise satisfy the search for tag 4 below.
    h.handler->pendingEdits.clear();
    EXPECT_EQ(h.select(11, c.index / 6.0), c.name);
    EXPECT_EQ(h.value(4), std::min(double(std::sqrt(c.ratio_squared)), 1.0)) << c.name;
    EXPECT_EQ(h.value(4), c.sent) << c.name;
    // Without this flag the loop would pass when no edit for tag 4 was sent at all.
    bool performed = false;
    for (auto [tag, v] : h.handler->pendingEdits)
      if (tag == 4) {
        EXPECT_EQ(v, c.sent);
        performed = true;
      }
    EXPECT_TRUE(performed) << c.name;
  }
  ProcessorHarness<ChannelCompProduct> p;  // and a processor given that value runs at 10:1
  p.change(4, 1.0);
  p.run(0);
  EXPECT_EQ(p.e.last("ratio"), "10");
}

TEST(ChannelCompressorLayer, MeterInAStateReachesTheControllerOnly) {
  std::vector<float> saved = {0.33f, 0.0f, 0.0f, 0.0f, 0.0f, 0.23f, 0.4f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f};
  ControllerHarness<ChannelCompProduct> c;
  ASSERT_EQ(c.set_component_state(saved), kResultOk);
  EXPECT_FLOAT_EQ(float(c.value(6)), 0.4f);
  // The state holds single floats, so the expected value starts from 0.4f widened to double; a
  // plain 0.4 would differ by more than this comparison allows.
  EXPECT_DOUBLE_EQ(c.gain_reduction(), -20.0 * double(0.4f));
  ProcessorHarness<ChannelCompProduct> h;
  size_t mark = h.e.log.size();
  ASSERT_EQ(h.set_state(saved), kResultOk);
  for (const std::string& call : h.e.setup_calls(mark)) EXPECT_EQ(call.find("meter"), std::string::npos);
  EXPECT_EQ(h.state()[6], 0.0f);  // the processor's meter is its own
}

}  // namespace
