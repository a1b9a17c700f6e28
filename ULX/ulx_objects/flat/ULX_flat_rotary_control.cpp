// The knob's drawing and drag laws. The press and drag arithmetic stays in single precision:
// the tables of expected values owners and tests rely on hold only there.
#include "ULX/ulx_objects/flat/ULX_flat_rotary_control.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <cmath>

using ulx_flat::clamp;

void ULXFlatRotaryControl::set_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }

float ULXFlatRotaryControl::set_span(float s)
{
    _ctrl_span = clamp(s, 0.0f, 100.0f);
    return _ctrl_span;
}

// The arc's centre then runs between the angles at which a press sets 0 and 100.
void ULXFlatRotaryControl::set_deg_acw(float a)
{
    _angleACW = a;
    _dispACW = _angleACW + 180.0f - arc_half_width();
    _dispCW = _angleCW + 180.0f + arc_half_width();
}

void ULXFlatRotaryControl::set_deg_cw(float a)
{
    _angleCW = a;
    _dispACW = _angleACW + 180.0f - arc_half_width();
    _dispCW = _angleCW + 180.0f + arc_half_width();
}

bool ULXFlatRotaryControl::get_detent() const
{
    return _detent_val != 0.0f && _ctrl_val > _detent_val - 2.0f && _ctrl_val < _detent_val + 2.0f;
}

float ULXFlatRotaryControl::get_pointer_angle() const
{
    float v = _ctrl_val;
    if (_detent_val != 0.0f && v > _detent_val - 2.0f && v < _detent_val + 2.0f)
        v = _detent_val;
    const float m = arc_half_width();
    const float o = _dispACW + 1.0f + m;
    const float range = (_dispCW - 1.0f - m) - o;
    if (_npositions == 0)
        return o + range * v / 100.0f;
    if (_npositions < 2)
        return o; // a single position has nowhere to go
    const int i = int(v * 0.01f * float(_npositions - 1) + 0.5f);
    return o + range * float(i) / float(_npositions - 1);
}

void ULXFlatRotaryControl::draw(ulx_pixbuf* surf)
{
    const float r = float(_radius), cx = centre_x(), cy = centre_y();
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_circle(cx, cy, 1.0625f * r);
    vc.set_colour(_track_red, _track_green, _track_blue, 255);
    vc.draw_truncated_ring(cx, cy, 0.75f * r, r, 45.0f, 315.0f);
    vc.set_colour(_collar_red, _collar_green, _collar_blue, 64);
    vc.draw_filled_circle(cx, cy, 0.7f * r);
    vc.set_colour(_cap_red, _cap_green, _cap_blue, 255);
    vc.draw_filled_circle(cx, cy, 0.55f * r);
    if (_shading) {
        vc.set_colour(_shading_red, _shading_green, _shading_blue, _shading_alpha);
        vc.draw_filled_circle(cx, cy + 3.0f, 0.55f * r);
    }
    const float th = get_pointer_angle();
    const float m = arc_half_width();
    vc.set_colour(_indicator_red, _indicator_green, _indicator_blue, 255);
    vc.draw_truncated_ring(cx, cy, 0.75f * r + 1.0f, r - 1.0f, th - m, th + m);
    const float k = 0.55f * r;
    const float rad = th / 360.0f * 2.0f * 3.1415927f;
    const float s = std::sin(rad), c = std::cos(rad);
    vc.set_line_width(2.0f);
    vc.set_colour(_marker_red, _marker_green, _marker_blue, 255);
    vc.draw_line(cx - 0.3f * k * s, cy + 0.3f * k * c, cx - 0.75f * k * s, cy + 0.75f * k * c);
}

void ULXFlatRotaryControl::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    if (_background_pixbuf)
        ulx_flat::copy(_background_pixbuf, surf, _pos_x - 1, _pos_y - 1, _pos_x - 1, _pos_y - 1, 2 * _radius + 2,
                       2 * _radius + 2);
    else
        ulx_flat::fill(surf, _pos_x, _pos_y, 2 * _radius + 1, 2 * _radius + 1, _background_red, _background_green,
                       _background_blue);
}

bool ULXFlatRotaryControl::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatRotaryControl::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, _pos_x - 1, _pos_y - 1, 2 * _radius + 2, 2 * _radius + 2);
}

void ULXFlatRotaryControl::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = 2 * _radius + 2;
    *h = 2 * _radius + 2;
}

bool ULXFlatRotaryControl::focus(int x, int y) const
{
    return ulx_flat::inside(x, y, _pos_x, _pos_y, 2 * _radius, 2 * _radius);
}

bool ULXFlatRotaryControl::focus_center() const
{
    const float vx = _pointerX - centre_x(), vy = _pointerY - centre_y();
    return std::sqrt(vx * vx + vy * vy) <= _fCntrRadius;
}

bool ULXFlatRotaryControl::begin_update(int x, int y)
{
    if (!focus(x, y))
        return false;
    _accel = 0.0f;
    _pointerX = float(x);
    _pointerY = float(y);
    _ctrl_val = clamp(_ctrl_val, 0.0f, 100.0f);
    if (_mode != 0 || _action != 0)
        return true;
    const float vx = float(x) - centre_x(), vy = float(y) - centre_y();
    const float d = std::sqrt(vx * vx + vy * vy);
    const float g = ulx_flat::angle_from_stop(vx, vy, _angleACW);
    const float range = _angleCW - _angleACW;
    if (g > range)
        return true; // the dead zone between the end stops
    if (d > _fCntrRadius && range > 0.0f)
        _ctrl_val = clamp(g / range * 100.0f, 0.0f, 100.0f);
    return true;
}

void ULXFlatRotaryControl::update_value(float dx, float dy)
{
    const float base = _action != 0 ? _ctrl_span : _ctrl_val;
    const float px = _pointerX, py = _pointerY;
    _pointerX = px + dx;
    _pointerY = py - dy;
    float s;
    if (_mode == 0 || _mode == 1) {
        const float cx = centre_x(), cy = centre_y();
        s = ulx_flat::turn_step(px - cx, py - cy, _pointerX - cx, _pointerY - cy, float(_radius));
    } else {
        s = dy;
    }
    if (_inertial) {
        if (!ulx_flat::ease_step(s, _accel, _weight))
            return;
    } else {
        _accel = s;
    }
    const float v = clamp(base + s, 0.0f, 100.0f);
    if (_action != 0)
        _ctrl_span = v;
    else
        _ctrl_val = v;
}

void ULXFlatRotaryControl::step_value(int n)
{
    const int positions = _npositions == 0 ? 49 : _npositions;
    if (positions < 2)
        return; // one position: there is no other to step to
    int i = int(_ctrl_val * 0.01f * float(positions - 1) + 0.5f) + n;
    i = i < 0 ? 0 : (i > positions - 1 ? positions - 1 : i);
    _ctrl_val = float(i) / float(positions - 1) * 100.0f;
}
