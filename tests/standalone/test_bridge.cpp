// The period hand-over, the parameter mirror and the state file against the plug-in: whole
// periods reach the plug-in, its output events steer the records, nothing allocates in process,
// and a broken state file changes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <vector>

#include "kits/clap/entry.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/plugin_factory.h"
#include "standalone/shell/jack_bridge.h"
#include "standalone/shell/state_apply.h"
#include "builtin_plugin.h"


// Allocations made on the counting thread while it counts. Under AddressSanitizer the sanitizer
// owns malloc (a program's own malloc there is called before the sanitizer has set itself up),
// so its allocation hook counts instead; elsewhere the program's malloc does.
namespace {
thread_local bool t_counting = false;
std::atomic<int> g_allocations{0};
void count_allocation() {
  if (t_counting) g_allocations.fetch_add(1);
}
}  // namespace
#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own call (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
namespace {
const int g_hooks_installed = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { count_allocation(); }, [](const volatile void*) {});
}  // namespace
#else
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) {
  count_allocation();
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t a, size_t b) {
  count_allocation();
  return __libc_calloc(a, b);
}
extern "C" void* realloc(void* p, size_t n) {
  count_allocation();
  return __libc_realloc(p, n);
}
#endif

using namespace EC40;

namespace {

// A stand-in plug-in that records each process call and sends scripted output events.
struct Stub {
  clap_plugin_t plugin{};
  std::vector<uint32_t> frames;
  std::vector<uint32_t> inputs;
  std::vector<std::vector<uint8_t>> script;  // events pushed in the next call
  static constexpr clap_id kIds[4] = {0, 1, 2, 5};

