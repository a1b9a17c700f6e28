// Set-up, metrics and glyph drawing of the distance-field text renderer.
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_glyph_map.h"
#include "ULX/ulx_fonts/ULX_pixel_blend.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace ulx_fixed;

// Draws and measures text by sampling a distance-field atlas, turning each sample into coverage
// and blending the pen colour into the target. Font metrics are held in atlas pixels and
// multiplied by the font scale on use, so choosing a font, then a size, then a line height is the
// order that works. The clip is held twice: float bounds steer line starts and wrapping, while
// integer bounds, cut to the target, limit drawing. Text calls share one pen whose y is the
// baseline, and each defined glyph moves it on.
ULXFontContext::ULXFontContext()
{
    init(nullptr);
}

ULXFontContext::ULXFontContext(ulx_pixbuf* pixbuf)
{
    init(pixbuf);
}

ULXFontContext::~ULXFontContext()
{
    delete _mGlyphMap;
}

// The scale must be set before the font is chosen, because the metrics computed there divide by
// it. Calling this again is fine: the previous atlas wrapper is freed by use_font.
void ULXFontContext::init(ulx_pixbuf* pixbuf)
{
    _penRed = _penGreen = _penBlue = 0;
    _penAlpha = 255;
    _pixbuf = pixbuf;
    const float w = pixbuf ? float(pixbuf->x_size) : 0.0f;
    const float h = pixbuf ? float(pixbuf->y_size) : 0.0f;
    _mClipRectLeft = _mClipRectTop = 0.0f;
    _mClipRectRight = w;
    _mClipRectBottom = h;
    _IntClipRectLeft = _IntClipRectTop = 0;
    _IntClipRectRight = int32_t(w);
    _IntClipRectBottom = int32_t(h);
    _mFontScale = 1.0f;
    _mFontWeight = 1.25f;
    _posX = _posY = 0.0f;
    _mFontShadow = false;
    use_font(ULXFont_DejaVuSans);
    _mFontSmoothing = 0.1f;
}

// The context owns the atlas wrapper, so the old one is deleted before a new one is made. The
// scale is kept, so the output size changes if the new font's atlas has a different size.
void ULXFontContext::use_font(const ULXFont& font)
{
    delete _mGlyphMap;
    _mGlyphMap = pixbufFromGlyphMap(ulx_glyph_map_blob(font.glyphMap));
    _mFont = font;
    _mGlyphs = font.glyphs;
    _mLineHeight = float(font.size);
    computeFontMetrics();
}

void ULXFontContext::set_font(ULXFont font)
{
    use_font(font);
}

void ULXFontContext::set_size(float px)
{
    // A 64-pixel atlas at 16 px gives scale 0.25; the line height goes back to 64 atlas pixels,
    // which is 16 on output.
    _mFontScale = px / float(_mFont.size);
    _mLineHeight = float(_mFont.size);
    computeFontMetrics();
}

void ULXFontContext::set_line_height(float h)
{
    // Stored in atlas pixels: 20 output pixels at scale 0.25 become 80. A later size change would
    // therefore discard or rescale it.
    _mLineHeight = h / _mFontScale;
    computeFontMetrics();
}

// The cap-height band sits centred in the line; the edge ramp stays about 2 output pixels wide.
void ULXFontContext::computeFontMetrics()
{
    _mCapHeight = glyph_defined('H') ? float(_mGlyphs['H' - 32].height) : 0.0f;
    // With a line height of 64 and capitals 48 high, the baseline is 56, leaving 8 above and 8
    // below.
    _mBaseLine = _mLineHeight - 0.5f * (_mLineHeight - _mCapHeight);
    _mFontSmoothing = 0.25f / (2.5f * _mFontScale);
}

void ULXFontContext::set_weight(float weight)
{
    _mFontWeight = weight;
}

void ULXFontContext::set_shadow(bool on)
{
    _mFontShadow = on;
}

