// A one-line editable field: a fixed 1024-byte buffer, an insertion cursor, a character limit
// and a prompt shown while it is empty.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

class ULXEngine;

class ULXFlatTextEntry {
public:
    static constexpr int kBufferSize = 1024;

    explicit ULXFlatTextEntry(ULXEngine* engine);
    ~ULXFlatTextEntry();
    ULXFlatTextEntry(const ULXFlatTextEntry&) = delete;
    ULXFlatTextEntry& operator=(const ULXFlatTextEntry&) = delete;

    void set_pos_x(int x) { _pos_x = x; }
    void set_pos_y(int y) { _pos_y = y; }
    void set_width(int w);
    void set_height(int h);
    int get_pos_x() const { return _pos_x; }
    int get_pos_y() const { return _pos_y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    void set_radius(int r) { _radius = r; }
    void set_background_pixbuf(ulx_pixbuf* p) { _background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _background_red = r, _background_green = g, _background_blue = b; }
    void set_colour(int r, int g, int b) { _btn_red = r, _btn_green = g, _btn_blue = b; }
    void set_text_colour(int r, int g, int b) { _text_red = r, _text_green = g, _text_blue = b; }
    void set_cursor_colour(int r, int g, int b) { _cursor_red = r, _cursor_green = g, _cursor_blue = b; }
    void set_prompt_colour(int r, int g, int b) { _prompt_red = r, _prompt_green = g, _prompt_blue = b; }
    void set_hidden(bool h) { _hidden = h; }
    bool get_hidden() const { return _hidden; }
    void set_drty(bool d) { _dirty = d; }
    bool get_drty() const { return _dirty; }
    void set_select(bool s) { _select = s; }
    bool get_select() const { return _select; }
    void end_update() { _select = false; }
    float get_text_size() const { return _text_size; }
    int get_cursor() const { return _cursor; }

    bool focus(int x, int y) const;
    void set_text(const char* text);
    const char* get_text() const { return _text; }
    void clear();
    void insert_char(char ch);
    void remove_char();
    void cursor_left();
    void cursor_right();
    float string_advance_to_cursor();
    void draw_text(const char* text);
    void set_prompt(const char* text);
    void set_max_chars(int n);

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
    int _text_red = 255, _text_green = 255, _text_blue = 255;
    int _cursor_red = 255, _cursor_green = 255, _cursor_blue = 255;
    int _prompt_red = 127, _prompt_green = 127, _prompt_blue = 127;
    int _cursor = 0;
    int _max_chars = kBufferSize;
    float _text_size = 12.0f;
    bool _select = false, _hidden = false, _dirty = false;
    char _text[kBufferSize] = {};
    char* _prompt = nullptr;
    ULXEngine* _mUIEngine;
    ulx_pixbuf* _background_pixbuf = nullptr;
};
