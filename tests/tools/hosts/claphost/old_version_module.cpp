// A module announcing CLAP 0.9.0, whose ABI differs: a host must refuse it before calling
// anything, so every function here ends the process.
#include <cstdlib>

#include "kits/clap/entry.h"

namespace {
bool CLAP_ABI never_init(const char*) { std::abort(); }
void CLAP_ABI never_deinit() { std::abort(); }
const void* CLAP_ABI never_get_factory(const char*) { std::abort(); }
}  // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry = {{0, 9, 0}, never_init, never_deinit,
                                                                never_get_factory};
