// Bitmap text: decoding, measuring, clipping and the gamma-aware glyph blend.
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr unsigned kBoxGlyph = 0;   // the hollow box every control code shows
constexpr unsigned kAsterisk = 42;  // hidden text
constexpr unsigned kFullStop = 46;  // the ellipsis
constexpr int kMeasureLimit = 1024; // characters a measurement looks at

// Glyph records hold byte values, but the offsets at 4 and 5 may be negative: a stored 254 comes
// back as -2.
inline int s8(unsigned char v) { return int(static_cast<signed char>(v)); }
} // namespace

ULXFontEngine* ULXFontEngine::_mInstance = nullptr;

// With create false the result is null until someone has built the instance. The reference count
// is not touched here, so a caller that keeps the pointer pairs its own retain() and release().
ULXFontEngine* ULXFontEngine::Instance(bool create)
{
    if (!_mInstance && create)
        _mInstance = new ULXFontEngine();
    return _mInstance;
}

void ULXFontEngine::retain() { ++_ref; }

// Dropping the last reference deletes the object, and the destructor clears the shared pointer, so
// the next Instance(true) builds a fresh engine. The caller's pointer must not be used afterwards.
void ULXFontEngine::release()
{
    if (--_ref <= 0)
        delete this;
}

ULXFontEngine::ULXFontEngine()
{
    // The exponents 1.6 and 0.625 are reciprocals, so the two tables nearly undo each other.
    // Truncation to int loses a little: 128 becomes 84 in linear light, and 84 comes back as 127.
    for (int i = 0; i < 256; ++i) {
        const float x = float(i) / 255.0f;
        const float to_gamma = 255.0f * std::pow(x, 0.625f);
        const float to_lin = 255.0f * std::pow(x, 1.6f);
        _LinToGamma[i] = i == 0 ? 0 : to_gamma > 255.0f ? 255 : int(to_gamma);
        _GammaToLin[i] = i == 0 ? 0 : to_lin > 255.0f ? 255 : int(to_lin);
    }
    _mUIEngine = ULXEngine::Instance(true);
    unsigned top = 0;
    for (int c = 0; c < 255; ++c) {
        const unsigned char* g = GlyphBitmaps[c];
        _glyph_max_height = std::max<unsigned>(_glyph_max_height, g[1]);
        _glyph_max_width = std::max<unsigned>({_glyph_max_width, g[0], g[2]});
        top = std::max<unsigned>(top, g[5]); // read unsigned: the low line's -2 counts as 254
    }
    // Without the cap, the unsigned subtraction below could wrap. With a tallest glyph of 20 rows
    // and a top of 254, the cap gives 20 and a line height of 2 * 20 - 20 = 20.
    _glyphs_top = std::min(top, _glyph_max_height);
    _line_height = 2 * _glyph_max_height - _glyphs_top;
    _utf8_mode = ulx_locale_is_utf8() ? 1 : 0;
}

ULXFontEngine::~ULXFontEngine()
{
    // Only the shared instance clears the pointer; destroying another object leaves it in place.
    if (_mInstance == this)
        _mInstance = nullptr;
}

// The colour is stored in linear light, the form in which the blending put_pixel() mixes it. Each
// component is cut to its low byte first, so 256 counts as 0.
void ULXFontEngine::set_foreground_rgb(int red, int green, int blue)
{
    _red = unsigned(_GammaToLin[red & 255]);
    _green = unsigned(_GammaToLin[green & 255]);
    _blue = unsigned(_GammaToLin[blue & 255]);
}

