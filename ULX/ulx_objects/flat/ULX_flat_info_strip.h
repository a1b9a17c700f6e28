// What both info displays are made of: a private text strip, made once and filled for every
// message, and the window on it that the owner places and moves.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

class ULXEngine;
class ULXFontEngine;

namespace ulx_flat {

struct InfoStrip {
    explicit InfoStrip(ULXFontEngine* fe) : font_engine(fe) {}
    ~InfoStrip();
    InfoStrip(const InfoStrip&) = delete;
    InfoStrip& operator=(const InfoStrip&) = delete;

    ULXFontEngine* font_engine;
    ulx_pixbuf* backing = nullptr; // owned
    ulx_pixbuf* background_pixbuf = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int offset_x = 0, offset_y = 0;
    int full_size = 0;
    int baseline = 14;
    int pixbuf_top = 0;
    Colour text, frame_colour{95, 95, 95}, bgnd;
    int max_chars = 0;
    float ctrl_val = 0.0f;
    bool inited = false, select = false, dirty = false, frame = false, bold = false;

    // Sizes the strip for max_chars glyphs (or the window plus one glyph); makes and blackens it
    // only the first time.
    void init();
    // Fills the strip and draws the text (with a darker copy one pixel to the right when bold).
    // False, drawing nothing, without a strip, a font engine or a text.
    bool fill(const char* t);
    // The frame lines with softened corners over the window's part of the strip from column x0.
    void draw_frame(int x0);
    // Corners half in the background colour look rounded.
    void soften_corners();
    // One pixel of the strip, when it lies inside.
    void pixel(int px, int py, int r, int g, int b, int a);
    void set_colour(int r, int g, int b);

    Rect window() const { return {x + offset_x, y + offset_y, width, height}; }
    bool hit(int px, int py) const;
    // The window on the strip from column `column`.
    void show(ulx_pixbuf* surf, int column) const;
    void restore(ulx_pixbuf* surf) const;
    void queue(ULXEngine* engine, int window) const;
    // The view after a step of whole columns, or a drag that keeps any excess beyond [0, limit].
    int step(int delta, int limit);
    int drag(float delta, int limit);
};

} // namespace ulx_flat
