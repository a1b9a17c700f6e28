// The scrolling info display: the text's length, the frame and the auto-scroll.
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

// The window starts this many columns into the strip, so the pen's left margin stays visible.
constexpr int kViewStart = 6;

ULXFlatScrollableInfoDisplay::~ULXFlatScrollableInfoDisplay() = default;

void ULXFlatScrollableInfoDisplay::set_text(const char* text)
{
    if (!_strip.fill(text))
        return;
    _strip.ctrl_val = 0.0f;
    _txpos = 0;
    _txlen = _strip.font_engine->get_string_length_in_pxls(text);
    _scrl = _strip.width + 8 < _txlen;
    if (_strip.frame)
        _strip.draw_frame(kViewStart);
}

// The window never reads past the strip: what lies beyond it is simply not drawn.
void ULXFlatScrollableInfoDisplay::draw(ulx_pixbuf* surf)
{
    _strip.show(surf, _txpos + kViewStart);
    if (_scrl)
        scroll_text();
}

void ULXFlatScrollableInfoDisplay::scroll_text()
{
    _strip.ctrl_val += _scrl_speed;
    const int p = int(_strip.ctrl_val + 0.5f);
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

void ULXFlatScrollableInfoDisplay::set_value(float v)
{
    _strip.ctrl_val = v;
    _txpos = int(v);
}
