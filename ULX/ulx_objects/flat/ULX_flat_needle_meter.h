// An analogue needle meter of gain reduction on a fixed 0..20 dB scale: the face is rendered
// once into a private image, the needle drawn over it and redrawn only when its tip moves by a
// whole pixel.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatNeedleMeter {
public:
    explicit ULXFlatNeedleMeter(ULXEngine* engine);
    ~ULXFlatNeedleMeter();
    ULXFlatNeedleMeter(const ULXFlatNeedleMeter&) = delete;
    ULXFlatNeedleMeter& operator=(const ULXFlatNeedleMeter&) = delete;

    // Renders the face; running it again (editors do on every open) replaces the old face.
    void init();
    void draw(ulx_pixbuf* surf);
    bool redraw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void get_invalid_area(int* x, int* y, int* w, int* h);

    void set_value(float v);
    float get_value() const { return _ctrl_val; }
    void set_radius(float r);
    bool focus(int x, int y) const;
    void set_needle_colour(int r, int g, int b) { _meter_needle_red = r, _meter_needle_green = g, _meter_needle_blue = b; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    // Cosine and sine of the needle angle for dB on a linear scale from lo to hi.
    void scale_from_dB(float dB, float lo, float hi, float* x, float* y) const;
    void draw_scale_text(float x, float y, const char* text);

    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_pos_x(int x) { _position_x = x; }
    void set_pos_y(int y) { _position_y = y; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    void set_needle_length(int l) { _meter_needle_length = l; }
    void set_needle_min_deg(float d) { _meter_needle_min_deg = d; }
    void set_needle_max_deg(float d) { _meter_needle_max_deg = d; }
    void set_focus_width(int w) { _focus_w = w; }
    void set_focus_height(int h) { _focus_h = h; }
    void set_focus_ofx(int x) { _focus_ofx = x; }
    void set_focus_ofy(int y) { _focus_ofy = y; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_pixbuf(ulx_pixbuf* p); // takes ownership of a face image, freeing the old one
    const ulx_pixbuf* get_pixbuf() const { return _pixbuf; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    // Screen angle of the needle for value v, radians (0 to the right, growing anticlockwise).
    float needle_angle(float v) const;
    // The needle's tip for the current value, as drawn.
    void needle_tip(int* x, int* y) const;

private:
    void draw_needle(ulx_pixbuf* surf);

    float _ctrl_val = 0.0f;
    int _old_mx = 0, _old_my = 0;
    int _width = 156, _height = 120;
    int _position_x = 0, _position_y = 0;
    int _meter_needle_end_point_x = 0, _meter_needle_end_point_y = 0;
    int _meter_needle_start_point_x = 0, _meter_needle_start_point_y = 0;
    int _meter_needle_red = 240, _meter_needle_green = 240, _meter_needle_blue = 240, _meter_needle_alpha = 255;
    int _meter_needle_length = 50;
    int _decal_red = 8, _decal_green = 8, _decal_blue = 8;
    int _scale_red = 0, _scale_green = 0, _scale_blue = 0;
    int _scale_normal_red = 176, _scale_normal_green = 176, _scale_normal_blue = 176;
    int _scale_text_red = 255, _scale_text_green = 255, _scale_text_blue = 255;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _bezel_red = 32, _bezel_green = 32, _bezel_blue = 32;
    int _zero_red = 48, _zero_green = 48, _zero_blue = 48;
    int _update_area_left = 0, _update_area_right = 0, _update_area_top = 0, _update_area_bottom = 0;
    int _new_update_area_left = 0, _new_update_area_right = 0, _new_update_area_top = 0,
        _new_update_area_bottom = 0;
    int _focus_w = 0, _focus_h = 0, _focus_ofx = 0, _focus_ofy = 0;
    float _meter_needle_min_deg = -60.0f, _meter_needle_max_deg = 60.0f;
    bool _dirty = false;
    ULXFontContext _mFontContext;
    ULXVectorContext _mVectorContext;
    ULXEngine* _UIEngine;
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
