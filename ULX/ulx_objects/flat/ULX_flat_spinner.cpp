// The spinner's frame follows its value; stepping past either end wraps around.
#include "ULX/ulx_objects/flat/ULX_flat_spinner.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

using ulx_flat::clamp;

// Turns a value from 0 to 100 into a filmstrip frame and moves it by whole frames or by a free
// amount. draw records the row it showed, and redraw compares that with the current row, so it
// paints only when the frame has changed.
void ULXFlatSpinner::set_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
float ULXFlatSpinner::get_value() const { return clamp(_ctrl_val, 0.0f, 100.0f); }

void ULXFlatSpinner::step_value(int delta)
{
    if (delta < -1 || delta > 1)
        return;
    const int n = _strip.nframes;
    // The value lands exactly on the new frame: with 5 frames, frame 2 is 2 / 4 * 100 = 50.
    const int k = ulx_flat::frame_of(_ctrl_val, n) + delta;
    if (k >= n)
        _ctrl_val = 0.0f;
    else if (k < 0)
        _ctrl_val = 100.0f;
    else if (n > 1)
        _ctrl_val = float(k) / float(n - 1) * 100.0f;
}

void ULXFlatSpinner::update_value(float delta)
{
    // A single correction is enough for deltas of up to 100 either way: 95 + 10 becomes 5.
    _ctrl_val += delta;
    if (_ctrl_val > 100.0f)
        _ctrl_val -= 100.0f;
    if (_ctrl_val < 0.0f)
        _ctrl_val += 100.0f;
}

// The first pixel row of the frame shown for the value.
int ULXFlatSpinner::row() const { return ulx_flat::frame_of(_ctrl_val, _strip.nframes) * _strip.height; }

void ULXFlatSpinner::draw(ulx_pixbuf* surf)
{
    _strip.show(surf, ulx_flat::frame_of(_ctrl_val, _strip.nframes));
    _old_frame_index = row();
}

bool ULXFlatSpinner::redraw(ulx_pixbuf* surf)
{
    if (row() == _old_frame_index)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}
