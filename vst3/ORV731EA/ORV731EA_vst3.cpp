// The console EQ A module: the console EQ tables with the engine's standard component set.
#include "vst3/common/product_module.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

struct Product : orvt::vst3::ProductIdentity<orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, false>> {};
ORVT_VST3_PRODUCT_CLASSES(Product)

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product)
