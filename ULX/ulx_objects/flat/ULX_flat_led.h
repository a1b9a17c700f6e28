// A round LED: a dark ring and a core at full brightness when on, half when off. It repaints
// only when its state differs from the one last drawn.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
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
    bool focus(int x, int y) const;
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _select = false; }
    void set_state(bool s) { _state = s; }
    void update_state() { _state = !_state; }
    bool get_state() const { return _state; }
    void set_hidden(bool h)
    {
        if (h != _hidden)
            _dirty = true;
        _hidden = h;
    }
    bool get_hidden() const { return _hidden; }
    void set_drty(bool d)
    {
        if (!_hidden)
            _dirty = d;
    }
    bool get_drty() const { return _dirty; }
    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_radius(int r) { _radius = r; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_led_colour(int r, int g, int b) { _led_red = r, _led_green = g, _led_blue = b; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }

private:
    ULXFontContext _mFontContext; // kept for the common layout of the lit widgets; draws nothing
    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0;
    int _radius = 0;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _led_red = 0, _led_green = 0, _led_blue = 0;
    int _decal_red = 22, _decal_green = 22, _decal_blue = 22;
    bool _state = false, _old_state = false;
    bool _select = false, _hidden = false, _dirty = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
