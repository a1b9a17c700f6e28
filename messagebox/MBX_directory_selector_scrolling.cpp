// The folder browser's view of its list: scrolling by lines and pages, and the keyboard
// selection kept in view.
#include "messagebox/MBX_directory_selector.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include <algorithm>
#include <cmath>

// Moves the window over the list image and keeps the scroll bars in step. The offsets _viewport_x
// and _viewport_y are the master values here, and the bars receive them as percentages of the
// hidden part, or 0 when nothing is hidden. Keyboard moves change the selection first and then
// call realign_viewport to bring its row into view; wheel and page steps shift the view and leave
// the selection alone.
void MBXDirectorySelector::set_vertical_value()
{
    const int range = _viewport_h - kListH;
    _mVScroller->set_value(range > 0 ? float(_viewport_y) / float(range) * 100.0f : 0.0f);
}

void MBXDirectorySelector::set_horizontal_value()
{
    const int range = _viewport_w - kListW;
    _mHScroller->set_value(range > 0 ? float(_viewport_x) / float(range) * 100.0f : 0.0f);
}

void MBXDirectorySelector::realign_viewport(int i)
{
    if (i < 0 || i >= _nfiles)
        return;
    const int L = _lineheight;
    const int y = file_list[i].display_y_pos;
    if (y < _viewport_y)
        _viewport_y = y;
    if (y > _viewport_y + 223)
        _viewport_y = y + L - kListH;
    // Rounded up to a whole line: with L = 12, 100 becomes 108. A row brought in at the bottom
    // stays in view, as its own top is a multiple of L.
    _viewport_y = L * int(std::ceil(float(_viewport_y) / float(L)));
    if (_viewport_y < 0)
        _viewport_y = 0;
    // Comes after the rounding, which could otherwise push the view past the end of the image.
    if (_viewport_y > _viewport_h - kListH)
        _viewport_y = _viewport_h - kListH;
    set_vertical_value();
}

void MBXDirectorySelector::file_select_lineup()
{
    // set_selection limits the index, so at the first entry this stays put; realign_viewport must
    // be given the resulting _lselect, not the requested one.
    set_selection(_lselect - 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_linedown()
{
    set_selection(_lselect + 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_home()
{
    set_selection(0);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_end()
{
    set_selection(_nfiles - 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_pageup()
{
    const int L = _lineheight;
    const int top = int(std::ceil(float(_viewport_y) / float(L)));
    // The first press goes to the top visible row, the next one a page further. With top at 20 and
    // 18 lines to a page, entry 25 leads to 20, and 20 leads to 2.
    const int target = _lselect == top ? top - kListH / L : top;
    set_selection(target);
    if (target != top)
        realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_pagedown()
{
    const int L = _lineheight;
    const int first = int(std::floor(float(_viewport_y) / float(L)));
    const int page = kListH / L;
    const int bottom = first + page - 1;
    // Mirrors the page-up step: with first at 20 and 18 lines, bottom is 37, and from there the
    // target is 55. set_selection cuts it to the last entry.
    const int target = _lselect == bottom ? first + 2 * page - 1 : bottom;
    set_selection(target);
    // A jump to the bottom visible row needs no scrolling.
    if (target != bottom)
        realign_viewport(_lselect);
}

void MBXDirectorySelector::scroll_vertically(int dy)
{
    // The view stops on whole lines: rounded away from the edge it moves towards.
    const float L = float(_lineheight);
    // With L = 12 and the view at 30, a step up gives 18, rounded up to 24, and a step down gives
    // 42, rounded down to 36. A view left between lines by a drag is thus aligned by a shorter
    // step.
    if (dy < 0)
        _viewport_y = int(L * std::ceil(float(std::max(_viewport_y + dy, 0)) / L));
    else
        _viewport_y = int(L * std::floor(float(std::min(_viewport_y + dy, _viewport_h - kListH)) / L));
    set_vertical_value();
}

void MBXDirectorySelector::viewport_lineup() { scroll_vertically(-_lineheight); }

void MBXDirectorySelector::viewport_linedown() { scroll_vertically(_lineheight); }

void MBXDirectorySelector::viewport_pageup() { scroll_vertically(-kListH); }

void MBXDirectorySelector::viewport_pagedown() { scroll_vertically(kListH); }

void MBXDirectorySelector::viewport_page_left()
{
    // Sideways there is no line grid, so the offset is only limited, not rounded.
    _viewport_x = std::max(_viewport_x - kListW, 0);
    set_horizontal_value();
}

void MBXDirectorySelector::viewport_page_right()
{
    _viewport_x = std::max(0, std::min(_viewport_x + kListW, _viewport_w - kListW));
    set_horizontal_value();
}