// Reads one character and returns the position after it. At the terminator it yields 0 and does
// not move on, so a caller that calls again stays inside the string. Outside UTF-8 mode each byte
// is a character.
char* ULXFontEngine::get_char(char* string_ptr, int utf8_mode, unsigned* return_value)
{
    auto* p = reinterpret_cast<unsigned char*>(string_ptr);
    if (!utf8_mode) {
        *return_value = *p;
        return reinterpret_cast<char*>(*p ? p + 1 : p);
    }
    // Stray continuation bytes before a character are skipped. The terminator does not match the
    // pattern, so the loop cannot run past the end.
    while ((*p & 0xC0) == 0x80)
        ++p;
    const unsigned lead = *p;
    if (lead < 0x80) {
        *return_value = lead;
        return reinterpret_cast<char*>(lead ? p + 1 : p);
    }
    ++p;
    int count = 0;
    // Counts the set bits after the top one, which is the number of bytes still to read. For E2 82
    // AC the count is 2, the lead keeps 0xE2 & 0x0F = 2, and the two rounds below give 130 and
    // then 8364 (U+20AC).
    for (unsigned bit = 0x40; bit && (lead & bit); bit >>= 1)
        ++count;
    unsigned code = count < 6 ? lead & (0x3Fu >> count) : 0;
    for (int i = 0; i < count; ++i) {
        if (*p == 0)
            break; // the text ends inside the sequence: keep the bits so far, stop at the zero
        code = (code << 6) | (*p & 0x3Fu);
        ++p;
    }
    *return_value = code;
    return reinterpret_cast<char*>(p);
}

unsigned ULXFontEngine::glyph_index(unsigned code)
{
    // Above 255 the low byte names an unrelated glyph (or, when 0, would end the text).
    return code > 255 ? kBoxGlyph : code;
}

// Opaque write: the components go to the pixel as given, with no gamma conversion, unlike in the
// overload with alpha.
void ULXFontEngine::put_pixel(ulx_pixbuf* pixbuf, int x, int y, int red, int green, int blue)
{
    if (!pixbuf || x < 0 || y < 0 || x >= int(pixbuf->x_size) || y >= int(pixbuf->y_size))
        return;
    ulxline_copy_pixel_to_pixbuf(pixbuf, x, y, red, green, blue, 255);
}

// Mixes in linear light: the pixel is taken through _GammaToLin, moved towards the colour by alpha
// / 256 and converted back. The colour must therefore be linear already. The fourth byte of the
// pixel keeps its value.
void ULXFontEngine::put_pixel(ulx_pixbuf* pixbuf, int x, int y, int red, int green, int blue, int alpha)
{
    if (!pixbuf || x < 0 || y < 0 || x >= int(pixbuf->x_size) || y >= int(pixbuf->y_size))
        return;
    // Rows are packed at four bytes a pixel with no padding; size_t keeps the offset from
    // overflowing int.
    unsigned char* p = pixbuf->pixbuf_data + (size_t(y) * pixbuf->x_size + size_t(x)) * 4;
    const int rgb[3] = {red, green, blue};
    for (int ch = 0; ch < 3; ++ch) {
        const int l = _GammaToLin[p[ch]];
        // With l = 100, a colour of 200 and alpha 128, the step is 12800 >> 8 = 50, giving 150. As
        // the divisor is 256, alpha 255 over black takes a component of 255 only to 254.
        p[ch] = static_cast<unsigned char>(_LinToGamma[(l + ((alpha * (rgb[ch] - l)) >> 8)) & 255]);
    }
}

// Draws one glyph record: width, height, pen advance, then the left and top offsets at bytes 4 and
// 5, then one coverage byte per pixel, row by row from byte 6. The clip bounds are exclusive:
// upper 10 and lower 20 let rows 11 to 19 through.
void ULXFontEngine::draw_record(ulx_pixbuf* surf, unsigned index, int pos_x, int pos_y, const Clip* clip, int r,
                                int g, int b)
{
    if (!surf || !surf->pixbuf_data)
        return;
    const unsigned char* rec = GlyphBitmaps[index & 255];
    const int w = rec[0], h = rec[1];
    if (!w || !h)
        return;
    // pos_y is the baseline and the top offset counts upwards from it. At pos_y 20, an offset of 9
    // starts the glyph at row 11, and one of -2 at row 22, below the line.
    const int x0 = pos_x + s8(rec[4]), y0 = pos_y - s8(rec[5]);
    const unsigned char* cov = rec + 6;
    for (int j = 0; j < h; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= int(surf->y_size) || (clip && !(clip->upper < y && y < clip->lower)))
            continue;
        for (int i = 0; i < w; ++i) {
            const int x = x0 + i;
            if (x < 0 || x >= int(surf->x_size) || (clip && !(clip->left < x && x < clip->right)))
                continue;
            // An uncovered pixel stays as it is: the gamma round trip is not exact.
            if (const int a = cov[j * w + i])
                put_pixel(surf, x, y, r, g, b, a);
        }
    }
}

