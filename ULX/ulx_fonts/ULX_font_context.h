// Scalable antialiased text drawn into a pixel buffer from a distance-field glyph atlas: one
// context per widget or box, holding its font, size, colours, clip rectangle and pen.
// UI thread only; no locks.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_fixed_point.h"
#include "ULX/ulx_fonts/ULX_font.h"
#include <cstdint>

class ULXFontContext {
public:
    ULXFontContext();
    explicit ULXFontContext(ulx_pixbuf* pixbuf);
    ~ULXFontContext();
    ULXFontContext(const ULXFontContext&) = delete;
    ULXFontContext& operator=(const ULXFontContext&) = delete;

    // Set-up. Colours are 0..255; sizes in output pixels.
    void init(ulx_pixbuf* pixbuf);
    void set_font(ULXFont font); // keeps the scale: follow with set_size for a given pixel size
    void set_size(float px);
    void set_line_height(float h); // after set_size, which resets the line height
    void computeFontMetrics();
    void set_weight(float weight);
    void set_shadow(bool on);
    void set_colour(int r, int g, int b, int a);
    void set_highlight_colour(int r, int g, int b, int a);
    void set_pixbuf(ulx_pixbuf* p);
    void set_clipping_rect(float x, float y, float w, float h);
    void set_pos(float x, float y);
    void set_pos_x(float x);
    void set_pos_y(float y);
    float get_pos_x() const { return _posX; }
    float get_pos_y() const { return _posY; }

    // Metrics in output pixels.
    float get_baseline() const { return _mBaseLine * _mFontScale; }
    float get_cap_height() const { return _mCapHeight * _mFontScale; }
    float get_line_height() const { return _mLineHeight * _mFontScale; }
    float get_glyph_advance(char c) const;
    // Width of the text after its last newline; each newline also moves the pen to the start of
    // the next line, as drawing the text would.
    float get_string_advance(const char* s);
    // Size of formatted text wrapped at maxw, each rounded up and capped at maxw and maxh.
    void get_text_dimensions(float* w, float* h, float maxw, float maxh, const char* format, ...)
        __attribute__((format(printf, 6, 7)));

    // Drawing at the pen, which each glyph advances.
    void draw_glyph(int c);
    void draw_string(const char* s);
    // printf formatting, wrapping by character at the right clip bound, and the markup
    // "<a>" .. "</a>" that switches to the highlight colour and back.
    void draw_formatted_string(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void newline();
    void tab(int32_t unused);

    // Lower level.
    int32_t SDFFontShader(int32_t px16, int32_t py16, int32_t gx16, int32_t gy16, int32_t gw16,
                          int32_t gh16, int32_t fx16, int32_t fy16) const;
    float SDFFontShader(float px, float py, float gx, float gy, float gw, float gh, float fx,
                        float fy) const;
    void drawPixel(ulx_pixbuf* p, int x, int y, int red, int green, int blue, int alpha) const;
    static ulx_pixbuf* pixbufFromGlyphMap(const unsigned char* data);
    static float smoothStep(float e0, float e1, float x) { return ulx_fixed::smoothStep(e0, e1, x); }
    static int32_t smoothStep16(int32_t e0, int32_t e1, int32_t x) { return ulx_fixed::smoothStep16(e0, e1, x); }
    static int32_t fixedMul16(int32_t x, int32_t y) { return ulx_fixed::fixedMul16(x, y); }
    static int32_t fixedDiv16(int32_t x, int32_t y) { return ulx_fixed::fixedDiv16(x, y); }
    static int32_t fixedSqrt16(uint32_t x) { return ulx_fixed::fixedSqrt16(x); }
    static uint32_t fixedSqrt32(uint64_t x) { return ulx_fixed::fixedSqrt32(x); }

private:
    void use_font(const ULXFont& font);
    bool glyph_defined(int c) const { return _mGlyphs && c >= 32 && c <= 126 && c - 32 < _mFont.glyphCount; }
    float advance_of(int c) const { return glyph_defined(c) ? float(_mGlyphs[c - 32].adv) * _mFontScale : 0.0f; }
    void draw_markup_text(const char* text);
    void intersect_clip_with_target();

    int _red = 0, _green = 0, _blue = 0, _alpha = 255;
    int _penRed = 0, _penGreen = 0, _penBlue = 0, _penAlpha = 255;
    int _hlightRed = 0, _hlightGreen = 0, _hlightBlue = 0, _hlightAlpha = 255;
    int32_t _IntClipRectLeft = 0, _IntClipRectRight = 0, _IntClipRectTop = 0, _IntClipRectBottom = 0;
    float _mClipRectLeft = 0, _mClipRectRight = 0, _mClipRectTop = 0, _mClipRectBottom = 0;
    float _mFontScale = 1.0f;
    float _mFontSmoothing = 0.1f;
    float _mFontWeight = 1.25f;
    float _mBaseLine = 0;
    float _mCapHeight = 0;
    float _mLineHeight = 0;
    float _posX = 0, _posY = 0;
    bool _mFontShadow = false;
    const ULXGlyph* _mGlyphs = nullptr;
    ULXFont _mFont{};
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _mGlyphMap = nullptr;
};
