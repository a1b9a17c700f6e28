// The CLAP instance through the host's side of the ABI, with a recording stand-in engine: where
// the block splits, what reaches the engine when, the edit queue, texts and the state record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clap/common/plugin_callbacks.h"
#include "tests/clap/common/clap_recording_engine.h"
#include "tools/hosts/claphost/host_objects.h"

namespace {

using clap_test::ProductA;
using clap_test::ProductB;
using PluginA = orvt::clap::CPlugin<ProductA>;

struct Ev {
  int type;  // -1: a param-value event, else another core type
  clap_id id;
  double value;
  uint32_t time;
};

// Runs one block of frames through a fresh instance; returns the engine log of the block.
struct Rig {
  claphost::Host host;
  PluginA plugin{host.clap()};
  claphost::InputEvents in;
  claphost::OutputEvents out;
  std::vector<float> buf[4];  // in L, in R, out L, out R; four spare samples past the block

  std::vector<std::string> run(uint32_t frames, const std::vector<Ev>& events) {
    EXPECT_TRUE(plugin.activate(48000.0, 1, 4096));
    EXPECT_TRUE(plugin.start_processing());
    for (auto& b : buf) b.assign(frames + 4, 7.0f);
    float* ins[2] = {buf[0].data(), buf[1].data()};
    float* outs[2] = {buf[2].data(), buf[3].data()};
    clap_audio_buffer_t ib{ins, nullptr, 2, 0, 0}, ob{outs, nullptr, 2, 0, 0};
    for (const Ev& e : events) {
      if (e.type < 0)
        in.add_param(e.id, e.value, e.time);
      else
        in.add_other(uint16_t(e.type), e.time, e.id);
    }
    clap_process_t p{-1, frames, nullptr, &ib, &ob, 1, 1, in.clap(), out.clap()};
    plugin.engine().log.clear();
    EXPECT_EQ(plugin.process(&p), CLAP_PROCESS_CONTINUE);
    return plugin.engine().log;
  }
};

using Log = std::vector<std::string>;
constexpr int kNote = CLAP_EVENT_NOTE_ON;

struct SplitCase {
  const char* name;
  uint32_t frames;
  std::vector<Ev> events;
  Log expected;
};

TEST(ClapProcess, BlockSplitsAtEventsAndEachPieceGoesToTheRunner) {
  const SplitCase cases[] = {
      {"no events", 256, {}, {"recalc_model", "recalc 64", "recalc 64", "recalc 64", "recalc 64"}},
      {"events at 0, 0 and 100",
       256,
       {{-1, 1, 1.0, 0}, {-1, 3, 0.0, 0}, {-1, 9, 0.2, 100}},
       {"hf_gain 10", "hmf_gain 0", "recalc_model", "recalc 64", "recalc 36", "lf_gain 2", "recalc 64", "recalc 64", "recalc 28"}},
      {"another type splits and changes nothing",
       256,
       {{kNote, 0, 0, 50}},
       {"recalc_model", "recalc 50", "recalc 64", "recalc 64", "recalc 64", "recalc 14"}},
      {"out of order: the late-stamped one follows at once",
       256,
       {{-1, 1, 1.0, 100}, {-1, 3, 0.0, 40}},
       {"recalc_model", "recalc 64", "recalc 36", "hf_gain 10", "hmf_gain 0", "recalc 64", "recalc 64", "recalc 28"}},
      {"unknown id skipped", 128, {{-1, 16, 1.0, 0}}, {"recalc_model", "recalc 64", "recalc 64"}},
      {"zero frames", 0, {{-1, 1, 1.0, 0}}, {"recalc_model"}},
      {"event past the block", 256, {{-1, 1, 1.0, 300}}, {"recalc_model", "recalc 64", "recalc 64", "recalc 64", "recalc 64"}},
  };
  for (const SplitCase& c : cases) {
    Rig rig;
    EXPECT_EQ(rig.run(c.frames, c.events), c.expected) << c.name;
    for (int ch = 2; ch < 4; ++ch)
      for (uint32_t s = c.frames; s < c.frames + 4; ++s) EXPECT_EQ(rig.buf[ch][s], 7.0f) << c.name << ": written past";
  }
}

TEST(ClapProcess, MissingPortsOrChannelsGiveSilenceAndNoCrash) {
  claphost::Host host;
  PluginA plugin(host.clap());
  ASSERT_TRUE(plugin.activate(48000.0, 1, 64));
  std::vector<float> l(64, 1.0f), r(64, 1.0f);
  float* outs[2] = {l.data(), r.data()};
  clap_audio_buffer_t ob{outs, nullptr, 2, 0, 0};
  clap_process_t no_inputs{-1, 64, nullptr, nullptr, &ob, 0, 1, nullptr, nullptr};
  EXPECT_EQ(plugin.process(&no_inputs), CLAP_PROCESS_CONTINUE);
  EXPECT_EQ(l[0], 0.0f);
  EXPECT_EQ(r[63], 0.0f);
  clap_audio_buffer_t null_channels{nullptr, nullptr, 2, 0, 0};
  clap_process_t no_arrays{-1, 64, nullptr, &null_channels, &null_channels, 1, 1, nullptr, nullptr};
  EXPECT_EQ(plugin.process(&no_arrays), CLAP_PROCESS_CONTINUE);
  EXPECT_EQ(plugin.process(nullptr), CLAP_PROCESS_ERROR);
}

TEST(ClapQueue, EditsWaitForTheHostAndNoneIsLostToARefusal) {
  claphost::Host host;
  PluginA plugin(host.clap());
  for (int i = 0; i < 300; ++i) plugin.setParameterAutomated(1, 0.25f);
  EXPECT_EQ(host.requestProcess, 300);
  claphost::OutputEvents out;
  out.refuseBudget = 1;
  plugin.flush(nullptr, out.clap());
  EXPECT_TRUE(out.received.empty());
  plugin.flush(nullptr, out.clap());
  EXPECT_EQ(out.received.size(), 255u);  // one slot always stays free
  EXPECT_TRUE(out.malformed.empty());
  EXPECT_EQ(out.received.front(), "value(1, 0.250000)");
}

TEST(ClapQueue, GesturesAndValuesLeaveInOrderAfterEachRun) {
  Rig rig;
  rig.plugin.beginEdit(2);
  rig.plugin.setParameterAutomated(2, 0.75f);
  rig.plugin.endEdit(2);
  rig.out.refuseBudget = 1;  // the first drain (after samples 0..99) is refused
  rig.run(256, {{-1, 1, 1.0, 100}});
  EXPECT_EQ(rig.out.received, (std::vector<std::string>{"begin(2)", "value(2, 0.750000)", "end(2)"}));
  EXPECT_EQ(rig.out.refused, 1);
  EXPECT_EQ(rig.host.requestProcess, 3);  // made before the host started processing
}

// An edit from the editor's thread is stored at once but reaches the engine only on the thread
// that runs it: the next block (before its first piece) or the next flush.
TEST(ClapEdits, EditorEditsReachTheEngineOnItsOwnThread) {
  Rig rig;
  rig.plugin.setParameterAutomated(1, 1.0f);
  double v = 0;
  EXPECT_TRUE(rig.plugin.get_value(1, &v));
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(rig.plugin.engine().last("hf_gain"), "5");  // the set-up's value, untouched
  EXPECT_EQ(rig.run(64, {}), (Log{"hf_gain 10", "recalc_model", "recalc 64"}));
  EXPECT_EQ(rig.run(64, {}), (Log{"recalc_model", "recalc 64"}));  // taken once
  // Not processing: flush takes it.
  rig.plugin.setParameterAutomated(9, 0.0f);
  rig.plugin.engine().log.clear();
  rig.plugin.flush(nullptr, nullptr);
  EXPECT_EQ(rig.plugin.engine().log, (Log{"lf_gain 0"}));
  // Out of range or not finite: clamped or ignored, never stored as it came.
  rig.plugin.setParameterAutomated(3, 7.0f);
  rig.plugin.setParameterAutomated(4, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(rig.plugin.getParameter(3), 1.0f);
  EXPECT_EQ(rig.plugin.getParameter(4), 0.5f);
  rig.plugin.setParameterAutomated(99, 1.0f);  // no such id: nothing queued
  claphost::OutputEvents out;
  rig.plugin.flush(nullptr, out.clap());
  // The first edit left with the blocks above.
  EXPECT_EQ(out.received, (std::vector<std::string>{"value(9, 0.000000)", "value(3, 1.000000)"}));
}

// The factory programs as CLAP records, their names, and selection as a run of edits the host
// hears of (Host Bypass left alone).
TEST(ClapPrograms, FactoryProgramsNamesAndSelection) {
  claphost::Host host;
  PluginA plugin(host.clap());
  const char* names[] = {"Factory Defaults", "01 Acoustic", "02 Vox", "03 Kick 01", "04 Kick 02", "05 Snare 01",
                         "06 Snare 02"};
  ASSERT_EQ(PluginA::kPrograms, 7u);
  for (uint32_t p = 0; p < 7; ++p) {
    char name[32];
    plugin.getProgramName(p, name, sizeof name);
    EXPECT_STREQ(name, names[p]);
    EXPECT_EQ(plugin.program(p).index, p);
    EXPECT_EQ(plugin.program(p).slots[12], 1.0f) << "Effect in every program";
    EXPECT_EQ(plugin.program(p).slots[13], 0.5f) << "Trim at its default";
    EXPECT_EQ(plugin.program(p).slots[14], 0.0f);
    EXPECT_EQ(plugin.program(p).slots[15], 0.0f);
  }
  // Program 3 by CLAP id: HF Hz 0.342105, LF Hz 0.369707, HF Bell on.
  EXPECT_NEAR(plugin.program(3).slots[0], 0.342105f, 1e-6);
  EXPECT_NEAR(plugin.program(3).slots[8], 0.369707f, 1e-6);
  EXPECT_EQ(plugin.program(3).slots[10], 1.0f);
  char small[5];
  plugin.getProgramName(1, small, sizeof small);
  EXPECT_STREQ(small, "01 A");

  plugin.setParameter(15, 1.0f);
  plugin.setProgram(9);  // past the last: the last
  EXPECT_EQ(plugin.current_program(), 6u);
  char name[32];
  plugin.getProgramName(99, name, sizeof name);  // out of range: the current one
  EXPECT_STREQ(name, "06 Snare 02");
  EXPECT_NEAR(plugin.getParameter(5), 0.447368f, 1e-6);
  EXPECT_EQ(plugin.getParameter(15), 1.0f);
  claphost::OutputEvents out;
  plugin.flush(nullptr, out.clap());
  ASSERT_EQ(out.received.size(), 15u);
  EXPECT_EQ(out.received.front(), "value(0, 0.605263)");
  EXPECT_EQ(out.received.back(), "value(14, 0.000000)");
}

TEST(ClapParams, TextsValuesAndTheEffectRule) {
  claphost::Host host;
  PluginA plugin(host.clap());
  struct Text {
    clap_id id;
    double value;
    uint32_t size;
    const char* text;
  };
  for (const Text& t : std::initializer_list<Text>{{1, 0.5, 64, "0.00 dB"}, {1, 1.0, 64, "15.00 dB"},
                                                    {13, 0.0, 64, "-6.0"},   {12, 0.5, 64, "In "},
                                                    {10, 0.49, 64, "Off"},   {14, 1.0, 64, "Inv "},
                                                    {1, 1.0, 4, "15."},      {0, 0.5, 4, "800"}}) {
    char buf[80];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_TRUE(plugin.value_to_text(t.id, t.value, buf, t.size));
    EXPECT_STREQ(buf, t.text) << t.id << " " << t.value;
    EXPECT_EQ(buf[t.size], 'x');
  }
  char buf[8];
  EXPECT_FALSE(plugin.value_to_text(16, 0.5, buf, sizeof buf));
  EXPECT_FALSE(plugin.value_to_text(1, std::nan(""), buf, sizeof buf));
  double v = -1;
  EXPECT_FALSE(plugin.get_value(16, &v));
  EXPECT_FALSE(plugin.get_value(0, nullptr));
  ASSERT_TRUE(plugin.get_value(12, &v));
  EXPECT_EQ(v, 1.0);  // a new instance has the effect in, as hosts are told
  clap_param_info_t info;
  ASSERT_TRUE(orvt::clap::Callbacks<ProductA>::clapParamsInfo(nullptr, 12, &info));
  EXPECT_EQ(info.default_value, 1.0);

  struct Rule {
    float effect, bypass;
    const char* in;
  };
  for (const Rule& r : {Rule{1.0f, 1.0f, "off"}, Rule{1.0f, 0.4f, "on"}, Rule{0.6f, 0.2f, "off"}}) {
    plugin.setParameter(12, r.effect);
    plugin.setParameter(15, r.bypass);
    EXPECT_EQ(plugin.engine().last("eq_in"), r.in) << r.effect << " " << r.bypass;
  }
}

// The state record of a new instance, byte for byte.
const std::vector<unsigned char> kDefaultRecord = [] {
  std::vector<unsigned char> r = {0x34, 0x44, 0xAC, 0x8C, 0, 0, 0, 0};
  auto f32 = [&](uint32_t bits) {
    for (int i = 0; i < 4; ++i) r.push_back((bits >> (8 * i)) & 0xFF);
  };
  for (int i = 0; i < 10; ++i) f32(0x3F000000);  // knobs 0.5
  f32(0), f32(0), f32(0x3F800000), f32(0);        // bells, Effect 1.0, Host Bypass
  f32(0), f32(0);                                  // the two words
  r.insert(r.end(), 24, 0);                        // no name
  f32(0x3F000000), f32(0);                         // Trim, Polarity
  return r;
}();

std::vector<unsigned char> save(const orvt::clap::CPlugin<ProductA>& p) {
  claphost::OutputStream s;
  s.chunk = 5;  // the record goes out in pieces
  EXPECT_TRUE(p.save(s.clap()));
  return s.bytes;
}

bool load(auto& plugin, const std::vector<unsigned char>& bytes, uint64_t chunk = 0) {
  claphost::InputStream s;
  s.bytes = bytes;
  s.chunk = chunk;
  return plugin.load(s.clap());
}

TEST(ClapState, RecordIsGoldenAndRoundTripsInPieces) {
  claphost::Host host;
  PluginA plugin(host.clap());
  EXPECT_EQ(save(plugin), kDefaultRecord);
  std::vector<unsigned char> edited = kDefaultRecord;
  edited[60 + 3] = 0x3F, edited[60 + 2] = 0x80;  // Host Bypass 1.0
  edited[100 + 3] = 0x3F, edited[100 + 2] = 0x80;  // Polarity 1.0
  edited[4] = 5;                                   // an index is not looked at
  plugin.engine().log.clear();
  ASSERT_TRUE(load(plugin, edited, 3));
  EXPECT_EQ(plugin.engine().last("eq_in"), "off");
  EXPECT_EQ(plugin.engine().last("phase"), "on");
  edited[4] = 0;
  EXPECT_EQ(save(plugin), edited);
  claphost::OutputStream failing;
  failing.failAfter = 10;
  EXPECT_FALSE(plugin.save(failing.clap()));
}

TEST(ClapState, DamagedRecordsAreRefusedAndChangeNothing) {
  claphost::Host host;
  PluginA plugin(host.clap());
  std::vector<unsigned char> set = kDefaultRecord;
  set[8 + 3] = 0x3E, set[8 + 2] = 0x80;  // HF Hz 0.25
  ASSERT_TRUE(load(plugin, set));
  std::vector<std::vector<unsigned char>> bad;
  for (size_t n = 0; n < kDefaultRecord.size(); ++n)
    bad.emplace_back(kDefaultRecord.begin(), kDefaultRecord.begin() + long(n));  // empty and every short length
  bad.push_back(kDefaultRecord), bad.back().push_back(0);                       // one byte too long
  bad.push_back(kDefaultRecord), bad.back()[0] ^= 1;                            // another tag
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -0.01f, 1.01f};
  const size_t value_offsets[] = {8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 96, 100};
  for (size_t at : value_offsets)
    for (float v : values) {
      bad.push_back(kDefaultRecord);
      std::memcpy(bad.back().data() + at, &v, 4);
    }
  for (const auto& record : bad) {
    plugin.engine().log.clear();
    EXPECT_FALSE(load(plugin, record)) << record.size() << " bytes";
    EXPECT_TRUE(plugin.engine().log.empty());
    EXPECT_EQ(save(plugin), set);
  }
  claphost::InputStream broken;
  broken.bytes = kDefaultRecord;
  broken.broken = true;
  EXPECT_FALSE(plugin.load(broken.clap()));
}

TEST(ClapState, AAndBLoadEachOthersRecords) {
  claphost::Host host;
  PluginA a(host.clap());
  orvt::clap::CPlugin<ProductB> b(host.clap());
  std::vector<unsigned char> record = kDefaultRecord;
  record[36 + 3] = 0x3F, record[36 + 2] = 0x40;  // HMF dB 0.75
  ASSERT_TRUE(load(a, record));
  claphost::OutputStream from_a;
  ASSERT_TRUE(a.save(from_a.clap()));
  ASSERT_TRUE(load(b, from_a.bytes));
  claphost::OutputStream from_b;
  ASSERT_TRUE(b.save(from_b.clap()));
  EXPECT_EQ(from_b.bytes, record);
  ASSERT_TRUE(load(a, kDefaultRecord));
  ASSERT_TRUE(load(a, from_b.bytes));
  EXPECT_EQ(save(a), record);
}

// From activation the audio thread owns the engine, processing or not: a state loaded then
// waits for its next flush or process; only an inactive instance takes it at once.
TEST(ClapState, ALoadWhileActiveWaitsForTheAudioThread) {
  claphost::Host host;
  PluginA plugin(host.clap());
  std::vector<unsigned char> inverted = kDefaultRecord;
  inverted[100 + 3] = 0x3F, inverted[100 + 2] = 0x80;  // Polarity 1.0
  plugin.engine().log.clear();
  ASSERT_TRUE(load(plugin, inverted));
  EXPECT_EQ(plugin.engine().last("phase"), "on") << "inactive: at once";

  ASSERT_TRUE(plugin.activate(48000.0, 1, 512));
  plugin.engine().log.clear();
  ASSERT_TRUE(load(plugin, kDefaultRecord));
  EXPECT_EQ(plugin.engine().log, Log{}) << "active, not processing: nothing yet";
  EXPECT_EQ(plugin.getParameter(14), 0.0f) << "the value is stored at once";
  plugin.flush(nullptr, nullptr);
  EXPECT_EQ(plugin.engine().last("phase"), "off") << "the audio thread's flush takes it";

  ASSERT_TRUE(load(plugin, inverted));
  plugin.engine().log.clear();
  ASSERT_TRUE(plugin.start_processing());
  EXPECT_EQ(plugin.engine().log, Log{});
  float l = 0, r = 0;
  float* ch[2] = {&l, &r};
  clap_audio_buffer_t io{ch, nullptr, 2, 0, 0};
  claphost::InputEvents in;
  claphost::OutputEvents out;
  clap_process_t p{0, 1, nullptr, &io, &io, 1, 1, in.clap(), out.clap()};
  plugin.process(&p);
  EXPECT_EQ(plugin.engine().last("phase"), "on") << "or its next process";
}

TEST(ClapLifeCycle, ActivateRefusesBadRatesAndBlocks) {
  claphost::Host host;
  PluginA plugin(host.clap());
  for (double rate : {0.0, -48000.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(plugin.activate(rate, 1, 512)) << rate;
  EXPECT_FALSE(plugin.activate(48000.0, 0, 0));
  EXPECT_FALSE(plugin.start_processing());
  EXPECT_TRUE(plugin.activate(44100.0, 1, 512));
  EXPECT_EQ(plugin.sample_rate(), 44100.0f);
}

}  // namespace