void ULXFontContext::set_colour(int r, int g, int b, int a)
{
    // Both sets are written because the closing highlight tag copies the base colour back into the
    // pen.
    _red = _penRed = r & 255;
    _green = _penGreen = g & 255;
    _blue = _penBlue = b & 255;
    _alpha = _penAlpha = a & 255;
}

void ULXFontContext::set_highlight_colour(int r, int g, int b, int a)
{
    _hlightRed = r;
    _hlightGreen = g;
    _hlightBlue = b;
    _hlightAlpha = a;
}

void ULXFontContext::set_pixbuf(ulx_pixbuf* p)
{
    _pixbuf = p;
    const float w = p ? float(p->x_size) : 0.0f;
    const float h = p ? float(p->y_size) : 0.0f;
    _mClipRectLeft = _mClipRectTop = 0.0f;
    _mClipRectRight = w;
    _mClipRectBottom = h;
    _IntClipRectLeft = _IntClipRectTop = 0;
    _IntClipRectRight = int32_t(w);
    _IntClipRectBottom = int32_t(h);
}

// Pixels are only ever drawn inside the target, whatever rectangle a caller asks for.
void ULXFontContext::intersect_clip_with_target()
{
    const int32_t w = _pixbuf ? int32_t(_pixbuf->x_size) : 0;
    const int32_t h = _pixbuf ? int32_t(_pixbuf->y_size) : 0;
    _IntClipRectLeft = std::max<int32_t>(_IntClipRectLeft, 0);
    _IntClipRectTop = std::max<int32_t>(_IntClipRectTop, 0);
    _IntClipRectRight = std::min<int32_t>(_IntClipRectRight, w);
    _IntClipRectBottom = std::min<int32_t>(_IntClipRectBottom, h);
}

// The limit is the largest float below 2^31; converting anything beyond the int range would be
// undefined, so it saturates.
static int32_t truncate_to_int(float v)
{
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return v > 0 ? INT32_MAX : INT32_MIN; // NaN lands here too and clips everything away
    return int32_t(v);
}

// Needs the target and the font size set first: the integer bounds are cut to the current target,
// and the pen is placed on the first baseline using the current metrics.
void ULXFontContext::set_clipping_rect(float x, float y, float w, float h)
{
    _mClipRectLeft = x;
    _mClipRectRight = x + w;
    _mClipRectTop = y;
    _mClipRectBottom = y + h;
    _IntClipRectLeft = truncate_to_int(_mClipRectLeft);
    _IntClipRectRight = truncate_to_int(_mClipRectRight);
    _IntClipRectTop = truncate_to_int(_mClipRectTop);
    _IntClipRectBottom = truncate_to_int(_mClipRectBottom);
    intersect_clip_with_target();
    _posX = x;
    _posY = y + get_baseline();
}

void ULXFontContext::set_pos(float x, float y)
{
    _posX = x;
    _posY = y;
}

void ULXFontContext::set_pos_x(float x)
{
    _posX = x;
}

void ULXFontContext::set_pos_y(float y)
{
    _posY = y;
}

float ULXFontContext::get_glyph_advance(char c) const
{
    return advance_of(static_cast<unsigned char>(c));
}

float ULXFontContext::get_string_advance(const char* s)
{
    float sum = 0.0f;
    for (; s && *s; ++s) {
        if (*s == '\n') {
            sum = 0.0f;
            newline();
        } else {
            sum += advance_of(static_cast<unsigned char>(*s));
        }
    }
    return sum;
}

void ULXFontContext::newline()
{
    _posX = _mClipRectLeft;
    _posY += _mLineHeight * _mFontScale;
}

// Next multiple of the space's advance; a pen already on one moves a whole step.
void ULXFontContext::tab(int32_t)
{
    const float a = advance_of(' ');
    if (!(a > 0.0f))
        return;
    // With a space advance of 10, a pen at 23 goes to 30 and one at 30 goes to 40. Stops count
    // from x = 0, not from the clip's left edge.
    _posX = a * std::floor((_posX + a) / a);
}

