// The plain info display: the text strip with soft corners and the window on it.
#include "ULX/ulx_objects/flat/ULX_flat_info_display.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include "ULX/ulx_objects/flat/ULX_flat_info_strip.h"
#include <algorithm>
#include <utility>

ULXFlatInfoDisplay::~ULXFlatInfoDisplay() { ulx_pixbuf_destroy_with_allocation(_backing_pixbuf); }

void ULXFlatInfoDisplay::init(int /*window*/)
{
    ulx_flat::InfoStrip s{_full_size, _baseline, _pixbuf_top};
    ulx_flat::info_strip_init(_mFontEngine, _backing_pixbuf, s, _width, _max_chars, _inited);
    _full_size = s.full_size;
    _baseline = s.baseline;
    _pixbuf_top = s.pixbuf_top;
}

void ULXFlatInfoDisplay::set_text(const char* text)
{
    if (!_backing_pixbuf || !_mFontEngine || !text)
        return;
    const int fg[3] = {_text_red, _text_green, _text_blue};
    const int bg[3] = {_bgnd_red, _bgnd_green, _bgnd_blue};
    const ulx_flat::InfoStrip s{_full_size, _baseline, _pixbuf_top};
    ulx_flat::info_strip_text(_mFontEngine, _backing_pixbuf, s, text, _max_chars, _bold, fg, bg);
    if (_frame) {
        const int fc[3] = {_frame_red, _frame_green, _frame_blue};
        ulx_flat::info_strip_frame(_backing_pixbuf, s, 0, _width, _height, fc);
    } else {
        // Corners half in the background colour look rounded.
        const int t = _pixbuf_top;
        for (const auto& [x, y] : {std::pair{0, t}, {_width - 1, t}, {0, t + _height - 1}, {_width - 1, t + _height - 1}})
            ulx_flat::info_strip_pixel(_backing_pixbuf, x, y, _bgnd_red, _bgnd_green, _bgnd_blue, 127);
    }
}

void ULXFlatInfoDisplay::draw(ulx_pixbuf* surf)
{
    ulx_flat::combine(_backing_pixbuf, surf, _banner_value, _pixbuf_top, _x_position + _x_offset,
                      _y_position + _y_offset, _width, _height);
}

void ULXFlatInfoDisplay::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, _x_position, _y_position, _x_position + _x_offset,
                   _y_position + _y_offset, _width, _height);
}

void ULXFlatInfoDisplay::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, _x_position + _x_offset, _y_position + _y_offset, _width, _height);
}

void ULXFlatInfoDisplay::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _x_position + _x_offset;
    *y = _y_position + _y_offset;
    *w = _width;
    *h = _height;
}

bool ULXFlatInfoDisplay::focus(int x, int y) const
{
    return ulx_flat::inside(x, y, _x_position + _x_offset, _y_position + _y_offset, _width, _height);
}

void ULXFlatInfoDisplay::set_value(float v)
{
    _ctrl_val = v;
    _banner_value = int(v);
}

void ULXFlatInfoDisplay::step_value(int delta)
{
    const int p = std::clamp(delta + int(0.5f + _ctrl_val), 0, std::max(view_limit(), 0));
    _banner_value = p;
    _ctrl_val = float(p);
}

void ULXFlatInfoDisplay::update_value(float delta)
{
    _ctrl_val += delta;
    _banner_value = std::clamp(int(_ctrl_val + 0.5f), 0, std::max(view_limit(), 0));
}

void ULXFlatInfoDisplay::set_colour(int r, int g, int b)
{
    _text_red = r, _text_green = g, _text_blue = b;
    if (_mFontEngine)
        _mFontEngine->set_foreground_rgb(r, g, b);
}
