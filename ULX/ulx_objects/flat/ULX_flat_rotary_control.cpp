// The knob's drawing and drag laws. The press and drag arithmetic stays in single precision:
// the tables of expected values owners and tests rely on hold only there.
#include "ULX/ulx_objects/flat/ULX_flat_rotary_control.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <cmath>

using ulx_flat::clamp;

void ULXFlatRotaryControl::set_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }

// Returns the span after clamping, so a request of 130 reports 100. The ends of the pointer's
// travel set by set_deg_acw and set_deg_cw are not recomputed here.
float ULXFlatRotaryControl::set_span(float s)
{
    _ctrl_span = clamp(s, 0.0f, 100.0f);
    return _ctrl_span;
}

// The arc's centre then runs between the angles at which a press sets 0 and 100.
void ULXFlatRotaryControl::set_deg_acw(float a)
{
    _drag.angle_acw = a;
    // The half-width is read at the time of the call, so set the span before the angles. At span 1
    // it is (2.52 + 16) / 2 = 9.26 degrees.
    _dispACW = _drag.angle_acw + 180.0f - arc_half_width();
    _dispCW = _drag.angle_cw + 180.0f + arc_half_width();
}

void ULXFlatRotaryControl::set_deg_cw(float a)
{
    _drag.angle_cw = a;
    _dispACW = _drag.angle_acw + 180.0f - arc_half_width();
    _dispCW = _drag.angle_cw + 180.0f + arc_half_width();
}

// A detent of 0 means none. The limits are exclusive: with a detent at 50, 48.5 is inside and 48
// is not.
bool ULXFlatRotaryControl::get_detent() const
{
    return _detent_val != 0.0f && _ctrl_val > _detent_val - 2.0f && _ctrl_val < _detent_val + 2.0f;
}

float ULXFlatRotaryControl::get_pointer_angle() const
{
    float v = _ctrl_val;
    // Near the detent only the drawn pointer snaps; _ctrl_val keeps its exact value.
    if (_detent_val != 0.0f && v > _detent_val - 2.0f && v < _detent_val + 2.0f)
        v = _detent_val;
    // The ends are pulled in by half the arc plus one degree, so that the whole arc stays between
    // _dispACW and _dispCW. With the default 45 and 315 and span 1, the centre runs from 55.26 to
    // 304.74, and value 50 gives 180, straight up.
    const float m = arc_half_width();
    const float o = _dispACW + 1.0f + m;
    const float range = (_dispCW - 1.0f - m) - o;
    if (_npositions == 0)
        return o + range * v / 100.0f;
    if (_npositions < 2)
        return o; // a single position has nowhere to go
    // Rounds to the nearest position: with 5 positions, value 30 gives int(1.2 + 0.5) = 1, a
    // quarter of the range.
    const int i = int(v * 0.01f * float(_npositions - 1) + 0.5f);
    return o + range * float(i) / float(_npositions - 1);
}

void ULXFlatRotaryControl::draw(ulx_pixbuf* surf)
{
    draw_face(surf);
    draw_pointer(surf);
}

void ULXFlatRotaryControl::draw_face(ulx_pixbuf* surf)
{
    const float r = float(_radius), cx = centre_x(), cy = centre_y();
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    ulx_flat::set_colour(vc, _decal);
    vc.draw_filled_circle(cx, cy, 1.0625f * r);
    ulx_flat::set_colour(vc, _track);
    // Angles count from straight down, so 45 to 315 leaves the bottom quarter open.
    vc.draw_truncated_ring(cx, cy, 0.75f * r, r, 45.0f, 315.0f);
    ulx_flat::set_colour(vc, _collar, 64);
    vc.draw_filled_circle(cx, cy, 0.7f * r);
    ulx_flat::set_colour(vc, _cap);
    vc.draw_filled_circle(cx, cy, 0.55f * r);
    if (_shading) {
        ulx_flat::set_colour(vc, _shading_colour);
        vc.draw_filled_circle(cx, cy + 3.0f, 0.55f * r);
    }
}

void ULXFlatRotaryControl::draw_pointer(ulx_pixbuf* surf)
{
    const float r = float(_radius), cx = centre_x(), cy = centre_y();
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    const float th = get_pointer_angle();
    const float m = arc_half_width();
    ulx_flat::set_colour(vc, _indicator);
    // One pixel narrower than the track on both radii, so a rim of track shows around the arc.
    vc.draw_truncated_ring(cx, cy, 0.75f * r + 1.0f, r - 1.0f, th - m, th + m);
    const float k = 0.55f * r;
    const float rad = th / 360.0f * 2.0f * 3.1415927f;
    const float s = std::sin(rad), c = std::cos(rad);
    vc.set_line_width(2.0f);
    ulx_flat::set_colour(vc, _marker);
    // With y growing downwards, angle 0 points down and 90 points left, matching the ring's
    // angles. The marker covers 30 to 75 percent of the cap's radius.
    vc.draw_line(cx - 0.3f * k * s, cy + 0.3f * k * c, cx - 0.75f * k * s, cy + 0.75f * k * c);
}

void ULXFlatRotaryControl::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        ulx_flat::round_restore(_box, _radius, surf);
}

bool ULXFlatRotaryControl::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatRotaryControl::queue(int window) { ulx_flat::round_queue(_box, _radius, _mUIEngine, window); }

void ULXFlatRotaryControl::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::round_area(_box, _radius), x, y, w, h);
}

bool ULXFlatRotaryControl::focus_center() const
{
    return _drag.pointer_near(centre_x(), centre_y());
}

// Returns whether the press landed on the knob, not whether the value changed. Only mode 0 with
// action 0 lets the press itself set a value, and then only if absolute says so; otherwise the
// value waits for update_value.
bool ULXFlatRotaryControl::begin_update(int x, int y)
{
    if (!focus(x, y))
        return false;
    _drag.press(x, y);
    _ctrl_val = clamp(_ctrl_val, 0.0f, 100.0f);
    if (_drag.mode != 0 || _action != 0)
        return true;
    const ulx_flat::Press p = _drag.absolute(x, y, centre_x(), centre_y());
    if (p.sets_value)
        _ctrl_val = p.value;
    return true;
}

void ULXFlatRotaryControl::update_value(float dx, float dy)
{
    // One drag law serves both quantities: a non-zero action moves the span, zero moves the value.
    const float base = _action != 0 ? _ctrl_span : _ctrl_val;
    float s = _drag.step(dx, dy, centre_x(), centre_y(), float(_radius));
    // When ease answers false, this movement changes neither value nor span.
    if (!_drag.ease(s))
        return;
    const float v = clamp(base + s, 0.0f, 100.0f);
    if (_action != 0)
        _ctrl_span = v;
    else
        _ctrl_val = v;
}

void ULXFlatRotaryControl::step_value(int n)
{
    // A continuous knob steps over 49 positions, so one step is 100 / 48, about 2.08 percent.
    const int positions = _npositions == 0 ? 49 : _npositions;
    if (positions < 2)
        return; // one position: there is no other to step to
    // Snaps to the nearest position before stepping: value 51 lies nearest position 24, so n = 1
    // gives 25, or about 52.08. The clamp below stops large steps at the ends.
    int i = int(_ctrl_val * 0.01f * float(positions - 1) + 0.5f) + n;
    i = i < 0 ? 0 : (i > positions - 1 ? positions - 1 : i);
    _ctrl_val = float(i) / float(positions - 1) * 100.0f;
}
