// The toggle's slot, lit half, knob and caption.
#include "ULX/ulx_objects/flat/ULX_flat_toggle.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

ULXFlatToggle::~ULXFlatToggle() { std::free(_text); }

void ULXFlatToggle::set_width(int w)
{
    _width = w;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatToggle::set_height(int h)
{
    _height = h;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatToggle::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

void ULXFlatToggle::set_hidden(bool h)
{
    if (h != _hidden)
        _dirty = true;
    _hidden = h;
}

void ULXFlatToggle::set_drty(bool d)
{
    if (!_hidden)
        _dirty = d;
}

bool ULXFlatToggle::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

float ULXFlatToggle::knob_x() const
{
    const float w = float(_width), h = float(_height);
    const float s = w - 0.25f * h;
    const float slot_x = float(_pos_x) + 0.125f * h;
    const float k = 0.45f * s;
    const float margin = (s - 2.0f * k) / 2.0f;
    const bool at_left = (_state && _justify != 1) || (!_state && _justify == 1);
    return at_left ? slot_x + margin : slot_x + s - margin - k;
}

void ULXFlatToggle::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height), r = float(_radius);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(r);
    vc.set_colour(_toggle_red, _toggle_green, _toggle_blue, 255);
    vc.draw_filled_rectangle(x, y, w, h);
    const float f = 0.75f * h;
    const float s = w - (h - f);
    const float sx = x + (w - s) / 2.0f, sy = y + (h - f) / 2.0f;
    vc.set_colour(_off_red, _off_green, _off_blue, 255);
    vc.draw_filled_rectangle(sx, sy, s, f);
    if (_state) {
        vc.set_clipping_rect(sx, sy, s / 2.0f + r, f);
        vc.set_colour(_on_red, _on_green, _on_blue, 255);
        vc.draw_filled_rectangle(sx, sy, s, f);
    }
    vc.set_clipping_rect(x - r, y - r, w + 2.0f * r, h + 2.0f * r);
    const float k = 0.45f * s, kh = 0.9f * f;
    const float kx = knob_x(), ky = sy + (f - kh) / 2.0f;
    vc.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    vc.draw_filled_rectangle(kx, ky, k, kh);
    if (_shading) {
        vc.set_colour(_shading_red, _shading_green, _shading_blue, _shading_alpha);
        vc.draw_filled_rectangle(kx + 1.0f, ky + 1.0f, k - 2.0f, kh - 2.0f);
    }
    if (!_state || !ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h, _text_red, _text_green,
                                            _text_blue))
        return;
    const float a = std::floor(_mFontContext.get_string_advance(_text));
    float pen = x + 0.5f * (0.5f * w - a);
    if (_justify == 0)
        pen += 0.5f * w;
    _mFontContext.set_pos(pen, ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_text);
}

void ULXFlatToggle::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatToggle::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    if (!_hidden)
        draw(surf);
}

void ULXFlatToggle::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatToggle::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - _radius - 1;
    *y = _pos_y - _radius - 1;
    *w = _width + 2 * _radius + 2;
    *h = _height + 2 * _radius + 2;
}
