// The push button's look; its hidden/dirty rules are the box's.
#include "ULX/ulx_objects/flat/ULX_flat_push_button.h"
#include <algorithm>

// Paints a push button from the back forwards: a decal border, the face in the colour its state
// selects, optional shading, then the caption. A hidden button draws nothing.
ULXFlatPushButton::~ULXFlatPushButton() = default;

void ULXFlatPushButton::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_radius));
    const float m = float(std::min(_box.width, _box.height));
    // The border is a sixteenth of the shorter side: a 64 by 32 button gets 2 pixels all round.
    const float e = 1.0625f * m - m;
    ulx_flat::set_colour(vc, _face.decal);
    vc.draw_filled_rectangle(x - e, y - e, w + 2.0f * e, h + 2.0f * e);
    _face.paint(vc, x, y, w, h);
    _face.shade(vc, x, y, w, h);
    _caption.draw(surf, x, y, w, h, _face.caption());
}

void ULXFlatPushButton::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), _radius + 1), x, y, w, h);
}
