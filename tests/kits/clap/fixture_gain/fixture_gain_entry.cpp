// The fixture's module: clap_entry, its factory and its one descriptor.
#include <cstring>

#include "kits/clap/entry.h"
#include "kits/clap/plugin_factory.h"
#include "tests/kits/clap/fixture_gain/fixture_gain.h"

namespace orvt::fixture_gain_clap {

namespace {
const char* const kFeatures[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_UTILITY,
                                 CLAP_PLUGIN_FEATURE_STEREO, nullptr};

int g_inits = 0;  // init and deinit pair up; only the host's main thread touches this

bool CLAP_ABI entry_init(const char*) {
  ++g_inits;
  return true;
}
void CLAP_ABI entry_deinit() {
  if (g_inits > 0) --g_inits;
}

uint32_t CLAP_ABI factory_count(const clap_plugin_factory_t*) { return 1; }
const clap_plugin_descriptor_t* CLAP_ABI factory_descriptor(const clap_plugin_factory_t*, uint32_t index) {
  return index == 0 ? &kDescriptor : nullptr;
}
const clap_plugin_t* CLAP_ABI factory_create(const clap_plugin_factory_t*, const clap_host_t* host,
                                             const char* plugin_id) {
  // A whole-string compare: a prefix or a longer id is another plug-in.
  if (g_inits == 0 || !host || !plugin_id || !clap_version_is_compatible(host->clap_version)) return nullptr;
  if (std::strcmp(plugin_id, kPluginId) != 0) return nullptr;
  return create(host);
}

const clap_plugin_factory_t kFactory = {factory_count, factory_descriptor, factory_create};

const void* CLAP_ABI entry_get_factory(const char* id) {
  return id && std::strcmp(id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &kFactory : nullptr;
}
}  // namespace

const clap_plugin_descriptor_t kDescriptor = {
    CLAP_VERSION, kPluginId, "ORVT Fixture Gain", "Orvanta Ltd", "https://example.invalid/orvt",
    "https://example.invalid/orvt", "https://example.invalid/orvt/contact", "3.1.4", "Stereo gain test fixture",
    kFeatures};

}  // namespace orvt::fixture_gain_clap

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry = {
    CLAP_VERSION, orvt::fixture_gain_clap::entry_init, orvt::fixture_gain_clap::entry_deinit,
    orvt::fixture_gain_clap::entry_get_factory};
