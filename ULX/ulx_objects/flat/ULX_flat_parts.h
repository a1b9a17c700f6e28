// The records the flat widgets are built from: where a widget sits, whether it shows, what lies
// under it and its colours. Each widget holds them as plain members and keeps its own method
// names; the helpers here are the rules those methods have in common. UI thread only.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

namespace ulx_flat {

struct Colour {
    int red = 0, green = 0, blue = 0;
};

struct Shade {
    int red = 0, green = 0, blue = 0, alpha = 32;
};

inline void set_colour(ULXVectorContext& vc, const Colour& c, int alpha = 255)
{
    vc.set_colour(c.red, c.green, c.blue, alpha);
}
inline void set_colour(ULXVectorContext& vc, const Shade& s) { vc.set_colour(s.red, s.green, s.blue, s.alpha); }

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Hands a rectangle out through the widget protocol's four out-parameters.
inline void put(const Rect& r, int* x, int* y, int* w, int* h) { *x = r.x, *y = r.y, *w = r.w, *h = r.h; }
inline Rect grown(const Rect& r, int m) { return {r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}; }
// Left and top held at the panel's corner; the right and bottom edges stay where they were.
inline Rect held_at_origin(const Rect& r)
{
    const int x = r.x > 0 ? r.x : 0, y = r.y > 0 ? r.y : 0;
    return {x, y, r.x + r.w - x, r.y + r.h - y};
}

// A widget's rectangle, its flags and what lies under it.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool select = false, hidden = false, dirty = false;
    Colour background;
    ulx_pixbuf* background_pixbuf = nullptr;

    Rect rect() const { return {x, y, width, height}; }
    // Edges count as inside; a hidden widget answers no hit.
    bool hit(int px, int py) const;
    // Showing or hiding leaves the widget dirty, so that the next undraw clears it once; a hidden
    // widget keeps that flag until then.
    void set_hidden(bool h)
    {
        if (h != hidden)
            dirty = true;
        hidden = h;
    }
    void set_drty(bool d)
    {
        if (!hidden)
            dirty = d;
    }
    // For widgets that follow the two rules above: whether undraw has work, clearing the flag.
    bool undraw_due()
    {
        if (hidden && !dirty)
            return false;
        dirty = false;
        return true;
    }
    // The undraw of widgets that follow the two rules above.
    void undraw(ulx_pixbuf* surf)
    {
        if (undraw_due())
            restore(surf);
    }
    // Puts back the rectangle (one pixel wider and taller, plus extra_rows) from the panel image,
    // or fills it with the background colour.
    void restore(ulx_pixbuf* surf, int extra_rows = 0) const;
    // The same from the background colour only.
    void fill(ulx_pixbuf* surf) const;
    void queue(ULXEngine* engine, int window) const;
};

// The first layer of most boxed widgets: points vc at surf with the line width and fills the
// box's rectangle in colour c.
void fill_box(ULXVectorContext& vc, ulx_pixbuf* surf, const Box& b, float line_width, const Colour& c);

// Round widgets sit in the square of side 2r at the box's corner and repaint one pixel beyond it.
inline Rect round_area(const Box& b, int r) { return {b.x - 1, b.y - 1, 2 * r + 2, 2 * r + 2}; }
bool round_hit(const Box& b, int r, int px, int py);
void round_restore(const Box& b, int r, ulx_pixbuf* surf);
void round_queue(const Box& b, int r, ULXEngine* engine, int window);

// A filmstrip widget: frames of width x height stacked in one image, placed by their centre,
// and a hit rectangle of its own.
struct Filmstrip {
    int x = 0, y = 0, width = 0, height = 0, nframes = 1;
    int offset_x = 0, offset_y = 0;
    int focus_w = 0, focus_h = 0, focus_ofx = 0, focus_ofy = 0;
    bool select = false, dirty = false;
    ulx_pixbuf* pixbuf = nullptr;
    ulx_pixbuf* background_pixbuf = nullptr;

    int left() const { return x + offset_x - width / 2; }
    int top() const { return y + offset_y - height / 2; }
    int update_x() const { return x - width / 2; }
    int update_y() const { return y - height / 2; }
    Rect rect() const { return {left(), top(), width, height}; }
    // A strip too short for the frames is refused (false) and the old one kept.
    bool set_pixbuf(ulx_pixbuf* p);
    bool hit(int px, int py) const;
    // Frame k, when the strip holds all the frames.
    void show(ulx_pixbuf* surf, int k) const;
    void restore(ulx_pixbuf* surf) const;
    void queue(ULXEngine* engine, int window) const;
};

// The face of a button that lights when on: its colours and the flags that choose between them.
struct ButtonFace {
    Colour button, highlight, preset, text, text_highlight;
    Colour decal{22, 22, 22};
    Shade shading_colour;
    bool state = false, preset_on = false, shading = false;

    // On wins over the default look, which wins over the plain one.
    const Colour& face() const { return state ? highlight : preset_on ? preset : button; }
    const Colour& caption() const { return state ? text_highlight : text; }
    void paint(ULXVectorContext& vc, float x, float y, float w, float h) const;
    // The translucent shading two pixels inside a face, when it is on.
    void shade(ULXVectorContext& vc, float x, float y, float w, float h) const;
};

} // namespace ulx_flat
