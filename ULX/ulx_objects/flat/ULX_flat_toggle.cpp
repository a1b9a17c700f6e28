// The toggle's slot, lit half, knob and caption.
#include "ULX/ulx_objects/flat/ULX_flat_toggle.h"
#include <cmath>

// Paints a two-state switch in layers: the decal, the slot, the lit half when on, the knob, and
// last the caption. knob_x repeats the slot measures of draw, so a change to the proportions has
// to be made in both. The justify setting decides which side the knob takes when on, and the
// caption goes to the other half.
ULXFlatToggle::~ULXFlatToggle() = default;

float ULXFlatToggle::knob_x() const
{
    const float w = float(_box.width), h = float(_box.height);
    const float s = w - 0.25f * h;
    const float slot_x = float(_box.x) + 0.125f * h;
    const float k = 0.45f * s;
    // With w = 100 and h = 40 the slot is 90 long and the knob 40.5, leaving a margin of 4.5: the
    // knob starts at x + 9.5 on the left or x + 50 on the right.
    const float margin = (s - 2.0f * k) / 2.0f;
    const bool on = _face.state, right = _caption.justify == 1;
    const bool at_left = (on && !right) || (!on && right);
    return at_left ? slot_x + margin : slot_x + s - margin - k;
}

void ULXFlatToggle::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    const float r = float(_radius);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    // Filled rectangles use the line width as their corner radius, so r rounds all the layers.
    vc.set_line_width(r);
    ulx_flat::set_colour(vc, _face.decal);
    vc.draw_filled_rectangle(x, y, w, h);
    const float f = 0.75f * h;
    const float s = w - (h - f);
    const float sx = x + (w - s) / 2.0f, sy = y + (h - f) / 2.0f;
    ulx_flat::set_colour(vc, _off);
    vc.draw_filled_rectangle(sx, sy, s, f);
    if (_face.state) {
        // Filling the full slot shape under a clip keeps its rounded left corners and cuts the lit
        // part off straight.
        vc.set_clipping_rect(sx, sy, s / 2.0f + r, f);
        ulx_flat::set_colour(vc, _on);
        vc.draw_filled_rectangle(sx, sy, s, f);
    }
    // Without the wider clip a knob on the right would be cut off.
    vc.set_clipping_rect(x - r, y - r, w + 2.0f * r, h + 2.0f * r);
    const float k = 0.45f * s, kh = 0.9f * f;
    const float kx = knob_x(), ky = sy + (f - kh) / 2.0f;
    ulx_flat::set_colour(vc, _face.button);
    vc.draw_filled_rectangle(kx, ky, k, kh);
    if (_face.shading) {
        ulx_flat::set_colour(vc, _face.shading_colour);
        vc.draw_filled_rectangle(kx + 1.0f, ky + 1.0f, k - 2.0f, kh - 2.0f);
    }
    ulx_flat::Caption& cap = _caption;
    if (!_face.state ||
        !ulx_flat::caption_setup(cap.font, surf, cap.text.s, cap.size, h, _face.text.red, _face.text.green,
                                 _face.text.blue))
        return;
    // The caption sits in the half the knob leaves free.
    const float a = std::floor(cap.font.get_string_advance(cap.text.s));
    // With w = 100 and a caption 30 wide the pen is at x + 10, or at x + 60 for justify 0, centred
    // in its half.
    float pen = x + 0.5f * (0.5f * w - a);
    if (cap.justify == 0)
        pen += 0.5f * w;
    cap.font.set_pos(pen, ulx_flat::caption_baseline(cap.font, y, h));
    cap.font.draw_string(cap.text.s);
}

void ULXFlatToggle::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), _radius + 1), x, y, w, h);
}
