// bench_app_period_CODE: what one JACK period costs the product's standalone application. The
// built-in plug-in is made, activated for the period and started as the application does it,
// and every period goes through the JACK bridge's own process (its input events, the plug-in's
// process call, its pass over the output events), fed the test hosts' pink noise. No JACK
// server runs: the bridge's JACK callback adds only the four port-buffer look-ups to this, and
// a server's graph and thread wake-ups are JACK's cost, not the application's, and would bury
// a figure of a few ns per sample in scheduling noise. One program per product, as the
// applications are: each has its product's CLAP code linked in.
// The figure counts as claphost --bench --bench-block N counts, so the two stand side by side:
// the same second of signal (94 blocks of 512), the same warm-up run and median of the timed
// runs, the working settings taken in before the warm-up (here through the plug-in's flush,
// the one way in from outside that the bridge leaves: its mirror only follows the plug-in).
// --direct hands the same periods to the plug-in's process with one process record of our own
// and no bridge: what the bridge adds, measured in the same program.
// --out: one second of the signal through the bridge from the start, written as the hosts write
// it; claphost --process --block N writes the same for the same settings.
// Usage: bench_app_period_CODE [--set ID=VALUE]... [--period N] [--bench-runs N] [--direct]
//                              [--out F.wav]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/timed_runs.h"
#include "kits/clap/entry.h"
#include "kits/clap/event_lists.h"
#include "kits/clap/events.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/plugin_factory.h"
#include "kits/clap/process.h"
#include "orvt_product.h"
#include "standalone/shell/jack_bridge.h"
#include "tools/hosts/common/numeric_option.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

extern "C" const clap_plugin_entry_t clap_entry;

namespace {

using host_common::integer_option;
using host_common::number_option;

constexpr double kRate = 48000.0;

struct Options {
  std::vector<clap_event_param_value_t> sets;
  uint32_t period = 256;
  long long runs = 9;
  bool direct = false;
  std::string out;
};

// The settings as one input list for the plug-in's flush.
struct SettingsList {
  const std::vector<clap_event_param_value_t>* events;
  clap_input_events_t list{this,
                           [](const clap_input_events_t* l) {
                             return uint32_t(static_cast<const SettingsList*>(l->ctx)->events->size());
                           },
                           [](const clap_input_events_t* l, uint32_t i) -> const clap_event_header_t* {
                             return &(*static_cast<const SettingsList*>(l->ctx)->events)[i].header;
                           }};
};

const clap_output_events_t kNoOutput{nullptr, [](const clap_output_events_t*, const clap_event_header_t*) {
                                       return true;
                                     }};
const clap_input_events_t kNoInput{nullptr, [](const clap_input_events_t*) { return uint32_t(0); },
                                   [](const clap_input_events_t*, uint32_t) -> const clap_event_header_t* {
                                     return nullptr;
                                   }};

// The built-in plug-in as the application makes it, before its editor: the host record offers
// nothing (the application's offers only the editor's sizing).
struct BuiltIn {
  clap_host_t host{CLAP_VERSION, nullptr, "bench", "bench", "", "1.0.0",
                   [](const clap_host_t*, const char*) -> const void* { return nullptr; },
                   [](const clap_host_t*) {}, [](const clap_host_t*) {}, [](const clap_host_t*) {}};
  const clap_plugin_t* plugin = nullptr;
  const clap_plugin_params_t* params = nullptr;
  bool active = false;

