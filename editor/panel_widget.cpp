/*
 * Turns pointer and wheel input into widget values in percent, and values into knob positions,
 * filmstrip frames and LED states. A knob drag needs knob_begin_update first: it stores the
 * pointer in px and py and zeroes the inertia, and knob_update_value then moves both along with
 * each delta. The functions keep nothing of their own; all that lasts between calls sits in the
 * caller's WidgetState.
 */
#include "editor/panel_widget.h"

#include <algorithm>
#include <cmath>

namespace orvt::editor {

namespace {
constexpr float kPi = 3.14159265358979f;

float centre_x(const WidgetDef& d) { return static_cast<float>(d.x + d.w); }
// Uses w and not h: a knob's w is its radius, while its h is the radius of the centre disc.
float centre_y(const WidgetDef& d) { return static_cast<float>(d.y + d.w); }

// Degrees from the top, clockwise positive, -180..180.
float angle_of(const WidgetDef& d, float x, float y) {
  // The horizontal offset goes first and the vertical one is flipped, so straight up is 0 and a
  // point level with the centre on its right is 90.
  return std::atan2(x - centre_x(d), centre_y(d) - y) * 180.0f / kPi;
}
}  // namespace

float clamp_percent(float v) { return std::clamp(v, 0.0f, 100.0f); }

bool hit(const WidgetDef& d, int x, int y) {
  switch (d.kind) {
    case Kind::knob:
      return x >= d.x && x <= d.x + 2 * d.w && y >= d.y && y <= d.y + 2 * d.w;
    case Kind::toolbar_button:
    case Kind::toolbar_adjuster: {
      // Filmstrip rows give the frame's centre: w = 32 at x = 100 accepts 84 to 116.
      const int l = d.x - d.w / 2, t = d.y - d.h / 2;
      return x >= l && x <= l + d.w && y >= t && y <= t + d.h;
    }
    case Kind::slide_switch:
    case Kind::push_button:
    case Kind::illuminated_switch:
      return x >= d.x && x <= d.x + d.w && y >= d.y && y <= d.y + d.h;
    default:
      return false;
  }
}

bool knob_begin_update(const WidgetDef& d, WidgetState& s, int x, int y) {
  if (s.hidden || !hit(d, x, y)) return false;
  s.inertia = 0.0f;
  s.px = static_cast<float>(x);
  s.py = static_cast<float>(y);
  s.value = clamp_percent(s.value);
  if (s.mode == 0) {
    const float dist = std::hypot(s.px - centre_x(d), s.py - centre_y(d));
    const float a = angle_of(d, s.px, s.py);
    // With 135 degrees of travel, a press at -67.5 gives 67.5 / 270 * 100 = 25. A press in the gap
    // at the bottom keeps the value but still starts the drag.
    const float t = knob_travel(d);
    if (dist > static_cast<float>(d.h) && a >= -t && a <= t) s.value = (a + t) / (2.0f * t) * 100.0f;
  }
  return true;
}

void knob_update_value(const WidgetDef& d, WidgetState& s, float dx, float dy) {
  float delta;
  if (s.mode <= 1) {
    const float a0 = angle_of(d, s.px, s.py);
    s.px += dx;
    s.py -= dy;
    delta = angle_of(d, s.px, s.py) - a0;
    // Crossing the bottom jumps between 180 and -180: from 170 to -170 the raw difference is -340,
    // corrected to +20.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    const float dist = std::hypot(s.px - centre_x(d), s.py - centre_y(d));
    // Near the centre a small move sweeps a large angle, so the turn shrinks with distance: at
    // half the radius it counts half.
    if (dist < static_cast<float>(d.w)) delta *= dist / static_cast<float>(d.w);
  } else {
    s.px += dx;
    s.py -= dy;
    delta = dy;
  }
  if (s.inertial) {
    if (delta == 0.0f) return;
    if ((delta > 0.0f) != (s.inertia > 0.0f)) s.inertia = 0.0f;
    // Only a growing delta is eased: from rest, two drags of 10 yield 2.8, then 4.816. A slower
    // one passes unchanged, and a reversal starts again from zero.
    if (std::fabs(delta) > std::fabs(s.inertia)) delta = s.inertia + kKnobInertia * (delta - s.inertia);
    s.inertia = delta;
  }
  s.value = clamp_percent(s.value + delta);
}

float knob_travel(const WidgetDef& d) { return d.travel_deg > 0.0f ? d.travel_deg : kKnobTravelDeg; }

int knob_position(const WidgetDef& d, float value) {
  if (d.positions < 2) return 0;
  return static_cast<int>(static_cast<float>(d.positions - 1) * clamp_percent(value) * 0.01f + 0.5f);
}

void knob_step_value(const WidgetDef& d, WidgetState& s, int n) {
  if (d.positions >= 2) {
    const int last = d.positions - 1;
    const int p = std::clamp(knob_position(d, s.value) + n, 0, last);
    s.value = static_cast<float>(p) / static_cast<float>(last) * 100.0f;
    return;
  }
  // From 50, one notch up goes from step 24 to 25, which is about 52.08.
  const int step = static_cast<int>(std::lround(s.value / 100.0f * kKnobWheelSteps)) + n;
  s.value = static_cast<float>(std::clamp(step, 0, kKnobWheelSteps)) * 100.0f / kKnobWheelSteps;
}

bool led_lit(const WidgetDef& d, float v) {
  return static_cast<int>(d.lit_scale * v + 0.5f) >= d.lit_step;
}

bool knob_focus_center(const WidgetDef& d, const WidgetState& s) {
  return std::hypot(s.px - centre_x(d), s.py - centre_y(d)) <= static_cast<float>(d.h);
}

bool knob_on_detent(const WidgetDef& d, const WidgetState& s) {
  return d.detent != 0 && std::fabs(s.value - static_cast<float>(d.detent)) < 2.0f;
}

int filmstrip_frame(const WidgetDef& d, float value) {
  return static_cast<int>(static_cast<float>(d.frames - 1) * value / 100.0f + 0.5f);
}

void filmstrip_step_value(const WidgetDef& d, WidgetState& s, int n) {
  // At least 1, so a strip with a single frame never divides by zero below.
  const int last = std::max(1, d.frames - 1);
  const int frame = std::clamp(filmstrip_frame(d, s.value) + n, 0, last);
  s.value = static_cast<float>(frame) / static_cast<float>(last) * 100.0f;
}

void filmstrip_toggle(const WidgetDef& d, WidgetState& s) {
  s.value = s.disp_value = filmstrip_frame(d, s.value) != 0 ? 0.0f : 100.0f;
}

}  // namespace orvt::editor
