// The channel EQ module.
#include "vst3/channel_eq/channel_eq_tables.h"
#include "vst3/common/product_module.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

// Binds the channel EQ tables to their CLFx engine and gives the resulting Product to the class
// and module entry macros.
struct Product : orvt::vst3::ProductIdentity<orvt::vst3::channel_eq::Tables<orvt::lx::channel_eq::CLFx>> {};
ORVT_VST3_PRODUCT_CLASSES(Product)

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product)
