// The bus compressor module: the bus compressor tables with its engine.
#include "clap/common/product_module.h"
#include "clap/bus_compressor/bus_compressor_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : bus_compressor::Tables<lx::bus_compressor::CLFx>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
