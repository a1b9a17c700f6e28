// The console EQ B module: the console EQ tables with the engine's black component set; the
// Linux module also keeps the process-wide logging singleton from entry to exit.
#include "clap/common/product_module.h"
#include "clap/console_eq/console_eq_tables.h"
#include "products/console_eq/console_eq_b_module.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : console_eq::Tables<lx::console_eq::CLFx, true>, products::console_eq::BModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
