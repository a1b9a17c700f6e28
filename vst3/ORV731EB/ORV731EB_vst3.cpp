// The console EQ B module: the console EQ tables with the engine's black component set; the
// module also keeps the process-wide logging singleton from entry to exit.
#include "orvt_product.h"
#include "kits/vst3/module_entry.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"
#include "vst3/common/plug_factory.h"
#include "vst3/common/plug_module.h"
#include "vst3/common/plug_processor.h"
#include "ULX/ulx_diagnostic/EH36_devuz_uzazu.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

struct Product : orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, true> {
  static constexpr const char* code = ORVT_PRODUCT_CODE;
  static constexpr const char* category = ORVT_PRODUCT_CATEGORY;
  static constexpr uint32_t processor_uid[4] = {ORVT_PROCESSOR_UID};
  static constexpr uint32_t controller_uid[4] = {ORVT_CONTROLLER_UID};
  static void on_init_module() { EH36::DevuzUzazu::Instance(true)->init(); }
  static void on_deinit_module() {
    if (EH36::DevuzUzazu* log = EH36::DevuzUzazu::Instance(false)) log->release();
  }
};

class CPlugEditorView final : public orvt::vst3::PlugEditorView<Product> {
 public:
  using PlugEditorView::PlugEditorView;
};

class CPlug final : public orvt::vst3::PlugProcessor<Product> {
 public:
  static FUnknown* createInstance(void*) { return static_cast<IAudioProcessor*>(new CPlug); }
};

class CPlugController final : public orvt::vst3::PlugController<Product, CPlugEditorView> {
 public:
  static FUnknown* createInstance(void*) { return static_cast<IEditController*>(new CPlugController); }
};

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

namespace product = Steinberg::Vst::ORVT_PRODUCT_NAMESPACE;

bool Steinberg::InitModule() { return orvt::vst3::init_module<product::Product>(); }
bool Steinberg::DeinitModule() { return orvt::vst3::deinit_module<product::Product>(); }

Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() {
  return orvt::vst3::plugin_factory<product::Product, product::CPlug, product::CPlugController>();
}
