// Protects the laws by which normalised values reach an engine, the Effect x (1 - Host Bypass)
// product, and the clamping of values that come from outside.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plugin/control.h"
#include "plugin/normalised.h"
#include "plugin/rates.h"

namespace {

using orvt::plugin::Law;

// Logs calls as text, so one comparison covers which setter was called, with what value and how
// often. std::to_string writes six decimals, hence "f 2.500000".
struct Recorder {
  std::vector<std::string> log;
  void set_float(float v) { log.push_back("f " + std::to_string(v)); }
  void set_bool(bool v) { log.push_back(v ? "b on" : "b off"); }
};
using Control = orvt::plugin::Control<Recorder, orvt::plugin::NoReadout>;

TEST(Laws, EachLawReachesItsSetter) {
  const Control knob{.law = Law::knob, .set_float = &Recorder::set_float};
  const Control trim{.law = Law::trim, .set_float = &Recorder::set_float};
  const Control sw{.law = Law::sw, .set_bool = &Recorder::set_bool};
  const Control effect_bool{.law = Law::effect_in, .set_bool = &Recorder::set_bool};
  const Control effect_float{.law = Law::effect_in, .set_float = &Recorder::set_float};
  const Control custom{.law = Law::custom, .apply = [](Recorder& r, float v) { r.set_float(v * v); }};
  const Control preset{.law = Law::preset};
  const Control output{.law = Law::output};
  // The effect column is the finished product handed to apply_law. The expected values fix the
  // scales: a knob gives 10 x v (0.25 to 2.5) and a trim 12 x v - 6 (0.75 to 3, 0 to -6). Switches
  // turn on at exactly 0.5, and preset and output must call no setter.
  struct Case { const Control& c; float v, effect; std::vector<std::string> log; } cases[] = {
      {knob, 0.25f, 1, {"f 2.500000"}},
      {trim, 0.75f, 1, {"f 3.000000"}},
      {trim, 0.0f, 1, {"f -6.000000"}},
      {sw, 0.5f, 1, {"b on"}},
      {sw, 0.49f, 1, {"b off"}},
      {effect_bool, 0.0f, 0.5f, {"b on"}},  // the product decides, not the value
      {effect_bool, 1.0f, 0.49f, {"b off"}},
      {effect_float, 1.0f, 0.25f, {"f 0.000000"}},  // a float switch takes 1 or 0, never the product
      {effect_float, 0.0f, 0.5f, {"f 1.000000"}},
      {custom, 0.5f, 1, {"f 0.250000"}},
      {preset, 0.5f, 1, {}},
      {output, 0.5f, 1, {}},
  };
  for (const auto& c : cases) {
    Recorder r;
    orvt::plugin::apply_law(r, c.c, c.v, c.effect);
    EXPECT_EQ(r.log, c.log) << "law " << int(c.c.law) << " value " << c.v;
    EXPECT_TRUE(orvt::plugin::control_is_sound(c.c));
  }
  // A law needs the member it calls: a knob with only a bool setter and a custom law without apply
  // are both refused.
  EXPECT_FALSE(orvt::plugin::control_is_sound(Control{.law = Law::knob, .set_bool = &Recorder::set_bool}));
  EXPECT_FALSE(orvt::plugin::control_is_sound(Control{.law = Law::custom}));
}

// Each factor is limited before the product: effect 2 with bypass -1 counts as 1 x (1 - 0) = 1.
// NaN counts as 0 in either place, so a NaN effect gives 0 while a NaN bypass leaves the effect
// in.
TEST(Laws, EffectProductLimitsBothFactors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case { float effect, bypass, product; } cases[] = {
      {1, 0, 1}, {1, 1, 0}, {1, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {2, -1, 1}, {-1, 0, 0}, {nan, 0, 0}, {1, nan, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(orvt::plugin::effect_product(c.effect, c.bypass), c.product) << c.effect << " " << c.bypass;
}

// Finite values go to the nearer end, but infinities take the fallback like NaN. The fallback
// 0.125 differs from both ends, so the two outcomes cannot be confused.
TEST(Laws, OutsideValuesAreClampedAndNonFiniteOnesFallBack) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double in; float out; } cases[] = {
      {0.3, 0.3f}, {-1.0, 0.0f}, {2.0, 1.0f}, {std::nan(""), 0.125f}, {inf, 0.125f}, {-inf, 0.125f}};
  for (const Case& c : cases) EXPECT_EQ(orvt::plugin::sanitise_normalised(c.in, 0.125f), c.out) << c.in;
}

// The fraction is dropped, not rounded: 44100.7 gives 44100. 1e12 lies beyond int, where a plain
// conversion is undefined in C++, so the limit has to apply before the cast.
TEST(Laws, RatesAreTruncatedToWholeHertzWithinInt) {
  EXPECT_EQ(orvt::plugin::whole_hertz(44100.7f), 44100);
  EXPECT_EQ(orvt::plugin::whole_hertz(48000.0f), 48000);
  EXPECT_EQ(orvt::plugin::whole_hertz(1e12f), INT_MAX);
}

}  // namespace
