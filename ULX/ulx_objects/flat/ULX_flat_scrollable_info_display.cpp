// The scrolling info display: the text strip, the window on it and the auto-scroll.
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include "ULX/ulx_objects/flat/ULX_flat_info_strip.h"
#include <algorithm>

// The window starts this many columns into the strip, so the pen's left margin stays visible.
constexpr int kViewStart = 6;

ULXFlatScrollableInfoDisplay::~ULXFlatScrollableInfoDisplay() { ulx_pixbuf_destroy_with_allocation(_backing_pixbuf); }

void ULXFlatScrollableInfoDisplay::init(int /*window*/)
{
    ulx_flat::InfoStrip s{_full_size, _baseline, _pixbuf_top};
    ulx_flat::info_strip_init(_mFontEngine, _backing_pixbuf, s, _width, _max_chars, _inited);
    _full_size = s.full_size;
    _baseline = s.baseline;
    _pixbuf_top = s.pixbuf_top;
}

void ULXFlatScrollableInfoDisplay::set_text(const char* text)
{
    if (!_backing_pixbuf || !_mFontEngine || !text)
        return;
    const int fg[3] = {_text_red, _text_green, _text_blue};
    const int bg[3] = {_bgnd_red, _bgnd_green, _bgnd_blue};
    const ulx_flat::InfoStrip s{_full_size, _baseline, _pixbuf_top};
    ulx_flat::info_strip_text(_mFontEngine, _backing_pixbuf, s, text, _max_chars, _bold, fg, bg);
    _ctrl_val = 0.0f;
    _txpos = 0;
    _txlen = _mFontEngine->get_string_length_in_pxls(text);
    _scrl = _width + 8 < _txlen;
    if (_frame) {
        const int fc[3] = {_frame_red, _frame_green, _frame_blue};
        ulx_flat::info_strip_frame(_backing_pixbuf, s, kViewStart, _width, _height, fc);
    }
}

// The window never reads past the strip: what lies beyond it is simply not drawn.
void ULXFlatScrollableInfoDisplay::draw(ulx_pixbuf* surf)
{
    ulx_flat::combine(_backing_pixbuf, surf, _txpos + kViewStart, _pixbuf_top, _x_position + _x_offset,
                      _y_position + _y_offset, _width, _height);
    if (_scrl)
        scroll_text();
}

void ULXFlatScrollableInfoDisplay::scroll_text()
{
    _ctrl_val += _scrl_speed;
    const int p = int(_ctrl_val + 0.5f);
    if (p < 0) {
        _txpos = 0;
        _scrl = false;
        return;
    }
    _txpos = p;
    if (p > view_limit()) {
        _txpos = view_limit();
        _scrl = false;
    }
}

void ULXFlatScrollableInfoDisplay::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, _x_position, _y_position, _x_position + _x_offset,
                   _y_position + _y_offset, _width, _height);
}

void ULXFlatScrollableInfoDisplay::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, _x_position + _x_offset, _y_position + _y_offset, _width, _height);
}

void ULXFlatScrollableInfoDisplay::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _x_position + _x_offset;
    *y = _y_position + _y_offset;
    *w = _width;
    *h = _height;
}

bool ULXFlatScrollableInfoDisplay::focus(int x, int y) const
{
    return ulx_flat::inside(x, y, _x_position + _x_offset, _y_position + _y_offset, _width, _height);
}

void ULXFlatScrollableInfoDisplay::set_value(float v)
{
    _ctrl_val = v;
    _txpos = int(v);
}

void ULXFlatScrollableInfoDisplay::step_value(int delta)
{
    const int p = std::clamp(delta + int(0.5f + _ctrl_val), 0, std::max(view_limit(), 0));
    _txpos = p;
    _ctrl_val = float(p);
}

void ULXFlatScrollableInfoDisplay::update_value(float delta)
{
    _ctrl_val += delta;
    _txpos = std::clamp(int(_ctrl_val + 0.5f), 0, std::max(view_limit(), 0));
}

void ULXFlatScrollableInfoDisplay::set_colour(int r, int g, int b)
{
    _text_red = r, _text_green = g, _text_blue = b;
    if (_mFontEngine)
        _mFontEngine->set_foreground_rgb(r, g, b);
}
