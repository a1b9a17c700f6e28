// Each VST2 product's own facts on its real engine: record and bank sizes, texts, the start
// values, and the channel compressor's gain-reduction meter and host calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "kits/vst2/opcodes.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_eq/console_eq_tables.h"

namespace {

using vst2_test::Identified;
using ConsoleEqA = Identified<orvt::vst2::console_eq::Tables<orvt::lx::console_eq::CLFx, false>>;
using ChannelEq = Identified<orvt::vst2::channel_eq::Tables<orvt::lx::channel_eq::CLFx>>;
using ChannelComp = Identified<orvt::vst2::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>>;

// Adds a size probe to the shared effect, so one check can run against any product's tables passed
// as P.
template <class P>
struct Fx : vst2_test::ProductFx<P> {
  size_t chunk_size(bool preset) {
    void* data = nullptr;
    // The dispatcher returns the byte count and hands back the chunk's address through the pointer
    // argument; only the count matters here.
    return size_t(this->call(effGetChunk, preset ? 1 : 0, 0, &data));
  }
};

// Checks one product. A bank is its programs' records end to end, so bank must equal record times
// programs: 100 x 10 = 1000, 84 x 9 = 756, 80 x 9 = 720.
template <class P>
void expect_sizes(size_t record, size_t bank, int programs, int params) {
  Fx<P> fx;
  EXPECT_EQ(fx.chunk_size(true), record);
  EXPECT_EQ(fx.chunk_size(false), bank);
  EXPECT_EQ(fx.getAeffect()->numPrograms, programs);
  EXPECT_EQ(fx.getAeffect()->numParams, params);
}

TEST(Vst2Products, RecordAndBankSizes) {
  expect_sizes<ConsoleEqA>(100, 1000, 10, 16);
  expect_sizes<ChannelEq>(84, 756, 9, 11);
  expect_sizes<ChannelComp>(80, 720, 9, 10);
}

// Parameter texts are expected to stop after seven characters, even in the middle of a word or
// unit, while program names may run longer.
TEST(Vst2Products, TextsWithinTheHostLimit) {
  Fx<ChannelEq> eq;
  eq.setParameter(2, 0.5f);
  EXPECT_EQ(eq.text(effGetParamDisplay, 2), "894.43 ") << "894.43 Hz cut at the host's limit";
  eq.setParameter(6, 1.0f);
  EXPECT_EQ(eq.text(effGetParamDisplay, 6), "0.50");
  // With nine programs the last index is 8, so a request for 9 is expected to land on 8 instead of
  // being ignored.
  eq.call(effSetProgram, 0, 9);
  EXPECT_EQ(eq.call(effGetProgram), 8);
  char name[32] = {};
  eq.call(effGetProgramName, 0, 0, name);
  EXPECT_STREQ(name, "09 Hollow Mid");

  Fx<ChannelComp> comp;
  comp.setParameter(4, 1.0f);
  EXPECT_EQ(comp.text(effGetParamDisplay, 4), "10.00:1");
  comp.setParameter(1, 0.0f);
  EXPECT_EQ(comp.text(effGetParamDisplay, 1), "10.00 d");
  EXPECT_EQ(comp.text(effGetParamDisplay, 6), "In ");
  comp.setParameter(6, 0.5f);
  EXPECT_EQ(comp.text(effGetParamDisplay, 6), "In ") << "Effect counts from one half";
  // Index 10 is one past the ten parameters and has no texts, although getParameter still reads
  // the meter there.
  EXPECT_EQ(comp.text(effGetParamName, 10), "");
  EXPECT_EQ(comp.text(effGetParamDisplay, 10), "");
  EXPECT_EQ(comp.text(effGetParamName, 1), "Thresho");
}

TEST(Vst2Products, CompressorStartValues) {
  Fx<ChannelComp> comp;
  // EXPECT_EQ compares floats exactly, so each start value must come back unrounded.
  const float want[] = {0.333f, 0.333f, 0, 0, 0, 0.23f, 1, 0.5f, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(comp.getParameter(i), want[i]) << i;
}

TEST(Vst2Products, CompressorGainReduction) {
  Fx<ChannelComp> comp;
  // Arrays, not literals, because the dispatcher takes a non-const pointer.
  char grinfo[] = "supportsGainReductionInfo", bypass[] = "bypass";
  EXPECT_EQ(comp.call(effCanDo, 0, 0, grinfo), 1);
  EXPECT_EQ(comp.call(effCanDo, 0, 0, bypass), 1);
  EXPECT_EQ(comp.call(effCanBeAutomated, 10), 0);
  EXPECT_EQ(comp.call(effCanBeAutomated, 9), 1);
  // The non-zero preset tells a written 0 from a value that was left alone.
  float db = 5.0f;
  EXPECT_EQ(comp.call(effVendorSpecific, 0, vst2_fourcc('G', 'R', 'd', 'B'), &db), 1);
  EXPECT_EQ(db, 0.0f) << "no reduction before any audio";
  // Set again so that an unknown code can be seen to return 0 and leave the caller's float
  // untouched.
  db = 5.0f;
  EXPECT_EQ(comp.call(effVendorSpecific, 0, vst2_fourcc('G', 'R', 'd', 'X'), &db), 0);
  EXPECT_EQ(db, 5.0f);
  EXPECT_EQ(comp.call(effVendorSpecific, 0, vst2_fourcc('G', 'R', 'd', 'B'), nullptr), 0);

  // A loud signal far over the lowest threshold at the highest ratio: the meter goes full scale.
  comp.call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  comp.setParameter(0, 1.0f);
  // Threshold runs downwards: 0 displays 10 dB, so 1 is the lowest setting.
  comp.setParameter(1, 1.0f);
  comp.setParameter(4, 1.0f);
  std::vector<float> l(4800, 0.9f), r(4800, -0.9f), ol(4800), or_(4800);
  float* in[] = {l.data(), r.data()};
  float* out[] = {ol.data(), or_.data()};
  // Twenty blocks of 4800 frames at 48 kHz make two seconds of steady level, time for the
  // reduction to build up.
  for (int i = 0; i < 20; ++i) comp.processReplacing(in, out, 4800);
  EXPECT_GT(comp.meter(), 0.5f);
  EXPECT_EQ(comp.getParameter(10), comp.meter());
  comp.call(effVendorSpecific, 0, vst2_fourcc('G', 'R', 'd', 'B'), &db);
  // The meter's 0..1 maps to 0..-20 dB, so a reading of 0.5 is reported as -10.
  EXPECT_FLOAT_EQ(db, -20.0f * comp.meter());
  // A value of 0 switches processing off, which must also clear the meter.
  comp.call(effMainsChanged, 0, 0);
  EXPECT_EQ(comp.meter(), 0.0f) << "audio stopped: no reduction to show";

  // The same question to a product without the meter must get 0.
  Fx<ChannelEq> eq;
  EXPECT_EQ(eq.call(effCanDo, 0, 0, grinfo), 0);
}

TEST(Vst2Products, CompressorPrograms) {
  Fx<ChannelComp> comp;
  const char* names[] = {"05 Light Vocal", "06 Heavy Vocal", "07 Snare Hit Long", "08 Snare Hit Short",
                         "09 Light Acoustic"};
  char name[32] = {};
  // Names are read by index without selecting a program; index 4 is the one labelled 05, hence the
  // p - 4.
  for (int p = 4; p < 9; ++p) {
    comp.call(effGetProgramNameIndexed, p, 0, name);
    EXPECT_STREQ(name, names[p - 4]);
  }
  // 07 Snare Hit Long: the engine takes the record's ratio beyond 1 and the host reads it
  // limited; a chunk carries it as it is and brings it back, and limits anything beyond it.
  comp.call(effSetProgram, 0, 6);
  // Two views of one value: getParameter stays within 0..1, while the program's slot holds
  // 1.452966.
  EXPECT_EQ(comp.getParameter(4), 1.0f);
  EXPECT_EQ(comp.program(6).slots[4], 1.452966f) << "re-selecting the program keeps its ratio";
  EXPECT_EQ(comp.program(5).slots[4], 1.032796f);
  EXPECT_EQ(comp.text(effGetParamDisplay, 4), "10.00:1");
  void* data = nullptr;
  const VstIntPtr n = comp.call(effGetChunk, 1, 0, &data);
  // Copied because the pointer came from the effect, and the bytes are edited below.
  std::vector<uint8_t> preset(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
  float saved;
  // Slots are 4-byte floats; slot 4 lies at byte 24 and slot 3 at byte 20.
  std::memcpy(&saved, preset.data() + 24, 4);
  EXPECT_EQ(saved, 1.452966f);
  EXPECT_EQ(comp.call(effSetChunk, 1, n, preset.data()), 1);
  EXPECT_EQ(comp.program(6).slots[4], 1.452966f) << "a saved session keeps the program's sound";
  EXPECT_EQ(comp.getParameter(4), 1.0f);
  // Out-of-range values are limited, not refused, so the load still returns 1: 1.7 and 1e30 come
  // down to 1.452966, and -0.5 goes up to 0.
  for (auto [stored, loaded] : {std::pair{1.7f, 1.452966f}, {-0.5f, 0.0f}, {1e30f, 1.452966f}}) {
    std::memcpy(preset.data() + 24, &stored, 4);
    EXPECT_EQ(comp.call(effSetChunk, 1, n, preset.data()), 1);
    EXPECT_EQ(comp.program(6).slots[4], loaded) << stored;
  }
  // Writes the same 1.452966 into slot 3, where the ceiling is 1, showing that the wider range
  // belongs to the ratio and not to the whole record.
  std::memcpy(preset.data() + 20, &saved, 4);  // Release has no program beyond 1
  EXPECT_EQ(comp.call(effSetChunk, 1, n, preset.data()), 1);
  EXPECT_EQ(comp.program(6).slots[3], 1.0f);

  // The engine ran the unlimited ratio: the same input through 20:1 and 10:1 differs.
  Fx<ChannelComp> raw, limited;
  raw.call(effSetProgram, 0, 6);
  limited.call(effSetProgram, 0, 6);
  // The host already reads 1.0 here, yet setting 1.0 must still replace the stored 1.452966; an
  // effect that skipped it as unchanged would make both outputs equal.
  limited.setParameter(4, 1.0f);
  std::vector<float> l(4800, 0.9f), r(4800, 0.5f), ol[2] = {std::vector<float>(4800), std::vector<float>(4800)},
                                                   or_[2] = {std::vector<float>(4800), std::vector<float>(4800)};
  int k = 0;
  for (auto* fx : {&raw, &limited}) {
    float* in[] = {l.data(), r.data()};
    float* out[] = {ol[k].data(), or_[k].data()};
    // Each block overwrites the output, so the comparison sees only the tenth, after nine blocks
    // of settling.
    for (int b = 0; b < 10; ++b) fx->processReplacing(in, out, 4800);
    ++k;
  }
  EXPECT_NE(ol[0], ol[1]);
}

}  // namespace
