// A vertical scroll bar: the handle's length shows the visible share (span, percent), its
// position the value (percent); the handle drags and the tray beside it answers page clicks.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatScrollBarVertical {
public:
    explicit ULXFlatScrollBarVertical(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_radius(int r) { _radius = r; }
    void set_min_handle_size(int s) { _handle_min_size = s; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_tray_colour(int r, int g, int b) { _tray_red = r, _tray_green = g, _tray_blue = b; }
    void set_handle_colour(int r, int g, int b) { _handle_red = r, _handle_green = g, _handle_blue = b; }
    void set_select_colour(int r, int g, int b) { _select_red = r, _select_green = g, _select_blue = b; }
    void set_hidden(bool h) { _hidden = h; }
    bool get_hidden() const { return _hidden; }
    void set_value(float v);
    void set_span(float s);
    float get_value() const { return _value; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void end_update() { _select = false; }

    void get_handle_rect(int* x, int* y, int* w, int* h) const;
    bool focus(int x, int y) const;
    bool begin_update(int x, int y);
    void update_value(float delta); // upward movement positive
    void update_value(int delta) { update_value(float(delta)); }
    bool pageup(int x, int y) const;
    bool pagedown(int x, int y) const;

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    // Handle length, and the travel of its centre (both in pixels along the bar).
    int handle_length() const;
    float travel_top() const;
    float travel_bottom() const;

    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0, _width = 0, _height = 0;
    int _radius = 0;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _tray_red = 32, _tray_green = 32, _tray_blue = 32;
    int _handle_red = 64, _handle_green = 64, _handle_blue = 64;
    int _select_red = 64, _select_green = 64, _select_blue = 64;
    int _handle_min_size = 32;
    float _value = 0.0f;
    float _span = 100.0f;
    float _fHpos = 0.0f;
    bool _select = false, _hidden = false;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
