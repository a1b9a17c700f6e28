// The scroll bars' handle geometry, drag and page tests, for either axis.
#include "ULX/ulx_objects/flat/ULX_flat_scroll_track.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

namespace ulx_flat {

template <Axis A>
void ScrollTrack<A>::set_value(float v)
{
    value = clamp(v, 0.0f, 100.0f);
}

template <Axis A>
void ScrollTrack<A>::set_span(float s)
{
    span = clamp(s, 0.0f, 100.0f);
}

template <Axis A>
int ScrollTrack<A>::handle_length() const
{
    // Span 0 gives the minimum size and span 100 the full length less 4. With length() 204,
    // minimum 20 and span 25 the handle is 180 * 0.25 + 20 = 65 long.
    const float min = float(handle_min_size);
    return int((float(length()) - 4.0f - min) * (0.01f * span) + min + 0.5f);
}

template <Axis A>
void ScrollTrack<A>::handle_rect(int* x, int* y, int* w, int* h) const
{
    if (box.hidden)
        return;
    const float top = travel_top(), bottom = travel_bottom();
    // The value places the handle's centre, and half the length is then taken off to get its
    // start. With travel from 40 to 160, value 25 and a handle of 40, the centre is 70 and the
    // start 50.
    const int along = int((bottom - top) * (0.01f * value) + top + 0.5f) - (handle_length() >> 1);
    if (kVertical) {
        *y = along, *h = handle_length();
        *x = box.x + 2, *w = box.width - 4;
    } else {
        *x = along, *w = handle_length();
        *y = box.y + 2, *h = box.height - 4;
    }
}

template <Axis A>
bool ScrollTrack<A>::begin(int x, int y)
{
    if (box.hidden)
        return false;
    int hx = 0, hy = 0, hw = 0, hh = 0;
    handle_rect(&hx, &hy, &hw, &hh);
    if (!inside(x, y, hx, hy, hw, hh))
        return false;
    // Starts from the handle's centre, not the press point, so the handle does not jump when
    // grabbed off centre.
    tracked = (travel_bottom() - travel_top()) * (0.01f * value) + travel_top();
    return true;
}

template <Axis A>
void ScrollTrack<A>::drag(float delta)
{
    // Kept unclamped so that overshoot must be undone before the handle moves back. With travel
    // ending at 160, a drag to 180 gives value 100, and coming back 10 still does.
    tracked += delta;
    const float top = travel_top(), bottom = travel_bottom();
    const float p = clamp(tracked, top, bottom);
    // With no room to travel the value becomes 0, which also avoids dividing by zero.
    value = top == bottom ? 0.0f : (p - top) / (bottom - top) * 100.0f;
}

// Gives the point and the handle's two edges along the bar's axis. The outputs are set only on
// true, so before and after test the result first.
template <Axis A>
bool ScrollTrack<A>::along(int x, int y, int& p, int& start, int& end) const
{
    if (!box.hit(x, y))
        return false;
    int hx = 0, hy = 0, hw = 0, hh = 0;
    handle_rect(&hx, &hy, &hw, &hh);
    p = kVertical ? y : x;
    start = kVertical ? hy : hx;
    end = kVertical ? hy + hh : hx + hw;
    return true;
}

template <Axis A>
bool ScrollTrack<A>::before(int x, int y) const
{
    int p = 0, start = 0, end = 0;
    return along(x, y, p, start, end) && p < start;
}

template <Axis A>
bool ScrollTrack<A>::after(int x, int y) const
{
    int p = 0, start = 0, end = 0;
    // Strict here and in before: a press on the handle's own edge starts a drag and never pages.
    return along(x, y, p, start, end) && p > end;
}

template <Axis A>
void ScrollTrack<A>::draw(ulx_pixbuf* surf)
{
    if (box.hidden)
        return;
    fill_box(vc, surf, box, float(radius), tray);
    int hx = 0, hy = 0, hw = 0, hh = 0;
    handle_rect(&hx, &hy, &hw, &hh);
    set_colour(vc, box.select ? selected : handle);
    vc.draw_filled_rectangle(float(hx), float(hy), float(hw), float(hh));
}

template <Axis A>
void ScrollTrack<A>::undraw(ulx_pixbuf* surf) const
{
    if (!box.hidden)
        box.restore(surf);
}

// The member bodies live in this source file, so both axes are instantiated here for other files
// to link against.
template struct ScrollTrack<Axis::horizontal>;
template struct ScrollTrack<Axis::vertical>;

} // namespace ulx_flat
