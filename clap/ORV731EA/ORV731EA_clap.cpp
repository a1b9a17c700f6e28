// The console EQ A module: the console EQ tables with the engine's standard component set.
#include "clap/common/product_module.h"
#include "clap/console_eq/console_eq_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : console_eq::Tables<lx::console_eq::CLFx, false>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
