// The classes and entry points of one product's module, made from its tables. A module source
// is only this, in the product's namespace:
//
//   struct Product : orvt::vst3::ProductIdentity<engine_tables<CLFx>> {};
//   ORVT_VST3_PRODUCT_CLASSES(Product)
//
// and, at file scope, ORVT_VST3_MODULE_ENTRY(Steinberg::Vst::ORVT_PRODUCT_NAMESPACE::Product).
// Only module sources include this header: the identity comes from the product's generated
// orvt_product.h.
#pragma once

#include "orvt_product.h"
#include "kits/vst3/module_entry.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"
#include "vst3/common/plug_factory.h"
#include "vst3/common/plug_processor.h"
#include "vst3/common/plug_module.h"

namespace orvt::vst3 {

// The product's identity from the product table, and no module extras (a product that keeps
// something for the module's life hides the two hooks).
template <class Tables>
struct ProductIdentity : Tables {
  static constexpr const char* code = ORVT_PRODUCT_CODE;
  static constexpr const char* category = ORVT_PRODUCT_CATEGORY;
  static constexpr uint32_t processor_uid[4] = {ORVT_PROCESSOR_UID};
  static constexpr uint32_t controller_uid[4] = {ORVT_CONTROLLER_UID};
  static void on_init_module() {}
  static void on_deinit_module() {}
};

template <class P>
class ProductEditorView final : public PlugEditorView<P> {
 public:
  using PlugEditorView<P>::PlugEditorView;
};

template <class P>
class ProductProcessor final : public PlugProcessor<P> {
 public:
  static Steinberg::FUnknown* createInstance(void*) {
    return static_cast<Steinberg::Vst::IAudioProcessor*>(new ProductProcessor);
  }
};

template <class P>
class ProductController final : public PlugController<P, ProductEditorView<P>> {
 public:
  static Steinberg::FUnknown* createInstance(void*) {
    return static_cast<Steinberg::Vst::IEditController*>(new ProductController);
  }
};

template <class P>
Steinberg::IPluginFactory* product_factory() {
  return plugin_factory<P, ProductProcessor<P>, ProductController<P>>();
}

}  // namespace orvt::vst3

// The product's three classes under the names hosts and logs know them by.
#define ORVT_VST3_PRODUCT_CLASSES(P)                            \
  using CPlug = ::orvt::vst3::ProductProcessor<P>;              \
  using CPlugController = ::orvt::vst3::ProductController<P>;   \
  using CPlugEditorView = ::orvt::vst3::ProductEditorView<P>;

// The module's entry functions for product P.
#define ORVT_VST3_MODULE_ENTRY(P)                                                                    \
  bool Steinberg::InitModule() { return ::orvt::vst3::init_module<P>(); }                            \
  bool Steinberg::DeinitModule() { return ::orvt::vst3::deinit_module<P>(); }                        \
  Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() { return ::orvt::vst3::product_factory<P>(); }
