// Faces of the widgets a few panels add to the framework's set: the illuminated switch, the
// read-only meters (needle, LED, bar), and what each meter shows, so that a tick redraws one
// only when its picture would change.
#pragma once

#include <memory>

#include "editor/panel_table.h"
#include "editor/panel_widget.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXFlatNeedleMeter;

namespace orvt::editor {

void draw_illuminated_switch(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg);
void draw_led(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg);
void draw_bar_meter(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg);

// LED: lit or not; bar: its lit height in pixels (int((h - 4) value / 100)).
int meter_signature(const WidgetDef& d, const WidgetState& s);

// The needle meter keeps its face, rendered once per open, and answers where the needle's tip
// falls so that a redraw happens only when the tip moves to another pixel.
class NeedleFace {
 public:
  NeedleFace();
  ~NeedleFace();
  NeedleFace(const NeedleFace&) = delete;
  NeedleFace& operator=(const NeedleFace&) = delete;

  void init(const WidgetDef& d, const ulx_pixbuf* bg);  // builds the face
  void draw(float value, ulx_pixbuf* surf);
  int signature(float value) const;  // the tip pixel, packed
  // The needle's angle from upright, degrees clockwise, for value 0..100.
  float angle_deg(float value) const;

 private:
  std::unique_ptr<ULXFlatNeedleMeter> _meter;
};

}  // namespace orvt::editor
