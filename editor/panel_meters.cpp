/*
 * Draws the LED, the bar meter, the needle meter and the illuminated switch, and reduces a meter's
 * look to an integer, so that two values can be compared for a visible difference without drawing.
 * The LED and the bar are built afresh at each drawing; NeedleFace keeps its widget, which init
 * has to set up before draw shows anything.
 */
#include "editor/panel_meters.h"

#include "editor/panel_button_face.h"

#include <cmath>

#include "ULX/ulx_objects/flat/ULX_flat_highland_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_led.h"
#include "ULX/ulx_objects/flat/ULX_flat_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_needle_meter.h"

namespace orvt::editor {

namespace {
ulx_pixbuf* mut(const ulx_pixbuf* p) { return const_cast<ulx_pixbuf*>(p); }  // widgets only read it
}  // namespace

void draw_illuminated_switch(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  draw_button_face<ULXFlatHighlandSwitch>(d, s, surf, bg);
}

void draw_led(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  ULXFlatLed led(nullptr);
  led.set_pos_x(d.x);
  led.set_pos_y(d.y);
  led.set_radius(d.w);
  led.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  led.set_led_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  led.set_background_pixbuf(mut(bg));
  led.set_state(s.state);
  led.draw(surf);
}

void draw_bar_meter(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  ULXFlatMeter m(nullptr);
  m.set_pos_x(d.x);
  m.set_pos_y(d.y);
  m.set_width(d.w);
  m.set_height(d.h);
  m.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  m.set_indicator_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  m.set_background_pixbuf(mut(bg));
  m.set_value(s.value);
  m.draw(surf);
}

int meter_signature(const WidgetDef& d, const WidgetState& s) {
  switch (d.kind) {
    case Kind::led:
      return s.state ? 1 : 0;
    case Kind::bar_meter:
      return static_cast<int>(static_cast<float>(d.h - 4) * clamp_percent(s.value) * 0.01f);
    default:
      return 0;
  }
}

NeedleFace::NeedleFace() : _meter(std::make_unique<ULXFlatNeedleMeter>(nullptr)) {}
// Defined here, where ULXFlatNeedleMeter is a complete type, as unique_ptr needs to delete it.
NeedleFace::~NeedleFace() = default;

void NeedleFace::init(const WidgetDef& d, const ulx_pixbuf* bg) {
  ULXFlatNeedleMeter& m = *_meter;
  m.set_pos_x(d.x);
  m.set_pos_y(d.y);
  m.set_width(d.w);
  m.set_height(d.h);
  m.set_needle_length(d.needle);
  // The needle swings equally far to both sides of its middle.
  m.set_needle_min_deg(-d.travel_deg);
  m.set_needle_max_deg(d.travel_deg);
  m.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  m.set_needle_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  m.set_background_pixbuf(mut(bg));
  m.init();
}

void NeedleFace::draw(float value, ulx_pixbuf* surf) {
  // Without a pixbuf in the meter there is nothing to draw from, and the surface stays untouched.
  if (!_meter->get_pixbuf()) return;
  _meter->set_value(value);
  _meter->draw(surf);
}

// Borrows the meter to find the needle's tip for a value, then puts the old value back. Although
// const, it changes the shared widget for a moment, so it must not run at the same time as draw.
// The tip is packed with x in the upper and y in the lower 16 bits: 3 and 5 give 3 * 65536 + 5 =
// 196613.
int NeedleFace::signature(float value) const {
  ULXFlatNeedleMeter& m = *_meter;
  const float keep = m.get_value();
  m.set_value(value);
  int x = 0, y = 0;
  m.needle_tip(&x, &y);
  m.set_value(keep);
  return (x & 0xffff) << 16 | (y & 0xffff);
}

float NeedleFace::angle_deg(float value) const {
  // Turns the angle from radians to degrees and measures it from the vertical: a quarter turn,
  // 1.5708, gives 0, and 0.7854 gives 45.
  return 90.0f - _meter->needle_angle(value) * 360.0f / 6.2831855f;
}

}  // namespace orvt::editor
