// The label: always filled from its colours, never from a panel image.
#include "ULX/ulx_objects/flat/ULX_flat_label.h"

// The fill, caption and undraw all work from _box and return at once while it is hidden, so a
// label has to be undrawn before it is hidden.
ULXFlatLabel::~ULXFlatLabel() = default;

void ULXFlatLabel::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ulx_flat::fill_box(_mVectorContext, surf, _box, float(_radius), _colour);
    _caption.draw(surf, x, y, w, h, _text_colour);
}

void ULXFlatLabel::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        _box.fill(surf);
}

// The box grown by 1, whether or not the label is hidden.
void ULXFlatLabel::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), 1), x, y, w, h);
}
