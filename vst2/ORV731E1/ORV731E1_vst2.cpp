// The channel EQ module: its tables around its engine.
#include "vst2/common/product_module.h"
#include "vst2/channel_eq/channel_eq_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::channel_eq::Tables<orvt::lx::channel_eq::CLFx>> {};
ORVT_VST2_MODULE(Product)
