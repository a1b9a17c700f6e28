// What every flat widget shares: blits and fills held inside both buffers, hit tests, and the
// angle and drag arithmetic of the knob-like widgets. UI thread only; no locks.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

namespace ulx_flat {

// Copies, blends and fills that touch only pixels inside both buffers: a widget at the panel's
// edge (or partly outside it) must never write before or after the buffer.
void copy(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h);
void combine(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h);
void fill(ulx_pixbuf* dst, int x, int y, int w, int h, int r, int g, int b);
void hline(ulx_pixbuf* dst, int x0, int x1, int y, int r, int g, int b, int a);
// Puts back what lies under a widget: the same rectangle of the panel image, or the colour.
void restore(const ulx_pixbuf* background, ulx_pixbuf* dst, int x, int y, int w, int h, int r, int g, int b);

// Edges count as inside.
inline bool inside(int x, int y, int left, int top, int w, int h)
{
    return left <= x && x <= left + w && top <= y && y <= top + h;
}

inline float clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
float smoothstep(float e0, float e1, float x);
// Into [-180, 180) and [0, 360): fmod in double precision, then one correction of 360.
float limit_angle180(float a);
float limit_angle360(float a);

// The frame of an n-frame strip that shows a percent value; single precision.
int frame_of(float v, int nframes);

// Degrees, single precision: the pointer's screen angle of the offset (vx, vy) from a centre,
// 0 straight below and growing clockwise.
float screen_angle(float vx, float vy);
// A press's angle measured clockwise from the anticlockwise end stop, in [0, 360).
float angle_from_stop(float vx, float vy, float angle_acw);
// The turn of a drag around a centre in degrees, clockwise positive, within [-180, 180):
// (ax, ay) and (bx, by) are the pointer's offsets from the centre before and after the step.
// Moves closer to the centre than `radius` turn proportionally less.
float turn_step(float ax, float ay, float bx, float by, float radius);
// Inertia: a speeding-up step is eased in by `weight`, a slowing one taken as it is, a reversal
// starts afresh. False for a step of 0 (nothing may change); else s is the step to take and
// accel remembers it.
bool ease_step(float& s, float& accel, float weight);

// Asks the engine to repaint a rectangle of a window, unscaled.
void queue(ULXEngine* engine, int window, int x, int y, int w, int h);

} // namespace ulx_flat

namespace ulx_flat {
// Whether a filmstrip holds nframes frames of w x h stacked from the top (no strip holds any).
bool strip_holds(const ulx_pixbuf* strip, int w, int h, int nframes);
// Same, logging the refusal of a strip that is too short for its frames.
bool strip_accepted(const ulx_pixbuf* strip, int w, int h, int nframes);
} // namespace ulx_flat
