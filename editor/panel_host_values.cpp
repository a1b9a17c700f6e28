// Host to editor: values, Host Bypass, knob mode, program names, and the inbox that carries them.
#include "editor/info_text.h"
#include "editor/panel_editor.h"
#include "plugin/switch_law.h"

namespace orvt::editor {

namespace {
// Indexed by the knob mode, 0 to 2; setKnobMode checks the range before it reads here.
constexpr const char* kKnobModeTexts[] = {"Ctrl Mode - Circular", "Ctrl Mode - Relative", "Ctrl Mode - Linear"};
}  // namespace

void PanelEditor::set_mirror(int id, float v) {
  if (id >= 0 && id < kTagCount) _mirror[size_t(id)] = v;
}

// Negative ids are dropped first, so that they can't match a row or a negative host_bypass_id().
// Host Bypass is tested ahead of the rows because it changes the colour of the panel instead of a
// widget.
void PanelEditor::update(int id, float v) {
  if (id < 0) return;
  if (id == host_bypass_id()) {
    control_update_host_bypass(v);
    return;
  }
  // A ladder of LEDs shares one id: every row of the id takes the value.
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (id_of(i) == id) control_update(i, v);
}

// Slots with a name of their own carry editor matters; any other slot is a parameter id and goes
// to update(). Width and height are just stored here, while kSizeSlot calls take_posted_size.
void PanelEditor::drain_inbox() {
  _inbox.drain([this](int slot, float v) {
    switch (slot) {
      case kHostBypassSlot:
        control_update_host_bypass(v);
        break;
      case kProgramSlot: {
        const int index = int(v);
        // Starts empty, so that a host binding without preset_name still gives a valid, blank
        // name.
        char name[64] = "";
        if (_binding.preset_name) _binding.preset_name(_binding.ctx, index, name, sizeof(name));
        setProgramName(index, name);
        break;
      }
      case kKnobModeSlot:
        setKnobMode(int(v));
        break;
      case kWidthSlot:
        _posted_width = int(v);
        break;
      case kHeightSlot:
        _posted_height = int(v);
        break;
      case kSizeSlot:
        take_posted_size(v != 0.0f);
        break;
      default:
        update(slot, v);
        break;
    }
  });
}

void PanelEditor::control_update(size_t i, float v) {
  const WidgetDef& d = def(i);
  set_mirror(id_of(i), v);
  // Before the widgets exist the value goes to the mirror alone; the state and the text are left
  // as they are.
  if (_widgets_created) {
    WidgetState& s = _state[i];
    switch (d.kind) {
      case Kind::knob:
      case Kind::toolbar_adjuster:
        s.value = clamp_percent(100.0f * v);
        break;
      case Kind::toolbar_button:
        // Both values are set, so that the button shows the host's value at once. Parameters run
        // from 0 to 1 and widget values from 0 to 100: 0.25 becomes 25.
        s.value = s.disp_value = clamp_percent(100.0f * v);
        break;
      case Kind::needle_meter:
      case Kind::bar_meter:
        s.value = clamp_percent(100.0f * v);
        break;
      case Kind::led:
        s.state = led_lit(d, v);
        break;
      default:
        s.state = switch_shows_on(d, v);
        break;
    }
    s.dirty = true;
    // Writes _info_text without showing it; control_redraw_param_info brings it to the display.
    compose_text(i, v);
  }
  _gui_update_required = true;
}

// Grey exactly while the audio is out through the host's bypass alone, by the law the audio
// follows: Host Bypass 0.5 leaves the effect in and the panel in colour. VST2's effect hands over
// 1 - Host Bypass.
bool PanelEditor::bypass_greys(float v) const {
  return plugin::host_bypass_alone_out(bypass_greys_when_low(_format) ? 1.0f - v : v);
}

void PanelEditor::control_update_host_bypass(float v) {
  _host_bypass = v;
  set_mirror(host_bypass_id(), v);
  _dirty = true;
  _gui_update_required = true;
  _desaturate = bypass_greys(v);
}

// Stores the same state as control_update_host_bypass, but requests no redraw.
void PanelEditor::set_host_bypass_at_open(float v) {
  _host_bypass = v;
  set_mirror(host_bypass_id(), v);
  _desaturate = bypass_greys(v);
}

void PanelEditor::compose_text(size_t i, float v) {
  const WidgetDef& d = def(i);
  const TextFn text_fn = text_in(d, _format);
  if (!text_fn) return;
  float shown = v;
  if (d.kind == Kind::knob && d.detent != 0) {
    WidgetState probe;
    probe.value = 100.0f * v;
    // On the detent the text names the detent's exact value, the one that button_release_handler
    // will snap the knob to.
    if (knob_on_detent(d, probe)) shown = float(d.detent) / 100.0f;
  }
  char text[64];
  text_fn(_mControlReadout, shown, text, sizeof(text));
  copy_text(_info_text, sizeof(_info_text), text, 63);
}

bool PanelEditor::setKnobMode(int mode) {
  _knobMode = mode;
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (is_knob(i)) _state[i].mode = mode;
  copy_text(_info_text, sizeof(_info_text), mode >= 0 && mode <= 2 ? kKnobModeTexts[mode] : "Ctrl Mode - Default",
            63);
  // Shown at once while the timer is below kInfoTimerVersion; otherwise the text waits in
  // _info_text.
  if (_info_display_timer < kInfoTimerVersion) control_redraw_param_info();
  return true;
}

void PanelEditor::setProgramName(int index, const char* name) {
  copy_text(_info_text, sizeof(_info_text), name, 63);
  if (_presetCtrlGroupActive || _info_display_timer < kInfoTimerVersion) control_redraw_param_info();
  _curProgIdx = index;
  _info_display_timer = kInfoTimerStart;
  // Set last, since control_redraw_param_info clears the flag. With it set, a following program
  // name is shown whatever the timer says.
  _presetCtrlGroupActive = true;
}

}  // namespace orvt::editor
