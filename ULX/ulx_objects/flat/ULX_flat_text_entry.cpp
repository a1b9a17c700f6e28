// Typing into the field's fixed buffer, and drawing it with the cursor kept in view.
#include "ULX/ulx_objects/flat/ULX_flat_text_entry.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include <algorithm>
#include <cstring>

// Edits a zero-terminated buffer at a cursor and draws it with a cursor line. _cursor is a byte
// index from 0 to the text length, and the editing methods keep it there, so inserting and
// removing only shift the tail that starts at it. draw measures the text up to the cursor, moves
// the text left by what exceeds the visible width, and then places the cursor line.
ULXFlatTextEntry::ULXFlatTextEntry(ULXEngine* engine) : _mUIEngine(engine)
{
    _caption.font.set_font(ULXFont_Saira);
}

ULXFlatTextEntry::~ULXFlatTextEntry() = default;

// At most _max_chars - 1 characters; a limit of zero or less keeps nothing.
void ULXFlatTextEntry::set_text(const char* text)
{
    if (!text)
        return;
    const int room = std::min(_max_chars - 1, kBufferSize - 1);
    const int n = room > 0 ? int(std::min(std::strlen(text), size_t(room))) : 0;
    // Zeroing the whole buffer also supplies the terminator behind the n copied bytes.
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
    // The last test keeps one byte for the terminator, so 1023 characters fit at most.
    if (_cursor > kBufferSize - 2 || _cursor < 0 || _cursor > len || len + 1 > _max_chars || len >= kBufferSize - 1)
        return;
    // The moved tail includes the terminator: with "abc" and the cursor at 1, three bytes move up.
    std::memmove(_text + _cursor + 1, _text + _cursor, size_t(len - _cursor + 1));
    _text[_cursor++] = ch;
}

void ULXFlatTextEntry::remove_char()
{
    const int len = int(std::strlen(_text));
    if (_cursor <= 0 || _cursor > len)
        return;
    // The tail overwrites the character before the cursor: "abc" with the cursor at 2 becomes
    // "ac".
    std::memmove(_text + _cursor - 1, _text + _cursor, size_t(len - _cursor + 1));
    --_cursor;
}

void ULXFlatTextEntry::cursor_left() { _cursor = std::max(_cursor - 1, 0); }
void ULXFlatTextEntry::cursor_right() { _cursor = std::min(_cursor + 1, int(std::strlen(_text))); }

float ULXFlatTextEntry::string_advance_to_cursor()
{
    // draw measures before it sets up the caption, so the font size must be set here.
    if (_caption.size > 0.0f)
        _caption.font.set_size(_caption.size);
    float a = 0.0f;
    for (int i = 0; i < _cursor && _text[i]; ++i)
        a += _caption.font.get_glyph_advance(_text[i]);
    return a;
}

void ULXFlatTextEntry::draw_text(const char* text)
{
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) > 31)
            _caption.font.draw_glyph(static_cast<unsigned char>(*p));
}

// Text already in the field is not shortened. A negative limit is kept as it is and makes draw
// leave out the cursor.
void ULXFlatTextEntry::set_max_chars(int n) { _max_chars = std::min(n, kBufferSize); }

void ULXFlatTextEntry::draw(ulx_pixbuf* surf)
{
    if (_box.hidden || !surf)
        return;
    const float x = float(_box.x), y = float(_box.y), w = float(_box.width), h = float(_box.height);
    ulx_flat::fill_box(_mVectorContext, surf, _box, float(_radius), _colour);
    if (!(_caption.size > 0.0f))
        return;
    ULXFontContext& fc = _caption.font;
    const char* prompt = _caption.text.s;
    const int k = int(string_advance_to_cursor());
    const int m = int(w - 8.0f);
    ulx_flat::caption_setup(fc, surf, "", _caption.size, h, _text_colour.red, _text_colour.green, _text_colour.blue);
    fc.set_clipping_rect(x + 4.0f, y, w - 8.0f, h);
    const float baseline = ulx_flat::caption_baseline(fc, y, h);
    // In a field 108 wide, m is 100. With the cursor 130 pixels into the text, the pen moves left
    // by 30 and the cursor position falls on the right edge of the clip.
    fc.set_pos(x + 4.0f - float(k > m ? k - m : 0), baseline);
    if (_text[0]) {
        draw_text(_text);
    } else if (prompt) {
        fc.set_colour(_prompt_colour.red, _prompt_colour.green, _prompt_colour.blue, 255);
        fc.set_pos(x + (w - float(int(fc.get_string_advance(prompt)))) / 2.0f, baseline);
        fc.draw_string(prompt);
    }
    if (_max_chars < 0)
        return;
    float cx = x + 4.0f + 1.0f;
    for (int i = 0; i < _cursor; ++i) {
        const unsigned char c = static_cast<unsigned char>(_text[i]);
        if (!c)
            return; // the text ends before the cursor
        if (c >= 32 && c <= 127)
            cx += fc.get_glyph_advance(char(c));
        // The cap matches the shift of a long text: in the same example the line stands at x +
        // 104.
        cx = std::min(cx, x + w - 4.0f);
    }
    if (_cursor > _max_chars)
        return;
    const int col = int(cx);
    if (col < 0 || col >= int(surf->x_size))
        return;
    const ulx_flat::Colour& cc = _cursor_colour;
    // These pixels are not covered by the font's clip, so the loop itself keeps to the surface's
    // rows.
    for (int row = std::max(_box.y + 2, 0); row <= _box.y + _box.height - 2 && row < int(surf->y_size); ++row)
        ulxline_copy_pixel_to_pixbuf(surf, col, row, cc.red, cc.green, cc.blue, 255);
}

void ULXFlatTextEntry::undraw(ulx_pixbuf* surf)
{
    if (!_box.hidden)
        _box.restore(surf);
}

void ULXFlatTextEntry::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::grown(_box.rect(), 1), x, y, w, h);
}
