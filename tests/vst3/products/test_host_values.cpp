// Protects every product against a host's hostile parameter values in VST3: a value that is not
// finite, through the processor's parameter changes or the controller's setParamNormalized,
// changes nothing (the previous value stays, in the audio, the state and the controller, and no
// preset is chosen), a queue that ends on such a point keeps its last finite one, and a finite
// value beyond 0..1 is limited to it, as CLAP and VST2 do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using products_test::ControllerHarness;
using products_test::Identified;
using products_test::ProcessorHarness;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
// Unlike every declared default, so a value that fell back to one shows.
constexpr float kBefore = 0.3f;

struct Sent {
  double value;
  bool kept;  // the value before stays; otherwise the value limited to 0..1 is taken
};
const Sent kSent[] = {{kNaN, true}, {kInf, true}, {-kInf, true}, {-kNaN, true}, {-0.5, false}, {1.5, false}};

template <class P>
struct Vst3HostValues : ::testing::Test {
  static bool is_output(const orvt::vst3::ParamDef& p) {
    return orvt::vst3::control_of<P>(p).law == orvt::plugin::Law::output;
  }
  static std::string trace(const orvt::vst3::ParamDef& p, double sent) {
    return std::string(p.title) + " (tag " + std::to_string(p.tag) + ") sent " + std::to_string(sent);
  }
};

using Products = products_test::EveryProduct<::testing::Types>;
TYPED_TEST_SUITE(Vst3HostValues, Products);

// On the audio thread: a twin that never got the value is the reference for the value kept, the
// state written and the audio of the next block, bit for bit.
TYPED_TEST(Vst3HostValues, TheProcessorKeepsItsValueForANonFiniteChange) {
  using P = TypeParam;
  for (const auto& param : P::params) {
    if (this->is_output(param)) continue;  // the processor's own, whatever a host sends
    for (const Sent& s : kSent) {
      SCOPED_TRACE(this->trace(param, s.value));
      ProcessorHarness<P> hit, twin;
      for (auto* h : {&hit, &twin}) {
        h->change(param.tag, kBefore);
        h->run(256);
      }
      hit.change(param.tag, s.value);
      hit.run(256);
      const float limited = float(std::clamp(s.value, 0.0, 1.0));
      if (!s.kept) twin.change(param.tag, limited);
      twin.run(256);
      EXPECT_EQ(hit.p->value(param.tag), s.kept ? kBefore : limited);
      EXPECT_EQ(hit.state(), twin.state());
      ASSERT_EQ(hit.l.size(), twin.l.size());
      EXPECT_EQ(std::memcmp(hit.l.data(), twin.l.data(), hit.l.size() * 4), 0) << "left channel";
      EXPECT_EQ(std::memcmp(hit.r.data(), twin.r.data(), hit.r.size() * 4), 0) << "right channel";
    }
  }
}

// A block's queue may end on a bad point behind a good one: the last finite point is the
// block's value, and a queue of bad points only keeps the value before. The twin gets the value
// the block should end on as a single point, and must sound the same bit for bit.
TYPED_TEST(Vst3HostValues, TheProcessorTakesTheLastFinitePointOfAQueue) {
  using P = TypeParam;
  constexpr double kGood = 0.8;
  struct Case {
    const char* what;
    std::vector<std::pair<int32, double>> points;  // offset, value
    double expected;                               // what the twin is sent (kBefore: nothing)
  };
  const Case cases[] = {
      {"good then NaN", {{5, kGood}, {15, kNaN}}, kGood},
      {"good then +Inf", {{5, kGood}, {15, kInf}}, kGood},
      {"good then -Inf and NaN", {{5, kGood}, {15, -kInf}, {40, kNaN}}, kGood},
      {"NaN then good", {{5, kNaN}, {15, kGood}}, kGood},
      {"two good, the last between bad ones", {{0, 0.1}, {5, -kInf}, {15, kGood}, {40, kNaN}}, kGood},
      {"bad only", {{5, kNaN}, {15, kInf}, {40, -kInf}}, kBefore},
  };
  for (const auto& param : P::params) {
    if (this->is_output(param)) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(param.title) + " (tag " + std::to_string(param.tag) + "): " + c.what);
      ProcessorHarness<P> hit, twin;
      for (auto* h : {&hit, &twin}) {
        h->change(param.tag, kBefore);
        h->run(256);
      }
      for (const auto& [offset, value] : c.points) hit.change_at(param.tag, offset, value);
      hit.run(256);
      if (c.expected != double(kBefore)) twin.change(param.tag, c.expected);
      twin.run(256);
      EXPECT_EQ(hit.p->value(param.tag), float(c.expected));
      EXPECT_EQ(hit.state(), twin.state());
      ASSERT_EQ(hit.l.size(), twin.l.size());
      EXPECT_EQ(std::memcmp(hit.l.data(), twin.l.data(), hit.l.size() * 4), 0) << "left channel";
      EXPECT_EQ(std::memcmp(hit.r.data(), twin.r.data(), hit.r.size() * 4), 0) << "right channel";
    }
  }
}

// In the controller: the value stays, the call says so, and nothing reaches the host (a
// non-finite "Preset" chooses no preset).
TYPED_TEST(Vst3HostValues, TheControllerKeepsItsValueForANonFiniteOne) {
  using P = TypeParam;
  for (const auto& param : P::params) {
    for (const Sent& s : kSent) {
      SCOPED_TRACE(this->trace(param, s.value));
      ControllerHarness<P> h;
      h.c->setParamNormalized(param.tag, kBefore);
      h.handler->calls.clear();
      const tresult r = h.c->setParamNormalized(param.tag, s.value);
      if (s.kept) {
        EXPECT_EQ(r, kResultFalse);
        EXPECT_EQ(h.value(param.tag), double(kBefore));
        EXPECT_TRUE(h.handler->calls.empty()) << h.handler->calls.front();
      } else {
        EXPECT_EQ(r, kResultOk);
        EXPECT_EQ(h.value(param.tag), std::clamp(s.value, 0.0, 1.0));
      }
    }
  }
}

}  // namespace
