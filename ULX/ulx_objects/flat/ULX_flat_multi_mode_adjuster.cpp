// The filmstrip knob's press, drag and step laws.
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_adjuster.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <cmath>

using ulx_flat::clamp;
using ulx_flat::frame_of;

bool ULXFlatMultiModeAdjuster::set_pixbuf(ulx_pixbuf* p)
{
    if (!ulx_flat::strip_accepted(p, _width, _height, _nframes))
        return false;
    _pixbuf = p;
    return true;
}

void ULXFlatMultiModeAdjuster::set_value(float v) { _ctrl_val = _disp_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeAdjuster::set_ctrl_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeAdjuster::set_disp_value(float v) { _disp_val = clamp(v, 0.0f, 100.0f); }
float ULXFlatMultiModeAdjuster::get_value() const { return clamp(_ctrl_val, 0.0f, 100.0f); }
float ULXFlatMultiModeAdjuster::get_disp_value() const { return clamp(_disp_val, 0.0f, 100.0f); }

bool ULXFlatMultiModeAdjuster::get_detent_flag() const
{
    return frame_of(_ctrl_val, _nframes) == frame_of(_detent_val, _nframes);
}

float ULXFlatMultiModeAdjuster::limit_angle180(float a) { return ulx_flat::limit_angle180(a); }
float ULXFlatMultiModeAdjuster::limit_angle360(float a) { return ulx_flat::limit_angle360(a); }

bool ULXFlatMultiModeAdjuster::focus(int x, int y)
{
    _focus = ulx_flat::inside(x, y, left() + _focus_ofx, top() + _focus_ofy, _focus_w, _focus_h);
    return _focus;
}

bool ULXFlatMultiModeAdjuster::focus_center() const
{
    const float vx = _pointerX - centre_x(), vy = _pointerY - centre_y();
    return std::sqrt(vx * vx + vy * vy) <= _fCntrRadius;
}

bool ULXFlatMultiModeAdjuster::begin_update(int x, int y)
{
    if (!focus(x, y))
        return false;
    _accel = 0.0f;
    _pointerX = float(x);
    _pointerY = float(y);
    _ctrl_val = clamp(_ctrl_val, 0.0f, 100.0f);
    if (_mode != 0)
        return true;
    const float vx = float(x) - centre_x(), vy = float(y) - centre_y();
    const float d = std::sqrt(vx * vx + vy * vy);
    const float g = ulx_flat::angle_from_stop(vx, vy, _angleACW);
    const float range = _angleCW - _angleACW;
    if (g > range)
        return true; // the gap between the end stops
    if (d > _fCntrRadius && range > 0.0f)
        _ctrl_val = _disp_val = clamp(g / range * 100.0f, 0.0f, 100.0f);
    _Th = g;
    return true;
}

void ULXFlatMultiModeAdjuster::update_value(float dx, float dy)
{
    const float px = _pointerX, py = _pointerY;
    _pointerX = px + dx;
    _pointerY = py - dy;
    float s;
    if (_mode == 0 || _mode == 1) {
        const float cx = centre_x(), cy = centre_y();
        const float r = std::fmin(float(_width) * 0.5f, float(_height) * 0.5f);
        s = ulx_flat::turn_step(px - cx, py - cy, _pointerX - cx, _pointerY - cy, r);
    } else {
        s = dy;
    }
    // Near the detent frame a drag starts from rest, so the knob lingers there.
    if (_detent_val != 0.0f && frame_of(_ctrl_val, _nframes) == frame_of(_detent_val, _nframes))
        _accel *= 0.01f;
    if (_inertial) {
        if (!ulx_flat::ease_step(s, _accel, _weight))
            return;
    } else {
        _accel = s;
    }
    _ctrl_val = _disp_val = clamp(_ctrl_val + s, 0.0f, 100.0f);
}

void ULXFlatMultiModeAdjuster::step_value(int delta)
{
    if (delta < -1 || delta > 1 || _nframes < 2)
        return; // a single frame has nowhere to step
    int k = frame_of(_ctrl_val, _nframes) + delta;
    k = k < 0 ? 0 : (k > _nframes - 1 ? _nframes - 1 : k);
    _ctrl_val = _disp_val = float(k) / float(_nframes - 1) * 100.0f;
}

void ULXFlatMultiModeAdjuster::draw(ulx_pixbuf* surf)
{
    const int row = frame_of(_disp_val, _nframes) * _height;
    if (ulx_flat::strip_holds(_pixbuf, _width, _height, _nframes))
        ulx_flat::combine(_pixbuf, surf, 0, row, left(), top(), _width, _height);
    _old_frame_index = row;
}

void ULXFlatMultiModeAdjuster::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, get_update_x(), get_update_y(), left(), top(), _width, _height);
}

bool ULXFlatMultiModeAdjuster::redraw(ulx_pixbuf* surf)
{
    if (frame_of(_disp_val, _nframes) * _height == _old_frame_index)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatMultiModeAdjuster::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, left(), top(), _width, _height);
}

void ULXFlatMultiModeAdjuster::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = left();
    *y = top();
    *w = _width;
    *h = _height;
}
