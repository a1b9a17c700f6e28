// The console EQ A module: the console EQ tables with the engine's standard component set.
#include "vst2/common/product_module.h"
#include "vst2/console_eq/console_eq_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::console_eq::Tables<orvt::lx::console_eq::CLFx, false>> {};
ORVT_VST2_MODULE(Product)
