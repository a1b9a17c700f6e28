// The vector-drawn knob: a track, a value arc and a pointer, with circular (absolute or relative)
// and linear drag laws, inertia, a detent and wheel steps. Values in percent.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatRotaryControl {
public:
    explicit ULXFlatRotaryControl(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_radius(int r) { _radius = r; }
    void set_npositions(int n) { _npositions = n; }
    void set_mode(int m) { _mode = m; }
    void set_action(int a) { _action = a; }
    void set_inertial(bool on) { _inertial = on; }
    void set_shading(bool on) { _shading = on; }
    void set_detent_value(float v) { _detent_val = v; }
    void set_center_radius(float r) { _fCntrRadius = r; }
    void set_select(bool on) { _select = on; }
    void set_hidden(bool on) { _hidden = on; }
    void set_drty(bool on) { _dirty = on; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_track_colour(int r, int g, int b) { _track_red = r, _track_green = g, _track_blue = b; }
    void set_indicator_colour(int r, int g, int b) { _indicator_red = r, _indicator_green = g, _indicator_blue = b; }
    void set_marker_colour(int r, int g, int b) { _marker_red = r, _marker_green = g, _marker_blue = b; }
    void set_cap_colour(int r, int g, int b) { _cap_red = r, _cap_green = g, _cap_blue = b; }
    void set_shading_colour(int r, int g, int b, int a)
    {
        _shading_red = r, _shading_green = g, _shading_blue = b, _shading_alpha = a;
    }
    void set_value(float v);
    float set_span(float s);
    void set_deg_acw(float a);
    void set_deg_cw(float a);

    float get_value() const { return _ctrl_val; }
    float get_span() const { return _ctrl_span; }
    int get_mode() const { return _mode; }
    int get_action() const { return _action; }
    bool get_select() const { return _select; }
    bool get_drty() const { return _dirty; }
    bool get_hidden() const { return _hidden; }
    bool get_detent() const;
    // Screen angle of the pointer for the current value, degrees from straight down.
    float get_pointer_angle() const;

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

    bool focus(int x, int y) const;
    bool focus_center() const;
    bool begin_update(int x, int y);
    void update_value(float dx, float dy);
    void update_value(int dx, int dy) { update_value(float(dx), float(dy)); }
    void step_value(int n);
    void end_update() { _select = false; }

private:
    float arc_half_width() const { return (_ctrl_span * 0.01f * 252.0f + 16.0f) * 0.5f; }
    float centre_x() const { return float(_pos_x + _radius); }
    float centre_y() const { return float(_pos_y + _radius); }

    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0;
    int _radius = 0;
    int _npositions = 0;
    int _shading_red = 0, _shading_green = 0, _shading_blue = 0, _shading_alpha = 32;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _track_red = 64, _track_green = 64, _track_blue = 64;
    int _indicator_red = 127, _indicator_green = 79, _indicator_blue = 127;
    int _marker_red = 224, _marker_green = 224, _marker_blue = 224;
    int _cap_red = 96, _cap_green = 96, _cap_blue = 96;
    int _decal_red = 22, _decal_green = 22, _decal_blue = 22;
    int _collar_red = 80, _collar_green = 80, _collar_blue = 80;
    float _ctrl_val = 0.0f;
    float _ctrl_span = 1.0f;
    float _detent_val = 0.0f;
    float _accel = 0.0f;
    float _weight = 0.28f;
    float _pointerX = 0.0f, _pointerY = 0.0f;
    float _angleACW = -135.0f, _angleCW = 135.0f;
    float _dispACW = 45.0f, _dispCW = 315.0f;
    float _fCntrRadius = 6.0f;
    int _mode = 0;
    int _action = 0;
    bool _select = false, _hidden = false, _dirty = false;
    bool _inertial = true;
    bool _shading = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
