// The path box: drawing, and the parent path under a click.
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

ULXFlatTextBox::~ULXFlatTextBox()
{
    std::free(_text);
    std::free(_selection);
}

void ULXFlatTextBox::set_width(int w)
{
    _width = w;
    _text_size = 0.6f * float(std::min(_width, _height));
}

void ULXFlatTextBox::set_height(int h)
{
    _height = h;
    _text_size = 0.6f * float(std::min(_width, _height));
}

void ULXFlatTextBox::set_text(const char* text) { ulx_flat::replace_text(_text, text); }

void ULXFlatTextBox::set_select(bool on)
{
    _select = on;
    if (!on)
        ulx_flat::replace_text(_selection, nullptr);
}

void ULXFlatTextBox::end_update()
{
    _select = false;
    ulx_flat::replace_text(_selection, nullptr);
}

bool ULXFlatTextBox::begin_update(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

// Where the text starts at the font context's size; right-aligned text longer than the box
// starts left of it so that its end stays in view.
float ULXFlatTextBox::pen_start()
{
    const float a = _text ? float(int(_mFontContext.get_string_advance(_text))) : 0.0f;
    if (_justify == 1)
        return float(_pos_x) + (float(_width) - a) / 2.0f;
    if (_justify == 2 && a > float(_width - 4))
        return float(_pos_x) - (a - float(_width - 4));
    return float(_pos_x + 4);
}

void ULXFlatTextBox::select_path(int x, int /*y*/)
{
    ulx_flat::replace_text(_selection, nullptr);
    if (!_text || !_text[0])
        return; // an empty box has no path to select
    const size_t n = std::strlen(_text);
    _selection = static_cast<char*>(std::calloc(n + 1, 1));
    if (!_selection)
        return;
    if (_text_size > 0.0f)
        _mFontContext.set_size(_text_size);
    float p = pen_start();
    auto edge = [&](float pen) { return std::clamp(int(pen), _pos_x + 4, _pos_x + _width); };
    _selection[0] = _text[0];
    if (_text[0] == '/' && x < edge(p))
        return;
    for (size_t i = 1; i < n; ++i) {
        p += _mFontContext.get_glyph_advance(_text[i - 1]);
        _selection[i] = _text[i];
        if (_text[i] == '/' && x < edge(p))
            return;
    }
}

void ULXFlatTextBox::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _mVectorContext.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    _mVectorContext.draw_filled_rectangle(x, y, w, h);
    if (!ulx_flat::caption_setup(_mFontContext, surf, _text, _text_size, h,
                                 _select ? _highlight_text_red : _text_red,
                                 _select ? _highlight_text_green : _text_green,
                                 _select ? _highlight_text_blue : _text_blue))
        return;
    _mFontContext.set_clipping_rect(x + 4.0f, y, w - 4.0f, h);
    _mFontContext.set_pos(pen_start(), ulx_flat::caption_baseline(_mFontContext, y, h));
    _mFontContext.draw_string(_select && _selection ? _selection : _text);
}

void ULXFlatTextBox::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatTextBox::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatTextBox::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatTextBox::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = _width + 2;
    *h = _height + 2;
}
