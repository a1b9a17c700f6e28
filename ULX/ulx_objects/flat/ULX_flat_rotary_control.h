// The vector-drawn knob: a track, a value arc and a pointer, with circular (absolute or relative)
// and linear drag laws, inertia, a detent and wheel steps. Values in percent.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatRotaryControl {
public:
    explicit ULXFlatRotaryControl(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_radius(int r) { _radius = r; }
    void set_npositions(int n) { _npositions = n; }
    void set_mode(int m) { _drag.mode = m; }
    void set_action(int a) { _action = a; }
    void set_inertial(bool on) { _drag.inertial = on; }
    void set_shading(bool on) { _shading = on; }
    void set_detent_value(float v) { _detent_val = v; }
    void set_center_radius(float r) { _drag.centre_radius = r; }
    void set_select(bool on) { _box.select = on; }
    void set_hidden(bool on) { _box.hidden = on; }
    void set_drty(bool on) { _box.dirty = on; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_track_colour(int r, int g, int b) { _track = {r, g, b}; }
    void set_indicator_colour(int r, int g, int b) { _indicator = {r, g, b}; }
    void set_marker_colour(int r, int g, int b) { _marker = {r, g, b}; }
    void set_cap_colour(int r, int g, int b) { _cap = {r, g, b}; }
    void set_shading_colour(int r, int g, int b, int a) { _shading_colour = {r, g, b, a}; }
    void set_value(float v);
    float set_span(float s);
    void set_deg_acw(float a);
    void set_deg_cw(float a);

    float get_value() const { return _ctrl_val; }
    float get_span() const { return _ctrl_span; }
    int get_mode() const { return _drag.mode; }
    int get_action() const { return _action; }
    bool get_select() const { return _box.select; }
    bool get_drty() const { return _box.dirty; }
    bool get_hidden() const { return _box.hidden; }
    bool get_detent() const;
    // Screen angle of the pointer for the current value, degrees from straight down.
    float get_pointer_angle() const;

    void draw(ulx_pixbuf* surf); // draw_face, then draw_pointer
    // The parts that do not move with the value (decal, track, collar, cap, shading), and the
    // value arc with the marker drawn over them: a face drawn once can be reused under pointers.
    void draw_face(ulx_pixbuf* surf);
    void draw_pointer(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

    bool focus(int x, int y) const { return ulx_flat::round_hit(_box, _radius, x, y); }
    bool focus_center() const;
    bool begin_update(int x, int y);
    void update_value(float dx, float dy);
    void update_value(int dx, int dy) { update_value(float(dx), float(dy)); }
    void step_value(int n);
    void end_update() { _box.select = false; }

private:
    float arc_half_width() const { return (_ctrl_span * 0.01f * 252.0f + 16.0f) * 0.5f; }
    float centre_x() const { return float(_box.x + _radius); }
    float centre_y() const { return float(_box.y + _radius); }

    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    int _radius = 0;
    int _npositions = 0;
    ulx_flat::Shade _shading_colour;
    ulx_flat::Colour _track{64, 64, 64}, _indicator{127, 79, 127}, _marker{224, 224, 224}, _cap{96, 96, 96};
    ulx_flat::Colour _decal{22, 22, 22}, _collar{80, 80, 80};
    float _ctrl_val = 0.0f;
    float _ctrl_span = 1.0f;
    float _detent_val = 0.0f;
    ulx_flat::KnobDrag _drag;
    float _dispACW = 45.0f, _dispCW = 315.0f;
    int _action = 0;
    bool _shading = false;
    ULXEngine* _mUIEngine;
};
