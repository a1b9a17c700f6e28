// The console EQ B module: the console EQ tables with the engine's black component set; the
// Linux module also keeps the process-wide logging singleton from load to unload.
#include "products/console_eq/console_eq_b_module.h"
#include "vst2/common/product_module.h"
#include "vst2/console_eq/console_eq_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::console_eq::Tables<orvt::lx::console_eq::CLFx, true>> {
#ifndef _WIN32
  static void on_init_module() { orvt::products::console_eq::BModuleHooks::on_init_module(); }
  static void on_deinit_module() { orvt::products::console_eq::BModuleHooks::on_deinit_module(); }
#endif
};
ORVT_VST2_MODULE(Product)
