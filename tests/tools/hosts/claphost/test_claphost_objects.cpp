// Protects the test host's CLAP objects (streams in pieces, lists that refuse, events in the
// order given), its module loader, and the fixture's sample-accurate events driven through them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/hosts/claphost/host_objects.h"
#include "tools/hosts/claphost/module_loader.h"

namespace {

using namespace claphost;

TEST(ClapHostObjects, InputStreamDeliversInPiecesEndsShortOrFails) {
  // A read returns the number of bytes delivered, 0 at the end and -1 on failure. Chunk 0 sets no
  // cap per read and limit -1 no early end. With ten bytes and a buffer of four, limit 5 gives 4,
  // then 1, then 0.
  struct Row {
    const char* trace;
    uint64_t chunk;
    int64_t limit;
    bool broken;
    std::vector<int64_t> reads;  // results of successive reads of up to 4 bytes
  } const rows[] = {
      {"whole", 0, -1, false, {4, 4, 2, 0}},
      {"pieces of 3", 3, -1, false, {3, 3, 3, 1, 0}},
      {"ends after 5", 0, 5, false, {4, 1, 0, 0}},
      {"empty", 0, 0, false, {0}},
      {"broken", 0, -1, true, {-1, -1}},
  };
  for (const Row& r : rows) {
    InputStream s;
    s.bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.chunk = r.chunk;
    s.limit = r.limit;
    s.broken = r.broken;
    std::vector<unsigned char> got;
    for (int64_t want : r.reads) {
      unsigned char buf[4];
      const int64_t n = s.clap()->read(s.clap(), buf, sizeof buf);
      EXPECT_EQ(n, want) << r.trace;
      if (n > 0) got.insert(got.end(), buf, buf + n);
    }
    // The stream holds 1 to 10 in order, so this shows that no byte was skipped or repeated
    // between reads.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i + 1) << r.trace;
  }
}

TEST(ClapHostObjects, OutputStreamTakesPiecesAndFailsPastItsLimit) {
  OutputStream s;
  s.chunk = 3;
  s.failAfter = 5;
  const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(s.clap()->write(s.clap(), data, 8), 3);
  // Five bytes are offered, but after the first 3 only 2 are left below failAfter, so the write is
  // cut short, not refused. The writer goes on from the count it was told, hence data + 3 and then
  // data + 5.
  EXPECT_EQ(s.clap()->write(s.clap(), data + 3, 5), 2);
  EXPECT_EQ(s.clap()->write(s.clap(), data + 5, 3), -1);
  EXPECT_EQ(s.bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
}

TEST(ClapHostObjects, OutputListRefusesItsBudgetThenRecords) {
  OutputEvents out;
  out.refuseBudget = 2;
  clap_event_param_value_t v{};
  v.header = {sizeof(v), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
  v.param_id = 3;
  v.value = 0.5;
  clap_event_param_gesture_t g{};
  g.header = {sizeof(g), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_GESTURE_BEGIN, 0};
  g.param_id = 3;
  const clap_output_events_t* l = out.clap();
  // The same event is pushed three times: a refusal uses up one of refuseBudget and records
  // nothing, so the third push is the first to appear in received.
  EXPECT_FALSE(l->try_push(l, &g.header));
  EXPECT_FALSE(l->try_push(l, &g.header));
  EXPECT_TRUE(l->try_push(l, &g.header));
  EXPECT_TRUE(l->try_push(l, &v.header));
  // A null event is refused too, yet refused stays at 2: that counter covers the budget only.
  EXPECT_FALSE(l->try_push(l, nullptr));
  EXPECT_EQ(out.refused, 2);
  EXPECT_EQ(out.received, (std::vector<std::string>{"begin(3)", "value(3, 0.500000)"}));
  // A value event that claims the size of a gesture is reported, not silently taken.
  v.header.size = sizeof(g);
  l->try_push(l, &v.header);
  EXPECT_EQ(out.malformed.size(), 1u);
}

TEST(ClapHostObjects, InputListKeepsTheGivenOrderAndSizes) {
  InputEvents in;
  // The times 100, 40 and 7 run backwards. CLAP wants events sorted by time; a list that keeps
  // them as given lets EventsTakeEffectAtTheirSample feed a plugin unsorted input.
  in.add_param(1, 0.25, 100);
  in.add_other(CLAP_EVENT_NOTE_ON, 40);
  in.add_other(CLAP_EVENT_PARAM_GESTURE_END, 7, 9);
  const clap_input_events_t* l = in.clap();
  ASSERT_EQ(l->size(l), 3u);
  EXPECT_EQ(l->get(l, 0)->time, 100u);
  EXPECT_EQ(l->get(l, 0)->size, sizeof(clap_event_param_value_t));
  EXPECT_EQ(reinterpret_cast<const clap_event_param_value_t*>(l->get(l, 0))->value, 0.25);
  EXPECT_EQ(l->get(l, 1)->type, CLAP_EVENT_NOTE_ON);
  EXPECT_EQ(l->get(l, 1)->size, sizeof(clap_event_note_t));
  EXPECT_EQ(reinterpret_cast<const clap_event_param_gesture_t*>(l->get(l, 2))->param_id, 9u);
  EXPECT_EQ(l->get(l, 3), nullptr);
}

// Each module fails at a different stage: no file to open, no clap_entry symbol, a version that
// does not fit. Comparing the last two error texts keeps a refusal for another reason from
// passing.
TEST(ClapModule, RefusesWhatIsNotACompatibleModule) {
  Module missing;
  EXPECT_FALSE(missing.load(ORVT_FIXTURE_DIR "/NoSuchModule.clap"));
  EXPECT_FALSE(missing.error().empty());
  Module vst3;
  EXPECT_FALSE(vst3.load(ORVT_VST3_FIXTURE));
  EXPECT_EQ(vst3.error(), "no clap_entry");
  Module old;  // its init would abort
  EXPECT_FALSE(old.load(ORVT_FIXTURE_DIR "/OrvtFixtureOldVersion.clap"));
  EXPECT_EQ(old.error(), "incompatible CLAP version 0.9.0");
}

// The whole life cycle again and again in one process: init after deinit works every time.
TEST(ClapModule, LoadsCreatesAndUnloadsAHundredTimes) {
  for (int i = 0; i < 100; ++i) {
    // Declared before host and so destroyed after it. The plugin is destroyed by hand before
    // either, while its code and the host it was given still exist.
    Module m;
    ASSERT_TRUE(m.load(ORVT_FIXTURE_DIR "/OrvtFixtureGain.clap")) << m.error() << " in cycle " << i;
    Host host;
    const clap_plugin_factory_t* f = m.factory();
    const clap_plugin_t* p = f->create_plugin(f, host.clap(), "com.orvt.OrvtFixtureGain");
    ASSERT_NE(p, nullptr) << "cycle " << i;
    ASSERT_TRUE(p->init(p));
    ASSERT_TRUE(p->activate(p, 44100.0, 1, 64));
    p->deactivate(p);
    p->destroy(p);
  }
}

// Input 1.0 through the fixture: the output is twice the gain in force at each sample.
class ClapFixture : public ::testing::Test {
 protected:
  // The calls follow the CLAP life cycle, and each ASSERT leaves at the first failure, so no later
  // call meets a plugin in the wrong state. The 256 passed to activate is the largest block run
  // may use.
  void SetUp() override {
    ASSERT_TRUE(_module.load(ORVT_FIXTURE_DIR "/OrvtFixtureGain.clap")) << _module.error();
    const clap_plugin_factory_t* f = _module.factory();
    _plugin = f->create_plugin(f, _host.clap(), "com.orvt.OrvtFixtureGain");
    ASSERT_NE(_plugin, nullptr);
    ASSERT_TRUE(_plugin->init(_plugin));
    ASSERT_TRUE(_plugin->activate(_plugin, 48000.0, 1, 256));
    ASSERT_TRUE(_plugin->start_processing(_plugin));
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a failed SetUp, so the plugin may not have been
    // created.
    if (_plugin) {
      _plugin->stop_processing(_plugin);
      _plugin->deactivate(_plugin);
      _plugin->destroy(_plugin);
    }
  }
  // Runs one block of `frames`; out holds a guard of 16 samples past the block.
  std::vector<float> run(const InputEvents& in, uint32_t frames) {
    std::vector<float> src(frames, 1.0f);
    // No row expects -7, so it reveals samples left unwritten inside the block as well as writes
    // past its end.
    std::vector<float> l(frames + 16, -7.0f), r(frames + 16, -7.0f);
    float* ins[2] = {src.data(), src.data()};
    float* outs[2] = {l.data(), r.data()};
    clap_audio_buffer_t inBuf{ins, nullptr, 2, 0, 0}, outBuf{outs, nullptr, 2, 0, 0};
    OutputEvents out;
    clap_process_t p{};
    p.steady_time = -1;
    p.frames_count = frames;
    p.audio_inputs = &inBuf;
    p.audio_outputs = &outBuf;
    p.audio_inputs_count = 1;
    p.audio_outputs_count = 1;
    p.in_events = in.clap();
    p.out_events = out.clap();
    EXPECT_EQ(_plugin->process(_plugin, &p), CLAP_PROCESS_CONTINUE);
    // The guards are compared too, so the returned left channel speaks for the right one.
    EXPECT_EQ(l, r);
    return l;
  }
  Module _module;
  Host _host;
  const clap_plugin_t* _plugin = nullptr;
};

TEST_F(ClapFixture, EventsTakeEffectAtTheirSample) {
  struct Ev {
    int type;  // CLAP_EVENT_PARAM_VALUE or another core type
    clap_id id;
    double value;
    uint32_t time;
  };
  struct Row {
    const char* trace;
    std::vector<Ev> events;
    std::vector<std::pair<uint32_t, float>> from;  // output from this sample on
  };
  // Type 5 is CLAP_EVENT_PARAM_VALUE. The fixture starts at gain 0.5, hence 1.0 until an event
  // acts. In the first row two events share sample 0 and the later one wins: 0.1 gives 0.2. In the
  // third, sample 40 has passed when its event is reached after the one at 100, so 0.75 acts there
  // and gives 1.5.
  const Row rows[] = {
      {"0, 0 and 100", {{5, 0, 0.25, 0}, {5, 0, 0.1, 0}, {5, 0, 1.0, 100}}, {{0, 0.2f}, {100, 2.0f}}},
      {"another type at 50 changes nothing", {{CLAP_EVENT_NOTE_ON, 0, 0, 50}}, {{0, 1.0f}}},
      {"out of order: 40 acts right after 100", {{5, 0, 0.25, 100}, {5, 0, 0.75, 40}}, {{0, 1.0f}, {100, 1.5f}}},
      {"unknown id skipped", {{5, 7, 0.0, 10}}, {{0, 1.0f}}},
      {"past the block", {{5, 0, 0.0, 300}}, {{0, 1.0f}}},
      {"a gesture changes nothing, the value after it acts at its sample",
       {{CLAP_EVENT_PARAM_GESTURE_BEGIN, 0, 0, 20}, {5, 0, 0.0, 30}},
       {{0, 1.0f}, {30, 0.0f}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.trace);
    // Replaces the plugin left by GoogleTest's own SetUp or by the previous row, so a gain set in
    // one row cannot carry into the next.
    TearDown();
    SetUp();
    InputEvents in;
    for (const Ev& e : r.events) {
      if (e.type == CLAP_EVENT_PARAM_VALUE) in.add_param(e.id, e.value, e.time);
      else in.add_other(static_cast<uint16_t>(e.type), e.time, e.id);
    }
    const std::vector<float> out = run(in, 256);
    for (size_t k = 0; k < r.from.size(); ++k) {
      // An expected value holds until the next entry's sample, the last one until 256: the first
      // row checks 0 to 99 for 0.2 and 100 to 255 for 2.0.
      const uint32_t end = k + 1 < r.from.size() ? r.from[k + 1].first : 256;
      for (uint32_t s = r.from[k].first; s < end; ++s) ASSERT_EQ(out[s], r.from[k].second) << "sample " << s;
    }
    for (uint32_t s = 256; s < out.size(); ++s) ASSERT_EQ(out[s], -7.0f) << "written past the block at " << s;
  }
}

}  // namespace
