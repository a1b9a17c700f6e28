// Pointer input of the editor: presses, drags, releases, wheel notches and double clicks.
#include <algorithm>

#include "UCP/DS49_user_control_panel.h"
#include "editor/about_service.h"
#include "editor/panel_editor.h"

namespace orvt::editor {

// Linux ignores input while the pop-up panel shows; Windows closes the panel and goes on.
bool PanelEditor::popup_blocks() {
  // No panel counts as a closed one, and the press goes through.
  DS49::UserControlPanel* p = DS49::UserControlPanel::Instance(false);
  if (!p || !p->is_open()) return false;
  if (!_buttons.press_closes_popup) return true;
  p->ucxclose();
  return false;
}

// A hidden widget takes no press, although its row stays in the table.
bool PanelEditor::toolbar_hit(size_t i, int x, int y) const {
  return !_state[i].hidden && hit(def(i), x, y);
}

// Turns the window position into design coordinates and starts what the pointer hits. Widgets
// marked select are the ones that motion_notify_handler moves; focus marks a toolbar button that
// will act on release. The gestures opened for a left press stay open until button_release_handler
// ends them.
void PanelEditor::button_press_handler(int wx, int wy, int button) {
  if (popup_blocks()) return;
  _live_resize = false;
  // A scale not yet known counts as 1, which also keeps it usable as a divisor.
  const float S = _mUIScaleFactor > 0.0f ? _mUIScaleFactor : 1.0f;
  const int x = to_design(wx, _mUIx, S), y = to_design(wy, _mUIy, S);
  const size_t n = _panel.widget_count;

  // Wheel notches arrive as button presses with numbers of their own.
  if (button == _buttons.wheel_up || button == _buttons.wheel_down) {
    const int step = button == _buttons.wheel_up ? 1 : -1;
    // A notch is a whole gesture: it must not leave the knob selected for the release.
    for (size_t i = 0; i < n; ++i) {
      const WidgetDef& d = def(i);
      WidgetState& s = _state[i];
      const bool knob = d.kind == Kind::knob, trim = d.kind == Kind::toolbar_adjuster;
      if (!(knob || trim) || s.hidden || !hit(d, x, y)) continue;
      edit_begin(id_of(i));
      s.select = true;
      if (knob)
        knob_step_value(d, s, step);
      else
        filmstrip_step_value(d, s, step);
      // Widget values are percent, parameters 0 to 1. The call drains the inbox, which composes
      // the new text, so the info line has to be redrawn after it.
      edit_set_perform(id_of(i), s.value / 100.0f);
      control_redraw_param_info();
      control_redraw(i);
      edit_end(id_of(i));
      s.select = false;
    }
    return;
  }
  if (button != _buttons.left) return;

  // Held for the length of the press; button_release_handler lets go at its end.
  win_grab(true);
  for (size_t i = 0; i < n; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    if (d.kind != Kind::knob || !knob_begin_update(d, s, x, y)) continue;
    edit_begin(id_of(i));
    s.select = true;
    // In mode 0, the circular one, the press itself already sends a value. In the other modes
    // nothing is sent until the pointer moves.
    if (s.mode == 0) {
      edit_set_perform(id_of(i), s.value / 100.0f);
      control_redraw(i);
    }
    parameter_show(i);
    control_redraw_param_info();
  }
  for (size_t k = 0; k < _panel.press_count; ++k) {
    const size_t i = _panel.press_order[k];
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    if (!toolbar_hit(i, x, y)) continue;
    switch (d.kind) {
      case Kind::push_button:
      case Kind::illuminated_switch:
      case Kind::slide_switch:
        edit_begin(id_of(i));
        s.select = true;
        // Switches change on the press, not on the release; the release merely closes the gesture.
        s.state = !s.state;
        edit_set_perform(id_of(i), s.state ? 1.0f : 0.0f);
        control_redraw_param_info();
        control_redraw(i);
        break;
      case Kind::toolbar_adjuster:
        s.select = s.focus = true;
        s.px = float(x);
        s.py = float(y);
        edit_begin(id_of(i));
        parameter_show(i);
        control_redraw_param_info();
        break;
      case Kind::toolbar_button:
        s.select = s.focus = true;
        s.disp_value = 100.0f;
        // A button that toggles on release keeps its value for now and just looks pressed; the old
        // value is needed for the toggle.
        if (!toggles_on_release(d.action)) s.value = 100.0f;
        control_redraw(i);
        break;
      default:
        break;
    }
  }
  // The bottom right corner of 19 window pixels starts a resize: in a window 400 wide, from wx =
  // 381 on. The size is kept in floats, which the drag adds to.
  if (wx >= _mUIWidth - 19 && wy >= _mUIHeight - 19) {
    _live_resize = true;
    _fNewUIWidth = float(_mUIWidth);
    _fNewUIHeight = float(_mUIHeight);
    _resizeCnt = 0;
    win_sizing_cursor(true);
  }
  // The first motion is measured from here.
  _mouse_x = wx;
  _mouse_y = wy;
}

void PanelEditor::motion_notify_handler(int wx, int wy) {
  // dy is positive upwards, against the window's y axis, so that dragging up raises a value.
  const int dx = wx - _mouse_x, dy = _mouse_y - wy;
  _mouse_x = wx;
  _mouse_y = wy;
  const float S = _mUIScaleFactor > 0.0f ? _mUIScaleFactor : 1.0f;
  for (size_t i = 0; i < _panel.widget_count; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    if (!s.select) continue;
    if (d.kind == Kind::knob) {
      knob_update_value(d, s, float(dx) / S, float(dy) / S);
    } else if (d.kind == Kind::toolbar_adjuster) {
      // One design pixel is one percent: at a scale of 2, dragging up by 10 window pixels adds 5.
      s.value = clamp_percent(s.value + float(dy) / S);
    } else {
      continue;
    }
    edit_set_perform(id_of(i), s.value / 100.0f);
    control_redraw_param_info();
    control_redraw(i);
  }
  const int x = to_design(wx, _mUIx, S), y = to_design(wy, _mUIy, S);
  for (size_t i = 0; i < _panel.widget_count; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    if (d.kind != Kind::toolbar_button || !s.select) continue;
    s.focus = hit(d, x, y);
    // Off the button, a toggling one shows its stored value again and any other goes dark. The
    // lost focus also keeps the release from acting, until the pointer comes back.
    s.disp_value = s.focus ? 100.0f : toggles_on_release(d.action) ? s.value : 0.0f;
    if (!toggles_on_release(d.action)) s.value = s.disp_value;
    control_redraw(i);
  }
  if (_live_resize) {
    _fNewUIWidth += float(dx);
    _fNewUIHeight -= float(dy);
    int w = int(_fNewUIWidth + 0.5f), h = int(_fNewUIHeight + 0.5f);
    // The limits apply to copies. The dragged size itself may run past them, and the pointer has
    // to come back by that much before the window follows again.
    constrain_window_bounds(_panel.design, _mDPIScaleFactor, &w, &h);
    // True at each second motion, as the counter goes 1, 2 and back to 0; this halves the number
    // of resizes. The release sets the final size, so a skipped step isn't lost.
    if (++_resizeCnt & 2) {
      resize_to(w, h);
      _resizeCnt = 0;
    }
  }
}

// The order matters: the toolbar actions need focus, and the loop at the end clears it. That loop
// also snaps knobs and closes the open gestures.
void PanelEditor::button_release_handler(int, int, int) {
  const size_t n = _panel.widget_count;
  for (Action a : {Action::phase, Action::hpf, Action::left, Action::right, Action::logo, Action::info}) {
    const int k = find_action(_panel, a);
    if (k < 0) continue;
    const size_t i = size_t(k);
    WidgetState& s = _state[i];
    if (!s.focus || def(i).kind != Kind::toolbar_button) continue;
    switch (a) {
      case Action::phase:
      case Action::hpf:
        filmstrip_toggle(def(i), s);
        // The press opened no gesture for a toolbar button, so a whole one is sent here.
        full_edit(id_of(i), s.value / 100.0f);
        control_redraw_param_info();
        break;
      case Action::left:
        s.value = s.disp_value = 0.0f;
        control_update_left_button();
        break;
      case Action::right:
        s.value = s.disp_value = 0.0f;
        control_update_right_button();
        break;
      case Action::logo:
        s.value = s.disp_value = 0.0f;
        control_update_logo_tab();
        break;
      case Action::info:
        s.value = s.disp_value = 0.0f;
        open_about(_panel.product_code);
        control_update_info_button();
        break;
      default:
        break;
    }
    control_redraw(i);
  }
  // The drag itself keeps the plug-in's limits; where it ends is the window this editor fills:
  // in the application, the dragged size raised to the main window's smallest.
  if (_live_resize) {
    _live_resize = false;
    int w = int(_fNewUIWidth + 0.5f), h = int(_fNewUIHeight + 0.5f);
    constrain(&w, &h);
    resize_to(w, h);
    win_sizing_cursor(false);
  }
  for (size_t i = 0; i < n; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    const int id = id_of(i);
    // The range is checked before _begun is read, since a widget may have an id outside the
    // parameters.
    const bool begun = id >= 0 && id < kTagCount && _begun[size_t(id)];
    // The snap comes before edit_end, so that the host receives the detent value within the same
    // gesture.
    if (d.kind == Kind::knob && s.select && begun && knob_on_detent(d, s)) {
      s.value = float(d.detent);
      edit_set_perform(id, s.value / 100.0f);
      control_redraw(i);
    }
    if (begun) edit_end(id);
    s.select = s.focus = false;
    // Takes back the pressed look of a toggling button, also when it was released elsewhere.
    if (d.kind == Kind::toolbar_button && toggles_on_release(d.action)) s.disp_value = s.value;
  }
  win_grab(false);
}

// The first match wins: a knob, the trim, a pressable widget, and last the free panel, which
// returns the window to its design size.
void PanelEditor::double_click_handler(int wx, int wy, int button) {
  if (popup_blocks()) return;
  _live_resize = false;
  const float S = _mUIScaleFactor > 0.0f ? _mUIScaleFactor : 1.0f;
  const int x = to_design(wx, _mUIx, S), y = to_design(wy, _mUIy, S);
  for (size_t i = 0; i < _panel.widget_count; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    if (d.kind != Kind::knob || !knob_begin_update(d, s, x, y)) continue;
    // The centre of a knob resets it. A double click elsewhere on the knob does nothing, but still
    // ends here, so that it can't resize the window.
    if (knob_focus_center(d, s)) {
      s.value = d.reset;
      full_edit(id_of(i), d.reset / 100.0f);
      control_redraw_param_info();
      control_redraw(i);
    }
    return;
  }
  const int trim = find_action(_panel, Action::trim);
  if (trim >= 0 && toolbar_hit(size_t(trim), x, y)) {
    _state[size_t(trim)].value = 50.0f;
    full_edit(id_of(size_t(trim)), 0.5f);
    control_redraw_param_info();
    control_redraw(size_t(trim));
    return;
  }
  for (size_t i = 0; i < _panel.widget_count; ++i) {
    const Kind k = def(i).kind;
    const bool pressable = k == Kind::push_button || k == Kind::illuminated_switch || k == Kind::slide_switch ||
                           k == Kind::toolbar_button;
    if (pressable && toolbar_hit(i, x, y)) {
      // Handled as one more press, so that quick clicks on a switch each count.
      button_press_handler(wx, wy, button);
      return;
    }
  }
  // Design size times DPI scale: 600 at 1.5 gives 900. The floats are set along with it, to agree
  // with the new window.
  const float D = _mDPIScaleFactor;
  _fNewUIWidth = float(_panel.design.dw) * D;
  _fNewUIHeight = float(_panel.design.ph) * D;
  resize_to(int(float(_panel.design.dw) * D + 0.5f), int(float(_panel.design.ph) * D + 0.5f));
}

// The toolkit destroys the window after this answer: its slot must not be used again.
bool PanelEditor::window_close_handler() {
  main_window = -1;
  set_open(false);
  return true;
}

}  // namespace orvt::editor
