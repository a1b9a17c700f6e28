// The path box: drawing, and the parent path under a click.
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

// Draws a path in a filled box and works out which leading part of it a press selects. pen_start
// gives draw and select_path the same text origin, so a press is matched to the characters as they
// appear. select_path leaves its result in _selection, and draw shows that instead of the full
// path while the box is selected.
ULXFlatTextBox::~ULXFlatTextBox() = default;

void ULXFlatTextBox::set_select(bool on)
{
    _box.select = on;
    if (!on)
        _selection.set(nullptr);
}

void ULXFlatTextBox::end_update()
{
    _box.select = false;
    _selection.set(nullptr);
}

// Where the text starts at the font context's size; right-aligned text longer than the box
// starts left of it so that its end stays in view.
float ULXFlatTextBox::pen_start()
{
    const char* text = _caption.text.s;
    const int x = _box.x, w = _box.width;
    const float a = text ? float(int(_caption.font.get_string_advance(text))) : 0.0f;
    if (_caption.justify == 1)
        return float(x) + (float(w) - a) / 2.0f;
    // With x = 10, w = 104 and an advance of 150 the pen starts at 10 - 50 = -40, so the text ends
    // at 110, 4 pixels inside the box.
    if (_caption.justify == 2 && a > float(w - 4))
        return float(x) - (a - float(w - 4));
    return float(x + 4);
}

void ULXFlatTextBox::select_path(int x, int /*y*/)
{
    _selection.set(nullptr);
    const char* text = _caption.text.s;
    if (!text || !text[0])
        return; // an empty box has no path to select
    const size_t n = std::strlen(text);
    // The zeroed buffer has room for the whole path and a terminator, so the returns below need
    // not close the string.
    char* sel = _selection.s = static_cast<char*>(std::calloc(n + 1, 1));
    if (!sel)
        return;
    if (_caption.size > 0.0f)
        _caption.font.set_size(_caption.size);
    float p = pen_start();
    auto edge = [&](float pen) { return std::clamp(int(pen), _box.x + 4, _box.x + _box.width); };
    sel[0] = text[0];
    if (text[0] == '/' && x < edge(p))
        return;
    // p is the left edge of character i. Copying ends with the first slash that starts right of x:
    // a press on the "s" of "/usr/lib" gives "/usr/", and one on "lib" copies the whole path.
    for (size_t i = 1; i < n; ++i) {
        p += _caption.font.get_glyph_advance(text[i - 1]);
        sel[i] = text[i];
        if (text[i] == '/' && x < edge(p))
            return;
    }
}

void ULXFlatTextBox::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ulx_flat::fill_box(_mVectorContext, surf, _box, float(_radius), _colour);
    ULXFontContext& fc = _caption.font;
    const ulx_flat::Colour& c = _box.select ? _text_highlight_colour : _text_colour;
    if (!ulx_flat::caption_setup(fc, surf, _caption.text.s, _caption.size, h, c.red, c.green, c.blue))
        return;
    fc.set_clipping_rect(x + 4.0f, y, w - 4.0f, h);
    fc.set_pos(pen_start(), ulx_flat::caption_baseline(fc, y, h));
    fc.draw_string(_box.select && _selection.s ? _selection.s : _caption.text.s);
}

void ULXFlatTextBox::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        _box.restore(surf);
}

void ULXFlatTextBox::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), 1), x, y, w, h);
}
