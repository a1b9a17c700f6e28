// A one-line editable field: a fixed 1024-byte buffer, an insertion cursor, a character limit
// and a prompt shown while it is empty.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Keeps an editable line of text in its own buffer and paints it, or a centred prompt while it is
// empty. The owner passes characters and cursor moves to the editing methods, which change only
// the buffer and _cursor, and then calls redraw to show the result. Box carries the geometry and
// state flags, while Caption supplies the font, its size and the prompt.
class ULXEngine;

class ULXFlatTextEntry {
public:
    // Counts the terminator, so the longest text is 1023 bytes.
    static constexpr int kBufferSize = 1024;

    explicit ULXFlatTextEntry(ULXEngine* engine);
    ~ULXFlatTextEntry();
    ULXFlatTextEntry(const ULXFlatTextEntry&) = delete;
    ULXFlatTextEntry& operator=(const ULXFlatTextEntry&) = delete;

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; _caption.fit(_box); }
    void set_height(int h) { _box.height = h; _caption.fit(_box); }
    int get_pos_x() const { return _box.x; }
    int get_pos_y() const { return _box.y; }
    int get_width() const { return _box.width; }
    int get_height() const { return _box.height; }
    void set_radius(int r) { _radius = r; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_colour(int r, int g, int b) { _colour = {r, g, b}; }
    void set_text_colour(int r, int g, int b) { _text_colour = {r, g, b}; }
    void set_cursor_colour(int r, int g, int b) { _cursor_colour = {r, g, b}; }
    void set_prompt_colour(int r, int g, int b) { _prompt_colour = {r, g, b}; }
    void set_hidden(bool h) { _box.hidden = h; }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.dirty = d; }
    bool get_drty() const { return _box.dirty; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    // Clears only the select flag; text and cursor stay.
    void end_update() { _box.select = false; }
    float get_text_size() const { return _caption.size; }
    int get_cursor() const { return _cursor; }

    bool focus(int x, int y) const { return _box.hit(x, y); }
    void set_text(const char* text);
    // Points into the field's own buffer, so later edits change what the caller sees.
    const char* get_text() const { return _text; }
    void clear();
    void insert_char(char ch);
    void remove_char();
    void cursor_left();
    void cursor_right();
    // Also sets the font to the caption's size, which is why it is not const.
    float string_advance_to_cursor();
    void draw_text(const char* text);
    void set_prompt(const char* text) { _caption.text.set(text); }
    void set_max_chars(int n);

    // The cursor line is drawn whether or not the field is selected.
    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    // The background goes back first, so that the old text and cursor do not remain under the new
    // ones.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _box.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    // The owned text is the prompt shown while the field is empty.
    ulx_flat::Caption _caption{.share = 0.6f};
    ulx_flat::Colour _colour, _text_colour{255, 255, 255}, _cursor_colour{255, 255, 255};
    ulx_flat::Colour _prompt_colour{127, 127, 127};
    int _radius = 1;
    // The next character is inserted before this byte index; at the text's length it is appended.
    int _cursor = 0;
    int _max_chars = kBufferSize;
    // Zero-terminated at all times, as the editing methods find the length with strlen.
    char _text[kBufferSize] = {};
    ULXEngine* _mUIEngine;
};
