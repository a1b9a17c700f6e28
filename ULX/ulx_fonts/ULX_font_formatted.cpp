// Formatted text: printf formatting, character wrapping and the two-tag highlight markup, drawn
// or measured by the same reading rules.
#include "ULX/ulx_fonts/ULX_font_context.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The text of format and args; empty when the format cannot be applied.
std::vector<char> format_text(const char* format, va_list args)
{
    std::vector<char> text(1, '\0');
    if (!format)
        return text;
    va_list probe;
    va_copy(probe, args);
    const int n = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (n <= 0)
        return text;
    text.resize(size_t(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return text;
}

enum class Tag { none, open, close };

// The markup tag at s, unless the previous item was itself a tag: a tag that directly follows
// another one is plain text.
Tag tag_at(const char* s, bool after_tag)
{
    if (after_tag || *s != '<')
        return Tag::none;
    if (std::strncmp(s, "<a>", 3) == 0)
        return Tag::open;
    if (std::strncmp(s, "</a>", 4) == 0)
        return Tag::close;
    return Tag::none;
}

} // namespace

void ULXFontContext::draw_formatted_string(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::vector<char> text = format_text(format, args);
    va_end(args);
    draw_markup_text(text.data());
}

void ULXFontContext::draw_markup_text(const char* s)
{
    bool after_tag = false;
    while (*s) {
        const Tag tag = tag_at(s, after_tag);
        if (tag == Tag::open) {
            _penRed = _hlightRed;
            _penGreen = _hlightGreen;
            _penBlue = _hlightBlue;
            _penAlpha = _hlightAlpha;
            s += 3;
            after_tag = true;
            continue;
        }
        if (tag == Tag::close) {
            _penRed = _red;
            _penGreen = _green;
            _penBlue = _blue;
            _penAlpha = _alpha;
            s += 4;
            after_tag = true;
            continue;
        }
        after_tag = false;
        const int c = static_cast<unsigned char>(*s++);
        if (c == '\n') {
            newline();
        } else if (c >= 32 && c <= 126) {
            if (_posX + advance_of(c) > _mClipRectRight)
                newline();
            draw_glyph(c);
        } else if (_posX > _mClipRectRight) {
            newline();
        }
    }
}

// A character that overflows the line is counted on the next line, where drawing puts it.
void ULXFontContext::get_text_dimensions(float* w, float* h, float maxw, float maxh, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::vector<char> text = format_text(format, args);
    va_end(args);

    const float line = get_line_height();
    float cur = 0.0f, widest = 0.0f, height = line;
    bool after_tag = false;
    for (const char* s = text.data(); *s;) {
        const Tag tag = tag_at(s, after_tag);
        if (tag != Tag::none) {
            s += tag == Tag::open ? 3 : 4;
            after_tag = true;
            continue;
        }
        after_tag = false;
        const int c = static_cast<unsigned char>(*s++);
        if (c == '\n') {
            widest = std::max(widest, cur);
            cur = 0.0f;
            height += line;
        } else if (c >= 32 && c <= 126) {
            const float adv = advance_of(c);
            cur += adv;
            if (cur > maxw) {
                height += line;
                widest = std::max(widest, cur - adv);
                cur = adv;
            }
        }
    }
    widest = std::max(widest, cur);
    if (w)
        *w = std::ceil(std::min(widest, maxw));
    if (h)
        *h = std::ceil(std::min(height, maxh));
}
