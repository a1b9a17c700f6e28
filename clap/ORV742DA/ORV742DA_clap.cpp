// The console dynamics module: the console dynamics tables with its engine.
#include "clap/common/product_module.h"
#include "clap/console_dynamics/console_dynamics_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : console_dynamics::Tables<lx::console_dynamics::CLFx>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
