// The level bar's drawing and drag.
#include "ULX/ulx_objects/flat/ULX_flat_level_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

// Keeps the value within 0 to 100 for both direct sets and drags, which draw relies on to keep the
// lit part inside the tray.
void ULXFlatLevelBar::set_value(float v) { _value = ulx_flat::clamp(v, 0.0f, 100.0f); }
void ULXFlatLevelBar::update_value(float dy) { set_value(_value + dy * _sensitivity); }

void ULXFlatLevelBar::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ULXVectorContext& vc = _mVectorContext;
    ulx_flat::fill_box(vc, surf, _box, float(_line_width), _tray);
    // Two pixels stay free at each end. With a height of 256, a value of 50 starts the lit part
    // 128 below y and makes it 126 high.
    const float top = float(int((100.0f - _value) / 100.0f * (h - 4.0f))) + y + 2.0f;
    ulx_flat::set_colour(vc, _indicator);
    vc.draw_filled_rectangle(x + 2.0f, top, w - 4.0f, y + h - 2.0f - top);
}

void ULXFlatLevelBar::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        _box.fill(surf);
}

void ULXFlatLevelBar::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), 1), x, y, w, h);
}
