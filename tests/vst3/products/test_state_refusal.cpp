// Protects every product's processor state against bad streams: empty ones are refused and
// change nothing, short ones fill in fallbacks, long ones are read as far as the record goes,
// NaN and infinite values fall back one by one, and the engine runs on afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/vst3/products/recording_engines.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_processor.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using products_test::Identified;

template <class P>
struct StateRefusal : ::testing::Test {
  using Processor = orvt::vst3::PlugProcessor<P>;
  static constexpr size_t kCount = std::size(P::state_order);
  Processor* p = new Processor;
  ~StateRefusal() override { p->release(); }

  static bool is_output(uint32_t tag) {
    const auto& param = P::params[static_cast<size_t>(orvt::vst3::param_index<P>(tag))];
    return orvt::vst3::control_of<P>(param).law == orvt::plugin::Law::output;
  }
  tresult restore(std::vector<char> bytes, bool short_read_fails) {
    auto* s = new vst3host::MemoryStream;
    s->bytes = std::move(bytes);
    s->shortReadFails = short_read_fails;
    tresult r = p->setState(s);
    s->release();
    return r;
  }
  static std::vector<char> bytes_of(const std::vector<float>& v) {
    std::vector<char> b(v.size() * 4);
    std::memcpy(b.data(), v.data(), b.size());
    return b;
  }
  std::vector<float> saved() {
    auto* s = new vst3host::MemoryStream;
    p->getState(s);
    std::vector<float> v(s->bytes.size() / 4);
    std::memcpy(v.data(), s->bytes.data(), v.size() * 4);
    s->release();
    return v;
  }
  // A record unlike the defaults everywhere: 0.2, 0.7, 0.2, ...
  static std::vector<float> custom() {
    std::vector<float> v(kCount);
    for (size_t i = 0; i < kCount; ++i) v[i] = i % 2 ? 0.7f : 0.2f;
    return v;
  }
  // What getState should give after a restore of `given` whose values from `valid` on (or
  // those marked invalid) fell back; output values are the processor's own and not compared.
  void expect_state(const std::vector<float>& given, const std::vector<bool>& valid, const char* label) {
    constexpr auto fallbacks = orvt::vst3::default_values<P>();
    const std::vector<float> now = saved();
    ASSERT_EQ(now.size(), kCount) << label;
    for (size_t i = 0; i < kCount; ++i) {
      const uint32_t tag = P::state_order[i];
      if (is_output(tag)) continue;
      EXPECT_EQ(now[i], valid[i] ? given[i] : fallbacks[tag]) << label << " position " << i << " tag " << tag;
    }
  }
  void process_runs_clean() {
    std::vector<float> l(256, 0.5f), r(256, -0.5f);
    float* ch[2] = {l.data(), r.data()};
    AudioBusBuffers ib{}, ob{};
    ib.numChannels = ob.numChannels = 2;
    ib.channelBuffers32 = ob.channelBuffers32 = ch;
    ProcessData d{};
    d.numSamples = 256;
    d.numInputs = d.numOutputs = 1;
    d.inputs = &ib;
    d.outputs = &ob;
    ASSERT_EQ(p->process(d), kResultOk);
    for (size_t i = 0; i < l.size(); ++i) ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << i;
  }
};

using Products = products_test::EveryProduct<::testing::Types>;
TYPED_TEST_SUITE(StateRefusal, Products);

TYPED_TEST(StateRefusal, EmptyShortLongAndNonFiniteStreams) {
  const auto custom = this->custom();
  const size_t n = this->kCount;
  ASSERT_EQ(this->restore(this->bytes_of(custom), true), kResultOk);
  this->expect_state(custom, std::vector<bool>(n, true), "full");

  // Empty, whether the stream fails or just delivers nothing: refused, settings kept.
  for (bool fails : {true, false}) {
    EXPECT_EQ(this->restore({}, fails), kResultFalse);
    this->expect_state(custom, std::vector<bool>(n, true), "empty");
  }

  // Short, also ending inside a value: what was read is kept, the rest falls back.
  for (size_t bytes : {size_t(4), n * 2, n * 4 - 1}) {
    const auto b = this->bytes_of(custom);
    ASSERT_EQ(this->restore({b.begin(), b.begin() + static_cast<long>(bytes)}, true), kResultOk) << bytes;
    std::vector<bool> valid(n);
    for (size_t i = 0; i < n; ++i) valid[i] = (i + 1) * 4 <= bytes;
    this->expect_state(custom, valid, "short");
    ASSERT_EQ(this->restore(this->bytes_of(custom), true), kResultOk);
  }

  // Long: the record is read, whatever follows is ignored.
  std::vector<float> longer = custom;
  for (size_t i = 0; i < n; ++i) longer[i] = i % 2 ? 0.4f : 0.9f;
  longer.insert(longer.end(), {0.3f, std::numeric_limits<float>::quiet_NaN(), 123.0f});
  ASSERT_EQ(this->restore(this->bytes_of(longer), true), kResultOk);
  this->expect_state(longer, std::vector<bool>(n, true), "long");

  // Non-finite values fall back one by one; values beyond 0..1 are limited.
  std::vector<float> odd = custom;
  std::vector<bool> valid(n, true);
  odd[0] = std::numeric_limits<float>::quiet_NaN();
  valid[0] = false;
  if (n > 3) {
    odd[2] = std::numeric_limits<float>::infinity();
    valid[2] = false;
    odd[3] = -std::numeric_limits<float>::infinity();
    valid[3] = false;
  }
  odd[n - 1] = 7.0f;
  ASSERT_EQ(this->restore(this->bytes_of(odd), true), kResultOk);
  odd[n - 1] = 1.0f;
  this->expect_state(odd, valid, "non-finite");
  this->process_runs_clean();
}

}  // namespace
