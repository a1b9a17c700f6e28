// How each widget kind looks in the design surface. Filmstrip widgets blend their frame from
// their image; while a product has no image for one, a plain labelled face stands in.
#pragma once

#include "editor/panel_table.h"
#include "editor/panel_widget.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXFontEngine;

namespace orvt::editor {

// A knob's area as restored and drawn up to its face (everything that does not move with the
// value), kept so that a redraw only copies it back and draws the pointer. The same pixels as a
// full drawing, since the face and pointer composite in the same order over the same area.
struct KnobFace {
  ulx_pixbuf* pixels = nullptr;
  const ulx_pixbuf* bg = nullptr;  // the panel image it was drawn over
  ~KnobFace();
  KnobFace() = default;
  KnobFace(const KnobFace&) = delete;
  KnobFace& operator=(const KnobFace&) = delete;
  void reset();
};

// Restores the widget's area from the panel image, then draws it. face: a knob's cached face,
// filled at its first drawing (null: drawn whole every time).
void draw_widget(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg,
                 const ulx_pixbuf* image, KnobFace* face = nullptr);
void draw_info_display(const WidgetDef& d, ULXFontEngine* fonts, const char* text, ulx_pixbuf* surf,
                       const ulx_pixbuf* bg);
// The design rectangle a redraw of the widget touches.
void widget_invalid_area(const WidgetDef& d, int* x, int* y, int* w, int* h);

}  // namespace orvt::editor
