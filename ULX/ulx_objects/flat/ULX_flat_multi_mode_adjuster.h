// A filmstrip knob: absolute or relative circular drags or linear ones, inertia, a detent frame
// and frame-wise steps. Values in percent.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

class ULXFlatMultiModeAdjuster {
public:
    explicit ULXFlatMultiModeAdjuster(ULXEngine* engine) : _mUIEngine(engine) {}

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
    void set_deg_acw(float a) { _angleACW = a; }
    void set_deg_cw(float a) { _angleCW = a; }
    void set_center_radius(float r) { _fCntrRadius = r; }
    void set_mode(int m) { _mode = m; }
    void set_inertial(bool on) { _inertial = on; }
    void set_detent_value(float v) { _detent_val = v; }
    int get_pos_x() const { return _position_x; }
    int get_pos_y() const { return _position_y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    bool get_drty() const { return _dirty; }
    bool get_select() const { return _select; }
    bool get_focus() const { return _focus; }
    int get_mode() const { return _mode; }
    int get_update_x() const { return _position_x - _width / 2; }
    int get_update_y() const { return _position_y - _height / 2; }
    float get_angle() const { return _Th; }

    void set_value(float v);
    void set_ctrl_value(float v);
    void set_disp_value(float v);
    float get_value() const;
    float get_ctrl_value() const { return get_value(); }
    float get_disp_value() const;
    bool get_detent_flag() const;

    bool focus(int x, int y);
    bool focus_center() const;
    bool begin_update(int x, int y);
    void update_value(float dx, float dy);
    void update_value(int dx, int dy) { update_value(float(dx), float(dy)); }
    void step_value(int delta);
    void end_update() { _select = _focus = false; }

    static float limit_angle180(float a);
    static float limit_angle360(float a);

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    int left() const { return _position_x + _offset_x - _width / 2; }
    int top() const { return _position_y + _offset_y - _height / 2; }
    float centre_x() const { return float(left() + _focus_ofx) + float(_focus_w) * 0.5f; }
    float centre_y() const { return float(top() + _focus_ofy) + float(_focus_h) * 0.5f; }

    float _ctrl_val = 0.0f, _disp_val = 0.0f, _detent_val = 0.0f;
    float _accel = 0.0f;
    float _weight = 0.28f;
    float _pointerX = 0.0f, _pointerY = 0.0f;
    float _Th = 0.0f;
    float _angleACW = -135.0f, _angleCW = 135.0f;
    float _fCntrRadius = 6.0f;
    int _position_x = 0, _position_y = 0, _width = 0, _height = 0, _nframes = 1;
    int _focus_w = 0, _focus_h = 0, _focus_ofx = 0, _focus_ofy = 0;
    int _old_frame_index = -1;
    int _offset_x = 0, _offset_y = 0;
    int _mode = 1;
    bool _select = false, _focus = false, _dirty = false, _inertial = true;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
