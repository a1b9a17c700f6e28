// The plug-in's half of loading and saving the state file.
#include "standalone/shell/state_apply.h"

#include <algorithm>

#include "standalone/shell/state_streams.h"

namespace EC40 {

bool apply_state_file(const std::vector<uint8_t>& bytes, const clap_plugin_t* plugin,
                      const clap_plugin_state_t* state, EditorSize* editor) {
  EditorSize size;
  const uint8_t* plugin_bytes = nullptr;
  size_t plugin_size = 0;
  if (!plugin || !state || !state->load) return false;
  // Checked before the plug-in is asked, so foreign bytes never reach it. plugin_bytes points into
  // the caller's vector, which must stay unchanged during the load.
  if (!parse_state(bytes.data(), bytes.size(), &size, &plugin_bytes, &plugin_size)) return false;
  MemoryIStream in;
  if (!state->load(plugin, in.open(plugin_bytes, plugin_size))) return false;
  // Written only after the plug-in has accepted its state. A header of 0 x 20000 becomes 1 x
  // 16384.
  if (editor)
    *editor = {std::clamp<uint32_t>(size.width, 1, kLargestWindow), std::clamp<uint32_t>(size.height, 1, kLargestWindow)};
  return true;
}

bool compose_state_file(const clap_plugin_t* plugin, const clap_plugin_state_t* state, EditorSize editor,
                        std::vector<uint8_t>* bytes) {
  MemoryOStream out;
  // The tests run left to right, so a failed save returns before the caller's bytes are replaced.
  if (!plugin || !state || !state->save || !bytes || !state->save(plugin, out.stream())) return false;
  *bytes = compose_state(editor, out.bytes().data(), out.bytes().size());
  return true;
}

}  // namespace EC40