// Shared by the string functions. max_chars counts characters, not bytes, and a negative value
// draws nothing. The colour is passed on unconverted, so it has to be linear.
void ULXFontEngine::draw_text(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, const Clip* clip, int r,
                              int g, int b, int max_chars, bool hidden)
{
    if (max_chars < 0 || !string)
        return;
    int pen = pos_x;
    char* p = const_cast<char*>(string); // get_char only reads
    for (int n = 0; n < max_chars; ++n) {
        unsigned code;
        p = get_char(p, _utf8_mode, &code);
        if (code == 0)
            return;
        const unsigned index = hidden ? kAsterisk : glyph_index(code);
        draw_record(surf, index, pen, pos_y, clip, r, g, b);
        pen += GlyphBitmaps[index][2];
    }
    // Reached when max_chars runs out before the terminator is read. "abc" therefore needs a
    // max_chars of 4 to appear without the dots; with 3 it is drawn as "abc...", and with 0 only
    // the dots appear.
    for (int i = 0; i < 3; ++i) {
        draw_record(surf, kFullStop, pen, pos_y, clip, r, g, b);
        pen += GlyphBitmaps[kFullStop][2];
    }
}

void ULXFontEngine::draw_string(ulx_pixbuf* pixbuf, const char* string, int pos_x, int pos_y, int max_chars)
{
    draw_text(pixbuf, string, pos_x, pos_y, nullptr, int(_red), int(_green), int(_blue), max_chars, false);
}

void ULXFontEngine::draw_string_to_pixbuf(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, int red,
                                          int green, int blue, int max_chars)
{
    draw_text(surf, string, pos_x, pos_y, nullptr, red, green, blue, max_chars, false);
}

void ULXFontEngine::draw_clipped_string_to_pixbufL(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                                   int clip_upper, int clip_lower, int clip_left, int clip_right,
                                                   int red, int green, int blue, int max_chars)
{
    const Clip c{clip_upper, clip_lower, clip_left, clip_right};
    draw_text(surf, string, pos_x, pos_y, &c, red, green, blue, max_chars, false);
}

// pos_x is the right end of the text. The start is found from the full measured width, which takes
// no account of max_chars or the dots.
void ULXFontEngine::draw_clipped_string_to_pixbufR(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                                   int clip_upper, int clip_lower, int clip_left, int clip_right,
                                                   int red, int green, int blue, int max_chars)
{
    const Clip c{clip_upper, clip_lower, clip_left, clip_right};
    draw_text(surf, string, pos_x - get_string_length_in_pxls(string), pos_y, &c, red, green, blue, max_chars,
              false);
}

void ULXFontEngine::draw_hid_clipped_string_to_pixbufL(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                                       int clip_upper, int clip_lower, int clip_left,
                                                       int clip_right, int red, int green, int blue, int max_chars)
{
    const Clip c{clip_upper, clip_lower, clip_left, clip_right};
    draw_text(surf, string, pos_x, pos_y, &c, red, green, blue, max_chars, true);
}

// Measures asterisks rather than the real glyphs, since those are what gets drawn; the real widths
// would misplace the right edge.
void ULXFontEngine::draw_hid_clipped_string_to_pixbufR(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                                       int clip_upper, int clip_lower, int clip_left,
                                                       int clip_right, int red, int green, int blue, int max_chars)
{
    const Clip c{clip_upper, clip_lower, clip_left, clip_right};
    draw_text(surf, string, pos_x - get_hid_string_length_in_pxls(string), pos_y, &c, red, green, blue, max_chars,
              true);
}

