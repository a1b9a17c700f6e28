// The editors' one-line info display: text rendered once with the bitmap font into a private
// strip and shown through a window of the widget's size; a long text can scroll sideways.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;
class ULXFontEngine;

class ULXFlatScrollableInfoDisplay {
public:
    ULXFlatScrollableInfoDisplay(ULXEngine* engine, ULXFontEngine* font_engine)
        : _mUIEngine(engine), _mFontEngine(font_engine)
    {
    }
    ~ULXFlatScrollableInfoDisplay();
    ULXFlatScrollableInfoDisplay(const ULXFlatScrollableInfoDisplay&) = delete;
    ULXFlatScrollableInfoDisplay& operator=(const ULXFlatScrollableInfoDisplay&) = delete;

    void init(int window);
    void set_text(const char* text);
    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void queue(int window);
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

    bool focus(int x, int y) const;
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _select = false; }
    void set_value(float v);
    float get_value() const { return _ctrl_val; }
    void step_value(int delta);
    void update_value(float delta);
    void scroll_text();

    void set_colour(int r, int g, int b);
    void set_frame_colour(int r, int g, int b) { _frame_red = r, _frame_green = g, _frame_blue = b; }
    void set_background_colour(int r, int g, int b) { _bgnd_red = r, _bgnd_green = g, _bgnd_blue = b; }
    void set_frame(bool on) { _frame = on; }
    void set_bold(bool on) { _bold = on; }
    void set_scroll_speed(float s) { _scrl_speed = s; }
    bool get_scrl() const { return _scrl; }
    bool get_drty() const { return _dirty || _scrl; }
    void set_drty(bool d) { _dirty = d; }
    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_x_pos(int x) { _x_position = x; }
    void set_y_pos(int y) { _y_position = y; }
    void set_offset_x(int x) { _x_offset = x; }
    void set_offset_y(int y) { _y_offset = y; }
    void set_max_chars(int n) { _max_chars = n; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    int get_view() const { return _txpos; }
    int get_text_length() const { return _txlen; }

private:
    int view_limit() const { return _txlen + 8; }

    ULXEngine* _mUIEngine;
    ULXFontEngine* _mFontEngine;
    ulx_pixbuf* _backing_pixbuf = nullptr;
    ulx_pixbuf* _background_pixbuf = nullptr;
    int _x_position = 0, _y_position = 0;
    int _width = 0, _height = 0;
    int _x_offset = 0, _y_offset = 0;
    int _full_size = 0;
    int _baseline = 14;
    int _pixbuf_top = 0;
    int _text_red = 0, _text_green = 0, _text_blue = 0;
    int _frame_red = 95, _frame_green = 95, _frame_blue = 95;
    int _bgnd_red = 0, _bgnd_green = 0, _bgnd_blue = 0;
    int _txpos = 0;
    int _max_chars = 0;
    int _txlen = 0;
    float _ctrl_val = 0.0f;
    float _scrl_speed = 0.0f;
    bool _inited = false, _select = false, _dirty = false, _frame = false, _bold = false;
    bool _scrl = false;
};
