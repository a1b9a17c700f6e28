// What the two scroll bars have in common: the tray, the handle whose length shows the visible
// share (span, percent) and whose position shows the value (percent), its drag and the page
// tests. Only the axis the bar runs along differs.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace ulx_flat {

enum class Axis { horizontal, vertical };

template <Axis A>
struct ScrollTrack {
    Box box;
    int radius = 0;
    int handle_min_size = 32;
    Colour tray{32, 32, 32}, handle{64, 64, 64}, selected{64, 64, 64};
    float value = 0.0f;
    float span = 100.0f;
    // The handle centre the drag tracks; it keeps any excess beyond the travel.
    float tracked = 0.0f;
    ULXVectorContext vc;

    void set_value(float v);
    void set_span(float s);
    void handle_rect(int* x, int* y, int* w, int* h) const;
    bool begin(int x, int y);
    // Along the axis, towards the bar's far end (right or down) positive.
    void drag(float delta);
    // Whether a press lies on the tray before or after the handle.
    bool before(int x, int y) const;
    bool after(int x, int y) const;
    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) const;
    Rect invalid_area() const { return held_at_origin(grown(box.rect(), 1)); }

private:
    static constexpr bool kVertical = A == Axis::vertical;
    int start() const { return kVertical ? box.y : box.x; }
    int length() const { return kVertical ? box.height : box.width; }
    // Handle length, and the travel of its centre (both in pixels along the bar).
    int handle_length() const;
    // A press's position along the bar and the handle's ends there; false off the bar.
    bool along(int x, int y, int& p, int& start, int& end) const;
    float travel_top() const { return float(start() + (handle_length() >> 1) + 2); }
    float travel_bottom() const { return float(start() + length() - (handle_length() >> 1) - 2); }
};

extern template struct ScrollTrack<Axis::horizontal>;
extern template struct ScrollTrack<Axis::vertical>;

} // namespace ulx_flat
