// The folder browser's list image: the whole listing drawn once off screen, rows redrawn when
// the highlight moves.
#include "messagebox/MBX_directory_selector.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include <algorithm>

// Paints the whole listing into one off-screen image in which each entry owns a row at its
// display_y_pos. Scrolling therefore needs no repainting here, only a different view offset.
// list() wipes the image, draws every entry and sets the bars' spans, while set_selection repaints
// just the two rows whose highlight changes. Both go through draw_file, which expects the font
// context to be already set up for the image.
void MBXDirectorySelector::clear_viewport_rows(int top, int bottom)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    if (!pb)
        return;
    const int L = _lineheight, half = L / 2;
    for (int y = std::max(0, top); y < std::min(int(pb->y_size), bottom); ++y) {
        unsigned char* row = pb->pixbuf_data + size_t(y) * (size_t(pb->x_size) * 4);
        // The background has a dot every L pixels both ways, shifted by half a line: for L = 12 at
        // 6, 18, 30. Because y counts from the top of the image, wiping a single row restores the
        // same pattern.
        const bool dot_row = (y + half) % L == 0;
        for (unsigned x = 0; x < pb->x_size; ++x) {
            unsigned char* p = row + size_t(x) * 4;
            p[0] = p[1] = p[2] = dot_row && (int(x) + half) % L == 0 ? 72 : 0;
            p[3] = 192;
        }
    }
}

void MBXDirectorySelector::clear_viewport_background()
{
    if (_mViewportPixbuf)
        clear_viewport_rows(0, int(_mViewportPixbuf->y_size));
}

void MBXDirectorySelector::draw_file(int i)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    const file_list_entry& f = file_list[i];
    if (!pb || !f.filename)
        return;
    int b = (i == 0 || is_folder(f.mode)) ? 255 : 192;
    if (f.highlight) {
        // The bar is cut to the image, as the loop below writes to the pixels directly.
        const int top = std::max(0, f.display_y_pos);
        const int bottom = std::min(int(pb->y_size), f.display_y_pos + _lineheight);
        for (int y = top; y < bottom; ++y) {
            unsigned char* row = pb->pixbuf_data + size_t(y) * (size_t(pb->x_size) * 4);
            for (unsigned x = 0; x < pb->x_size; ++x) {
                unsigned char* p = row + size_t(x) * 4;
                p[0] = 134, p[1] = 63, p[2] = 131, p[3] = 192;
            }
        }
        b = 255;
    }
    // display_y_pos is the top of the row, whereas text is placed by its baseline.
    _mFontContext.set_pos(float(f.display_x_pos), float(_baseline + f.display_y_pos));
    if (is_folder(f.mode) || i == 0) {
        _mFontContext.set_colour(255, 255, 255, 255);
        _mFontContext.draw_string("[");
        _mFontContext.tab(0);
        _mFontContext.draw_string(f.filename);
        _mFontContext.tab(0);
        _mFontContext.draw_string("]");
    } else {
        _mFontContext.set_colour(b, b, b, 255);
        _mFontContext.draw_string(f.filename);
    }
}

void MBXDirectorySelector::redraw_file(int i)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    if (!pb || i < 0 || i >= _nfiles)
        return;
    const int top = std::max(0, file_list[i].display_y_pos);
    // The row is wiped first, otherwise the old highlight bar and the old glyphs would remain
    // under the new text.
    clear_viewport_rows(top, top + _lineheight);
    _mFontContext.set_pixbuf(pb);
    _mFontContext.set_clipping_rect(0.0f, 0.0f, float(pb->x_size), float(pb->y_size));
    _mFontContext.set_size(12.0f);
    draw_file(i);
}

void MBXDirectorySelector::list()
{
    clear_viewport_background();
    if (!_mViewportPixbuf)
        return;
    _mFontContext.set_pixbuf(_mViewportPixbuf);
    _mFontContext.set_clipping_rect(0.0f, 0.0f, float(_viewport_w), float(_viewport_h));
    _mFontContext.set_size(12.0f);
    for (int i = 0; i < _nfiles; ++i)
        draw_file(i);
    // The span is the visible share in percent: an image twice as high as the window gives 50.
    _mVScroller->set_span(float(kListH) / float(_viewport_h) * 100.0f);
    _mHScroller->set_span(float(kListW) / float(_viewport_w) * 100.0f);
}

// Changes the flags only; the image keeps the old highlight until list() is called.
void MBXDirectorySelector::clear_selection()
{
    for (int i = 0; i < _nfiles; ++i)
        file_list[i].highlight = false;
    _lselect = 0;
}

void MBXDirectorySelector::set_selection(int index)
{
    file_list[_lselect].highlight = false;
    redraw_file(_lselect);
    // Callers may pass an index outside the list: with 5 entries, -1 becomes 0 and 9 becomes 4.
    _lselect = std::clamp(index, 0, std::max(0, _nfiles - 1));
    file_list[_lselect].highlight = true;
    redraw_file(_lselect);
}
