// The bitmap font engine: one built-in proportional font of 256 ISO 8859-1 glyphs (8-bit
// coverage), blended into pixel buffers with a gamma-aware blend. Process-wide singleton; used
// on the toolkit's user-interface thread only.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

// Glyph records: width, height, advance, 0, left (signed), top (signed), then coverage rows.
extern const unsigned char* const ulx_bitmap_glyphs[256];

class ULXFontEngine {
public:
    static ULXFontEngine* Instance(bool create);
    void retain();
    void release();
#ifdef _WIN32
    // The Windows module exit deletes the font engine whatever its reference count.
    static void destroy_instance();
#endif
    void init() {}
    void dtor() {}

    unsigned get_glyph_max_width() const { return _glyph_max_width; }
    unsigned get_glyph_max_height() const { return _glyph_max_height; }
    unsigned get_glyphs_top() const { return _glyphs_top; }
    unsigned get_line_height() const { return _line_height; }
    int utf8_mode() const { return _utf8_mode; }
    void set_utf8_mode(int on) { _utf8_mode = on ? 1 : 0; }

    // Display values; stored as linear ones for the blend.
    void set_foreground_rgb(int red, int green, int blue);

    // Strings: pos_x is the pen's start column, pos_y the baseline. After max_chars characters
    // three full stops follow; max_chars 0 draws only them, a negative count nothing. Colours
    // given as arguments are linear values.
    void draw_string(ulx_pixbuf* pixbuf, const char* string, int pos_x, int pos_y, int max_chars);
    void draw_string_to_pixbuf(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, int red, int green,
                               int blue, int max_chars);
    void draw_clipped_string_to_pixbufL(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, int clip_upper,
                                        int clip_lower, int clip_left, int clip_right, int red, int green, int blue,
                                        int max_chars);
    void draw_clipped_string_to_pixbufR(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, int clip_upper,
                                        int clip_lower, int clip_left, int clip_right, int red, int green, int blue,
                                        int max_chars);
    void draw_hid_clipped_string_to_pixbufL(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                            int clip_upper, int clip_lower, int clip_left, int clip_right, int red,
                                            int green, int blue, int max_chars);
    void draw_hid_clipped_string_to_pixbufR(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y,
                                            int clip_upper, int clip_lower, int clip_left, int clip_right, int red,
                                            int green, int blue, int max_chars);
    int get_string_length_in_pxls(const char* string);
    int get_hid_string_length_in_pxls(const char* string);
    int get_string_height_in_pxls(const char* string);

    void draw_glyph(ulx_pixbuf* pixbuf, unsigned code, int pos_x, int pos_y);
    void draw_glyph_to_pixbuf(ulx_pixbuf* surf, unsigned code, int pos_x, int pos_y, int red, int green, int blue);
    void draw_clipped_glyph_to_pixbuf(ulx_pixbuf* surf, unsigned code, int pos_x, int pos_y, int clip_upper,
                                      int clip_lower, int clip_left, int clip_right, int red, int green, int blue);

    void put_pixel(ulx_pixbuf* pixbuf, int x, int y, int red, int green, int blue);
    void put_pixel(ulx_pixbuf* pixbuf, int x, int y, int red, int green, int blue, int alpha);

    // Backspace on a string held in a buffer of max_chars bytes.
    void remove_char(char* string, int max_chars);
    // Decodes one character; returns the position of the next one.
    static char* get_char(char* string_ptr, int utf8_mode, unsigned* return_value);

    int gamma_to_lin(int v) const { return _GammaToLin[v & 255]; }
    int lin_to_gamma(int v) const { return _LinToGamma[v & 255]; }

private:
    ULXFontEngine();
    ~ULXFontEngine();
    struct Clip {
        int upper, lower, left, right;
    };
    // The glyph a decoded character draws: its own for 1..255, the box for a code the font
    // cannot show.
    static unsigned glyph_index(unsigned code);
    void draw_text(ulx_pixbuf* surf, const char* string, int pos_x, int pos_y, const Clip* clip, int r, int g,
                   int b, int max_chars, bool hidden);
    void draw_record(ulx_pixbuf* surf, unsigned index, int pos_x, int pos_y, const Clip* clip, int r, int g, int b);

    static ULXFontEngine* _mInstance;
    int _ref = 1;
    const unsigned char* const* GlyphBitmaps = ulx_bitmap_glyphs;
    int _GammaToLin[256];
    int _LinToGamma[256];
    unsigned _red = 0, _green = 0, _blue = 0; // black until set_foreground_rgb
    unsigned _glyph_max_height = 0;
    unsigned _glyph_max_width = 0;
    unsigned _glyphs_top = 0;
    unsigned _line_height = 0;
    int _utf8_mode = 0;
    ULXEngine* _mUIEngine = nullptr;
};

// Whether the process's locale encodes text as UTF-8.
bool ulx_locale_is_utf8();
