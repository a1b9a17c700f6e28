// The console EQ B module: the console EQ tables with the engine's black component set; the
// Linux module also keeps the process-wide logging singleton from entry to exit.
#include "products/console_eq/console_eq_b_module.h"
#include "vst3/common/product_module.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

struct Product : orvt::vst3::ProductIdentity<orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, true>>,
                 orvt::products::console_eq::BModuleHooks {
  using orvt::products::console_eq::BModuleHooks::on_deinit_module;
  using orvt::products::console_eq::BModuleHooks::on_init_module;
};
ORVT_VST3_PRODUCT_CLASSES(Product)

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product)
