// An invisible rectangle that only answers hit tests (a link in a text, say).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

// Keeps a rectangle with its state, select, dirty and hidden flags, and answers the same drawing
// calls as a visible widget with empty bodies, so a caller can treat both alike. The position and
// size serve the hit test and the reported invalid area. begin_update only tests the point and
// leaves the selection alone; set_select marks the area as held and end_update releases it.
class ULXEngine;

class ULXFlatClickableArea {
public:
    explicit ULXFlatClickableArea(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; }
    void set_height(int h) { _box.height = h; }
    int get_pos_x() const { return _box.x; }
    int get_pos_y() const { return _box.y; }
    int get_width() const { return _box.width; }
    int get_height() const { return _box.height; }
    void set_state(bool s) { _state = s; }
    bool get_state() const { return _state; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    void set_drty(bool d) { _box.dirty = d; }
    bool get_drty() const { return _box.dirty; }
    // Hiding or showing leaves the area dirty; a plain set_drty is taken even while hidden.
    void set_hidden(bool h) { _box.set_hidden(h); }
    bool get_hidden() const { return _box.hidden; }

    bool focus(int x, int y) const { return _box.hit(x, y); }
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _box.select = false; }

    void draw(ulx_pixbuf*) {}
    void undraw(ulx_pixbuf*) {}
    void redraw(ulx_pixbuf*) {}
    void queue(int window) { _box.queue(_mUIEngine, window); }
    // The bare rectangle is enough here, as no outline reaches beyond it.
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_box.rect(), x, y, w, h); }

private:
    ulx_flat::Box _box;
    bool _state = false;
    ULXEngine* _mUIEngine;
};
