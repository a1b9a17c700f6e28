// A horizontal bar filled from the left by a fraction (not clamped: above 1 it overfills).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatProgressBar {
public:
    explicit ULXFlatProgressBar(ULXEngine* engine) : _mUIEngine(engine) {}

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    void set_value(float v) { _value = v; }
    float get_value() const { return _value; }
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
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_bar_colour(int r, int g, int b) { _bar_red = r, _bar_green = g, _bar_blue = b; }
    void set_track_colour(int r, int g, int b) { _track_red = r, _track_green = g, _track_blue = b; }
    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_line_width(int w) { _line_width = w; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }

private:
    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0, _width = 0, _height = 0;
    int _line_width = 1;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _bar_red = 0, _bar_green = 0, _bar_blue = 0;
    int _track_red = 0, _track_green = 0, _track_blue = 0;
    float _value = 0.5f;
    bool _hidden = false, _dirty = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