void ULXFontContext::draw_string(const char* s)
{
    for (; s && *s; ++s) {
        if (*s == '\n')
            newline();
        else
            draw_glyph(static_cast<unsigned char>(*s));
    }
}

// The blob must hold a 24-byte header with big-endian fields, followed by four-byte pixels; no
// length is passed in to check. The caller owns the returned wrapper.
ulx_pixbuf* ULXFontContext::pixbufFromGlyphMap(const unsigned char* data)
{
    if (!data || std::memcmp(data, "GdkP", 4) != 0)
        return nullptr;
    auto be32 = [data](int at) {
        return (unsigned(data[at]) << 24) | (unsigned(data[at + 1]) << 16) | (unsigned(data[at + 2]) << 8) |
               unsigned(data[at + 3]);
    };
    auto* p = new ulx_pixbuf;
    p->x_size = be32(16);
    p->y_size = be32(20);
    p->bytes_per_line = be32(12);
    p->bytes_per_pixel = 4;
    p->pixbuf_data = const_cast<unsigned char*>(data + 24); // wraps the constant atlas, never written
    return p;
}

void ULXFontContext::drawPixel(ulx_pixbuf* p, int x, int y, int red, int green, int blue, int alpha) const
{
    blend_pixel(p, _IntClipRectLeft, _IntClipRectRight, _IntClipRectTop, _IntClipRectBottom, x, y, red,
                green, blue, alpha);
}

// Bilinear sample of the atlas' red channel at a point given relative to the cell in output
// pixels (fx16, fy16 atlas pixels per output pixel). The atlas keeps a free column and row past
// every cell, since the sample reads one texel beyond the clamped position.
int32_t ULXFontContext::SDFFontShader(int32_t px16, int32_t py16, int32_t gx16, int32_t gy16, int32_t gw16,
                                      int32_t gh16, int32_t fx16, int32_t fy16) const
{
    if (!_mGlyphMap)
        return 0;
    int64_t sx = int64_t(gx16) + int64_t(px16) * fx16 / 65536;
    int64_t sy = int64_t(gy16) + int64_t(py16) * fy16 / 65536;
    // Stopping half a texel short of the far edge keeps the index on the cell's last column, so
    // the right-hand neighbour is at most the spare one.
    sx = std::min<int64_t>(std::max<int64_t>(sx, gx16), int64_t(gx16) + gw16 - 0x8000);
    sy = std::min<int64_t>(std::max<int64_t>(sy, gy16), int64_t(gy16) + gh16 - 0x8000);
    const int64_t i = sx >> 16, j = sy >> 16;
    const int32_t fx = int32_t(sx >> 8) & 255, fy = int32_t(sy >> 8) & 255;
    const int64_t w = _mGlyphMap->x_size, h = _mGlyphMap->y_size;
    if (i < 0 || j < 0 || i + 1 >= w || j + 1 >= h)
        return 0;
    // Taken from the width, so atlas rows must be packed without padding.
    const size_t stride = size_t(w) * 4;
    const unsigned char* row0 = _mGlyphMap->pixbuf_data + size_t(j) * stride + size_t(i) * 4;
    const unsigned char* row1 = row0 + stride;
    const int32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w11 = fx * fy;
    // Taking the last weight as the remainder makes the four sum to exactly 65536, so a uniform
    // 255 area yields 65280, just under 1.0.
    const int32_t w01 = 65536 - w00 - w10 - w11;
    return ((w00 * row0[0] + w10 * row0[4] + w11 * row1[4] + w01 * row1[0]) >> 8) & 0xFFFFF;
}

float ULXFontContext::SDFFontShader(float px, float py, float gx, float gy, float gw, float gh, float fx,
                                    float fy) const
{
    auto f16 = [](float v) { return truncate_to_int(v * 65536.0f); };
    // Dividing by 256 and 255 maps the largest sample, 65280, to 1.0.
    return float(SDFFontShader(f16(px), f16(py), f16(gx), f16(gy), f16(gw), f16(gh), f16(fx), f16(fy))) /
           256.0f / 255.0f;
}

