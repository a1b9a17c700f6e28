// Edits toward the host: one gesture per parameter, its value drained back before the info line.
#include "editor/panel_editor.h"

namespace orvt::editor {

void PanelEditor::edit_begin(int id) {
  if (id < 0 || id >= kTagCount) return;
  if (_begun[size_t(id)]) return;  // one gesture per parameter at a time
  _begun[size_t(id)] = true;
  if (_binding.begin) _binding.begin(_binding.ctx, id);
}

// The value comes back through the binding's set, perhaps posted; it is drained at once so that
// the text it composes is there for the info line that follows.
void PanelEditor::edit_set_perform(int id, float v) {
  if (id < 0 || id >= kTagCount) return;
  drain_inbox();  // what the host posted before this edit lands first
  if (_binding.set) _binding.set(_binding.ctx, id, v);
  drain_inbox();
  if (_binding.perform) _binding.perform(_binding.ctx, id, v);
}

void PanelEditor::edit_end(int id) {
  if (id < 0 || id >= kTagCount || !_begun[size_t(id)]) return;
  _begun[size_t(id)] = false;
  if (_binding.end) _binding.end(_binding.ctx, id);
}

void PanelEditor::full_edit(int id, float v) {
  edit_begin(id);
  edit_set_perform(id, v);
  edit_end(id);
}

}  // namespace orvt::editor
