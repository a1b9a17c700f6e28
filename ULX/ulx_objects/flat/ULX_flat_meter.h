// A vertical bar meter lit from the bottom; redrawn only when its lit height changes.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatMeter {
public:
    explicit ULXFlatMeter(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool begin_update(int x, int y) const;
    void end_update() { _select = false; }
    void set_value(float v);
    float get_value() const { return _value; }
    int lit_height() const;

    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_tray_colour(int r, int g, int b) { _tray_red = r, _tray_green = g, _tray_blue = b; }
    void set_indicator_colour(int r, int g, int b) { _indicator_red = r, _indicator_green = g, _indicator_blue = b; }
    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    void set_hidden(bool h) { _hidden = h; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }

private:
    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0, _width = 24, _height = 256;
    int _line_width = 1;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _tray_red = 22, _tray_green = 22, _tray_blue = 22;
    int _indicator_red = 64, _indicator_green = 64, _indicator_blue = 64;
    int _old_lit = 0;
    bool _select = false, _hidden = false, _dirty = false;
    float _value = 0.0f;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
