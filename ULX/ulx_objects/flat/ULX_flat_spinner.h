// A busy indicator: one frame of a filmstrip, advanced with wrap-around.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

class ULXFlatSpinner {
public:
    explicit ULXFlatSpinner(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_pos_x(int x) { _position_x = x; }
    void set_pos_y(int y) { _position_y = y; }
    void set_offset_x(int x) { _offset_x = x; }
    void set_offset_y(int y) { _offset_y = y; }
    void set_nframes(int n) { _nframes = n; }
    // A strip too short for the frames is refused (false) and the old one kept.
    bool set_pixbuf(ulx_pixbuf* p);
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_drty(bool d) { _dirty = d; }
    void set_select(bool s) { _select = s; }
    int get_pos_x() const { return _position_x; }
    int get_pos_y() const { return _position_y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    bool get_drty() const { return _dirty; }
    bool get_select() const { return _select; }

    void set_value(float v);
    float get_value() const;
    void step_value(int delta);
    void update_value(float delta);
    void update_value(int delta) { update_value(float(delta)); }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    int left() const { return _position_x + _offset_x - _width / 2; }
    int top() const { return _position_y + _offset_y - _height / 2; }

    float _ctrl_val = 0.0f;
    int _position_x = 0, _position_y = 0, _width = 0, _height = 0, _nframes = 1;
    int _old_frame_index = -1;
    int _offset_x = 0, _offset_y = 0;
    bool _select = false, _dirty = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
