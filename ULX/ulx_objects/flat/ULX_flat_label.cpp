// The label: always filled from its colours, never from a panel image.
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>

ULXFlatLabel::~ULXFlatLabel() { std::free(_text); }

void ULXFlatLabel::set_width(int w)
{
    _width = w;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatLabel::set_height(int h)
{
    _height = h;
    _text_size = 0.5f * float(std::min(_width, _height));
}

void ULXFlatLabel::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

bool ULXFlatLabel::begin_update(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatLabel::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _mVectorContext.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    _mVectorContext.draw_filled_rectangle(x, y, w, h);
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h, _text_red, _text_green, _text_blue))
        return;
    _mFontContext.set_pos(ulx_flat::caption_pen_x(_mFontContext, _text, x, w, _text_size, _justify),
                          ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_text);
}

void ULXFlatLabel::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::fill(surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red, _background_green,
                   _background_blue);
}

void ULXFlatLabel::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatLabel::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatLabel::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = _width + 2;
    *h = _height + 2;
}
