// The channel EQ module: the channel EQ tables with its engine.
#include "clap/common/product_module.h"
#include "clap/channel_eq/channel_eq_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : channel_eq::Tables<lx::channel_eq::CLFx>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
