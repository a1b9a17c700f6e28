// A vertical bar in percent lit from the bottom, also set by a vertical drag.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Keeps a percentage and paints it as a lit column inside a tray. A drag arrives through
// update_value, is scaled by the sensitivity and ends in set_value, where the range is enforced.
// Nothing is painted until the owner calls draw or redraw.
class ULXEngine;

class ULXFlatLevelBar {
public:
    explicit ULXFlatLevelBar(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    // Paints on every call, even when the value is unchanged.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool begin_update(int x, int y) const { return _box.hit(x, y); }
    void end_update() { _box.select = false; }
    // A positive dy raises the value.
    void update_value(float dy);
    void update_value(int dy) { update_value(float(dy)); }
    void set_value(float v);
    float get_value() const { return _value; }
    void set_sensitivity(float s) { _sensitivity = s; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_tray_colour(int r, int g, int b) { _tray = {r, g, b}; }
    void set_indicator_colour(int r, int g, int b) { _indicator = {r, g, b}; }
    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; }
    void set_height(int h) { _box.height = h; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    void set_hidden(bool h) { _box.hidden = h; }

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box{.width = 24, .height = 256};
    ulx_flat::Colour _tray{32, 32, 32}, _indicator{64, 64, 64};
    int _line_width = 2;
    float _value = 50.0f;
    // Percent per unit of drag: at 0.25 a drag of 40 adds 10, and the full range takes 400.
    float _sensitivity = 0.25f;
    ULXEngine* _mUIEngine;
};
