// One line of text in a widget's rectangle, shared by the text-bearing widgets.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

namespace ulx_flat {

// Points the font context at surf with the colour (opaque), the size and the line height.
// False when there is nothing to draw: no text, or a size of zero or less, which would make
// every metric of the font infinite.
bool caption_setup(ULXFontContext& fc, ulx_pixbuf* surf, const char* text, float size, float line_height, int r,
                   int g, int b);
// The baseline that centres the cap-height band in a band of height h at top y.
float caption_baseline(const ULXFontContext& fc, float y, float h);
// Pen x for justify 0 (one text size in from the left) and 1 (centred on the advance
// truncated to whole pixels); other values fall back to 0.
float caption_pen_x(ULXFontContext& fc, const char* text, float x, float w, float size, int justify);

// Replaces an owned copy of a text (null clears it).
void replace_text(char*& owned, const char* text);

// An owned copy of a text, freed with its holder.
struct OwnedText {
    char* s = nullptr;

    OwnedText() = default;
    ~OwnedText();
    OwnedText(const OwnedText&) = delete;
    OwnedText& operator=(const OwnedText&) = delete;
    void set(const char* text) { replace_text(s, text); }
};

// A widget's one line of text: its font context, the text, the size (a share of the widget's
// smaller side, kept up to date by the size setters) and the justify code.
struct Caption {
    ULXFontContext font;
    OwnedText text;
    float size = 12.0f;
    float share = 0.5f;
    int justify = 0;

    void fit(const Box& b) { size = share * float(b.width < b.height ? b.width : b.height); }
    // The text in the band at (x, y) of w x h, placed by justify.
    void draw(ulx_pixbuf* surf, float x, float y, float w, float h, const Colour& c);
};

} // namespace ulx_flat
