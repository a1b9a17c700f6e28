// The plate reverb module: its tables around its engine.
#include "vst2/common/product_module.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>> {};
ORVT_VST2_MODULE(Product)
