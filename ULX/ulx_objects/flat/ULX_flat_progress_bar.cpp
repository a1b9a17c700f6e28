// The progress bar's track and fill.
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"

// Paints the track over the whole box, then the fill on top from the left edge. At value 0.25 a
// 200 pixel bar is filled for 50.
void ULXFlatProgressBar::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ULXVectorContext& vc = _mVectorContext;
    ulx_flat::fill_box(vc, surf, _box, float(_line_width), _track);
    ulx_flat::set_colour(vc, _bar);
    vc.draw_filled_rectangle(x, y, w * _value, h);
}

void ULXFlatProgressBar::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    // Line width 1 grows the box by 2 pixels on each side.
    ulx_flat::put(ulx_flat::grown(_box.rect(), _line_width + 1), x, y, w, h);
}
