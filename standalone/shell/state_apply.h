// A state file's bytes into the plug-in, and the plug-in's state into a file's bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "kits/clap/ext/state.h"
#include "standalone/shell/state_file.h"

namespace EC40 {

// Editor sizes past this fit no screen; the editor's own limits are applied after.
inline constexpr uint32_t kLargestWindow = 16384;

// True when the bytes are one of our files and the plug-in took its state; the editor size is
// then the header's, held within 1..kLargestWindow. False leaves plug-in and size untouched (a
// plug-in refuses a state without changing anything).
bool apply_state_file(const std::vector<uint8_t>& bytes, const clap_plugin_t* plugin,
                      const clap_plugin_state_t* state, EditorSize* editor);
// Header and the plug-in's saved state; false when the plug-in gives none.
bool compose_state_file(const clap_plugin_t* plugin, const clap_plugin_state_t* state, EditorSize editor,
                        std::vector<uint8_t>* bytes);

}  // namespace EC40
