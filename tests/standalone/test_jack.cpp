// The application's JACK side against a private server: the four ports, audio through them
// equal to the plug-in's own output bit for bit, the connection count, the "-01" name of a
// second client, no server, and the server going away.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "builtin_plugin.h"
#include "jack_server.h"
#include "standalone/shell/jack_bridge.h"
#include "standalone/shell/state_apply.h"
#include "test_scaffolding.h"

using namespace EC40;

namespace {

using orvt_test::wait_for;

// Plays a stereo signal into the application and records what comes back, from the period
// after it is armed.
struct Tester {
  jack_client_t* client = nullptr;
  jack_port_t* play[2] = {};
  jack_port_t* rec[2] = {};
  std::vector<float> signal[2];
  std::vector<float> recorded[2];
  std::atomic<size_t> pos{0};
  std::atomic<bool> armed{false};

  explicit Tester(size_t frames) {
    for (int c = 0; c < 2; ++c) {
      signal[c].resize(frames);
      recorded[c].assign(frames * 2, 0.0f);
    }
    for (size_t i = 0; i < frames; ++i) {
      signal[0][i] = 0.5f * std::sin(2.0f * float(M_PI) * 440.0f * float(i) / 48000.0f);
      signal[1][i] = 0.25f * std::sin(2.0f * float(M_PI) * 1000.0f * float(i) / 48000.0f + 1.0f);
    }
    client = jack_client_open("orvt-tester", JackNoStartServer, nullptr);
    if (!client) return;
    const char* names[4] = {"play-L", "play-R", "rec-L", "rec-R"};
    for (int c = 0; c < 2; ++c) {
      play[c] = jack_port_register(client, names[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
      rec[c] = jack_port_register(client, names[2 + c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    jack_set_process_callback(client, &Tester::process, this);
    jack_activate(client);
  }
  ~Tester() {
    if (client) {
      jack_deactivate(client);
      jack_client_close(client);
    }
  }
  static int process(jack_nframes_t n, void* arg) {
    auto* t = static_cast<Tester*>(arg);
    const size_t at = t->pos.load();
    const bool armed = t->armed.load();
    for (int c = 0; c < 2; ++c) {
      auto* out = static_cast<float*>(jack_port_get_buffer(t->play[c], n));
      const auto* in = static_cast<const float*>(jack_port_get_buffer(t->rec[c], n));
      for (jack_nframes_t i = 0; i < n; ++i) {
        const size_t k = at + i;
        out[i] = armed && k < t->signal[c].size() ? t->signal[c][k] : 0.0f;
        if (armed && k < t->recorded[c].size()) t->recorded[c][k] = in[i];
      }
    }
    if (armed) t->pos.store(at + n);
    return 0;
  }
  bool connect(const char* from, const char* to) { return jack_connect(client, from, to) == 0; }
};

std::atomic<int> g_quits{0};
void count_quit() { g_quits.fetch_add(1); }

}  // namespace

class StandaloneJack : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(clap_entry.init("")); }
  static void TearDownTestSuite() { clap_entry.deinit(); }
  void SetUp() override { ASSERT_TRUE(server.start(48000, 256)) << "jackd did not start"; }
  orvt_test::JackServer server;
};

// Stands between the bridge and the plug-in and keeps every period the plug-in was given and
// what it gave back, in storage made beforehand (JACK's process thread writes it). The plug-in
// reads the kept copy of its inputs: JACK hands the application the tester's output buffer
// itself, and when the application runs past a period JACK starts its next one while the tester
// writes that buffer for the period after, so the buffer can change under the plug-in (an xrun).
// What the reference is fed is then exactly what this plug-in read.
struct Tap {
  static constexpr size_t kFrames = 30 * 48000;  // from activation on, the wait for the connections included
  const clap_plugin_t* inner = nullptr;
  clap_plugin_t plugin{};
  std::vector<float> in[2], out[2];
  std::vector<uint32_t> periods;
  std::atomic<size_t> frames{0};
  std::atomic<size_t> calls{0};

  explicit Tap(const clap_plugin_t* p) : inner(p) {
    for (int c = 0; c < 2; ++c) {
      in[c].resize(kFrames);
      out[c].resize(kFrames);
    }
    periods.resize(kFrames);
    plugin = *p;
    plugin.plugin_data = this;
    plugin.process = [](const clap_plugin_t* self, const clap_process_t* pr) -> clap_process_status {
      auto* t = static_cast<Tap*>(self->plugin_data);
      const size_t at = t->frames.load(), n = pr->frames_count;
      if (at + n > kFrames) return t->inner->process(t->inner, pr);
      float* kept[2];
      for (int c = 0; c < 2; ++c) {
        kept[c] = t->in[c].data() + at;
        std::memcpy(kept[c], pr->audio_inputs->data32[c], n * sizeof(float));
      }
      clap_audio_buffer_t input = *pr->audio_inputs;
      input.data32 = kept;
      clap_process_t given = *pr;
      given.audio_inputs = &input;
      const clap_process_status st = t->inner->process(t->inner, &given);
      for (int c = 0; c < 2; ++c)
        std::memcpy(t->out[c].data() + at, pr->audio_outputs->data32[c], n * sizeof(float));
      t->periods[t->calls.load()] = uint32_t(n);
      t->calls.store(t->calls.load() + 1);
      t->frames.store(at + n);
      return st;
    };
  }
};

// The index of the first sample where a and b differ, n when the first n agree.
size_t first_difference(const std::vector<float>& a, const std::vector<float>& b, size_t n) {
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

size_t first_nonzero(const std::vector<float>& v, size_t from = 0) {
  while (from < v.size() && v[from] == 0.0f) ++from;
  return from;
}

TEST_F(StandaloneJack, AudioThroughThePortsEqualsThePlugIn) {
  // Settings away from the defaults, the same for the application's plug-in and the reference.
  std::vector<uint8_t> file;
  {
    orvt_test::BuiltIn scratch;
    ASSERT_TRUE(compose_state_file(scratch.plugin, scratch.state, {364, 538}, &file));
    const float gains[3] = {0.8f, 0.3f, 0.65f};
    for (int i = 0; i < 3; ++i) std::memcpy(file.data() + 16 + 8 + 4 * (1 + i), &gains[i], 4);
  }
  orvt_test::BuiltIn app, ref;
  EditorSize size;
  ASSERT_TRUE(apply_state_file(file, app.plugin, app.state, &size));
  ASSERT_TRUE(apply_state_file(file, ref.plugin, ref.state, &size));
  Tap tap(app.plugin);

  Bridge b;
  ASSERT_EQ(b.jack_init("ORV731EA", count_quit), 0);
  EXPECT_STREQ(b.client_name(), "ORV731EA");
  EXPECT_EQ(b.sample_rate(), 48000.0);
  EXPECT_EQ(b.block_size(), 256u);
  ASSERT_TRUE(app.plugin->activate(app.plugin, b.sample_rate(), b.block_size(), b.block_size()));
  ASSERT_TRUE(app.plugin->start_processing(app.plugin));
  b.attach(&tap.plugin, b.block_size());
  b.create_params(app.params);
  ASSERT_TRUE(b.activate());

  Tester t(48000);
  ASSERT_NE(t.client, nullptr);
  const char** ports = jack_get_ports(t.client, "^ORV731EA:", nullptr, 0);
  ASSERT_NE(ports, nullptr);
  std::vector<std::string> names;
  for (const char** p = ports; *p; ++p) names.push_back(*p);
  jack_free(ports);
  EXPECT_EQ(names, (std::vector<std::string>{"ORV731EA:in-L", "ORV731EA:in-R", "ORV731EA:out-L", "ORV731EA:out-R"}));

  EXPECT_EQ(b.connections(), 0);
  ASSERT_TRUE(t.connect("ORV731EA:out-L", "orvt-tester:rec-L"));
  // JACK's callback may come before its graph shows the connection; the application's main
  // loop counts again every 10 ms, as here.
  const auto counted = [&](int n) {
    b.count_connections();
    return b.connections() == n;
  };
  EXPECT_TRUE(wait_for([&] { return counted(1); }));
  ASSERT_TRUE(t.connect("ORV731EA:out-R", "orvt-tester:rec-R"));
  ASSERT_TRUE(t.connect("orvt-tester:play-L", "ORV731EA:in-L"));
  ASSERT_TRUE(t.connect("orvt-tester:play-R", "ORV731EA:in-R"));
  EXPECT_TRUE(wait_for([&] { return counted(4); }));

  t.armed = true;
  ASSERT_TRUE(wait_for([&] { return t.pos.load() >= t.recorded[0].size(); }, 120)) << "periods stopped";
  b.close();
  app.plugin->stop_processing(app.plugin);

  // Every period JACK handed over reached the plug-in whole, and what it gave back is what the
  // plug-in gives for those inputs in those periods.
  const size_t n = tap.frames.load();
  ASSERT_GT(n, 0u);
  for (size_t i = 0; i < tap.calls.load(); ++i) ASSERT_EQ(tap.periods[i], 256u);
  ASSERT_TRUE(ref.plugin->activate(ref.plugin, 48000.0, 256, 256));
  ASSERT_TRUE(ref.plugin->start_processing(ref.plugin));
  std::vector<float> want[2] = {std::vector<float>(n), std::vector<float>(n)};
  {
    Bridge r;
    r.attach(ref.plugin, 256);
    for (size_t at = 0; at < n; at += 256)
      r.process(tap.in[0].data() + at, tap.in[1].data() + at, want[0].data() + at, want[1].data() + at, 256);
  }
  ref.plugin->stop_processing(ref.plugin);
  for (int c = 0; c < 2; ++c) {
    const size_t at = first_difference(want[c], tap.out[c], n);
    EXPECT_EQ(at, n) << "channel " << c << " differs first at sample " << at << " (period " << at / 256 << " of "
                     << tap.calls.load() << "): " << tap.out[c][at] << " where the plug-in gives " << want[c][at];
  }

  // The signal arrived on the right inputs and the output reached the right ports. Under load
  // JACK may drop a period between two clients, which shifts one recording against the other by
  // whole periods, so each recorded period is looked for among all the plug-in's periods, and
  // most must be found exactly.
  const size_t in_at = first_nonzero(tap.in[1]);
  ASSERT_LT(in_at, n) << "the signal never reached the plug-in";
  // Not swapped: the left signal peaks at 0.5, the right one at 0.25.
  float peak[2] = {0, 0};
  for (int c = 0; c < 2; ++c)
    for (size_t i = 0; i < n; ++i) peak[c] = std::max(peak[c], std::fabs(tap.in[c][i]));
  EXPECT_NEAR(peak[0], 0.5f, 0.01f);
  EXPECT_NEAR(peak[1], 0.25f, 0.01f);
  const size_t out_at = first_nonzero(t.recorded[1]);
  ASSERT_LT(out_at, t.recorded[1].size()) << "output silent";
  const auto period_at = [](const std::vector<float>* ch, size_t at) {
    std::vector<float> p(ch[0].begin() + long(at), ch[0].begin() + long(at + 256));
    p.insert(p.end(), ch[1].begin() + long(at), ch[1].begin() + long(at + 256));
    return p;
  };
  std::set<std::vector<float>> given;
  for (size_t k = 0; in_at + k + 256 <= n; k += 256) given.insert(period_at(tap.out, in_at + k));
  size_t periods = 0, same = 0;
  for (size_t k = 0; out_at + k + 256 <= t.recorded[0].size() && in_at + k + 256 <= n; k += 256, ++periods)
    same += given.count(period_at(t.recorded, out_at + k));
  EXPECT_GT(periods, 100u);
  EXPECT_GE(same * 2, periods) << same << " of " << periods << " periods equal";
  EXPECT_NE(t.recorded[1][out_at + 100], t.recorded[0][out_at + 100]);
}

TEST_F(StandaloneJack, SecondClientGetsItsOwnName) {
  Bridge first, second;
  ASSERT_EQ(first.jack_init("ORV731EA", count_quit), 0);
  ASSERT_EQ(second.jack_init("ORV731EA", count_quit), 0);
  EXPECT_STREQ(first.client_name(), "ORV731EA");
  EXPECT_STREQ(second.client_name(), "ORV731EA-01");
}

TEST_F(StandaloneJack, ServerGoingAwayQuits) {
  Bridge b;
  ASSERT_EQ(b.jack_init("ORV731EA", count_quit), 0);
  ASSERT_TRUE(b.activate());
  const int before = g_quits.load();
  server.stop();
  EXPECT_TRUE(wait_for([&] { return g_quits.load() > before; }));
}

TEST(StandaloneJackAbsent, NoServerNoClient) {
  ::setenv("JACK_DEFAULT_SERVER", orvt_test::unused_server_name().c_str(), 1);
  ::setenv("JACK_NO_START_SERVER", "1", 1);
  Bridge b;
  EXPECT_EQ(b.jack_init("ORV731EA", count_quit), -1);
  EXPECT_FALSE(b.has_client());
  EXPECT_FALSE(b.activate());
  EXPECT_EQ(b.connections(), 0);
}
