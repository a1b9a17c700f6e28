// The console dynamics module: its tables around its engine.
#include "vst2/common/product_module.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>> {};
ORVT_VST2_MODULE(Product)
