// The message boxes' button: a face in the state's colour with a caption, or one frame of a
// two-frame image (off above on).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatButton {
public:
    explicit ULXFlatButton(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatButton();
    ULXFlatButton(const ULXFlatButton&) = delete;
    ULXFlatButton& operator=(const ULXFlatButton&) = delete;

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w);
    void set_height(int h);
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _justify = j; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_button_colour(int r, int g, int b) { _btn_red = r, _btn_green = g, _btn_blue = b; }
    void set_highlight_colour(int r, int g, int b) { _highlight_red = r, _highlight_green = g, _highlight_blue = b; }
    void set_default_colour(int r, int g, int b) { _default_red = r, _default_green = g, _default_blue = b; }
    void set_text_colour(int r, int g, int b) { _text_red = r, _text_green = g, _text_blue = b; }
    void set_text_highlight_colour(int r, int g, int b)
    {
        _highlight_text_red = r, _highlight_text_green = g, _highlight_text_blue = b;
    }
    void set_shading_colour(int r, int g, int b, int a)
    {
        _shading_red = r, _shading_green = g, _shading_blue = b, _shading_alpha = a;
    }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    // Two frames of width x height, off above on; a shorter image is refused (false).
    bool set_pixbuf(ulx_pixbuf* p);
    void set_text(const char* text);
    void set_state(bool s) { _state = s; }
    bool get_state() const { return _state; }
    void update_state() { _state = !_state; }
    void set_default(bool d) { _default = d; }
    bool get_default() const { return _default; }
    void set_shading(bool s) { _shading = s; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void end_update() { _select = false; }
    void set_hidden(bool h);
    bool get_hidden() const { return _hidden; }
    void set_drty(bool d);
    bool get_drty() const { return _dirty; }
    float get_text_size() const { return _text_size; }

    bool focus(int x, int y) const;
    bool begin_update(int x, int y) const { return focus(x, y); }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    ULXFontContext _mFontContext;
    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0, _width = 0, _height = 0;
    int _radius = 1;
    int _shading_red = 0, _shading_green = 0, _shading_blue = 0, _shading_alpha = 32;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _btn_red = 0, _btn_green = 0, _btn_blue = 0;
    int _decal_red = 22, _decal_green = 22, _decal_blue = 22;
    int _highlight_red = 0, _highlight_green = 0, _highlight_blue = 0;
    int _default_red = 0, _default_green = 0, _default_blue = 0;
    int _text_red = 0, _text_green = 0, _text_blue = 0;
    int _highlight_text_red = 0, _highlight_text_green = 0, _highlight_text_blue = 0;
    int _justify = 0;
    float _text_size = 12.0f;
    bool _state = false, _select = false, _hidden = false, _dirty = false, _shading = false, _default = false;
    char* _text = nullptr;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
    ulx_pixbuf* _pixbuf = nullptr;
};
