// The bus compressor module: its tables around its engine.
#include "vst2/common/product_module.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>> {};
ORVT_VST2_MODULE(Product)
