// The push button's look and its hidden/dirty rules.
#include "ULX/ulx_objects/flat/ULX_flat_push_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>

ULXFlatPushButton::~ULXFlatPushButton() { std::free(_text); }

void ULXFlatPushButton::set_width(int w)
{
    _width = w;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatPushButton::set_height(int h)
{
    _height = h;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatPushButton::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

void ULXFlatPushButton::set_hidden(bool h)
{
    if (h != _hidden)
        _dirty = true;
    _hidden = h;
}

void ULXFlatPushButton::set_drty(bool d)
{
    if (!_hidden)
        _dirty = d;
}

bool ULXFlatPushButton::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatPushButton::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_radius));
    const float m = float(std::min(_width, _height));
    const float e = 1.0625f * m - m;
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_rectangle(x - e, y - e, w + 2.0f * e, h + 2.0f * e);
    if (_state)
        vc.set_colour(_highlight_red, _highlight_green, _highlight_blue, 255);
    else if (_default)
        vc.set_colour(_default_red, _default_green, _default_blue, 255);
    else
        vc.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    vc.draw_filled_rectangle(x, y, w, h);
    if (_shading) {
        vc.set_colour(_shading_red, _shading_green, _shading_blue, _shading_alpha);
        vc.draw_filled_rectangle(x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f);
    }
    const bool on = _state;
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h, on ? _highlight_text_red : _text_red,
                                 on ? _highlight_text_green : _text_green, on ? _highlight_text_blue : _text_blue))
        return;
    _mFontContext.set_pos(ulx_flat::caption_pen_x(_mFontContext, _text, x, w, _text_size, _justify),
                          ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_text);
}

void ULXFlatPushButton::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatPushButton::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatPushButton::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatPushButton::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - _radius - 1;
    *y = _pos_y - _radius - 1;
    *w = _width + 2 * _radius + 2;
    *h = _height + 2 * _radius + 2;
}
