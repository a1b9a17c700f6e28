// The info line: value texts, the version line and the blanks after it, and messages.
#include <cstdio>

#include "editor/info_text.h"
#include "editor/panel_editor.h"
#include "plugin/version.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"

namespace orvt::editor {

namespace {
constexpr char kBlanks[] = "                ";  // 16: the display at rest after the version line
}  // namespace

void PanelEditor::version_line(char* out, size_t size) const {
  std::snprintf(out, size, _version_format ? _version_format : _panel.design.version_format, plugin::kVersion);
}

void PanelEditor::show_text(const char* text) {
  copy_text(_display_text, sizeof(_display_text), text, sizeof(_display_text) - 1);
  if (_mInfoDisplay) _mInfoDisplay->set_text(_display_text);
  _info_dirty = true;
}

void PanelEditor::control_redraw_param_info() {
  show_text(_info_text);
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = false;
  _gui_update_required = true;
}

void PanelEditor::host_update_info_display() {
  if (_info_display_timer < kInfoTimerVersion) control_redraw_param_info();
}

// The reverts leave the timer alone: restarting it here would start the sequence over forever.
void PanelEditor::revert_info_display1() {
  version_line(_info_text, sizeof(_info_text));
  show_text(_info_text);
  control_redraw_info_display();
  _presetCtrlGroupActive = false;
}

void PanelEditor::revert_info_display2() {
  copy_text(_info_text, sizeof(_info_text), kBlanks, 63);
  show_text(_info_text);
  control_redraw_info_display();
  _presetCtrlGroupActive = false;
}

void PanelEditor::info_msg(const char* text) {
  copy_text(_info_text, sizeof(_info_text), text, 127);
  control_redraw_param_info();
  _info_display_timer = 1;
}

void PanelEditor::info_clear() {
  copy_text(_info_text, sizeof(_info_text), kBlanks, 63);
  control_redraw_param_info();
}

}  // namespace orvt::editor
