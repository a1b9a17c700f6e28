// Caption placement shared by buttons, labels, toggles, the balloon and the lit switch.
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ulx_flat {

bool caption_setup(ULXFontContext& fc, ulx_pixbuf* surf, const char* text, float size, float line_height, int r,
                   int g, int b)
{
    // The negated comparison refuses a NaN size as well.
    if (!text || !surf || !(size > 0.0f))
        return false;
    fc.set_pixbuf(surf);
    fc.set_colour(r, g, b, 255);
    fc.set_size(size);
    fc.set_line_height(line_height);
    return true;
}

float caption_baseline(const ULXFontContext& fc, float y, float h)
{
    // For whole y and h this lands on a whole row: y 10, h 20 and a font baseline of 14.3 give 30
    // - ceil(5.7) = 24.
    return y + h - std::ceil(h - fc.get_baseline());
}

float caption_pen_x(ULXFontContext& fc, const char* text, float x, float w, float size, int justify)
{
    // In a width of 100, an advance of 40.7 counts as 40 and starts the text 30 in.
    if (justify == 1)
        return x + 0.5f * (w - float(int(fc.get_string_advance(text))));
    return x + size;
}

void replace_text(char*& owned, const char* text)
{
    std::free(owned);
    // Cleared at once, so a null text or a failed allocation leaves no text instead of a freed
    // pointer.
    owned = nullptr;
    if (!text)
        return;
    const size_t n = std::strlen(text) + 1;
    owned = static_cast<char*>(std::malloc(n));
    if (owned)
        std::memcpy(owned, text, n);
}

OwnedText::~OwnedText() { std::free(s); }

void Caption::draw(ulx_pixbuf* surf, float x, float y, float w, float h, const Colour& c)
{
    if (!caption_setup(font, surf, text.s, size, h, c.red, c.green, c.blue))
        return;
    font.set_pos(caption_pen_x(font, text.s, x, w, size, justify), caption_baseline(font, y, h));
    font.draw_string(text.s);
}

} // namespace ulx_flat
