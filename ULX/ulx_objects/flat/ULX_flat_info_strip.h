// The private text strip behind both info displays: made once, filled for every message.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXFontEngine;

namespace ulx_flat {

struct InfoStrip {
    int full_size = 0;
    int baseline = 14;
    int pixbuf_top = 0;
};

// Sizes the strip for max_chars glyphs (or the window plus one glyph); makes and blackens the
// strip only the first time (inited false).
void info_strip_init(ULXFontEngine* fe, ulx_pixbuf*& backing, InfoStrip& s, int width, int max_chars, bool& inited);
// Fills the strip and draws the text (with a darker copy one pixel to the right when bold).
void info_strip_text(ULXFontEngine* fe, ulx_pixbuf* backing, const InfoStrip& s, const char* text, int max_chars,
                     bool bold, const int text_rgb[3], const int bgnd_rgb[3]);
// The frame lines with softened corners over the window's part of the strip.
void info_strip_frame(ulx_pixbuf* backing, const InfoStrip& s, int x0, int width, int height, const int frame_rgb[3]);
// One pixel of the strip, when it lies inside.
void info_strip_pixel(ulx_pixbuf* backing, int x, int y, int r, int g, int b, int a);

} // namespace ulx_flat
