// The channel compressor module.
#include "orvt_product.h"
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/common/product_module.h"

namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE {

struct Product : orvt::vst3::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx> {
  static constexpr const char* code = ORVT_PRODUCT_CODE;
  static constexpr const char* category = ORVT_PRODUCT_CATEGORY;
  static constexpr uint32_t processor_uid[4] = {ORVT_PROCESSOR_UID};
  static constexpr uint32_t controller_uid[4] = {ORVT_CONTROLLER_UID};
  static void on_init_module() {}
  static void on_deinit_module() {}
};
using CPlug = orvt::vst3::ProductProcessor<Product>;
using CPlugController = orvt::vst3::ProductController<Product>;
using CPlugEditorView = orvt::vst3::ProductEditorView<Product>;

}  // namespace Steinberg::Vst::ORVT_PRODUCT_NAMESPACE

namespace product = Steinberg::Vst::ORVT_PRODUCT_NAMESPACE;

bool Steinberg::InitModule() { return orvt::vst3::init_module<product::Product>(); }
bool Steinberg::DeinitModule() { return orvt::vst3::deinit_module<product::Product>(); }
Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() { return orvt::vst3::product_factory<product::Product>(); }
