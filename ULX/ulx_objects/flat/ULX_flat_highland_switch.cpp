// The lit switch: frame, bezel, cap ring, cap, shading and legend.
#include "ULX/ulx_objects/flat/ULX_flat_highland_switch.h"
#include <algorithm>

// Paints a lit switch from the outside in, each layer covering the middle of the one before, so
// the drawing order matters. The margins come from the smaller side and are equal on all four
// edges. The state changes the cap's margin, and the ring, face, shading and caption all follow
// the cap's rectangle.
ULXFlatHighlandSwitch::~ULXFlatHighlandSwitch() = default;

float ULXFlatHighlandSwitch::bezel_margin() const
{
    const float m = float(std::min(_box.width, _box.height));
    return m - 0.97f * m;
}

// The cap shrinks slightly when pressed on.
float ULXFlatHighlandSwitch::cap_margin() const
{
    // On a 100 x 60 switch the margin is 8.88 when off and 9 when on.
    const float m = float(std::min(_box.width, _box.height));
    return m - (_face.state ? 0.85f : 0.852f) * m;
}

void ULXFlatHighlandSwitch::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float X = float(_box.x), Y = float(_box.y), W = float(_box.width), H = float(_box.height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(1.0f);
    ulx_flat::set_colour(vc, _face.decal);
    vc.draw_filled_rectangle(X, Y, W, H);
    const float b1 = bezel_margin();
    vc.set_colour(64, 64, 64, 255);
    vc.draw_filled_rectangle(X + b1, Y + b1, W - 2.0f * b1, H - 2.0f * b1);
    const float b2 = cap_margin();
    const float qx = X + b2, qy = Y + b2, qw = W - 2.0f * b2, qh = H - 2.0f * b2;
    vc.set_line_width(float(_radius));
    // The ring extends a sixteenth of the cap's smaller side: 2.625 for a cap 42 high.
    const float d = 0.0625f * std::min(qw, qh);
    ulx_flat::set_colour(vc, _face.decal);
    vc.draw_filled_rectangle(qx - d, qy - d, qw + 2.0f * d, qh + 2.0f * d);
    _face.paint(vc, qx, qy, qw, qh);
    _face.shade(vc, qx, qy, qw, qh);
    _caption.draw(surf, qx, qy, qw, qh, _face.caption());
}

void ULXFlatHighlandSwitch::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), _radius + 1), x, y, w, h);
}
