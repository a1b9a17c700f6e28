// A stepped switch or toolbar button: a control value the owner sends, and a display value
// whose frame is shown.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

class ULXFlatMultiModeSwitch {
public:
    explicit ULXFlatMultiModeSwitch(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_pos_x(int x) { _position_x = x; }
    void set_pos_y(int y) { _position_y = y; }
    void set_offset_x(int x) { _offset_x = x; }
    void set_offset_y(int y) { _offset_y = y; }
    void set_nframes(int n) { _nframes = n; }
    bool set_pixbuf(ulx_pixbuf* p); // a strip too short for the frames is refused
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_drty(bool d) { _dirty = d; }
    void set_select(bool s) { _select = s; }
    void set_focus(bool f) { _focus = f; }
    void set_focus_width(int w) { _focus_w = w; }
    void set_focus_height(int h) { _focus_h = h; }
    void set_focus_ofx(int x) { _focus_ofx = x; }
    void set_focus_ofy(int y) { _focus_ofy = y; }
    int get_pos_x() const { return _position_x; }
    int get_pos_y() const { return _position_y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    bool get_drty() const { return _dirty; }
    bool get_select() const { return _select; }
    bool get_focus() const { return _focus; }
    int get_update_x() const { return _position_x - _width / 2; }
    int get_update_y() const { return _position_y - _height / 2; }

    void set_value(float v);
    void set_ctrl_value(float v);
    void set_disp_value(float v);
    float get_value() const { return _ctrl_val; }
    float get_ctrl_value() const { return _ctrl_val; }
    float get_disp_value() const { return _disp_val; }

    bool focus(int x, int y);
    bool begin_update(int x, int y) { return focus(x, y); }
    void end_update() { _select = _focus = false; }
    void update_value(); // toggles between the first frame and the last

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    int left() const { return _position_x + _offset_x - _width / 2; }
    int top() const { return _position_y + _offset_y - _height / 2; }

    float _ctrl_val = 0.0f, _disp_val = 0.0f;
    int _position_x = 0, _position_y = 0, _width = 0, _height = 0, _nframes = 1;
    int _focus_w = 0, _focus_h = 0, _focus_ofx = 0, _focus_ofy = 0;
    int _offset_x = 0, _offset_y = 0;
    bool _select = false, _focus = false, _dirty = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
