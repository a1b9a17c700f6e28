// A horizontal bar filled from the left by a fraction (not clamped: above 1 it overfills).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Shows a fraction as a filled bar, with position, visibility and background kept in a shared box
// record. Setters only store what they are given, so a new value appears at the next draw or
// redraw. Undraw goes through the box's dirty rule, while draw paints nothing when hidden.
class ULXEngine;

class ULXFlatProgressBar {
public:
    explicit ULXFlatProgressBar(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _box.undraw(surf); }
    // Erasing first matters when the value falls or overfilled the box. Just after hiding, the
    // undraw clears the bar once and the draw adds nothing.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _box.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    void set_value(float v) { _value = v; }
    float get_value() const { return _value; }
    void set_hidden(bool h) { _box.set_hidden(h); }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.set_drty(d); }
    bool get_drty() const { return _box.dirty; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_bar_colour(int r, int g, int b) { _bar = {r, g, b}; }
    void set_track_colour(int r, int g, int b) { _track = {r, g, b}; }
    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; }
    void set_height(int h) { _box.height = h; }
    // Also widens the area reported by get_invalid_area.
    void set_line_width(int w) { _line_width = w; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    ulx_flat::Colour _bar, _track;
    int _line_width = 1;
    float _value = 0.5f;
    ULXEngine* _mUIEngine;
};
