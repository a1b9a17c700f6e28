// Typing into the field's fixed buffer, and drawing it with the cursor kept in view.
#include "ULX/ulx_objects/flat/ULX_flat_text_entry.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

ULXFlatTextEntry::ULXFlatTextEntry(ULXEngine* engine) : _mUIEngine(engine)
{
    _mFontContext.set_font(ULXFont_Saira);
}

ULXFlatTextEntry::~ULXFlatTextEntry() { std::free(_prompt); }

void ULXFlatTextEntry::set_width(int w)
{
    _width = w;
    _text_size = 0.6f * float(std::min(_width, _height));
}

void ULXFlatTextEntry::set_height(int h)
{
    _height = h;
    _text_size = 0.6f * float(std::min(_width, _height));
}

bool ULXFlatTextEntry::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

// At most _max_chars - 1 characters; a limit of zero or less keeps nothing.
void ULXFlatTextEntry::set_text(const char* text)
{
    if (!text)
        return;
    const int room = std::min(_max_chars - 1, kBufferSize - 1);
    const int n = room > 0 ? int(std::min(std::strlen(text), size_t(room))) : 0;
    std::memset(_text, 0, sizeof _text);
    std::memcpy(_text, text, size_t(n));
    _cursor = n;
}

void ULXFlatTextEntry::clear()
{
    std::memset(_text, 0, sizeof _text);
    _cursor = 0;
}

void ULXFlatTextEntry::insert_char(char ch)
{
    const int len = int(std::strlen(_text));
    if (_cursor > kBufferSize - 2 || _cursor < 0 || _cursor > len || len + 1 > _max_chars || len >= kBufferSize - 1)
        return;
    std::memmove(_text + _cursor + 1, _text + _cursor, size_t(len - _cursor + 1));
    _text[_cursor++] = ch;
}

void ULXFlatTextEntry::remove_char()
{
    const int len = int(std::strlen(_text));
    if (_cursor <= 0 || _cursor > len)
        return;
    std::memmove(_text + _cursor - 1, _text + _cursor, size_t(len - _cursor + 1));
    --_cursor;
}

void ULXFlatTextEntry::cursor_left() { _cursor = std::max(_cursor - 1, 0); }
void ULXFlatTextEntry::cursor_right() { _cursor = std::min(_cursor + 1, int(std::strlen(_text))); }

float ULXFlatTextEntry::string_advance_to_cursor()
{
    if (_text_size > 0.0f)
        _mFontContext.set_size(_text_size);
    float a = 0.0f;
    for (int i = 0; i < _cursor && _text[i]; ++i)
        a += _mFontContext.get_glyph_advance(_text[i]);
    return a;
}

void ULXFlatTextEntry::draw_text(const char* text)
{
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) > 31)
            _mFontContext.draw_glyph(static_cast<unsigned char>(*p));
}

void ULXFlatTextEntry::set_prompt(const char* text) { ulx_flat::replace_text(_prompt, text); }
void ULXFlatTextEntry::set_max_chars(int n) { _max_chars = std::min(n, kBufferSize); }

void ULXFlatTextEntry::draw(ulx_pixbuf* surf)
{
    if (_hidden || !surf)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _mVectorContext.set_colour(_btn_red, _btn_green, _btn_blue, 255);
    _mVectorContext.draw_filled_rectangle(x, y, w, h);
    if (!(_text_size > 0.0f))
        return;
    const int k = int(string_advance_to_cursor());
    const int m = int(w - 8.0f);
    ulx_flat::caption_setup(_mFontContext, surf, "", _text_size, h, _text_red, _text_green, _text_blue);
    _mFontContext.set_clipping_rect(x + 4.0f, y, w - 8.0f, h);
    const float baseline = ulx_flat::caption_baseline(_mFontContext, y, h);
    _mFontContext.set_pos(x + 4.0f - float(k > m ? k - m : 0), baseline);
    if (_text[0]) {
        draw_text(_text);
    } else if (_prompt) {
        _mFontContext.set_colour(_prompt_red, _prompt_green, _prompt_blue, 255);
        _mFontContext.set_pos(x + (w - float(int(_mFontContext.get_string_advance(_prompt)))) / 2.0f, baseline);
        _mFontContext.draw_string(_prompt);
    }
    if (_max_chars < 0)
        return;
    float cx = x + 4.0f + 1.0f;
    for (int i = 0; i < _cursor; ++i) {
        const unsigned char c = static_cast<unsigned char>(_text[i]);
        if (!c)
            return; // the text ends before the cursor
        if (c >= 32 && c <= 127)
            cx += _mFontContext.get_glyph_advance(char(c));
        cx = std::min(cx, x + w - 4.0f);
    }
    if (_cursor > _max_chars)
        return;
    const int col = int(cx);
    if (col < 0 || col >= int(surf->x_size))
        return;
    for (int row = std::max(_pos_y + 2, 0); row <= _pos_y + _height - 2 && row < int(surf->y_size); ++row)
        ulxline_copy_pixel_to_pixbuf(surf, col, row, _cursor_red, _cursor_green, _cursor_blue, 255);
}

void ULXFlatTextEntry::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatTextEntry::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    if (!_hidden)
        draw(surf);
}

void ULXFlatTextEntry::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatTextEntry::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = _width + 2;
    *h = _height + 2;
}
