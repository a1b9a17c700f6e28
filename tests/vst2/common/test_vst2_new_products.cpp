// The console dynamics, bus compressor and plate reverb as VST2 effects on their real engines:
// record layouts as golden bytes, refusals, texts, programs, meters and their host answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "kits/vst2/opcodes.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "plugin/program_record.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"

namespace {

using vst2_test::Identified;
using Dynamics = Identified<orvt::vst2::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>>;
using BusComp = Identified<orvt::vst2::bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>>;
using Reverb = Identified<orvt::vst2::plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>>;

using Bytes = std::vector<uint8_t>;

// call and text come from a base that depends on P, so they need the using declarations to be
// found by plain name; other inherited members are reached through this->. The helpers speak to
// the effect mostly by opcode, as a host would.
template <class P>
struct Fx : vst2_test::ProductFx<P> {
  using vst2_test::ProductFx<P>::call;
  using vst2_test::ProductFx<P>::text;
  // The value stays set afterwards, so several calls on one effect build on each other. No block
  // is run in between: the text follows the parameter and doesn't wait for the engine.
  std::string display(VstInt32 index, float v) {
    this->setParameter(index, v);
    return text(effGetParamDisplay, index);
  }
  std::string program_name(VstInt32 p) {
    char t[64] = {};
    call(effGetProgramNameIndexed, p, 0, t);
    return t;
  }
  // The effect hands out a pointer to its own memory, so the bytes are copied at once; a later
  // call on the effect can't change a chunk already taken. No data gives an empty vector.
  Bytes chunk(bool preset) {
    void* data = nullptr;
    const VstIntPtr n = call(effGetChunk, preset ? 1 : 0, 0, &data);
    const auto* b = static_cast<const uint8_t*>(data);
    return n > 0 && b ? Bytes(b, b + n) : Bytes{};
  }
  // The bytes are taken by value because the dispatcher wants a pointer to non-const data. Callers
  // can pass a const chunk and compare against it afterwards.
  VstIntPtr load(Bytes bytes, bool preset) { return call(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data()); }
  // frames of a constant pair (a mono sum that is not 0) through processReplacing; the last
  // block's output.
  std::vector<float> run(VstInt32 frames, float level, int blocks = 1) {
    // The extra element keeps the buffers non-empty, so the pointers are valid even for a run of 0
    // frames.
    std::vector<float> l(size_t(frames) + 1, level), r(size_t(frames) + 1, 0.5f * level), ol(size_t(frames) + 1),
        or_(size_t(frames) + 1);
    float* in[] = {l.data(), r.data()};
    float* out[] = {ol.data(), or_.data()};
    for (int b = 0; b < blocks; ++b) this->processReplacing(in, out, frames);
    // The result is the left channel followed by the right, each with its extra element, so 2 *
    // (frames + 1) samples. Comparing two runs therefore compares both channels.
    ol.insert(ol.end(), or_.begin(), or_.end());
    return ol;
  }
};

// memcpy reads the float from any offset without needing alignment. The caller must make sure that
// at + 4 lies within the bytes.
float f32_at(const Bytes& b, size_t at) {
  float f;
  std::memcpy(&f, b.data() + at, 4);
  return f;
}
void put_f32(Bytes& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }
void put_u32(Bytes& b, size_t at, uint32_t v) {
  // An offset that doesn't fit is silently ignored, and the bytes are written lowest first
  // whatever the machine's order.
  if (at + 4 > b.size()) return;
  const uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::memcpy(b.data() + at, le, 4);
}

// A record built word by word: the tag, the index, floats at their offsets and the name.
Bytes record(size_t size, uint32_t index, std::initializer_list<std::pair<size_t, float>> floats, size_t name_at,
             const char* name) {
  // Starting from zeros means that a word not listed is expected to be 0, so a golden comparison
  // checks the gaps as well. The zeros also terminate and pad the name, which is copied without
  // its terminator.
  Bytes b(size, 0);
  put_u32(b, 0, 0x8cac4436u);
  put_u32(b, 4, index);
  for (const auto& [at, v] : floats) put_f32(b, at, v);
  std::memcpy(b.data() + name_at, name, std::strlen(name));
  return b;
}

// Program numbers are clamped while name lookups are not: selecting num_programs + 2 lands on the
// last program (for the bus compressor 10 becomes 7), but asking for the name at num_programs
// answers 1 and writes nothing.
template <class P>
void expect_programs(const std::vector<std::string>& names) {
  Fx<P> fx;
  // The loop indexes names by program, so a list of the wrong length must stop the helper here.
  ASSERT_EQ(names.size(), size_t(P::num_programs));
  for (int p = 0; p < P::num_programs; ++p) EXPECT_EQ(fx.program_name(p), names[size_t(p)]) << p;
  fx.call(effSetProgram, 0, -1);
  EXPECT_EQ(fx.call(effGetProgram), 0);
  fx.call(effSetProgram, 0, P::num_programs + 2);
  EXPECT_EQ(fx.call(effGetProgram), P::num_programs - 1);
  char name[64] = "untouched";
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, P::num_programs, 0, name), 1);
  EXPECT_STREQ(name, "untouched");
}

