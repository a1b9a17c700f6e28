// An invisible rectangle that only answers hit tests (a link in a text, say).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

class ULXFlatClickableArea {
public:
    explicit ULXFlatClickableArea(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    int get_pos_x() const { return _pos_x; }
    int get_pos_y() const { return _pos_y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    void set_state(bool s) { _state = s; }
    bool get_state() const { return _state; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    void set_hidden(bool h)
    {
        if (h != _hidden)
            _dirty = true;
        _hidden = h;
    }
    bool get_hidden() const { return _hidden; }

    bool focus(int x, int y) const;
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _select = false; }

    void draw(ulx_pixbuf*) {}
    void undraw(ulx_pixbuf*) {}
    void redraw(ulx_pixbuf*) {}
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    int _pos_x = 0, _pos_y = 0, _width = 0, _height = 0;
    bool _state = false, _select = false, _hidden = false, _dirty = false;
    ULXEngine* _mUIEngine;
};
