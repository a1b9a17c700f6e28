// The bar meter: a tray, a dim channel and the lit part from the bottom.
#include "ULX/ulx_objects/flat/ULX_flat_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

// Limits the value to 0 to 100, turns it into a whole number of pixels and repaints only when that
// number changes.
void ULXFlatMeter::set_value(float v) { _value = ulx_flat::clamp(v, 0.0f, 100.0f); }

// Two pixels are left out at each end: a height of 256 and a value of 50 give 252 * 0.5 = 126. The
// fraction is cut off.
int ULXFlatMeter::lit_height() const { return int(float(_box.height - 4) * _value * 0.01f); }

void ULXFlatMeter::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    const int lit = lit_height();
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_line_width));
    ulx_flat::set_colour(vc, _tray);
    vc.draw_filled_rectangle(x, y, w - 1.0f, h - 1.0f);
    ulx_flat::set_colour(vc, _indicator, 26);
    vc.draw_filled_rectangle(x + 2.0f, y + 2.0f, w - 5.0f, h - 4.0f);
    if (lit > 0) {
        ulx_flat::set_colour(vc, _indicator);
        vc.draw_filled_rectangle(x + 2.0f, y + h - float(lit) - 2.0f, w - 5.0f, float(lit) - 1.0f);
    }
    // Stored only when really painted, since a hidden meter returns earlier.
    _old_lit = lit;
}

bool ULXFlatMeter::redraw(ulx_pixbuf* surf)
{
    // Compares pixels, not values: at a height of 256 one pixel is about 0.4 percent, and smaller
    // moves may cost no repaint.
    if (_box.hidden || lit_height() == _old_lit)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatMeter::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        _box.restore(surf);
}

void ULXFlatMeter::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), 1), x, y, w, h);
}
