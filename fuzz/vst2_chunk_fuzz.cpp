// libFuzzer target: a product's VST2 chunk, through the built module as a host loads it.
// The first input byte chooses a preset (odd) or a bank (even) chunk; the rest is the chunk.
// Post-conditions, for every input:
//  - a refused chunk (effSetChunk answers 0) changes no parameter value;
//  - an accepted chunk leaves every value finite and within 0..1;
//  - processing afterwards gives finite audio.
// ORVT_FUZZ_MODULE names the NAME.so module; with ORVT_FUZZ_WRITE_SEED=DIR the program writes
// the effect's own preset and bank chunks there, each behind its choosing byte, and ends.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kits/vst2/aeffect.h"
#include "kits/vst2/opcodes.h"
#include "tools/hosts/vst2host/module.h"

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "vst2_chunk_fuzz: %s\n", why.c_str());
  std::abort();
}

constexpr int kBlock = 512;

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

struct Plugin {
  vst2host::Module module;
  AEffect* effect = nullptr;
  std::vector<float> in[2], out[2];

  VstIntPtr dispatch(VstInt32 op, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    return effect->dispatcher(effect, op, index, value, ptr, opt);
  }

  void open(const char* path) {
    if (!module.load(path)) die("load " + std::string(path) + ": " + module.error());
    effect = module.entry()(hostCallback);
    if (!effect || effect->magic != kEffectMagic) die("no effect from the entry");
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch(effSetBlockSize, 0, kBlock);
    dispatch(effMainsChanged, 0, 1);
    const int ins = effect->numInputs < 2 ? effect->numInputs : 2;
    const int outs = effect->numOutputs < 2 ? effect->numOutputs : 2;
    if (effect->numInputs > 2 || effect->numOutputs > 2 || outs < 1 || ins < 0) die("unexpected channel counts");
    for (int c = 0; c < 2; ++c) {
      in[c].resize(kBlock);
      out[c].resize(kBlock);
    }
  }

  void close() {
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);
    effect = nullptr;
  }

  std::vector<unsigned char> chunk(bool preset) {
    void* data = nullptr;
    const VstIntPtr n = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
    if (n <= 0 || !data) die("effGetChunk gave nothing");
    const auto* b = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(b, b + n);
  }

  std::vector<float> values() {
    std::vector<float> v;
    for (VstInt32 i = 0; i < effect->numParams; ++i) v.push_back(effect->getParameter(effect, i));
    return v;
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
    effect->processReplacing(effect, inPtr, outPtr, kBlock);
    for (int c = 0; c < effect->numOutputs; ++c)
      for (float x : out[c])
        if (!std::isfinite(x)) die("non-finite output after a chunk load");
  }
};

Plugin* plugin = nullptr;

void writeSeed(const std::string& path, unsigned char chooser, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(&chooser, 1, 1, f) != 1 || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    die("cannot write " + path);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* path = std::getenv("ORVT_FUZZ_MODULE");
  if (!path) die("set ORVT_FUZZ_MODULE (a NAME.so module)");
  plugin = new Plugin;
  plugin->open(path);
  if (const char* dir = std::getenv("ORVT_FUZZ_WRITE_SEED")) {
    writeSeed(std::string(dir) + "/preset", 1, plugin->chunk(true));
    writeSeed(std::string(dir) + "/bank", 0, plugin->chunk(false));
    plugin->close();
    std::exit(0);
  }
  // The effect is closed the way a host closes it once the run is over.
  std::atexit([] {
    if (plugin && plugin->effect) plugin->close();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plugin& p = *plugin;
  const bool preset = size > 0 && (data[0] & 1u);
  const uint8_t* chunk = size > 0 ? data + 1 : data;
  const size_t chunkSize = size > 0 ? size - 1 : 0;
  // The effect may keep or change what it is given; it gets a copy of its own.
  std::vector<unsigned char> copy(chunk, chunk + chunkSize);
  const std::vector<float> before = p.values();
  const VstIntPtr r = p.dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(copy.size()), copy.data());
  if (r == 0) {
    if (p.values() != before) die("refused chunk changed a parameter");
  } else {
    for (float v : p.values())
      if (!(v >= 0.0f && v <= 1.0f)) die("accepted chunk left a value outside 0..1");
  }
  p.processIsFinite();
  return 0;
}
