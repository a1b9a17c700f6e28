// Protects the repaint contract of every widget: draw stays inside the invalid area (the listed
// exceptions excepted), undraw puts the panel back, and nothing is written outside the buffer.
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_context_balloon.h"
#include "ULX/ulx_objects/flat/ULX_flat_highland_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_indicator.h"
#include "ULX/ulx_objects/flat/ULX_flat_info_display.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include "ULX/ulx_objects/flat/ULX_flat_led.h"
#include "ULX/ulx_objects/flat/ULX_flat_level_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_adjuster.h"
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_needle_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_push_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_rotary_control.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "ULX/ulx_objects/flat/ULX_flat_spinner.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_entry.h"
#include "ULX/ulx_objects/flat/ULX_flat_toggle.h"
#include "tests/ULX/ulx_objects/flat/flat_test_support.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs a table of widget configurations over a patterned panel and compares the pixels that change
// with the rectangle each widget reports. cases() supplies entries holding a factory; a test calls
// it with a panel and a position and gets back three closures that share one widget. The first
// test measures how far a draw reaches and what undraw leaves behind, and the second draws at and
// over the buffer's edges and checks the guard bytes. The panel has to stay alive while the
// closures are used, because most factories hand its pointer to the widget as the undraw source.
struct Ops {
    std::function<void(ulx_pixbuf*)> draw, undraw;
    // Asks the widget anew at each call, so a test sees the area as it stands after a draw or an
    // undraw.
    std::function<Rect()> area;
};
// Builds a widget at (x, y) over the panel image (its undraw source).
using Make = std::function<Ops(ulx_pixbuf* panel, int x, int y)>;

// Hides the widget's type behind plain closures, so one loop can run widgets of different classes.
// Each closure holds its own shared_ptr copy, which keeps the widget alive after the factory has
// returned and until the last closure is gone. W needs draw, undraw and a get_invalid_area that
// takes four int pointers.
template <class W> Ops ops_of(std::shared_ptr<W> w)
{
    return {[w](ulx_pixbuf* s) { w->draw(s); }, [w](ulx_pixbuf* s) { w->undraw(s); },
            [w] {
                Rect r;
                w->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
                return r;
            }};
}

// The strip is built at the first call and lives until the program ends, so the pointers given to
// widgets stay valid. Five frames of 32 x 16 are stacked into one image 32 wide and 80 high; frame
// 2, for example, has the colour (50, 180, 14).
TestStrip& strip32x16x5()
{
    static TestStrip s(32, 16, 5);
    return s;
}

// How far a widget's drawing may reach beyond its invalid area (left, top, right, bottom), and
// whether undraw restores the panel image (false: it fills with its background colour).
struct Case {
    const char* name;
    // Each call builds a new widget, so no state carries over from one position or test to the
    // next.
    Make make;
    // Pixels by which the test widens the reported area before comparing. Zero, the default, means
    // that the widget must report all it draws.
    int excess_left = 0, excess_top = 0, excess_right = 0, excess_bottom = 0;
    // Looked at only when leaves_margin is false.
    bool restores_panel = true;
    // undraw restores its own rectangle only; drawing beyond it stays (the listed exceptions).
    bool leaves_margin = false;
    // Has a meaning only with leaves_margin. The rotary's {-1, -1, 58, 58} at position 40 becomes
    // (39, 39, 58, 58) on the surface.
    Rect restored{}; // what undraw restores then, relative to the widget's position
};

