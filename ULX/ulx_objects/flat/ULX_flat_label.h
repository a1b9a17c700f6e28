// A filled rectangle with one line of text.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatLabel {
public:
    explicit ULXFlatLabel(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatLabel();
    ULXFlatLabel(const ULXFlatLabel&) = delete;
    ULXFlatLabel& operator=(const ULXFlatLabel&) = delete;

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w);
    void set_height(int h);
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _justify = j; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_colour(int r, int g, int b) { _btn_red = r, _btn_green = g, _btn_blue = b; }
    void set_text_colour(int r, int g, int b) { _text_red = r, _text_green = g, _text_blue = b; }
    void set_text(const char* text);
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void end_update() { _select = false; }
    void set_hidden(bool h) { _hidden = h; }
    bool get_hidden() const { return _hidden; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    float get_text_size() const { return _text_size; }

    bool begin_update(int x, int y) const;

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
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _btn_red = 0, _btn_green = 0, _btn_blue = 0;
    int _text_red = 0, _text_green = 0, _text_blue = 0;
    int _justify = 0;
    float _text_size = 12.0f;
    bool _select = false, _hidden = false, _dirty = false;
    char* _text = nullptr;
    ULXEngine* _mUIEngine;
};