  bool make(uint32_t period) {
    auto* f = static_cast<const clap_plugin_factory_t*>(clap_entry.get_factory(CLAP_PLUGIN_FACTORY_ID));
    const clap_plugin_descriptor_t* d = f ? f->get_plugin_descriptor(f, 0) : nullptr;
    if (!d || !(plugin = f->create_plugin(f, &host, d->id)) || !plugin->init(plugin)) return false;
    params = static_cast<const clap_plugin_params_t*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
    active = plugin->activate(plugin, kRate, period, period);
    return active && plugin->start_processing(plugin);
  }
  ~BuiltIn() {
    if (!plugin) return;
    if (active) {
      plugin->stop_processing(plugin);
      plugin->deactivate(plugin);
    }
    plugin->destroy(plugin);
  }
};

int run(const Options& o) {
  BuiltIn b;
  if (!b.make(o.period)) {
    std::fprintf(stderr, "bench_app_period: the built-in plug-in could not be made and activated\n");
    return 1;
  }
  EC40::Bridge bridge;
  bridge.attach(b.plugin, o.period);
  bridge.create_params(b.params);
  if (!o.sets.empty()) {
    if (!b.params || !b.params->flush) {
      std::fprintf(stderr, "bench_app_period: the plug-in takes no settings\n");
      return 1;
    }
    SettingsList settings{&o.sets};
    b.params->flush(b.plugin, &settings.list, &kNoOutput);
  }

  // The direct path: one stereo process record, as plain as a host can make it.
  float* in_ch[2] = {};
  float* out_ch[2] = {};
  clap_audio_buffer_t in_buf{in_ch, nullptr, 2, 0, 0}, out_buf{out_ch, nullptr, 2, 0, 0};
  clap_process_t direct{-1, 0, nullptr, &in_buf, &out_buf, 1, 1, &kNoInput, &kNoOutput};
  const auto period = [&](const float* in_l, const float* in_r, float* out_l, float* out_r, uint32_t n) {
    if (!o.direct) return bridge.process(in_l, in_r, out_l, out_r, n);
    in_ch[0] = const_cast<float*>(in_l);
    in_ch[1] = const_cast<float*>(in_r);
    out_ch[0] = out_l;
    out_ch[1] = out_r;
    direct.frames_count = n;
    b.plugin->process(b.plugin, &direct);
  };

  host_common::Audio input;
  if (!o.out.empty()) {
    host_common::make_signal("pink", kRate, size_t(kRate), input);
    host_common::Audio output;
    output.rate = kRate;
    const size_t frames = input.frames();
    output.channels.assign(2, std::vector<float>(frames));
    for (size_t pos = 0; pos < frames; pos += o.period)
      period(input.channels[0].data() + pos, input.channels[1].data() + pos, output.channels[0].data() + pos,
             output.channels[1].data() + pos, uint32_t(std::min<size_t>(o.period, frames - pos)));
    std::string error;
    if (!host_common::write_wav(o.out, output, error)) {
      std::fprintf(stderr, "bench_app_period: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }

  constexpr size_t kSecond = 94 * 512;
  const size_t frames = (kSecond + o.period - 1) / o.period * o.period;
  host_common::make_signal("pink", kRate, frames, input);
  std::vector<float> out_l(o.period), out_r(o.period);
  const double ns = orvt_bench::median_ns_per_frame(o.runs, frames, [&] {
    for (size_t pos = 0; pos < frames; pos += o.period)
      period(input.channels[0].data() + pos, input.channels[1].data() + pos, out_l.data(), out_r.data(), o.period);
  });
  std::printf("bench.product=%s\nbench.path=%s\nbench.period=%u\nbench.runs=%lld\nbench.ns_per_stereo_sample=%.3f\n",
              ORVT_PRODUCT_CODE, o.direct ? "direct" : "bridge", o.period, o.runs, ns);
  return 0;
}

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr,
               "bench_app_period: %s\nusage: bench_app_period_%s [--set ID=VALUE]... [--period N] [--bench-runs N] "
               "[--direct] [--out F.wav]\n",
               message.c_str(), ORVT_PRODUCT_CODE);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--direct") {
      o.direct = true;
      continue;
    }
    if (i + 1 >= argc) refuse(a + " needs a value");
    const char* v = argv[++i];
    if (a == "--set") {
      const std::string s = v;
      const size_t eq = s.find('=');
      if (eq == std::string::npos) refuse("bad --set " + s + " (want ID=VALUE)");
      clap_event_param_value_t e{};
      e.header = {sizeof(clap_event_param_value_t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
      e.param_id = clap_id(integer_option("--set id", s.substr(0, eq).c_str(), 0, 0xFFFFFFFFLL, refuse));
      e.value = number_option("--set value", s.substr(eq + 1).c_str(), -1e9, 1e9, refuse);
      e.note_id = -1;
      e.port_index = 0;
      e.channel = -1;
      e.key = -1;
      o.sets.push_back(e);
    } else if (a == "--period") {
      o.period = uint32_t(integer_option(a, v, 1, 8192, refuse));
    } else if (a == "--bench-runs") {
      o.runs = integer_option(a, v, 1, 1000, refuse);
    } else if (a == "--out") {
      o.out = v;
    } else {
      refuse("unknown option " + a);
    }
  }
  return run(o);
}
