// Protects a VST2 module against what a long host session does to it: load, instantiate,
// process, open and close the editor in a host window (when there is a display), close the
// effect and unload it, many times in one process. After a warm-up the process's resident
// memory, open descriptors and threads must stay where they were.
// Usage: vst2_lifecycle MODULE [CYCLES]; prints the figures, exit 1 when anything grew.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kits/vst2/aeffect.h"
#include "kits/vst2/erect.h"
#include "kits/vst2/opcodes.h"
#include "tests/support/process_figures.h"
#include "tests/support/x11_display.h"

namespace {

using orvt_test::Figures;
using orvt_test::now;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

using Entry = AEffect* (*)(audioMasterCallback);

// One whole life: false with a message when any step fails.
bool cycle(const std::string& path, Display* display, std::string& error) {
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    error = dlerror();
    return false;
  }
  auto entry = reinterpret_cast<Entry>(dlsym(lib, "VSTPluginMain"));
  AEffect* e = entry ? entry(host) : nullptr;
  if (!e) {
    dlclose(lib);
    error = "no effect";
    return false;
  }
  auto call = [e](VstInt32 op, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    return e->dispatcher(e, op, index, value, ptr, opt);
  };
  call(effOpen);
  call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  call(effSetBlockSize, 0, 512);
  call(effMainsChanged, 0, 1);
  constexpr int kBlock = 512;
  std::vector<float> buffers[4];
  float* ptr[4];
  for (int c = 0; c < 4; ++c) {
    buffers[c].assign(kBlock, c < 2 ? 0.25f : 0.0f);
    ptr[c] = buffers[c].data();
  }
  bool ok = true;
  for (int b = 0; b < 8 && ok; ++b) {
    e->processReplacing(e, ptr, ptr + 2, kBlock);
    for (int c = 2; c < 4; ++c)
      for (float x : buffers[c]) ok = ok && std::isfinite(x);
  }
  if (!ok) error = "processing gave non-finite samples";
  call(effMainsChanged, 0, 0);
  if (display && ok) {
    ERect* rect = nullptr;
    call(effEditGetRect, 0, 0, &rect);
    const unsigned w = rect ? unsigned(rect->right) : 1, h = rect ? unsigned(rect->bottom) : 1;
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, w, h, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    if (call(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(parent))) != 1) {
      ok = false;
      error = "editor did not open";
    }
    call(effEditClose);
    XDestroyWindow(display, parent);
    XSync(display, False);
  }
  call(effClose);
  dlclose(lib);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vst2_lifecycle MODULE [CYCLES]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int cycles = argc > 2 ? std::atoi(argv[2]) : 200;
  constexpr int kWarmUp = 5;
  Display* display = orvt_test::open_display();
  std::printf("display: %s\n", display ? "yes" : "no");
  Figures warm{};
  for (int i = 0; i < cycles; ++i) {
    std::string error;
    if (!cycle(path, display, error)) {
      std::fprintf(stderr, "cycle %d: %s\n", i, error.c_str());
      return 1;
    }
    if (i + 1 == kWarmUp) warm = now();
  }
  const Figures end = orvt_test::settled(warm, 500);
  if (display) XCloseDisplay(display);
  return orvt_test::grew(warm, kWarmUp, end, cycles) ? 1 : 0;
}
