// bench_engine_runs: a product's engine alone, driven exactly as the test hosts drive its
// plug-ins when they time them, so the difference is what the format shell costs. The same
// second of pink noise (94 blocks of 512 at 48 kHz), the same working settings (by CLAP id),
// set up by the product's own set-up order and block hook, the same optional parameter events
// per block (the first parameter, alternating two values, evenly spread), each stretch between
// events in pieces of at most 64 samples, lx_recalc before each and the piece straight from
// the signal into the output through the engine's run form: no copies, no event lists, no
// queues. The figure is printed as the hosts print theirs (median of the timed one-second runs
// after one warm-up run).
// With --out the engine instead runs once through one second of the signal, from its set-up,
// and writes what it gave: the same as claphost --process writes for the same settings, which
// shows that this is the engine the plug-in runs.
// Usage: bench_engine_runs [--set ID=VALUE]... [--bench-events N] [--bench-runs N] [--out F.wav] CODE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/channel_eq/channel_eq_tables.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/console_eq/console_eq_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "plugin/block_runner.h"
#include "plugin/control.h"
#include "bench/timed_runs.h"
#include "tools/hosts/common/numeric_option.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

namespace {

using host_common::integer_option;
using host_common::number_option;

struct Options {
  std::vector<std::pair<uint32_t, float>> sets;
  int events = 0;
  int runs = 9;
  std::string out;  // write one second's output here instead of timing
};

// The stored values of one instance and how they reach the engine: what the CLAP shell's
// push does, without the shell.
template <class P>
struct Instance {
  static constexpr uint32_t N = std::size(P::params);
  using E = typename P::Engine;
  std::unique_ptr<E> engine = std::make_unique<E>();
  typename P::Meters meters;
  float values[N];

