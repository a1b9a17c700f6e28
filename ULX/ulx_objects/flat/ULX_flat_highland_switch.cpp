// The lit switch: frame, bezel, cap ring, cap, shading and legend.
#include "ULX/ulx_objects/flat/ULX_flat_highland_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>

ULXFlatHighlandSwitch::~ULXFlatHighlandSwitch() { std::free(_text); }

void ULXFlatHighlandSwitch::set_width(int w)
{
    _width = w;
    _text_size = 0.25f * float(std::min(_width, _height));
}

void ULXFlatHighlandSwitch::set_height(int h)
{
    _height = h;
    _text_size = 0.25f * float(std::min(_width, _height));
}

void ULXFlatHighlandSwitch::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

bool ULXFlatHighlandSwitch::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

float ULXFlatHighlandSwitch::bezel_margin() const
{
    const float m = float(std::min(_width, _height));
    return m - 0.97f * m;
}

// The cap shrinks slightly when pressed on.
float ULXFlatHighlandSwitch::cap_margin() const
{
    const float m = float(std::min(_width, _height));
    return m - (_state ? 0.85f : 0.852f) * m;
}

void ULXFlatHighlandSwitch::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float X = float(_pos_x), Y = float(_pos_y), W = float(_width), H = float(_height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(1.0f);
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_rectangle(X, Y, W, H);
    const float b1 = bezel_margin();
    vc.set_colour(64, 64, 64, 255);
    vc.draw_filled_rectangle(X + b1, Y + b1, W - 2.0f * b1, H - 2.0f * b1);
    const float b2 = cap_margin();
    const float qx = X + b2, qy = Y + b2, qw = W - 2.0f * b2, qh = H - 2.0f * b2;
    vc.set_line_width(float(_radius));
    const float d = 0.0625f * std::min(qw, qh);
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_rectangle(qx - d, qy - d, qw + 2.0f * d, qh + 2.0f * d);
    if (_state)
        vc.set_colour(_highlight_red, _highlight_green, _highlight_blue, 255);
    else if (_default)
        vc.set_colour(_default_red, _default_green, _default_blue, 255);
    else
        vc.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    vc.draw_filled_rectangle(qx, qy, qw, qh);
    if (_shading) {
        vc.set_colour(_shading_red, _shading_green, _shading_blue, _shading_alpha);
        vc.draw_filled_rectangle(qx + 2.0f, qy + 2.0f, qw - 4.0f, qh - 4.0f);
    }
    const bool on = _state;
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, qh, on ? _highlight_text_red : _text_red,
                                 on ? _highlight_text_green : _text_green, on ? _highlight_text_blue : _text_blue))
        return;
    _mFontContext.set_pos(ulx_flat::caption_pen_x(_mFontContext, _text, qx, qw, _text_size, _justify),
                          ulx_flat::caption_baseline(_mFontContext, qy, qh));
    _mFontContext.draw_string(_text);
}

void ULXFlatHighlandSwitch::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatHighlandSwitch::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatHighlandSwitch::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatHighlandSwitch::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - _radius - 1;
    *y = _pos_y - _radius - 1;
    *w = _width + 2 * _radius + 2;
    *h = _height + 2 * _radius + 2;
}
