// The face both button kinds share (the push button and the illuminated switch take the same
// box, colours, caption and state): one setup for either widget class.
#pragma once

#include "editor/panel_table.h"
#include "editor/panel_widget.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

namespace orvt::editor {

template <class Button>
void draw_button_face(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  Button b(nullptr);
  b.set_pos_x(d.x);
  b.set_pos_y(d.y);
  b.set_width(d.w);
  b.set_height(d.h);
  b.set_radius(2);
  b.set_justify(1);
  b.set_shading(true);
  b.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  b.set_button_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  b.set_highlight_colour(d.colours[2].r, d.colours[2].g, d.colours[2].b);
  b.set_text_colour(d.colours[3].r, d.colours[3].g, d.colours[3].b);
  b.set_text_highlight_colour(d.colours[4].r, d.colours[4].g, d.colours[4].b);
  b.set_background_pixbuf(const_cast<ulx_pixbuf*>(bg));  // widgets only read it
  b.set_text(d.label ? d.label : "");
  b.set_state(s.state);
  b.draw(surf);
}

}  // namespace orvt::editor