TEST(Vst2NewProducts, ProgramNamesAndClamping) {
  expect_programs<Dynamics>({"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                             "05 Drum Cmp Slow", "06 Drum Cmp Fast", "07 Drum Cmp Hard", "08 Drum Cmp Soft",
                             "09 Gated Kick Slow", "10 Gated kick Fast"});
  expect_programs<BusComp>({"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                            "05 Mastering 1", "06 Mastering 2", "07 Pumping", "08 Punch"});
  expect_programs<Reverb>({"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                           "05 Ambience", "06 Damped", "07 Bright Plate", "08 Large Plate", "09 Mono", "10 Wide"});
}

// Every word of one factory program where the record puts it.
TEST(Vst2NewProducts, GoldenPresetRecords) {
  {
    Fx<Dynamics> fx;
    fx.call(effSetProgram, 0, 9);
    // Words before the name sit at 8 + 4 * index, so 48 is parameter 10. The name takes 24 bytes
    // from 60, and the 0.5 at 84 follows directly behind it. The bank is ten such records, 10 * 96
    // = 960 bytes.
    const Bytes want = record(96, 9,
                              {{24, 0.7122035f}, {28, 0.30438003f}, {32, 1.0f}, {36, 0.28947002f}, {48, 1.0f},
                               {84, 0.5f}},
                              60, "10 Gated kick Fast");
    EXPECT_EQ(fx.chunk(true), want);
    EXPECT_EQ(fx.chunk(false).size(), 960u);
  }
  {
    Fx<BusComp> fx;
    fx.call(effSetProgram, 0, 4);
    fx.setParameter(8, 1.0f);  // Sch HPF lies before Polarity
    // Parameter 8 lands at 68, behind the name. The rule 8 + 4 * index would give 40, where the
    // name begins, so offsets past the name have to be taken from the layout. Eight records of 76
    // bytes make the 608 of the bank.
    const Bytes want = record(76, 4,
                              {{8, 0.7464421f}, {12, 0.37247032f}, {16, 0.6f}, {20, 1.0f}, {24, 0.5f}, {28, 1.0f},
                               {64, 0.5f}, {68, 1.0f}},
                              40, "05 Mastering 1");
    EXPECT_EQ(fx.chunk(true), want);
    EXPECT_EQ(fx.chunk(false).size(), 608u);
  }
  {
    Fx<Reverb> fx;
    fx.call(effSetProgram, 0, 7);
    fx.setParameter(98, 400.0f);
    // The editor width sent as index 98 is stored at 48, right after parameter 9 at 44. The height
    // at 52 was never sent and stays 0. The name's 24 bytes from 56 end the record at 80.
    const Bytes want = record(80, 7,
                              {{8, 0.7166667f}, {12, 0.514f}, {16, 0.315f}, {20, 0.3684f}, {24, 0.8f}, {28, 0.5f},
                               {32, 0.5f}, {44, 1.0f}, {48, 400.0f}},
                              56, "08 Large Plate");
    EXPECT_EQ(fx.chunk(true), want);
    EXPECT_EQ(fx.chunk(false).size(), 800u);
  }
}

// Sizes the Parts give and their neighbours, a preset's index at and past the last program,
// a bank with one bad slice (refused whole: nothing of a damaged bank is taken).
template <class P>
void expect_chunk_rules(size_t record_size, int32_t clamped_index, size_t clamped_offset) {
  Fx<P> source;
  // The source stands on its last program, so the preset carries the highest index that is
  // accepted. Adding one to it gives the nearest index that must be refused.
  source.call(effSetProgram, 0, P::num_programs - 1);
  const Bytes preset = source.chunk(true);
  const Bytes bank = source.chunk(false);
  ASSERT_EQ(preset.size(), record_size);
  ASSERT_EQ(bank.size(), record_size * size_t(P::num_programs));
  struct Case {
    const char* trace;
    Bytes bytes;
    bool preset;
    VstIntPtr answer;
  };
  Bytes longer = preset, past = preset, bad_bank = bank;
  longer.push_back(0);
  put_u32(past, 4, uint32_t(P::num_programs));
  // The tag of the fourth record starts at 3 * record_size, for the dynamics at 288. The three
  // records before it are intact, which shows that they aren't taken over before the damage is
  // found.
  put_u32(bad_bank, 3 * record_size, 0x12345678u);
  const Case cases[] = {
      {"preset", preset, true, 1},
      {"preset one byte longer", longer, true, 0},
      {"preset one byte shorter", Bytes(preset.begin(), preset.end() - 1), true, 0},
      {"preset past the last program", past, true, 0},
      {"bank", bank, false, 1},
      {"bank one byte longer", [&] { Bytes b = bank; b.push_back(0); return b; }(), false, 0},
      {"bank whose fourth record is untagged", bad_bank, false, 0},
  };
  for (const Case& c : cases) {
    // A new effect for each case starts at program 0. That makes the current program telling: an
    // accepted preset moves it to the last program, an accepted bank leaves it at 0, and a refused
    // chunk must leave the whole bank byte for byte as it was.
    Fx<P> fx;
    const Bytes before = fx.chunk(false);
    EXPECT_EQ(fx.load(c.bytes, c.preset), c.answer) << c.trace;
    if (c.answer == 0) {
      EXPECT_EQ(fx.chunk(false), before) << c.trace;
    } else {
      EXPECT_EQ(fx.call(effGetProgram), c.preset ? P::num_programs - 1 : 0) << c.trace << ": a bank keeps the current program";
      EXPECT_EQ(fx.chunk(c.preset), c.bytes) << c.trace;
    }
  }
  // An out-of-range value is limited to 1 where it is stored.
  Bytes over = preset;
  // The record is accepted, not refused, over a value out of range: 1.7 becomes 1.0 both in
  // getParameter and in the next saved chunk.
  put_f32(over, clamped_offset, 1.7f);
  Fx<P> fx;
  EXPECT_EQ(fx.load(over, true), 1);
  EXPECT_EQ(fx.getParameter(clamped_index), 1.0f);
  EXPECT_EQ(f32_at(fx.chunk(true), clamped_offset), 1.0f);
}

TEST(Vst2NewProducts, ChunkRules) {
  // Parameter 1 of the dynamics sits at 8 + 4 * 1 = 12 and parameter 3 of the reverb at 8 + 4 * 3
  // = 20. The bus compressor's case picks a word behind the name, so clamping is tested there too.
  expect_chunk_rules<Dynamics>(96, 1, 12);   // Comp Thresh
  expect_chunk_rules<BusComp>(76, 8, 68);    // Sch HPF
  expect_chunk_rules<Reverb>(80, 3, 20);     // Pre Delay
}

TEST(Vst2NewProducts, DynamicsReservedWordReadsAsZero) {
  Fx<Dynamics> fx;
  Bytes preset = fx.chunk(true);
  put_u32(preset, 88, 0x12345678u);
  // The word doesn't make the record invalid: the load succeeds, its content is dropped and the
  // next save writes 0. Read as a float the bytes sent are tiny but not 0, so the exact comparison
  // would notice them.
  EXPECT_EQ(fx.load(preset, true), 1);
  Bytes saved = fx.chunk(true);
  EXPECT_EQ(f32_at(saved, 88), 0.0f);
}

// Many rows stand on either side of a switching point, such as 0.49 and 0.5, or 0.74 and 0.75 for
// the ratio. The point differs by parameter: at 0.5 the reverb's index 7 still reads Off while its
// index 9 already reads In. Texts end after seven characters, which is why "0.78 se" stops short.
TEST(Vst2NewProducts, Texts) {
  struct Case {
    int which;  // 0 dynamics, 1 bus compressor, 2 reverb
    VstInt32 index;
    float v;
    const char* text;
  } cases[] = {
      {0, 0, 0.99f, "Inf:1"},
      {0, 10, 0.5f, "In"},
      {0, 10, 0.49f, "Out"},
      {0, 12, 0.5f, "Inv "},
      {0, 12, 0.0f, "Norm"},
      {0, 11, 1.0f, "6.0 dB"},
      {0, 2, 0.5f, "On "},
      {1, 2, 0.5f, "3 ms"},
      {1, 3, 0.5f, "0.6 sec"},
      {1, 4, 0.74f, "4:1"},
      {1, 4, 0.75f, "10:1"},
      {1, 5, 0.49f, "Out "},
      {1, 5, 0.5f, "In "},
      {1, 6, 0.0f, "-6.0"},
      {1, 8, 0.5f, "On "},
      {2, 7, 0.5f, "Off"},
      {2, 8, 0.51f, "On "},
      {2, 9, 0.5f, "In "},
      {2, 9, 0.51f, "In "},
      {2, 3, 1.0f, "250.00 "},
      {2, 2, 0.5f, "50.00 %"},
      {2, 0, 0.26f, "0.78 se"},
  };
  Fx<Dynamics> d;
  Fx<BusComp> b;
  Fx<Reverb> r;
  for (const Case& c : cases) {
    const std::string got = c.which == 0 ? d.display(c.index, c.v) : c.which == 1 ? b.display(c.index, c.v)
                                                                                 : r.display(c.index, c.v);
    EXPECT_EQ(got, c.text) << c.which << " index " << c.index << " at " << c.v;
  }
  // The readout's ratio with one decimal below the top.
  char want[32];
  // The expected ratio is computed by the readout itself, so the test pins the one-decimal wording
  // and not the curve. Near the top, at 0.99, the text is Inf:1 instead.
  std::snprintf(want, sizeof(want), "%.1f:1", double(ORV742ACtrlReadout().get_comp_ratio(0.5f)));
  EXPECT_EQ(d.display(0, 0.5f), want);
  for (VstInt32 i : {13, 14, 98}) EXPECT_EQ(d.text(effGetParamName, i), "") << i;
}

TEST(Vst2NewProducts, HostAnswers) {
  char gr_info[] = "supportsGainReductionInfo", events[] = "receiveVstEvents", bypass[] = "bypass";
  Fx<Dynamics> d;
  Fx<BusComp> b;
  Fx<Reverb> r;
  EXPECT_EQ(d.call(effGetVendorVersion), 3000);
  EXPECT_EQ(b.call(effGetVendorVersion), 3140);
  EXPECT_EQ(d.call(effCanDo, 0, 0, gr_info), 1);
  EXPECT_EQ(d.call(effCanDo, 0, 0, events), 0);
  EXPECT_EQ(b.call(effCanDo, 0, 0, gr_info), 1);
  EXPECT_EQ(r.call(effCanDo, 0, 0, gr_info), 0);
  EXPECT_EQ(r.call(effCanDo, 0, 0, bypass), 1);
  // The 5 tells a written 0 from no write at all: the dynamics answer 1 and store 0, while the
  // reverb answers 0 and leaves the 5.
  float db = 5.0f;
  EXPECT_EQ(d.call(effVendorSpecific, 0, 0x47526442, &db), 1);
  EXPECT_EQ(db, 0.0f) << "nothing to report before any audio";
  EXPECT_EQ(d.call(effVendorSpecific, 0, 0, &db), 0);
  db = 5.0f;
  EXPECT_EQ(r.call(effVendorSpecific, 0, 0x47526442, &db), 0);
  EXPECT_EQ(db, 5.0f);
  // Indices 13 and 14 of the dynamics and 9 of the bus compressor are meters, which a host must
  // not automate.
  for (VstInt32 i : {13, 14}) EXPECT_EQ(d.call(effCanBeAutomated, i), 0) << i;
  EXPECT_EQ(d.call(effCanBeAutomated, 12), 1);
  EXPECT_EQ(b.call(effCanBeAutomated, 9), 0);

  ERect* rect = nullptr;
  ASSERT_EQ(b.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 288);
  ASSERT_EQ(r.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 144);

  // These are the values before any program is selected or parameter set, so this has to run on
  // effects that have had neither. The lists stop just before the meter indices: 13, 9 and 10.
  const float dynamics_start[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5f, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(d.getParameter(i), dynamics_start[i]) << i;
  const float bus_start[] = {0.5f, 0.25f, 1, 0, 0, 1, 0.5f, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b.getParameter(i), bus_start[i]) << i;
  const float reverb_start[] = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0, 0, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.getParameter(i), reverb_start[i]) << i;
}

// The ladders light with a loud signal far over the lowest threshold; the host reads 0 at their
// indices and the gain reduction through "GRdB"; a pause clears them.
TEST(Vst2NewProducts, DynamicsMeters) {
  Fx<Dynamics> fx;
  fx.call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  fx.setParameter(0, 0.98f);
  fx.setParameter(1, 1.0f);
  // Twenty blocks of 4800 frames are two seconds at 48000 Hz, time enough for the compressor to
  // settle into strong reduction.
  fx.run(4800, 0.9f, 20);
  EXPECT_GT(fx.meter(0), 0.0f);
  EXPECT_EQ(fx.getParameter(13), 0.0f);
  EXPECT_EQ(fx.getParameter(14), 0.0f);
  float db = 0.0f;
  EXPECT_EQ(fx.call(effVendorSpecific, 0, 0x47526442, &db), 1);
  // The report scales the 0..1 ladder to 0..-20 dB, so a ladder at 0.5 would read -10 dB.
  EXPECT_FLOAT_EQ(db, -20.0f * fx.meter(0));
  fx.call(effMainsChanged, 0, 0);
  EXPECT_EQ(fx.meter(0), 0.0f);
  EXPECT_EQ(fx.meter(1), 0.0f);
}

// The needle keeps its reading across a pause, and the engine its state.
TEST(Vst2NewProducts, BusCompressorKeepsItsNeedleAcrossAPause) {
  Fx<BusComp> fx;
  fx.call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  fx.setParameter(0, 0.0f);
  fx.setParameter(4, 1.0f);
  fx.run(4800, 0.9f, 10);
  const float before = fx.meter();
  EXPECT_GT(before, 0.0f);
  EXPECT_EQ(fx.getParameter(9), 0.0f);
  // The twin gets the same settings and the same audio but no pause. Its output is then the
  // reference: the engines match sample for sample only if the pause left the state alone.
  Fx<BusComp> twin;
  twin.call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  twin.setParameter(0, 0.0f);
  twin.setParameter(4, 1.0f);
  twin.run(4800, 0.9f, 10);
  fx.call(effMainsChanged, 0, 0);
  fx.call(effMainsChanged, 0, 1);
  // The needle has to be compared before the next run, because that block measures it anew.
  EXPECT_EQ(fx.meter(), before);
  EXPECT_EQ(fx.run(256, 0.5f), twin.run(256, 0.5f)) << "a pause changes nothing in the engine";

  // The report's scale: the engine's 0..10 reading, clamped.
  using Meters = BusComp::Meters;
  // Divided by 10, a reading of 12 gives 1.2 and is held at 1, -3 is held at 0, and 5 gives 0.5,
  // which reports as -10 dB.
  for (auto [reading, want] : {std::pair{12.0f, 1.0f}, {-3.0f, 0.0f}, {5.0f, 0.5f}}) {
    Meters m;
    m.reading = reading;
    orvt::lx::bus_compressor::CLFx e;
    EXPECT_EQ(m.measure(e)[0], want) << reading;
    EXPECT_FLOAT_EQ(float(BusComp::gain_reduction_db(want)), -20.0f * want);
  }
}

// The clip light is read after every block, one without samples too.
TEST(Vst2NewProducts, ReverbClipLightAfterEveryBlock) {
  Fx<Reverb> fx;
  fx.call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  fx.setParameter(6, 1.0f);  // +6 dB in
  fx.setParameter(0, 1.0f);
  // The level of 8 is already far above full scale, and +6 dB roughly doubles it, so clipping is
  // certain in the last block too.
  fx.run(512, 8.0f, 40);
  EXPECT_EQ(fx.meter(), 1.0f);
  EXPECT_EQ(fx.getParameter(10), 0.0f) << "the clip light is the editor's, not the host's";
  fx.run(0, 0.0f);
  EXPECT_EQ(fx.meter(), 0.0f) << "an empty block clipped nothing";
}

// Effect at one half counts as in, as host bypass x Effect does everywhere, and says so.
TEST(Vst2NewProducts, ReverbEffectAtOneHalfRunsTheReverb) {
  Fx<Reverb> half, in;
  for (auto* fx : {&half, &in}) {
    fx->call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx->setParameter(0, 0.5f);
  }
  half.setParameter(9, 0.5f);
  // The second effect keeps Effect at its starting 1. Exact equality shows that 0.5 acts as a
  // switch and doesn't mix the reverb in at half strength.
  EXPECT_EQ(half.run(1024, 0.3f, 3), in.run(1024, 0.3f, 3));
  EXPECT_EQ(half.text(effGetParamDisplay, 9), "In ");
}

// A new rate sizes the lines again and every value reaches the engine once more: the effect
// then plays as one made at that rate.
TEST(Vst2NewProducts, ReverbRateChangeSendsEveryValue) {
  Fx<Reverb> changed, fresh;
  changed.call(effSetProgram, 0, 7);
  // This silent block makes the engine take program 7 at the first rate. Without it the values
  // would still be waiting at the rate change and would reach the engine afterwards in any case,
  // so the test would not show that they are sent again.
  changed.run(64, 0.0f);
  changed.call(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  fresh.call(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  fresh.call(effSetProgram, 0, 7);
  changed.call(effMainsChanged, 0, 0);
  EXPECT_EQ(changed.run(2048, 0.3f, 4), fresh.run(2048, 0.3f, 4));
}

}  // namespace
