// The entry, factory and descriptor of one product's module, made from its table. A module
// source is only the product's struct and, at file scope, ORVT_CLAP_MODULE_ENTRY(Product).
// Only module sources include this header: the identity comes from the product's generated
// orvt_product.h.
#pragma once

#include <cstring>

#include "clap/common/module_life.h"
#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "kits/clap/entry.h"
#include "kits/clap/plugin_factory.h"
#include "orvt_maker.h"
#include "orvt_product.h"

namespace orvt::clap {

template <class P>
struct Module {
  static constexpr const char* kId = "com.orvt." ORVT_PRODUCT_CODE;
  static constexpr clap_plugin_descriptor_t s_plugin_desc = {
      CLAP_VERSION,
      kId,
      ORVT_PRODUCT_CODE,
      ORVT_MAKER_NAME,
      ORVT_MAKER_URL "/" ORVT_PRODUCT_CODE,  // the product's download page, also its manual
      ORVT_MAKER_URL "/" ORVT_PRODUCT_CODE,
      ORVT_MAKER_URL "/contact",
      ORVT_VERSION,
      P::description,
      P::features};

  static bool CLAP_ABI entry_init(const char*) {
#ifdef _WIN32
    return init_module(nullptr, ORVT_WINDOW_CLASS_PREFIX);  // the Windows builds keep no extras
#else
    return init_module(P::on_init_module, ORVT_WINDOW_CLASS_PREFIX);
#endif
  }
  static void CLAP_ABI entry_deinit() {
#ifdef _WIN32
    deinit_module(nullptr);
#else
    deinit_module(P::on_deinit_module);
#endif
  }

  static uint32_t CLAP_ABI plugin_factory_get_plugin_count(const clap_plugin_factory_t*) { return 1; }
  static const clap_plugin_descriptor_t* CLAP_ABI plugin_factory_get_plugin_descriptor(const clap_plugin_factory_t*,
                                                                                       uint32_t index) {
    return index == 0 ? &s_plugin_desc : nullptr;
  }
  // Whole strings compared: a prefix or a longer id names another plug-in.
  static const clap_plugin_t* CLAP_ABI plugin_factory_create_plugin(const clap_plugin_factory_t*,
                                                                    const clap_host_t* host, const char* plugin_id) {
    if (!host || !plugin_id || host->clap_version.major == 0) return nullptr;
    if (std::strcmp(plugin_id, kId) != 0) return nullptr;
    return Callbacks<P>::create_instance(host, &s_plugin_desc);
  }
  static constexpr clap_plugin_factory_t s_plugin_factory = {
      plugin_factory_get_plugin_count, plugin_factory_get_plugin_descriptor, plugin_factory_create_plugin};

  static const void* CLAP_ABI entry_get_factory(const char* id) {
    return id && std::strcmp(id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &s_plugin_factory : nullptr;
  }
};

}  // namespace orvt::clap

#define ORVT_CLAP_MODULE_ENTRY(P)                                                                           \
  extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry = {                                          \
      CLAP_VERSION, ::orvt::clap::Module<P>::entry_init, ::orvt::clap::Module<P>::entry_deinit,              \
      ::orvt::clap::Module<P>::entry_get_factory};
