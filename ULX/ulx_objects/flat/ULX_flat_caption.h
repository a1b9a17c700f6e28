// One line of text in a widget's rectangle, shared by the text-bearing widgets.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"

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

} // namespace ulx_flat
