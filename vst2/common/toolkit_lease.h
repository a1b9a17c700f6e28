// The toolkit's singletons over a module's life. Linux makes them when the host loads the
// library; Windows makes them with the first effect and shuts them down when the last one
// closes, so nothing heavy runs under the loader lock of DllMain.
#pragma once

namespace orvt::vst2 {

// Linux: library constructor and destructor, with the product's module hooks. [main-thread]
void init_module(void (*on_init)());
void deinit_module(void (*on_deinit)());

// Windows: counted by effect, the first one giving the build's window-class prefix; no-ops
// on Linux. [main-thread]
void acquire_toolkit(const char* window_class_prefix);
void release_toolkit();

}  // namespace orvt::vst2
