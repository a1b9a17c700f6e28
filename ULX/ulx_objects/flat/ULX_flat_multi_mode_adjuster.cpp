// The filmstrip knob's press, drag and step laws.
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_adjuster.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <cmath>

using ulx_flat::clamp;

int ULXFlatMultiModeAdjuster::frame(float v) const { return ulx_flat::frame_of(v, _strip.nframes); }

void ULXFlatMultiModeAdjuster::set_value(float v) { _ctrl_val = _disp_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeAdjuster::set_ctrl_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeAdjuster::set_disp_value(float v) { _disp_val = clamp(v, 0.0f, 100.0f); }
float ULXFlatMultiModeAdjuster::get_value() const { return clamp(_ctrl_val, 0.0f, 100.0f); }
float ULXFlatMultiModeAdjuster::get_disp_value() const { return clamp(_disp_val, 0.0f, 100.0f); }

bool ULXFlatMultiModeAdjuster::get_detent_flag() const
{
    return frame(_ctrl_val) == frame(_detent_val);
}

float ULXFlatMultiModeAdjuster::limit_angle180(float a) { return ulx_flat::limit_angle180(a); }
float ULXFlatMultiModeAdjuster::limit_angle360(float a) { return ulx_flat::limit_angle360(a); }

bool ULXFlatMultiModeAdjuster::focus_center() const
{
    return ulx_flat::near_centre(_pointerX - centre_x(), _pointerY - centre_y(), _fCntrRadius);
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
    const ulx_flat::Press p =
        ulx_flat::absolute_press(float(x) - centre_x(), float(y) - centre_y(), _angleACW, _angleCW, _fCntrRadius);
    if (!p.on_scale)
        return true;
    if (p.sets_value)
        _ctrl_val = _disp_val = p.value;
    _Th = p.angle;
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
        const float r = std::fmin(float(_strip.width) * 0.5f, float(_strip.height) * 0.5f);
        s = ulx_flat::turn_step(px - cx, py - cy, _pointerX - cx, _pointerY - cy, r);
    } else {
        s = dy;
    }
    // Near the detent frame a drag starts from rest, so the knob lingers there.
    if (_detent_val != 0.0f && frame(_ctrl_val) == frame(_detent_val))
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
    const int n = _strip.nframes;
    if (delta < -1 || delta > 1 || n < 2)
        return; // a single frame has nowhere to step
    int k = frame(_ctrl_val) + delta;
    k = k < 0 ? 0 : (k > n - 1 ? n - 1 : k);
    _ctrl_val = _disp_val = float(k) / float(n - 1) * 100.0f;
}

void ULXFlatMultiModeAdjuster::draw(ulx_pixbuf* surf)
{
    _strip.show(surf, frame(_disp_val));
    _old_frame_index = frame(_disp_val) * _strip.height;
}

bool ULXFlatMultiModeAdjuster::redraw(ulx_pixbuf* surf)
{
    if (frame(_disp_val) * _strip.height == _old_frame_index)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}