void ULXFontContext::draw_glyph(int c)
{
    c &= 255;
    if (!glyph_defined(c))
        return;
    const ULXGlyph& g = _mGlyphs[c - 32];
    const float k = _mFontScale;
    // A zero or negative size has no atlas step or edge ramp: such text takes no room and shows
    // nothing rather than dividing by zero.
    const int32_t s16 = truncate_to_int(_mFontSmoothing * 65536.0f);
    if (_mGlyphMap && k > 0.0f && s16 > 0) {
        const float x = _posX - float(g.originX) * k;
        const float y = _posY - float(g.originY) * k;
        int32_t col0, col1, row0, row1;
        // The range covers every pixel the cell touches: a cell from 10.3 to 15.3 gives columns 10
        // to 15.
        if (clip_span(floor_small(x), ceil_small(x + float(g.width) * k) - 1.0f, _IntClipRectLeft,
                      _IntClipRectRight, col0, col1) &&
            clip_span(floor_small(y), ceil_small(y + float(g.height) * k) - 1.0f, _IntClipRectTop,
                      _IntClipRectBottom, row0, row1)) {
            const int32_t x16 = truncate_to_int(x * 65536.0f), y16 = truncate_to_int(y * 65536.0f);
            const int32_t gx16 = g.x * 65536, gy16 = g.y * 65536;
            const int32_t gw16 = g.width * 65536, gh16 = g.height * 65536;
            // Atlas pixels per output pixel: scale 0.25 gives a step of 4.0.
            const int32_t f16 = truncate_to_int(65536.0f / k);
            const int32_t w16 = truncate_to_int(_mFontWeight * 65536.0f);
            const int32_t pen_a = _penAlpha & 255;
            for (int32_t py = row0; py <= row1; ++py) {
                const int32_t py16 = int32_t(int64_t(py) * 65536 - y16);
                for (int32_t px = col0; px <= col1; ++px) {
                    const int32_t px16 = int32_t(int64_t(px) * 65536 - x16);
                    if (_mFontShadow) {
                        // Sampling two output pixels up and left makes the shadow fall down and
                        // right. It is blended before the glyph's own coverage, so the glyph stays
                        // on top.
                        int64_t d = SDFFontShader(px16 - 0x20000, py16 - 0x20000, gx16, gy16, gw16, gh16, f16, f16);
                        d = std::min<int64_t>(std::max<int64_t>(d, 0), 65536);
                        int64_t a = (((d * d) >> 16) * (0x30000 - 2 * d)) >> 16;
                        // The shift by 10 leaves at most 63, holding the shadow to about a quarter
                        // of the pen's alpha.
                        a = ((a >> 10) * pen_a) >> 8;
                        drawPixel(_pixbuf, px, py, _penRed, _penGreen, _penBlue, int(a));
                    }
                    const int64_t d = SDFFontShader(px16, py16, gx16, gy16, gw16, gh16, f16, f16);
                    // Places the weighted distance on a ramp centred on 0.5. At scale 1 and weight
                    // 1.25, a texel of 102 samples as 26112, is weighted to 32640 and gives t =
                    // 32127, about half coverage.
                    const int64_t t = ((d * w16 / 65536) - (0x8000 - s16)) * 65536 / (2 * int64_t(s16));
                    int64_t a;
                    if (t > 65536) {
                        a = 255;
                    } else if (t < 0) {
                        a = 0;
                    } else {
                        const int64_t m = (((t * t) >> 16) * (0x30000 - 2 * t)) >> 16;
                        // A full 65536 would shift to 256 and overflow the byte range, hence the
                        // cap.
                        a = m > 65535 ? 255 : m >> 8;
                    }
                    a = (a * pen_a) >> 8;
                    if (a > 0)
                        drawPixel(_pixbuf, px, py, _penRed, _penGreen, _penBlue, int(a));
                }
            }
        }
    }
    // Outside the drawing test, so clipped glyphs still move the pen and later text keeps its
    // place.
    _posX += float(g.adv) * k;
}
