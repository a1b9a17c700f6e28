// The live state of one panel widget and the input rules of its kind: how a press, a drag, a
// wheel notch or a toggle moves its value (0..100).
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor {

struct WidgetState {
  float value = 0.0f;       // control value, percent
  float disp_value = 0.0f;  // filmstrip frame shown (toolbar switches)
  bool state = false;       // switches and buttons
  bool select = false;
  bool focus = false;  // filmstrips: the pointer was inside at the last test
  bool dirty = false;
  bool hidden = false;
  int mode = 1;          // knobs: 0 circular, 1 relative circular, 2 and above linear
  bool inertial = true;  // knobs: drags ease in
  float px = 0.0f, py = 0.0f;  // design point stored by begin_update, moved by drags
  float inertia = 0.0f;        // previous drag delta
  int shown_frame = -1;        // adjuster: frame last drawn
};

inline constexpr float kKnobTravelDeg = 135.0f;  // either side of the top
inline constexpr int kKnobWheelSteps = 48;
inline constexpr float kKnobInertia = 0.28f;

float clamp_percent(float v);

// Hit tests (design pixels, edges included).
bool hit(const WidgetDef& d, int x, int y);
// Knob: stores the point; circular mode jumps to the pointer's angle outside the centre disc.
bool knob_begin_update(const WidgetDef& d, WidgetState& s, int x, int y);
// Knob drag by (dx, dy) design pixels, dy upward positive.
void knob_update_value(const WidgetDef& d, WidgetState& s, float dx, float dy);
// One of 48 steps (wheel), from the step nearest the value; a stepped knob moves one position.
void knob_step_value(const WidgetDef& d, WidgetState& s, int n);
// Travel either side of the top, degrees.
float knob_travel(const WidgetDef& d);
// A stepped knob's position for its value: trunc((n - 1) v + 0.5).
int knob_position(const WidgetDef& d, float value);
// LED: lit for normalised value v.
bool led_lit(const WidgetDef& d, float v);
bool knob_focus_center(const WidgetDef& d, const WidgetState& s);
// Resting strictly within +-2 of a non-zero detent.
bool knob_on_detent(const WidgetDef& d, const WidgetState& s);

// Filmstrips.
int filmstrip_frame(const WidgetDef& d, float value);
void filmstrip_step_value(const WidgetDef& d, WidgetState& s, int n);
// Toolbar switch: a shown non-zero frame turns both values to 0, else to 100.
void filmstrip_toggle(const WidgetDef& d, WidgetState& s);

}  // namespace orvt::editor
