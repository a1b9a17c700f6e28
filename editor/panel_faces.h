// How each widget kind looks in the design surface. Filmstrip widgets blend their frame from
// their image; while a product has no image for one, a plain labelled face stands in.
#pragma once

#include "editor/panel_table.h"
#include "editor/panel_widget.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXFontEngine;

namespace orvt::editor {

// Restores the widget's area from the panel image, then draws it.
void draw_widget(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg,
                 const ulx_pixbuf* image);
void draw_info_display(const WidgetDef& d, ULXFontEngine* fonts, const char* text, ulx_pixbuf* surf,
                       const ulx_pixbuf* bg);
// The design rectangle a redraw of the widget touches.
void widget_invalid_area(const WidgetDef& d, int* x, int* y, int* w, int* h);

}  // namespace orvt::editor