// The values after each factory are positional: excess left, top, right, bottom, then
// restores_panel, leaves_margin and restored. A field added to Case before or among them shifts
// their meaning. Entries that stop after the factory take the strictest rules: no excess, and a
// complete restore.
std::vector<Case> cases()
{
    std::vector<Case> c;
    // With a radius of 28 the decal reaches 1.0625 * 28 = 29.75 pixels from the centre, while the
    // square of 58 reaches 29. The missing 0.75 pixel and its antialiasing are what the excess
    // allows for.
    c.push_back({"rotary", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatRotaryControl>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_radius(28), w->set_value(70), w->set_shading(true);
                     w->set_background_pixbuf(panel);
                     return ops_of(w);
                 },
                 // The decal disc (1.0625 r) reaches past the square (x - 1, y - 1, 2r + 2) that
                 // the area and undraw cover: an antialiased fringe of a pixel or two.
                 1, 1, 2, 2, true, true, {-1, -1, 58, 58}});
    // Width, height and frame count repeat the dimensions of the shared strip and have to change
    // together with it. The offset of 16 and 8 is half a frame, so a frame centred on the position
    // covers (x, y) to (x + 32, y + 16).
    c.push_back({"spinner", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatSpinner>(nullptr);
                     w->set_width(32), w->set_height(16), w->set_nframes(5), w->set_pos_x(x + 16), w->set_pos_y(y + 8);
                     w->set_pixbuf(strip32x16x5().get()), w->set_background_pixbuf(panel), w->set_value(50);
                     return ops_of(w);
                 }});
    c.push_back({"indicator", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatIndicator>(nullptr);
                     w->set_width(32), w->set_height(16), w->set_nframes(5), w->set_pos_x(x + 16), w->set_pos_y(y + 8);
                     w->set_pixbuf(strip32x16x5().get()), w->set_background_pixbuf(panel), w->set_state(true);
                     return ops_of(w);
                 }});
    c.push_back({"multi-mode switch", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatMultiModeSwitch>(nullptr);
                     w->set_width(32), w->set_height(16), w->set_nframes(5), w->set_pos_x(x + 16), w->set_pos_y(y + 8);
                     w->set_pixbuf(strip32x16x5().get()), w->set_background_pixbuf(panel), w->set_value(75);
                     return ops_of(w);
                 }});
    c.push_back({"multi-mode adjuster", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatMultiModeAdjuster>(nullptr);
                     w->set_width(32), w->set_height(16), w->set_nframes(5), w->set_pos_x(x + 16), w->set_pos_y(y + 8);
                     w->set_pixbuf(strip32x16x5().get()), w->set_background_pixbuf(panel), w->set_value(25);
                     return ops_of(w);
                 }});
    // For 96 x 32 the decal is 32 / 16 = 2 pixels wide. The excess is still zero, so the reported
    // area itself has to cover the decal, although undraw does not clear it.
    c.push_back({"push button", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatPushButton>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(96), w->set_height(32), w->set_radius(2);
                     w->set_text("Bypass"), w->set_text_colour(240, 240, 240), w->set_shading(true);
                     w->set_button_colour(90, 90, 90), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 },
                 // undraw restores (x, y, w + 1, h + 1) only: the decal, min(w, h)/16 around the
                 // face, stays on the panel.
                 0, 0, 0, 0, true, true, {0, 0, 97, 33}});
    c.push_back({"button", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatButton>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(80), w->set_height(24);
                     w->set_text("OK"), w->set_text_colour(240, 240, 240), w->set_justify(1);
                     w->set_button_colour(60, 60, 90), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // The panel argument goes unused: this widget is given a background colour instead of an
    // image. After undraw the surface therefore differs from the panel, and the final false makes
    // the test ask only that the difference stays inside the area.
    c.push_back({"label", [](ulx_pixbuf*, int x, int y) {
                     auto w = std::make_shared<ULXFlatLabel>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(80), w->set_height(20);
                     w->set_text("Label"), w->set_text_colour(240, 240, 240), w->set_colour(30, 30, 30);
                     w->set_background_colour(1, 2, 3);
                     return ops_of(w);
                 },
                 0, 0, 0, 0, false});
    // The height of 20 is that of the body alone. The pointer hangs below it, and with zero excess
    // the reported area must include those rows.
    c.push_back({"context balloon", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatContextBalloon>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(80), w->set_height(20);
                     w->set_text("Hint"), w->set_text_colour(0, 0, 0), w->set_colour(250, 250, 200);
                     w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // The state is on because the caption is drawn only then; an off toggle would leave the text
    // path out of the test.
    c.push_back({"toggle", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatToggle>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(64), w->set_height(24), w->set_state(true);
                     w->set_text("Bell"), w->set_shading(true), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // 33 characters in 150 pixels leave about 4.5 pixels for each, so a text that is not cut to
    // the box would show up as changed pixels outside the area.
    c.push_back({"text box", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatTextBox>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(150), w->set_height(18), w->set_justify(2);
                     w->set_text("/home/user/some/long/folder/name/"), w->set_text_colour(220, 220, 220);
                     w->set_colour(20, 20, 20), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // 25 characters in 100 pixels put the same strain on the entry field's clipping.
    c.push_back({"text entry", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatTextEntry>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(100), w->set_height(20);
                     w->set_text("a rather long preset name"), w->set_colour(20, 20, 20);
                     w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    c.push_back({"vertical scroll bar", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatScrollBarVertical>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(12), w->set_height(120), w->set_radius(2);
                     w->set_span(40), w->set_value(30), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    c.push_back({"horizontal scroll bar", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatScrollBarHorizontal>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(120), w->set_height(12), w->set_radius(2);
                     w->set_span(40), w->set_value(70), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    c.push_back({"scrollable info display", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatScrollableInfoDisplay>(nullptr, test_font_engine());
                     w->set_x_pos(x), w->set_y_pos(y), w->set_width(100), w->set_height(18), w->set_max_chars(40);
                     // The sizes and the character limit come before init, and the text after it,
                     // the order the display tests use as well.
                     w->set_background_pixbuf(panel), w->init(0), w->set_colour(218, 120, 4), w->set_bold(true);
                     w->set_text("Out Trim +1.5 dB");
                     return ops_of(w);
                 }});
    c.push_back({"info display", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatInfoDisplay>(nullptr, test_font_engine());
                     w->set_x_pos(x), w->set_y_pos(y), w->set_width(100), w->set_height(18), w->set_max_chars(40);
                     // init has to run before set_text: without it this display has no strip, and
                     // both texts and draws do nothing, which would trip the "draws nothing"
                     // check.
                     w->set_background_pixbuf(panel), w->init(0), w->set_colour(218, 120, 4), w->set_frame(true);
                     w->set_text("Ratio 4:1");
                     return ops_of(w);
                 }});
    // No size is set, as the meter reports a fixed 156 x 120. At position 40 it ends at 196 x 160,
    // still inside the surface.
    c.push_back({"needle meter", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatNeedleMeter>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_background_pixbuf(panel), w->init(), w->set_value(30);
                     return ops_of(w);
                 }});
    // At its default height the meter lights 252 rows at full value, more than the 200 rows of the
    // surface. A height of 100 keeps the whole bar visible, so an overreach is measured and not
    // cut off by the buffer's edge.
    c.push_back({"bar meter", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatMeter>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_height(100), w->set_value(60);
                     w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // The value stays at its default. The bar does not clamp it, so a value above 1 would draw
    // past the track.
    c.push_back({"progress bar", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatProgressBar>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(100), w->set_height(10);
                     w->set_track_colour(30, 30, 30), w->set_bar_colour(200, 120, 0), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // Like the label, it fills with its background colour on undraw and never sees the panel.
    c.push_back({"level bar", [](ulx_pixbuf*, int x, int y) {
                     auto w = std::make_shared<ULXFlatLevelBar>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_height(100), w->set_value(40);
                     w->set_background_colour(1, 2, 3);
                     return ops_of(w);
                 },
                 0, 0, 0, 0, false});
    c.push_back({"led", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatLed>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_radius(8), w->set_led_colour(255, 40, 40);
                     w->set_state(true), w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    // The switch is lit, a state with its own cap margin: 8.4 pixels at this size against 8.288
    // when off.
    c.push_back({"illuminated switch", [](ulx_pixbuf* panel, int x, int y) {
                     auto w = std::make_shared<ULXFlatHighlandSwitch>(nullptr);
                     w->set_pos_x(x), w->set_pos_y(y), w->set_width(56), w->set_height(56), w->set_radius(2);
                     w->set_text("In"), w->set_justify(1), w->set_shading(true), w->set_state(true);
                     w->set_button_colour(224, 224, 224), w->set_highlight_colour(253, 208, 163);
                     w->set_text_colour(24, 24, 24), w->set_text_highlight_colour(24, 24, 24);
                     w->set_background_pixbuf(panel);
                     return ops_of(w);
                 }});
    return c;
}

// Large enough for every case at (40, 40) to end before the right and bottom edges; the needle
// meter goes furthest, to 196 x 160.
constexpr int kW = 260, kH = 200;

// An ASSERT leaves the whole test, so a widget that draws nothing also ends the run for the cases
// after it, while a failed EXPECT lets the loop go on.
TEST(FlatWidgetAreas, DrawStaysInsideTheInvalidAreaAndUndrawRestoresThePanel)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The three buffers start with the same pattern, which depends only on the pixel's
        // position. Nothing draws on "before", so it serves as the reference for both comparisons.
        GuardedPixbuf panel(kW, kH), surf(kW, kH), before(kW, kH);
        // Position 40 leaves free panel to the left and above, where drawing beyond the area lands
        // on real pixels and can be measured.
        Ops w = c.make(panel.get(), 40, 40);
        w.draw(surf.get());
        const Rect drawn = changed_box(before, surf);
        // Needed because contains() accepts an empty rectangle: a widget that drew nothing would
        // pass the next check.
        ASSERT_FALSE(drawn.empty()) << "draws nothing";
        Rect area = w.area();
        // Moving the origin left and up must be matched in the size, so left and top count there
        // too. The rotary's (39, 39, 58, 58) with excess 1, 1, 2, 2 becomes (38, 38, 61, 61).
        area.x -= c.excess_left, area.y -= c.excess_top;
        area.w += c.excess_left + c.excess_right, area.h += c.excess_top + c.excess_bottom;
        EXPECT_TRUE(area.contains(drawn)) << "drawn (" << drawn.x << "," << drawn.y << "," << drawn.w << ","
                                          << drawn.h << ") area (" << area.x << "," << area.y << "," << area.w
                                          << "," << area.h << ")";
        w.undraw(surf.get());
        const Rect left = changed_box(before, surf);
        // This branch must come first, since the cases that leave a margin also have
        // restores_panel set and would fail the check for an empty remainder. For the push button,
        // (40, 40, 97, 33) has to be back to the panel while the decal around it may stay.
        if (c.leaves_margin)
            EXPECT_EQ(changed_inside(before, surf, {40 + c.restored.x, 40 + c.restored.y, c.restored.w, c.restored.h}), 0);
        else if (c.restores_panel)
            EXPECT_TRUE(left.empty()) << "left behind (" << left.x << "," << left.y << "," << left.w << ","
                                      << left.h << ")";
        else
            EXPECT_TRUE(w.area().contains(left));
    }
}

// At the panel's corners a widget reaches past the buffer's edges; nothing may land outside it.
TEST(FlatWidgetAreas, WidgetsAtTheBufferEdgesWriteOnlyInsideIt)
{
    // The second place puts rows and columns at negative coordinates, and the third, (240, 190),
    // hangs over the right and bottom edges. A row takes 260 * 4 = 1040 bytes, so an unclipped
    // write at (-6, -6) would land 6264 bytes before the pixels, within the 8192 guard bytes.
    const std::pair<int, int> places[] = {{0, 0}, {-6, -6}, {kW - 20, kH - 10}};
    for (const Case& c : cases())
        for (const auto& [x, y] : places) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
            GuardedPixbuf panel(kW, kH), surf(kW, kH);
            Ops w = c.make(panel.get(), x, y);
            w.draw(surf.get());
            w.undraw(surf.get());
            // The second draw runs with whatever state the first draw and the undraw left in the
            // widget.
            w.draw(surf.get());
            // One check after the three calls is enough, as nothing resets the guard bytes in
            // between.
            EXPECT_TRUE(surf.guards_intact());
        }
}

} // namespace
