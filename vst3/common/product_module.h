// The classes and entry points of one product's module, made from its tables. A module source
// defines its Product in its own namespace, names the classes there (CPlug, CPlugController,
// CPlugEditorView) and defines the three entry functions through the templates below.
#pragma once

#include "kits/vst3/module_entry.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"
#include "vst3/common/plug_factory.h"
#include "vst3/common/plug_processor.h"
#include "vst3/common/plug_module.h"

namespace orvt::vst3 {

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
