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

// Compares frames rather than values, so every value that shows the detent's frame counts as being
// on it.
bool ULXFlatMultiModeAdjuster::get_detent_flag() const
{
    return frame(_ctrl_val) == frame(_detent_val);
}

float ULXFlatMultiModeAdjuster::limit_angle180(float a) { return ulx_flat::limit_angle180(a); }
float ULXFlatMultiModeAdjuster::limit_angle360(float a) { return ulx_flat::limit_angle360(a); }

bool ULXFlatMultiModeAdjuster::focus_center() const
{
    return _drag.pointer_near(centre_x(), centre_y());
}

bool ULXFlatMultiModeAdjuster::begin_update(int x, int y)
{
    if (!focus(x, y))
        return false;
    _drag.press(x, y);
    _ctrl_val = clamp(_ctrl_val, 0.0f, 100.0f);
    // Only mode 0 lets the press itself set the value; in the other modes the knob moves first
    // with the drag.
    if (_drag.mode != 0)
        return true;
    const ulx_flat::Press p = _drag.absolute(x, y, centre_x(), centre_y());
    if (!p.on_scale)
        return true;
    if (p.sets_value)
        _ctrl_val = _disp_val = p.value;
    // Kept even when the press sets no value, so get_angle follows each press on the scale in mode
    // 0.
    _Th = p.angle;
    return true;
}

// The drag state turns the movement into a step in percent, with half the smaller side as radius:
// 24 for a 64 by 48 frame. When ease returns false both values stay as they are.
void ULXFlatMultiModeAdjuster::update_value(float dx, float dy)
{
    const float r = std::fmin(float(_strip.width) * 0.5f, float(_strip.height) * 0.5f);
    float s = _drag.step(dx, dy, centre_x(), centre_y(), r);
    // Near the detent frame a drag starts from rest, so the knob lingers there.
    if (_detent_val != 0.0f && frame(_ctrl_val) == frame(_detent_val))
        _drag.accel *= 0.01f;
    if (!_drag.ease(s))
        return;
    _ctrl_val = _disp_val = clamp(_ctrl_val + s, 0.0f, 100.0f);
}

// Moves by one frame at most; larger deltas are ignored and the ends hold. The result is the exact
// value of a frame: with 5 frames, frame 2 plus 1 gives 3 / 4 * 100 = 75.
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
    // Kept as a pixel offset into the strip: frame 2 at a height of 48 is 96. redraw has to
    // compute it the same way.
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
