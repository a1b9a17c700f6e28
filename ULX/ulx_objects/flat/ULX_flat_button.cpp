// The button's look, from its image or its colours; its hidden/dirty rules are the box's.
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

// Shows either one frame of an image or a painted face with its caption, as the state chooses.
ULXFlatButton::~ULXFlatButton() = default;

bool ULXFlatButton::set_pixbuf(ulx_pixbuf* p)
{
    // The strip is measured against the size held now, so width and height have to be set first.
    // Null passes and brings back the painted face.
    if (!ulx_flat::strip_accepted(p, _box.width, _box.height, 2))
        return false;
    _pixbuf = p;
    return true;
}

void ULXFlatButton::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    if (_pixbuf) {
        // A 32 x 16 button that is on reads from row 16.
        ulx_flat::combine(_pixbuf, surf, 0, _face.state ? _box.height : 0, _box.x, _box.y, _box.width, _box.height);
        return;
    }
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _face.paint(_mVectorContext, x, y, w, h);
    _caption.draw(surf, x, y, w, h, _face.caption());
}

void ULXFlatButton::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::held_at_origin(ulx_flat::grown(_box.rect(), _radius + 1)), x, y, w, h);
}
