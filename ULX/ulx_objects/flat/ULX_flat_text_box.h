// A one-line box showing a path; a press selects the path up to the "/" after the name under
// the pointer (a parent folder), shown while pressed and handed to the owner.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatTextBox {
public:
    explicit ULXFlatTextBox(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatTextBox();
    ULXFlatTextBox(const ULXFlatTextBox&) = delete;
    ULXFlatTextBox& operator=(const ULXFlatTextBox&) = delete;

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w);
    void set_height(int h);
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _justify = j; } // 0 left, 1 centred, 2 right (the end stays in view)
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_colour(int r, int g, int b) { _btn_red = r, _btn_green = g, _btn_blue = b; }
    void set_text_colour(int r, int g, int b) { _text_red = r, _text_green = g, _text_blue = b; }
    void set_text_highlight_colour(int r, int g, int b)
    {
        _highlight_text_red = r, _highlight_text_green = g, _highlight_text_blue = b;
    }
    void set_hidden(bool h) { _hidden = h; }
    bool get_hidden() const { return _hidden; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    bool get_select() const { return _select; }
    float get_text_size() const { return _text_size; }

    void set_text(const char* text);
    void set_select(bool on);
    void end_update();
    bool begin_update(int x, int y) const;
    void select_path(int x, int y);
    const char* get_selected_path() const { return _selection; }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    float pen_start();

    ULXFontContext _mFontContext;
    ULXVectorContext _mVectorContext;
    int _pos_x = 0, _pos_y = 0, _width = 0, _height = 0;
    int _radius = 1;
    int _background_red = 0, _background_green = 0, _background_blue = 0;
    int _btn_red = 0, _btn_green = 0, _btn_blue = 0;
    int _text_red = 0, _text_green = 0, _text_blue = 0;
    int _highlight_text_red = 0, _highlight_text_green = 0, _highlight_text_blue = 0;
    int _justify = 0;
    float _text_size = 12.0f;
    bool _select = false, _hidden = false, _dirty = false;
    char* _text = nullptr;
    char* _selection = nullptr;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
