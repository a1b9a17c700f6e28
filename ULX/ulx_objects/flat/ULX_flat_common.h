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
// Whether the offset (vx, vy) from a centre lies within r of it.
bool near_centre(float vx, float vy, float r);
// An absolute press at the offset (vx, vy) from a knob's centre, on a scale that runs clockwise
// from the end stop at acw to the one at cw (degrees).
struct Press {
    bool on_scale;   // false in the gap between the end stops
    bool sets_value; // on the scale, outside centre_radius and with a scale of some range
    float angle;     // from the anticlockwise stop, [0, 360)
    float value;     // percent, when sets_value
};
Press absolute_press(float vx, float vy, float acw, float cw, float centre_radius);
// The turn of a drag around a centre in degrees, clockwise positive, within [-180, 180):
// (ax, ay) and (bx, by) are the pointer's offsets from the centre before and after the step.
// Moves closer to the centre than `radius` turn proportionally less.
float turn_step(float ax, float ay, float bx, float by, float radius);
// Inertia: a speeding-up step is eased in by `weight`, a slowing one taken as it is, a reversal
// starts afresh. False for a step of 0 (nothing may change); else s is the step to take and
// accel remembers it.
bool ease_step(float& s, float& accel, float weight);

// The drag state of the knob-like widgets: the pointer as tracked, the end stops, the centre's
// dead radius, the drag law (0 absolute circular, 1 relative circular, else linear) and inertia.
struct KnobDrag {
    int mode = 0;
    float angle_acw = -135.0f, angle_cw = 135.0f;
    float centre_radius = 6.0f;
    bool inertial = true;
    float accel = 0.0f;
    float weight = 0.28f;
    float pointer_x = 0.0f, pointer_y = 0.0f;

    void press(int x, int y)
    {
        accel = 0.0f;
        pointer_x = float(x);
        pointer_y = float(y);
    }
    bool pointer_near(float cx, float cy) const { return near_centre(pointer_x - cx, pointer_y - cy, centre_radius); }
    // A press at (x, y) against the scale around (cx, cy).
    Press absolute(int x, int y, float cx, float cy) const
    {
        return absolute_press(float(x) - cx, float(y) - cy, angle_acw, angle_cw, centre_radius);
    }
    // Moves the tracked pointer by (dx, dy), up positive, and returns the raw step: the turn
    // around (cx, cy) for the circular laws, dy for the linear one.
    float step(float dx, float dy, float cx, float cy, float radius);
    // Inertia, or none: false when the step is nothing and nothing may change.
    bool ease(float& s);
};

// Asks the engine to repaint a rectangle of a window, unscaled.
void queue(ULXEngine* engine, int window, int x, int y, int w, int h);

} // namespace ulx_flat

namespace ulx_flat {
// Whether a filmstrip holds nframes frames of w x h stacked from the top (no strip holds any).
bool strip_holds(const ulx_pixbuf* strip, int w, int h, int nframes);
// Same, logging the refusal of a strip that is too short for its frames.
bool strip_accepted(const ulx_pixbuf* strip, int w, int h, int nframes);
} // namespace ulx_flat
