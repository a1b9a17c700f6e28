// The folder browser's drawing: its title and prompt, and the list window over the page.
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include <algorithm>
#include <utility>

// Draws the browser's own title and prompt, and shows the list as a window cut from an off-screen
// image. A full draw reaches draw_viewport() through the content hook. A partial redraw lets the
// dialogue repaint its changed buttons, then repaints the bars, path line and window and widens
// the reported area to cover them.
void MBXDirectorySelector::draw_title()
{
    ULXFontContext& fc = _mFontContext;
    fc.set_pixbuf(_pixbuf);
    fc.set_clipping_rect(0.0f, 0.0f, float(_width), float(_height));
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(18.0f);
    // Taken at size 18 and used for both lines below, though they are drawn at 12. A cap height of
    // 12 would put the three lines at 25, 37 and 55.
    const float cap = fc.get_cap_height();
    fc.set_pos(0.0f, 25.0f);
    mbx::draw_centred(fc, mbx::title_line1(), _width);
    fc.set_size(12.0f);
    fc.set_pos(0.0f, 25.0f + cap);
    mbx::draw_centred(fc, mbx::title_line2(), _width);
    fc.set_pos(0.0f, 25.0f + 2.5f * cap);
    mbx::draw_centred(fc, mbx::folder_prompt(), _width);
}

void MBXDirectorySelector::draw_viewport()
{
    if (!_mViewportPixbuf || !_pixbuf)
        return;
    ulxline_block_fill_to_pixbuf(_pixbuf, kFrameX, kFrameY, kFrameW, kFrameH, 27, 27, 27);
    // The frame's corner pixels, such as 111, 80 and 528, 339, are blackened to make it look
    // rounded.
    for (const auto& [x, y] : {std::pair{kFrameX, kFrameY}, std::pair{kFrameX, kFrameY + kFrameH - 1},
                              std::pair{kFrameX + kFrameW - 1, kFrameY},
                              std::pair{kFrameX + kFrameW - 1, kFrameY + kFrameH - 1}})
        ulxline_copy_pixel_to_pixbuf(_pixbuf, x, y, 0, 0, 0, 255);
    _mVScroller->draw(_pixbuf);
    _mHScroller->draw(_pixbuf);
    _mCurrentDirLabel->draw(_pixbuf);
    // Puts the page's ground back over the frame's fill and the previous view before the list
    // image is combined on top.
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, kListX, kListY, kListX, kListY, kListW, kListH);
    // Limits the copy to what the image still holds: with an image 500 wide viewed from 150 it is
    // 349 pixels, and 399 when there is enough. The height works the same way.
    const int w = _viewport_w < _viewport_x + kListW ? _viewport_w - _viewport_x - 1 : kListW - 1;
    const int h = _viewport_h < _viewport_y + kListH ? _viewport_h - _viewport_y - 1 : kListH - 1;
    // An empty image, or a view at its very end, gives zero or less and leaves just the ground.
    if (w > 0 && h > 0)
        ulx_pixbuf_combine(_mViewportPixbuf, _pixbuf, _viewport_x, _viewport_y, kListX, kListY, w, h);
    if (_background)
        for (const auto& [x, y] : {std::pair{kListX, kListY}, std::pair{kListX + kListW - 1, kListY},
                                  std::pair{kListX, kListY + kListH - 1},
                                  std::pair{kListX + kListW - 1, kListY + kListH - 1}})
            ulx_pixbuf_copy(_background, _pixbuf, x, y, x, y, 1, 1);
}

void MBXDirectorySelector::redraw()
{
    // A partial redraw repaints the bars, the path line and the list window every time; the
    // buttons are the dialogue's, repainted when they changed.
    const bool partial = _visible && _pixbuf && _drawn;
    // The choice above must be made before this call, which sets _drawn when it does a full draw.
    // That draw already includes the list, so nothing is left to do then.
    MBXDialogue::redraw();
    if (!partial)
        return;
    auto repaint = [this](auto& widget) {
        int x, y, w, h;
        widget.redraw(_pixbuf);
        widget.get_invalid_area(&x, &y, &w, &h);
        merge_rects(x, y, w, h);
    };
    repaint(*_mVScroller);
    repaint(*_mHScroller);
    repaint(*_mCurrentDirLabel);
    draw_viewport();
    // The window was repainted too, so the area must cover it. A vertical bar's 514, 100, 12, 222
    // grows to right 526 and bottom 324, giving 113, 100, 413, 224.
    if (_invalid.w != 0 || _invalid.h != 0) {
        const int right = std::max(_invalid.x + _invalid.w, 513), bottom = std::max(_invalid.y + _invalid.h, 324);
        _invalid.x = std::min(_invalid.x, kListX);
        _invalid.y = std::min(_invalid.y, kListY);
        _invalid.w = right - _invalid.x;
        _invalid.h = bottom - _invalid.y;
    } else {
        // With no widget or button area recorded, the list window alone is reported.
        _invalid = {kListX, kListY, kListW, kListH};
    }
}
