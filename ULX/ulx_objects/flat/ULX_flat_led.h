// A round LED: a dark ring and a core at full brightness when on, half when off. It repaints
// only when its state differs from the one last drawn.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatLed {
public:
    explicit ULXFlatLed(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool focus(int x, int y) const { return !_box.hidden && ulx_flat::round_hit(_box, _radius, x, y); }
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _box.select = false; }
    void set_state(bool s) { _state = s; }
    void update_state() { _state = !_state; }
    bool get_state() const { return _state; }
    void set_hidden(bool h) { _box.set_hidden(h); }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.set_drty(d); }
    bool get_drty() const { return _box.dirty; }
    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_radius(int r) { _radius = r; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_led_colour(int r, int g, int b) { _led = {r, g, b}; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }

private:
    ULXFontContext _mFontContext; // kept for the common layout of the lit widgets; draws nothing
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    int _radius = 0;
    ulx_flat::Colour _led, _decal{22, 22, 22};
    bool _state = false, _old_state = false;
    ULXEngine* _mUIEngine;
};
