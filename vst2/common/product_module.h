// The effect and entry glue of one product's VST2 module, made from its tables. A module source
// is only this, at file scope:
//
//   struct Product : orvt::vst2::ProductIdentity<tables<CLFx>> {};
//   ORVT_VST2_MODULE(Product)
//
// Only module sources include this header: the identity comes from the product's generated
// orvt_product.h.
#pragma once

#include "orvt_product.h"
#include "kits/vst2/plugin_main.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "vst2/common/editor_gui.h"
#include "vst2/common/plug_effect.h"
#include "vst2/common/toolkit_lease.h"

namespace orvt::vst2 {

// The product's identity from the product table, and no module extras (a product that keeps
// something for the module's life hides the two hooks).
template <class Tables>
struct ProductIdentity : Tables {
  static constexpr const char* code = ORVT_PRODUCT_CODE;
  static constexpr int32_t unique_id = ORVT_VST2_UNIQUE_ID;
  static void on_init_module() {}
  static void on_deinit_module() {}
};

// The module's effect: the toolkit is held for as long as any effect lives, and a product whose
// table names its panel gets its editor once the toolkit is there.
template <class P>
class ProductEffect final : public CPlug<P> {
 public:
  explicit ProductEffect(audioMasterCallback master) : CPlug<P>(master) {
    acquire_toolkit(ORVT_WINDOW_CLASS_PREFIX);
    if constexpr (requires { P::panel(); }) this->install_editor(new CEditorGUI<P>(this));
  }
  ~ProductEffect() override {
    this->drop_editor();
    release_toolkit();
  }
};

}  // namespace orvt::vst2

#ifdef _WIN32
#include "ULX/ulx_engine/ULX_backend_win32.h"
// The loader lock is held here: only the module handle is recorded.
#define ORVT_VST2_MODULE_LIFE(P)                                                      \
  extern "C" int __stdcall DllMain(void* module, unsigned long, void*) {              \
    ulx_set_module_handle(static_cast<HINSTANCE__*>(module));                         \
    return 1;                                                                         \
  }
#else
// The toolkit's singletons and the product's module extras live from load to unload.
#define ORVT_VST2_MODULE_LIFE(P)                                                           \
  __attribute__((constructor)) static void orvt_vst2_init() { ::orvt::vst2::init_module(P::on_init_module); } \
  __attribute__((destructor)) static void orvt_vst2_fini() { ::orvt::vst2::deinit_module(P::on_deinit_module); }
#endif

#define ORVT_VST2_MODULE(P)                                                   \
  ORVT_VST2_MODULE_LIFE(P)                                                    \
  AudioEffect* createEffectInstance(audioMasterCallback master) {             \
    return new ::orvt::vst2::ProductEffect<P>(master);                        \
  }