  Stub() {
    plugin.plugin_data = this;
    plugin.process = [](const clap_plugin_t* p, const clap_process_t* pr) -> clap_process_status {
      auto* s = static_cast<Stub*>(p->plugin_data);
      s->frames.push_back(pr->frames_count);
      s->inputs.push_back(pr->in_events->size(pr->in_events));
      for (auto& e : s->script) pr->out_events->try_push(pr->out_events, reinterpret_cast<clap_event_header_t*>(e.data()));
      s->script.clear();
      return CLAP_PROCESS_CONTINUE;
    };
  }
  static const clap_plugin_params_t* params() {
    static const clap_plugin_params_t p = {
        [](const clap_plugin_t*) -> uint32_t { return 4; },
        [](const clap_plugin_t*, uint32_t i, clap_param_info_t* info) {
          if (i >= 4) return false;
          *info = {};
          info->id = kIds[i];
          info->default_value = 0.5;
          return true;
        },
        nullptr, nullptr, nullptr, nullptr};
    return &p;
  }
  void value(clap_id id, double v) {
    clap_event_param_value_t e{};
    e.header = {sizeof e, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    e.param_id = id;
    e.value = v;
    push(&e, sizeof e);
  }
  void gesture(clap_id id, uint16_t type) {
    clap_event_param_gesture_t e{};
    e.header = {sizeof e, 0, CLAP_CORE_EVENT_SPACE_ID, type, 0};
    e.param_id = id;
    push(&e, sizeof e);
  }
  void push(const void* e, size_t n) {
    const auto* b = static_cast<const uint8_t*>(e);
    script.emplace_back(b, b + n);
  }
};

void run(Bridge& b, uint32_t frames) {
  std::vector<float> in(frames, 0.25f), out_l(frames), out_r(frames);
  b.process(in.data(), in.data(), out_l.data(), out_r.data(), frames);
}

const PlugParam& record(const Bridge& b, clap_id id) {
  for (const PlugParam& p : b.params())
    if (p.id == id) return p;
  static PlugParam none;
  return none;
}

}  // namespace

TEST(StandaloneEventList, FixedCapacity) {
  EventList list;
  clap_event_param_value_t e{};
  e.header = {sizeof e, 0, 0, CLAP_EVENT_PARAM_VALUE, 0};
  uint32_t n = 0;
  while (list.output()->try_push(list.output(), &e.header)) ++n;
  EXPECT_EQ(n, 4096u / 64u);  // 56-byte events on 16-byte boundaries fill the heap first
  list.clear();
  clap_event_param_gesture_t g{};
  g.header = {sizeof g, 0, 0, CLAP_EVENT_PARAM_GESTURE_BEGIN, 0};
  for (n = 0; list.try_push(&g.header);) ++n;
  EXPECT_EQ(n, EventList::kMaxEvents);
  EXPECT_EQ(list.input()->size(list.input()), EventList::kMaxEvents);
  EXPECT_EQ(list.input()->get(list.input(), EventList::kMaxEvents), nullptr);
  list.clear();
  std::vector<uint8_t> big(1025, 0);
  auto* h = reinterpret_cast<clap_event_header_t*>(big.data());
  h->size = 1025;
  EXPECT_FALSE(list.try_push(h));
  h->size = 1024;
  EXPECT_TRUE(list.try_push(h));
  h->size = 8;  // smaller than a header
  EXPECT_FALSE(list.try_push(h));
  EXPECT_FALSE(list.try_push(nullptr));
}

TEST(StandaloneBridge, OutputEventsSteerTheRecords) {
  Stub stub;
  Bridge b;
  b.attach(&stub.plugin, 256);
  b.create_params(Stub::params());
  ASSERT_EQ(b.params().size(), 4u);
  EXPECT_EQ(record(b, 5).value, 0.5);

  stub.value(2, 0.25);
  stub.gesture(2, CLAP_EVENT_PARAM_GESTURE_END);
  stub.gesture(1, CLAP_EVENT_PARAM_GESTURE_BEGIN);
  stub.value(99, 0.75);  // no such record
  stub.gesture(0, CLAP_EVENT_NOTE_ON);
  run(b, 64);
  EXPECT_EQ(record(b, 2).flags, 9u);
  EXPECT_EQ(record(b, 2).value, 0.25);
  EXPECT_EQ(record(b, 1).flags, 10u);
  EXPECT_EQ(record(b, 1).value, 0.5);
  EXPECT_EQ(record(b, 0).flags, 0u);

  stub.value(1, 0.125);
  stub.gesture(1, CLAP_EVENT_PARAM_GESTURE_END);
  run(b, 64);
  EXPECT_EQ(record(b, 1).flags, 9u);
  EXPECT_EQ(record(b, 1).value, 0.125);
  // Changes from the plug-in are never sent back to it.
  for (uint32_t n : stub.inputs) EXPECT_EQ(n, 0u);
}

TEST(StandaloneBridge, PeriodsReachThePlugInWhole) {
  struct Case {
    uint32_t max, period;
    std::vector<uint32_t> calls;
  } cases[] = {
      {1024, 1024, {1024}},
      {4096, 1024, {1024}},
      {256, 1024, {256, 256, 256, 256}},  // a period past the activated size is handed in pieces
      {300, 1024, {300, 300, 300, 124}},
      {0, 5, {1, 1, 1, 1, 1}},  // activated for at least 1
      {256, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max << " / " << c.period);
    Stub stub;
    Bridge b;
    b.attach(&stub.plugin, c.max);
    run(b, c.period);
    EXPECT_EQ(stub.frames, c.calls);
  }
}

TEST(StandaloneBridge, SilenceWithoutAPlugIn) {
  Bridge b;
  std::vector<float> in(64, 1.0f), out(64, 7.0f);
  b.process(in.data(), in.data(), out.data(), out.data(), 64);
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

// JACK stops its process thread with an asynchronous cancel, which may come while the
// plug-in is inside a period. The thread must end there and the program go on; a cancel that
// unwinds into a noexcept frame would end the program instead.
namespace {
std::atomic<bool> g_inside{false}, g_let_go{false};
Bridge* g_cancelled_bridge = nullptr;

void* jack_like_thread(void*) {
  pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);
  for (;;) run(*g_cancelled_bridge, 64);
}

[[noreturn]] void cancel_mid_period() {
  clap_plugin_t plugin{};
  plugin.process = [](const clap_plugin_t*, const clap_process_t*) -> clap_process_status {
    g_inside.store(true);
    while (!g_let_go.load()) {
    }
    return CLAP_PROCESS_CONTINUE;
  };
  Bridge b;
  b.attach(&plugin, 64);
  g_cancelled_bridge = &b;
  pthread_t thread;
  pthread_create(&thread, nullptr, jack_like_thread, nullptr);
  while (!g_inside.load()) {
  }
  pthread_cancel(thread);
  g_let_go.store(true);
  // The thread loops for ever, so only the cancel can have ended it.
  std::exit(pthread_join(thread, nullptr) == 0 ? 0 : 1);
}
}  // namespace

TEST(StandaloneBridge, CancelInThePlugInsProcessEndsOnlyThatThread) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer misreads the stack a cancel unwinds from a signal";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(cancel_mid_period(), testing::ExitedWithCode(0), "");
}

