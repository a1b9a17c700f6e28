// The channel compressor module: the channel compressor tables with its engine.
#include "clap/common/product_module.h"
#include "clap/channel_compressor/channel_compressor_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : channel_compressor::Tables<lx::channel_compressor::CLFx>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
