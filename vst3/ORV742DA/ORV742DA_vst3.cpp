// The console dynamics module.
#include "vst3/console_dynamics/console_dynamics_tables.h"
#include "vst3/common/product_module.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

// Instantiates the console dynamics tables over their CLFx engine under ProductIdentity; the class
// and entry macros both take this one type.
struct Product : orvt::vst3::ProductIdentity<orvt::vst3::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>> {};
ORVT_VST3_PRODUCT_CLASSES(Product)

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product)
