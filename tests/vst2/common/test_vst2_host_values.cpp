// A host's setParameter with any float, in every product and at every index: a value that is not
// finite changes nothing, any other is limited to 0..1 before the engine, the program record,
// the editor and getParameter see it, so the audio stays finite and the display shows a value a
// parameter can have; the editor's size words take only a size the editor could have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "kits/vst2/opcodes.h"
#include "plugin/program_record.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"

namespace {

using vst2_test::Identified;
namespace lx = orvt::lx;
namespace ov = orvt::vst2;

// The last value the effect handed its editor for each index.
struct EditorSeen : ov::EditorLink {
  float values[100];
  EditorSeen() { std::fill(std::begin(values), std::end(values), -1.0f); }
  void parameter(int32_t index, float v) noexcept override {
    if (index >= 0 && index < 100) values[index] = v;
  }
  void host_bypass(float) noexcept override {}
  void program(int32_t, const char*) override {}
  void title(const char*) override {}
  void unscaled_size(float* w, float* h) override { *w = *h = 0.0f; }
  void set_unscaled_size(float, float) override {}
};

template <class P>
struct Fx : vst2_test::ProductFx<P> {
  EditorSeen* seen = new EditorSeen;
  Fx() { this->install_editor(seen); }
  ~Fx() override { this->drop_editor(); }
  // Four blocks of loud noise through processReplacing (a level that rises and falls, so that
  // followers attack and release); whether every output sample is finite.
  bool output_finite() {
    constexpr int kFrames = 512;
    std::vector<float> l(kFrames), r(kFrames), ol(kFrames), or_(kFrames);
    uint32_t seed = 1;
    for (int i = 0; i < kFrames; ++i) {
      seed = seed * 1664525u + 1013904223u;
      l[size_t(i)] = r[size_t(i)] = 0.9f * (float(seed >> 8) / float(1u << 24) - 0.5f);
    }
    float* in[] = {l.data(), r.data()};
    float* out[] = {ol.data(), or_.data()};
    bool finite = true;
    for (int b = 0; b < 4; ++b) {
      this->processReplacing(in, out, kFrames);
      for (size_t i = 0; i < size_t(kFrames); ++i) finite = finite && std::isfinite(ol[i]) && std::isfinite(or_[i]);
    }
    return finite;
  }
};

template <class P>
void check_every_index(const char* code) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  for (int32_t i = 0; i < P::num_params; ++i) {
    for (float sent : {kNaN, kInf, -kInf, -0.5f, 1.5f}) {
      SCOPED_TRACE(std::string(code) + " index " + std::to_string(i) + " value " + std::to_string(sent));
      Fx<P> fx;
      const float before = fx.getParameter(i);
      const bool used = P::params[i].control != ov::kNoControl;  // an unused index reads 0 whatever is sent
      const float want = used && std::isfinite(sent) ? std::clamp(sent, 0.0f, 1.0f) : before;
      fx.setParameter(i, sent);
      EXPECT_TRUE(fx.output_finite());
      const float got = fx.getParameter(i);
      EXPECT_TRUE(got >= 0.0f && got <= 1.0f) << got;
      EXPECT_EQ(got, want);
      if (!used) continue;
      EXPECT_EQ(fx.program(0).slots[size_t(i)], want) << "the program record";
      if (std::isfinite(sent)) {
        EXPECT_EQ(fx.seen->values[i], want) << "the editor";
      }
      Fx<P> valid;
      valid.setParameter(i, want);
      EXPECT_EQ(fx.text(effGetParamDisplay, i), valid.text(effGetParamDisplay, i));
    }
  }
}

// The editor's width and height words: a size within the editor's range (or 0, none) is taken;
// anything else keeps the size before, in getParameter and in the chunk a host saves.
template <class P>
void check_size_words(const char* code) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const float lo[2] = {P::editor.min_width, P::editor.min_height}, hi[2] = {P::editor.max_width, P::editor.max_height};
  for (int word = 0; word < 2; ++word) {
    const int32_t index = ov::kEditorWidthIndex + word;
    const float valid = (lo[word] + hi[word]) / 2.0f;
    for (float sent : {kNaN, kInf, -kInf, -1.0f, lo[word] - 1.0f, hi[word] + 1.0f, 1e9f, valid, 0.0f}) {
      SCOPED_TRACE(std::string(code) + " index " + std::to_string(index) + " value " + std::to_string(sent));
      Fx<P> fx;
      fx.setParameter(index, valid);
      fx.setParameter(index, sent);
      const bool taken = sent == valid || sent == 0.0f;
      EXPECT_EQ(fx.getParameter(index), taken ? sent : valid);
      void* data = nullptr;
      const auto size = size_t(fx.call(effGetChunk, 1, 0, &data));
      const auto record = orvt::plugin::decode_program(P::layout, static_cast<const uint8_t*>(data), size);
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ(record->slots[size_t(index)], taken ? sent : valid) << "the saved chunk";
    }
  }
}

template <template <class> class Check>
void for_every_product() {
  Check<Identified<ov::console_eq::Tables<lx::console_eq::CLFx, false>>>::run("ORV731EA");
  Check<Identified<ov::console_eq::Tables<lx::console_eq::CLFx, true>>>::run("ORV731EB");
  Check<Identified<ov::channel_eq::Tables<lx::channel_eq::CLFx>>>::run("ORV731E1");
  Check<Identified<ov::console_dynamics::Tables<lx::console_dynamics::CLFx>>>::run("ORV742DA");
  Check<Identified<ov::channel_compressor::Tables<lx::channel_compressor::CLFx>>>::run("ORV742D1");
  Check<Identified<ov::bus_compressor::Tables<lx::bus_compressor::CLFx>>>::run("ORV753C1");
  Check<Identified<ov::plate_reverb::Tables<lx::plate_reverb::CLFx>>>::run("ORV764R1");
}

template <class P>
struct EveryIndex {
  static void run(const char* code) { check_every_index<P>(code); }
};
template <class P>
struct SizeWords {
  static void run(const char* code) { check_size_words<P>(code); }
};

TEST(Vst2HostValues, OutsideOrNotFiniteKeepEveryProductWithinItsRange) { for_every_product<EveryIndex>(); }

TEST(Vst2HostValues, EditorSizeWordsTakeOnlySizesTheEditorCouldHave) { for_every_product<SizeWords>(); }

}  // namespace
