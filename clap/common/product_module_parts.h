// What a product's module adds besides its tables.
#pragma once

namespace orvt::clap {

// A product that keeps nothing besides the toolkit for the module's life.
struct NoModuleHooks {
  static void on_init_module() {}
  static void on_deinit_module() {}
};

}  // namespace orvt::clap
