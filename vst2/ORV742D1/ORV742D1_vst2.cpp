// The channel compressor module: its tables around its engine.
#include "vst2/common/product_module.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"

struct Product : orvt::vst2::ProductIdentity<orvt::vst2::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>> {};
ORVT_VST2_MODULE(Product)
