// A vertical bar meter lit from the bottom; redrawn only when its lit height changes.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Turns a percentage into a lit column and avoids needless painting. The owner feeds set_value and
// then calls redraw, which compares lit_height with the height kept by the last draw and returns
// true if it painted. Colours, position and hiding are not part of that comparison, so after
// changing them the owner has to call draw itself.
class ULXEngine;

class ULXFlatMeter {
public:
    explicit ULXFlatMeter(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool begin_update(int x, int y) const { return _box.hit(x, y); }
    void end_update() { _box.select = false; }
    void set_value(float v);
    float get_value() const { return _value; }
    int lit_height() const;

    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_tray_colour(int r, int g, int b) { _tray = {r, g, b}; }
    void set_indicator_colour(int r, int g, int b) { _indicator = {r, g, b}; }
    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; }
    void set_height(int h) { _box.height = h; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    void set_drty(bool d) { _box.dirty = d; }
    bool get_drty() const { return _box.dirty; }
    void set_hidden(bool h) { _box.hidden = h; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box{.width = 24, .height = 256};
    ulx_flat::Colour _tray{22, 22, 22}, _indicator{64, 64, 64};
    int _line_width = 1;
    // Lit height at the last draw. It starts at 0 like the value, so redraw paints nothing before
    // the first draw until at least one pixel is lit.
    int _old_lit = 0;
    float _value = 0.0f;
    ULXEngine* _mUIEngine;
};
