// The module's life from init to deinit: the toolkit singletons and, on Linux, the toolkit
// thread, with a product's own module hooks.
#pragma once

namespace orvt::clap {

using ModuleHook = void (*)();

// window_class_prefix: the product's window-class prefix (Windows only).
bool init_module(ModuleHook on_init, const char* window_class_prefix);
void deinit_module(ModuleHook on_deinit);

}  // namespace orvt::clap
