// The plate reverb module: the plate reverb tables with its engine.
#include "clap/common/product_module.h"
#include "clap/plate_reverb/plate_reverb_tables.h"

namespace orvt::clap::ORVT_PRODUCT_NAMESPACE {

struct Product : plate_reverb::Tables<lx::plate_reverb::CLFx>, NoModuleHooks {};

}  // namespace orvt::clap::ORVT_PRODUCT_NAMESPACE

ORVT_CLAP_MODULE_ENTRY(orvt::clap::ORVT_PRODUCT_NAMESPACE::Product)
