// The button's look, from its image or its colours, and its hidden/dirty rules.
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>

ULXFlatButton::~ULXFlatButton() { std::free(_text); }

void ULXFlatButton::set_width(int w)
{
    _width = w;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatButton::set_height(int h)
{
    _height = h;
    _text_size = 0.5f * float(std::min(_width, _height));
}

bool ULXFlatButton::set_pixbuf(ulx_pixbuf* p)
{
    if (!ulx_flat::strip_accepted(p, _width, _height, 2))
        return false;
    _pixbuf = p;
    return true;
}

void ULXFlatButton::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

void ULXFlatButton::set_hidden(bool h)
{
    if (h != _hidden)
        _dirty = true;
    _hidden = h;
}

void ULXFlatButton::set_drty(bool d)
{
    if (!_hidden)
        _dirty = d;
}

bool ULXFlatButton::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatButton::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    if (_pixbuf) {
        ulx_flat::combine(_pixbuf, surf, 0, _state ? _height : 0, _pos_x, _pos_y, _width, _height);
        return;
    }
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_radius));
    if (_state)
        vc.set_colour(_highlight_red, _highlight_green, _highlight_blue, 255);
    else if (_default)
        vc.set_colour(_default_red, _default_green, _default_blue, 255);
    else
        vc.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    vc.draw_filled_rectangle(x, y, w, h);
    const bool on = _state;
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h, on ? _highlight_text_red : _text_red,
                                 on ? _highlight_text_green : _text_green, on ? _highlight_text_blue : _text_blue))
        return;
    _mFontContext.set_pos(ulx_flat::caption_pen_x(_mFontContext, _text, x, w, _text_size, _justify),
                          ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_text);
}

void ULXFlatButton::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatButton::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatButton::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatButton::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    // Held at the panel's top-left corner; the right and bottom edges stay where they were.
    *x = std::max(_pos_x - _radius - 1, 0);
    *y = std::max(_pos_y - _radius - 1, 0);
    *w = _pos_x + _width + _radius + 1 - *x;
    *h = _pos_y + _height + _radius + 1 - *y;
}
