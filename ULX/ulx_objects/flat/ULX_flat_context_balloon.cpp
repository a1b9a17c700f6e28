// The balloon's face, pointer and caption.
#include "ULX/ulx_objects/flat/ULX_flat_context_balloon.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>

// Rows of the pointer below the face.
constexpr int kPointerRows = 6;

ULXFlatContextBalloon::~ULXFlatContextBalloon() { std::free(_text); }

void ULXFlatContextBalloon::set_width(int w)
{
    _width = w;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatContextBalloon::set_height(int h)
{
    _height = h;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatContextBalloon::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

void ULXFlatContextBalloon::set_hidden(bool h)
{
    if (h != _hidden)
        _dirty = true;
    _hidden = h;
}

void ULXFlatContextBalloon::set_drty(bool d)
{
    if (!_hidden)
        _dirty = d;
}

bool ULXFlatContextBalloon::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatContextBalloon::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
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
    // The pointer: six rows narrowing to a point, in the face's colour (the default look
    // does not reach it).
    const int cx = _pos_x + (_width >> 1);
    for (int k = 0; k <= 5; ++k) {
        if (_state)
            ulx_flat::hline(surf, cx - (5 - k), cx + (5 - k), _pos_y + _height + k, _highlight_red,
                            _highlight_green, _highlight_blue, 255);
        else
            ulx_flat::hline(surf, cx - (5 - k), cx + (5 - k), _pos_y + _height + k, _btn_red, _btn_green,
                            _btn_blue, 255);
    }
    const bool on = _state;
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h, on ? _highlight_text_red : _text_red,
                                 on ? _highlight_text_green : _text_green, on ? _highlight_text_blue : _text_blue))
        return;
    _mFontContext.set_pos(ulx_flat::caption_pen_x(_mFontContext, _text, x, w, _text_size, _justify),
                          ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_text);
}

void ULXFlatContextBalloon::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    // The pointer's rows below the face are restored too, or hiding would leave it behind.
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + kPointerRows + 1,
                      _background_red, _background_green, _background_blue);
}

void ULXFlatContextBalloon::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatContextBalloon::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatContextBalloon::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - _radius - 1;
    *y = _pos_y - _radius - 1;
    *w = _width + 2 * _radius + 2;
    *h = std::max(_height + 2 * _radius + 2, _height + _radius + 2 + kPointerRows);
}
