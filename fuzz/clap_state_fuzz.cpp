// libFuzzer target: a product's CLAP state, through the built module as a host loads it.
// Post-conditions, for every input:
//  - refused state (load answers false) changes no parameter value;
//  - accepted state leaves every value finite and within its parameter's range;
//  - processing afterwards gives finite audio.
// The stream hands the bytes out in pieces whose sizes follow the input itself, so the
// plug-in's short-read handling is exercised along with its parser.
// ORVT_FUZZ_MODULE names the NAME.clap module; with ORVT_FUZZ_WRITE_SEED=FILE the program
// writes the plug-in's saved state there and ends.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/clap_plugin_under_test.h"
#include "kits/clap/plugin.h"
#include "kits/clap/process.h"

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "clap_state_fuzz: %s\n", why.c_str());
  std::abort();
}

constexpr uint32_t kBlock = 512;

struct PieceStream {
  const uint8_t* data = nullptr;
  size_t size = 0, pos = 0;
  clap_istream_t clap{};

  PieceStream(const uint8_t* d, size_t n) : data(d), size(n) {
    clap.ctx = this;
    clap.read = [](const clap_istream_t* s, void* buffer, uint64_t want) -> int64_t {
      auto* self = static_cast<PieceStream*>(s->ctx);
      if (self->pos >= self->size) return 0;
      // 1..64 bytes a call, taken from the byte at the read position.
      uint64_t n = 1 + (self->data[self->pos] & 63u);
      if (n > want) n = want;
      if (n > self->size - self->pos) n = self->size - self->pos;
      std::memcpy(buffer, self->data + self->pos, n);
      self->pos += n;
      return static_cast<int64_t>(n);
    };
  }
};

struct Plugin : ClapPluginUnderTest {
  std::vector<float> in[2], out[2];

  void open(const char* path) {
    ClapPluginUnderTest::open(path);
    if (!plugin->activate(plugin, 48000.0, 1, kBlock)) die("activate");
    if (!plugin->start_processing(plugin)) die("start_processing");
    for (int c = 0; c < 2; ++c) {
      in[c].resize(kBlock);
      out[c].resize(kBlock);
    }
  }

  std::vector<unsigned char> save() {
    claphost::OutputStream s;
    if (!state->save(plugin, s.clap())) die("save failed");
    return s.bytes;
  }

  void processIsFinite() {
    unsigned seed = 1;
    for (int c = 0; c < 2; ++c)
      for (float& x : in[c]) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
      }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    clap_audio_buffer_t inBus{}, outBus{};
    inBus.data32 = inPtr;
    outBus.data32 = outPtr;
    inBus.channel_count = outBus.channel_count = 2;
    claphost::InputEvents events;
    claphost::OutputEvents sent;
    clap_process_t p{};
    p.steady_time = -1;
    p.frames_count = kBlock;
    p.audio_inputs = &inBus;
    p.audio_outputs = &outBus;
    p.audio_inputs_count = p.audio_outputs_count = 1;
    p.in_events = events.clap();
    p.out_events = sent.clap();
    if (plugin->process(plugin, &p) == CLAP_PROCESS_ERROR) die("process failed after a state load");
    for (int c = 0; c < 2; ++c)
      for (float x : out[c])
        if (!std::isfinite(x)) die("non-finite output after a state load");
  }
};

Plugin* plugin = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* path = std::getenv("ORVT_FUZZ_MODULE");
  if (!path) die("set ORVT_FUZZ_MODULE (a NAME.clap module)");
  plugin = new Plugin;
  plugin->open(path);
  if (const char* seed = std::getenv("ORVT_FUZZ_WRITE_SEED")) {
    const std::vector<unsigned char> bytes = plugin->save();
    FILE* f = std::fopen(seed, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) die(std::string("cannot write ") + seed);
    std::fclose(f);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plugin& p = *plugin;
  const std::vector<double> before = p.values();
  PieceStream s(data, size);
  if (!p.state->load(p.plugin, &s.clap)) {
    if (p.values() != before) die("refused state changed a parameter");
  } else {
    const std::vector<double> now = p.values();
    for (size_t i = 0; i < now.size(); ++i)
      if (!(std::isfinite(now[i]) && now[i] >= p.infos[i].min_value && now[i] <= p.infos[i].max_value))
        die("accepted state left parameter " + std::to_string(p.infos[i].id) + " at " + std::to_string(now[i]));
  }
  p.processIsFinite();
  return 0;
}
