// The 40 ms tick and the drawing of the panel into the design surface, queued to the window.
#include "editor/panel_editor.h"

#include "editor/panel_faces.h"
#include "editor/panel_meters.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"

namespace orvt::editor {

void PanelEditor::gui_update_handler() {
  drain_inbox();
  // step_preset sets this countdown to kInfoTimerStart and each tick takes one off. The revert
  // steps test for equality after the decrement, so each fires on the single tick where the count
  // reaches its threshold; zero means no countdown is running.
  if (_info_display_timer != 0) {
    --_info_display_timer;
    if (_info_display_timer == kInfoTimerVersion)
      revert_info_display1();
    else if (_info_display_timer == kInfoTimerBlank)
      revert_info_display2();
  }
  if (_dirty) {
    _dirty = false;
    win_queue(0, 0, _mUIWidth, _mUIHeight);
  }
  redraw_meters();
  if (_gui_update_required) {
    for (size_t k = 0; k < _panel.tick_count; ++k) {
      const size_t i = _panel.tick_list[k];
      // The info line is tracked by _info_dirty and the display object's own flag, not by the
      // dirty bit in _state, so it takes a separate branch.
      if (def(i).kind == Kind::info_display) {
        if (_info_dirty || (_mInfoDisplay && _mInfoDisplay->get_drty())) control_redraw_info_display();
      } else if (_state[i].dirty) {
        control_redraw(i);
      }
    }
    _gui_update_required = false;
  }
}

// Meters are read on every tick, whatever else is due, and repainted only when what they show
// changed: a steady reading costs no drawing.
void PanelEditor::redraw_meters() {
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (is_meter(def(i).kind) && _state[i].dirty) control_redraw(i);
}

void PanelEditor::invalid_area(size_t i, int* x, int* y, int* w, int* h) const {
  const WidgetDef& d = def(i);
  widget_invalid_area(d, x, y, w, h);
}

// Scales a design rectangle to window pixels, rounding to nearest, then shifts it by the panel's
// origin in the window. At scale 1.5 with _mUIx 10, x = 101 gives int(151.5 + 0.5) + 10 = 162.
void PanelEditor::queue_design_rect(int x, int y, int w, int h) {
  const float S = _mUIScaleFactor;
  win_queue(int(float(x) * S + 0.5f) + _mUIx, int(float(y) * S + 0.5f) + _mUIy, int(float(w) * S + 0.5f),
            int(float(h) * S + 0.5f));
}

void PanelEditor::control_redraw(size_t i) {
  WidgetState& s = _state[i];
  // Cleared before the early returns, so a change that leaves the picture as it was is settled
  // here and not tested again on every tick.
  s.dirty = false;
  if (!_mIRTsurf || !is_open()) return;
  const WidgetDef& d = def(i);
  if (d.kind == Kind::toolbar_adjuster) {
    // With 31 frames, values 50 and 51 both give frame 15 (15.5 and 15.8 truncated), so that move
    // costs no drawing.
    const int frame = filmstrip_frame(d, s.value);
    if (frame == s.shown_frame) return;
  }
  if (d.kind == Kind::needle_meter) {
    // For the needle shown_frame holds the packed tip pixel, for the other meters their signature.
    // draw_one stores the same quantity after drawing, so a change to either side must be made in
    // both.
    if (!_needle || _needle->signature(s.value) == s.shown_frame) return;
  } else if (is_meter(d.kind) && meter_signature(d, s) == s.shown_frame) {
    return;
  }
  draw_one(i, _mIRTsurf);
  int x, y, w, h;
  invalid_area(i, &x, &y, &w, &h);
  queue_design_rect(x, y, w, h);
}

void PanelEditor::control_redraw_info_display() {
  const int i = find_kind(_panel, Kind::info_display);
  if (i < 0) return;
  if (_mIRTsurf && is_open()) {
    draw_info(_mIRTsurf);
    int x, y, w, h;
    invalid_area(size_t(i), &x, &y, &w, &h);
    queue_design_rect(x, y, w, h);
  }
  _info_dirty = false;
}

// The scrolling display when the font engine exists, a plain line of text otherwise.
void PanelEditor::draw_info(ulx_pixbuf* surf) {
  const int k = find_kind(_panel, Kind::info_display);
  if (k < 0 || !surf) return;
  if (_mInfoDisplay) {
    _mInfoDisplay->undraw(surf);
    _mInfoDisplay->draw(surf);
    return;
  }
  const ulx_pixbuf* bg = image_at(_panel.front_image);
  draw_info_display(def(size_t(k)), _mFontEngine, _display_text, surf, bg);
}

// Table order matters here: the front panel's row comes first, so the widgets land on top of it.
// The design-size surface is made on the first call and kept.
void PanelEditor::draw_all() {
  if (!_mIRTsurf) _mIRTsurf = ulx_pixbuf_new_with_allocation(_panel.design.pw, _panel.design.ph);
  if (!_mIRTsurf) return;
  for (size_t i = 0; i < _panel.widget_count; ++i) draw_one(i, _mIRTsurf);
}

void PanelEditor::draw_one(size_t i, ulx_pixbuf* surf) {
  const WidgetDef& d = def(i);
  WidgetState& s = _state[i];
  const ulx_pixbuf* bg = image_at(_panel.front_image);
  const ulx_pixbuf* img = image_at(d.image);
  switch (d.kind) {
    case Kind::info_display:
      draw_info(surf);
      break;
    case Kind::needle_meter:
      if (_needle) {
        _needle->draw(s.value, surf);
        s.shown_frame = _needle->signature(s.value);
      }
      break;
    default:
      draw_widget(d, s, surf, bg, img, &_faces[i]);
      if (d.kind == Kind::toolbar_adjuster) s.shown_frame = filmstrip_frame(d, s.value);
      if (is_meter(d.kind)) s.shown_frame = meter_signature(d, s);
      break;
  }
}

}  // namespace orvt::editor