  Instance() {
    for (uint32_t id = 0; id < N; ++id) values[id] = P::params[id].default_value;
  }
  void push(uint32_t id) noexcept {
    const float in = plugin_effect_in();
    orvt::plugin::apply_law(*engine, P::controls[P::params[id].control], values[id], in);
  }
  float plugin_effect_in() const noexcept {
    return orvt::plugin::effect_product(values[P::effect_id], values[P::host_bypass_id]) >= 0.5f;
  }
  void set(uint32_t id, float v) noexcept {
    if (id >= N) return;
    values[id] = std::clamp(v, 0.0f, 1.0f);
    push(id);
  }
  // One stretch of the block through the engine's run form, 64 samples at most a piece.
  void run(const float* in_l, const float* in_r, float* out_l, float* out_r, int count) noexcept {
    for (int pos = 0; pos < count;) {
      const int n = std::min(count - pos, orvt::lx::kMaxRun);
      engine->lx_recalc(n);
      orvt::plugin::run_piece(*engine, meters, in_l + pos, in_r + pos, out_l + pos, out_r + pos, n);
      pos += n;
    }
  }
};

template <class P>
int bench(const Options& o) {
  constexpr float kRate = 48000.0f;
  constexpr int kBlock = 512;
  constexpr size_t kFrames = 94 * kBlock;
  host_common::Audio input;
  // The hosts' signal: one second for --process, whole blocks for --bench (its level is set
  // over its length, so the two differ).
  host_common::make_signal("pink", kRate, o.out.empty() ? kFrames : size_t(kRate), input);
  Instance<P> x;
  // Set up when the instance is made and again when the host activates it, as in every shell
  // (engines that glide start differently after the second).
  P::init_audio_engine(*x.engine, x, kRate);
  P::init_audio_engine(*x.engine, x, kRate);
  for (auto [id, v] : o.sets) x.set(id, v);
  // The hosts' events: on the first parameter, alternating 90 % of its range and its default.
  struct Event {
    int at;
    float value;
  };
  std::vector<Event> events;
  for (int i = 0; i < o.events; ++i)
    events.push_back({i * kBlock / o.events, i % 2 ? P::params[0].default_value : 0.9f});

  // One block of count <= kBlock samples at start: events at its first sample before the
  // product's block hook, as every shell hands a block over.
  const auto block = [&](size_t start, int count, float* out_l, float* out_r) {
    const float* l = input.channels[0].data() + start;
    const float* r = input.channels[1].data() + start;
    size_t e = 0;
    for (; e < events.size() && events[e].at == 0; ++e) x.set(0, events[e].value);
    P::before_pieces(*x.engine);
    for (int pos = 0; pos < count;) {
      const int next = e < events.size() ? std::min(events[e].at, count) : count;
      x.run(l + pos, r + pos, out_l + pos, out_r + pos, next - pos);
      pos = next;
      for (; pos < count && e < events.size() && events[e].at == pos; ++e) x.set(0, events[e].value);
    }
    x.meters.report(*x.engine);
  };

  if (!o.out.empty()) {
    host_common::Audio output;
    output.rate = kRate;
    output.channels.assign(2, std::vector<float>(input.frames()));
    const size_t frames = output.channels[0].size();
    for (size_t start = 0; start < frames; start += kBlock)
      block(start, int(std::min<size_t>(kBlock, frames - start)), output.channels[0].data() + start,
            output.channels[1].data() + start);
    std::string error;
    if (!host_common::write_wav(o.out, output, error)) {
      std::fprintf(stderr, "bench_engine_runs: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }

  std::vector<float> out_l(kBlock), out_r(kBlock);
  const double ns = orvt_bench::median_ns_per_frame(o.runs, kFrames, [&] {
    for (size_t start = 0; start < kFrames; start += kBlock) block(start, kBlock, out_l.data(), out_r.data());
  });
  std::printf("bench.runs=%d\nbench.events_per_block=%zu\nbench.ns_per_stereo_sample=%.3f\n", o.runs,
              events.size(), ns);
  return 0;
}

namespace products = orvt::clap;
namespace lx = orvt::lx;
struct Product {
  std::string_view code;
  int (*bench)(const Options&);
};
// The engine and tables each product's CLAP module is made of.
constexpr Product kProducts[] = {
    {"ORV731EA", bench<products::console_eq::Tables<lx::console_eq::CLFx, false>>},
    {"ORV731EB", bench<products::console_eq::Tables<lx::console_eq::CLFx, true>>},
    {"ORV731E1", bench<products::channel_eq::Tables<lx::channel_eq::CLFx>>},
    {"ORV742DA", bench<products::console_dynamics::Tables<lx::console_dynamics::CLFx>>},
    {"ORV742D1", bench<products::channel_compressor::Tables<lx::channel_compressor::CLFx>>},
    {"ORV753C1", bench<products::bus_compressor::Tables<lx::bus_compressor::CLFx>>},
    {"ORV764R1", bench<products::plate_reverb::Tables<lx::plate_reverb::CLFx>>},
};

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr,
               "bench_engine_runs: %s\nusage: bench_engine_runs [--set ID=VALUE]... [--bench-events N] [--bench-runs N] "
               "[--out F.wav] CODE\n",
               message.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string code;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!a.starts_with("--")) {
      if (!code.empty()) refuse("one product code only");
      code = a;
      continue;
    }
    if (i + 1 >= argc) refuse(a + " needs a value");
    const char* v = argv[++i];
    if (a == "--set") {
      const std::string s = v;
      const size_t eq = s.find('=');
      if (eq == std::string::npos) refuse("bad --set " + s + " (want ID=VALUE)");
      const long long id = integer_option("--set id", s.substr(0, eq).c_str(), 0, 0xFFFFFFFFLL, refuse);
      const double value = number_option("--set value", s.substr(eq + 1).c_str(), -1e9, 1e9, refuse);
      o.sets.emplace_back(static_cast<uint32_t>(id), float(value));
    } else if (a == "--bench-events") {
      o.events = int(integer_option(a, v, 0, 512, refuse));
    } else if (a == "--bench-runs") {
      o.runs = int(integer_option(a, v, 1, 1000, refuse));
    } else if (a == "--out") {
      o.out = v;
    } else {
      refuse("unknown option " + a);
    }
  }
  if (code.empty()) refuse("a product code is needed");
  for (const Product& p : kProducts)
    if (p.code == code) return p.bench(o);
  std::fprintf(stderr, "bench_engine_runs: no product %s\n", code.c_str());
  return 2;
}