// Decodes and maps characters just as draw_text() does, so the sum equals the distance its pen
// travels over the same text.
int ULXFontEngine::get_string_length_in_pxls(const char* string)
{
    if (!string)
        return 0;
    int len = 0;
    char* p = const_cast<char*>(string);
    for (int n = 0; n < kMeasureLimit; ++n) {
        unsigned code;
        p = get_char(p, _utf8_mode, &code);
        if (code == 0)
            break;
        len += GlyphBitmaps[glyph_index(code)][2];
    }
    return len;
}

int ULXFontEngine::get_hid_string_length_in_pxls(const char* string)
{
    if (!string)
        return 0;
    int n = 0;
    char* p = const_cast<char*>(string);
    for (; n < kMeasureLimit; ++n) {
        unsigned code;
        p = get_char(p, _utf8_mode, &code);
        if (code == 0)
            break;
    }
    return n * GlyphBitmaps[kAsterisk][2];
}

// Adds to the tallest glyph the part of that height not covered by the largest top offset: 12 rows
// and an offset of 9 give 12 + 3 = 15. Empty text gives 0.
int ULXFontEngine::get_string_height_in_pxls(const char* string)
{
    if (!string)
        return 0;
    int h = 0, t = 0;
    char* p = const_cast<char*>(string);
    for (int n = 0; n < kMeasureLimit; ++n) {
        unsigned code;
        p = get_char(p, _utf8_mode, &code);
        if (code == 0)
            break;
        const unsigned char* g = GlyphBitmaps[glyph_index(code)];
        h = std::max<int>(h, g[1]);
        t = std::max<int>(t, g[5]);
    }
    return 2 * h - std::min(t, h);
}

// Takes the low byte of the code as the record number, where text would show the box for codes
// above 255: 0x141 draws record 0x41.
void ULXFontEngine::draw_glyph(ulx_pixbuf* pixbuf, unsigned code, int pos_x, int pos_y)
{
    draw_record(pixbuf, code & 255, pos_x, pos_y, nullptr, int(_red), int(_green), int(_blue));
}

void ULXFontEngine::draw_glyph_to_pixbuf(ulx_pixbuf* surf, unsigned code, int pos_x, int pos_y, int red, int green,
                                         int blue)
{
    draw_record(surf, code & 255, pos_x, pos_y, nullptr, red, green, blue);
}

void ULXFontEngine::draw_clipped_glyph_to_pixbuf(ulx_pixbuf* surf, unsigned code, int pos_x, int pos_y,
                                                 int clip_upper, int clip_lower, int clip_left, int clip_right,
                                                 int red, int green, int blue)
{
    const Clip c{clip_upper, clip_lower, clip_left, clip_right};
    draw_record(surf, code & 255, pos_x, pos_y, &c, red, green, blue);
}

// Deletes the last character in place by writing zeros. If no terminator turns up within the first
// max_chars - 1 bytes, the string is left unchanged.
void ULXFontEngine::remove_char(char* string, int max_chars)
{
    if (!string || max_chars < 2)
        return;
    int end = -1;
    for (int i = 0; i <= max_chars - 2; ++i)
        if (string[i] == 0) {
            end = i;
            break;
        }
    // The terminator counts only among bytes 1 .. max_chars - 2.
    if (end < 0 || (end == 0 && _utf8_mode))
        return;
    if (!_utf8_mode) {
        // An empty string has no byte before its terminator to clear.
        if (end > 0)
            string[end - 1] = 0;
        return;
    }
    bool continuation_seen = false;
    // Walks back from the end, clearing continuation bytes until the lead byte is cleared too. For
    // 61 C3 A9, A9 and C3 go and 61 stays.
    for (int i = end - 1; i >= 0; --i) {
        const unsigned char c = static_cast<unsigned char>(string[i]);
        if ((c & 0xC0) == 0x80) {
            string[i] = 0;
            continuation_seen = true;
        } else if ((c & 0xC0) == 0xC0) {
            string[i] = 0;
            return;
        } else {
            // A plain byte is cleared only if it is itself the last character. After stray
            // continuation bytes it stays: 61 A9 loses just A9.
            if (!continuation_seen)
                string[i] = 0;
            return;
        }
    }
}