namespace {

class StandaloneBuiltIn : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(clap_entry.init("")); }
  static void TearDownTestSuite() { clap_entry.deinit(); }
};

}  // namespace

// Ten seconds at 48 kHz in 256-frame periods through the bridge and the real plug-in.
TEST_F(StandaloneBuiltIn, ProcessAllocatesNothing) {
  orvt_test::BuiltIn p;
  ASSERT_TRUE(p.plugin->activate(p.plugin, 48000.0, 256, 256));
  ASSERT_TRUE(p.plugin->start_processing(p.plugin));
  Bridge b;
  b.attach(p.plugin, 256);
  b.create_params(p.params);
  ASSERT_EQ(b.params().size(), 16u);
  std::vector<float> in_l(256), in_r(256), out_l(256), out_r(256);
  double energy = 0;
  // The count sees an allocation made while it counts (operator new, since the compiler may move
  // the flag's stores across a call of malloc it knows).
  g_allocations = 0;
  t_counting = true;
  char* volatile probe = new char[16];
  t_counting = false;
  delete[] probe;
  ASSERT_EQ(g_allocations.exchange(0), 1);
  for (int period = 0; period < 48000 * 10 / 256; ++period) {
    for (int i = 0; i < 256; ++i) {
      in_l[i] = 0.5f * std::sin(0.01f * float(period * 256 + i));
      in_r[i] = -in_l[i];
    }
    t_counting = true;
    b.process(in_l.data(), in_r.data(), out_l.data(), out_r.data(), 256);
    t_counting = false;
    for (int i = 0; i < 256; ++i) energy += double(out_l[i]) * out_l[i];
    ASSERT_TRUE(std::isfinite(out_l[255]) && std::isfinite(out_r[255]));
  }
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(energy, 1.0);
  p.plugin->stop_processing(p.plugin);
}

TEST_F(StandaloneBuiltIn, StateFileRoundTripAndRefusals) {
  std::vector<uint8_t> file;
  std::vector<double> saved;
  {
    orvt_test::BuiltIn a;
    // A record from another instance of the same product, with values away from the defaults.
    ASSERT_TRUE(compose_state_file(a.plugin, a.state, {500, 700}, &file));
    ASSERT_EQ(file.size(), 16u + 104u);
    const size_t first_float = 16 + 8;  // after the record's tag and index
    float v = 0.75f;
    std::memcpy(file.data() + first_float, &v, 4);
    saved = a.values();
  }
  orvt_test::BuiltIn b;
  const std::vector<double> defaults = b.values();
  EditorSize size{1, 1};

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> broken = {{"empty", {}},
                              {"10 bytes", std::vector<uint8_t>(file.begin(), file.begin() + 10)},
                              {"header only", std::vector<uint8_t>(file.begin(), file.begin() + 16)},
                              {"cut in the record", std::vector<uint8_t>(file.begin(), file.end() - 1)},
                              {"one byte long", file}};
  broken.back().bytes.push_back(0);
  auto nonzero = file;
  nonzero[3] = 1;
  broken.push_back({"header not zero", nonzero});
  for (float bad : {NAN, INFINITY, -INFINITY, 2.0f}) {
    auto f = file;
    std::memcpy(f.data() + 16 + 8, &bad, 4);
    broken.push_back({"value not in 0..1", f});
  }
  for (const Case& c : broken) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(apply_state_file(c.bytes, b.plugin, b.state, &size));
    EXPECT_EQ(b.values(), defaults);
    EXPECT_EQ(size.width, 1u);
  }

  ASSERT_TRUE(apply_state_file(file, b.plugin, b.state, &size));
  EXPECT_EQ(size.width, 500u);
  EXPECT_EQ(size.height, 700u);
  EXPECT_NE(b.values(), defaults);

  // Sizes no screen holds are held to the largest window before the editor's own limits.
  auto wide = file;
  for (int i = 8; i < 16; ++i) wide[i] = 0xFF;
  ASSERT_TRUE(apply_state_file(wide, b.plugin, b.state, &size));
  EXPECT_EQ(size.width, kLargestWindow);
  EXPECT_EQ(size.height, kLargestWindow);
  for (int i = 8; i < 16; ++i) wide[i] = 0;
  ASSERT_TRUE(apply_state_file(wide, b.plugin, b.state, &size));
  EXPECT_EQ(size.width, 1u);
}
