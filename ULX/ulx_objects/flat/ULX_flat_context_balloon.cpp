// The balloon's face, pointer and caption.
#include "ULX/ulx_objects/flat/ULX_flat_context_balloon.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>

// Rows of the pointer below the face.
constexpr int kPointerRows = 6;

ULXFlatContextBalloon::~ULXFlatContextBalloon() = default;

void ULXFlatContextBalloon::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _face.paint(_mVectorContext, x, y, w, h);
    // The pointer: six rows narrowing to a point, in the face's colour (the default look
    // does not reach it).
    const ulx_flat::Colour& c = _face.state ? _face.highlight : _face.button;
    const int cx = _box.x + (_box.width >> 1);
    for (int k = 0; k <= 5; ++k)
        ulx_flat::hline(surf, cx - (5 - k), cx + (5 - k), _box.y + _box.height + k, c.red, c.green, c.blue, 255);
    _caption.draw(surf, x, y, w, h, _face.caption());
}

void ULXFlatContextBalloon::undraw(ulx_pixbuf* surf)
{
    // The pointer's rows below the face are restored too, or hiding would leave it behind.
    if (_box.undraw_due())
        _box.restore(surf, kPointerRows);
}

void ULXFlatContextBalloon::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::Rect a = ulx_flat::grown(_box.rect(), _radius + 1);
    a.h = std::max(a.h, _box.height + _radius + 2 + kPointerRows);
    ulx_flat::put(a, x, y, w, h);
}
