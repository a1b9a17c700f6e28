// The toolbar's buttons: LEFT and RIGHT step the presets, LOGO and INFO show the version line.
#include "editor/info_text.h"
#include "editor/panel_editor.h"

namespace orvt::editor {

// The first press shows the current preset's name; each press while it shows steps one preset
// (step -1 or +1), wrapping at either end, and applies it.
void PanelEditor::step_preset(Action button, int step) {
  const int b = find_action(_panel, button);
  if (b < 0) return;
  _state[size_t(b)].dirty = true;
  const int n = preset_count();
  if (_presetCtrlGroupActive) {
    if (step < 0)
      _curProgIdx = _curProgIdx <= 0 ? n - 1 : _curProgIdx - 1;
    else
      _curProgIdx = _curProgIdx >= n - 1 ? 0 : _curProgIdx + 1;
    if (_binding.apply_preset) _binding.apply_preset(_binding.ctx, _curProgIdx);
  }
  char name[64] = "";
  if (_binding.preset_name) _binding.preset_name(_binding.ctx, _curProgIdx, name, sizeof(name));
  copy_text(_info_text, sizeof(_info_text), name, 63);
  control_redraw_param_info();
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = true;
}

void PanelEditor::control_update_left_button() { step_preset(Action::left, -1); }

void PanelEditor::control_update_right_button() { step_preset(Action::right, +1); }

void PanelEditor::control_update_logo_tab() {
  version_line(_info_text, sizeof(_info_text));
  control_redraw_param_info();
}

void PanelEditor::control_update_info_button() {
  if (find_action(_panel, Action::info) >= 0) {
    version_line(_info_text, sizeof(_info_text));
    control_redraw_param_info();
  }
  _gui_update_required = true;
}

}  // namespace orvt::editor
