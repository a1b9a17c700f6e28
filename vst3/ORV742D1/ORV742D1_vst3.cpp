// The channel compressor module.
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/common/product_module.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

// Pairs the channel compressor tables with their CLFx engine; the class macro expands inside the
// product namespace, the entry macro outside it.
struct Product : orvt::vst3::ProductIdentity<orvt::vst3::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>> {};
ORVT_VST3_PRODUCT_CLASSES(Product)

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product)
