// The widgets page (every flat widget in its states on a dark panel) and the images page (the
// toolkit's built-in images, enlarged, on a checkerboard that shows their transparency).
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_context_balloon.h"
#include "ULX/ulx_objects/flat/ULX_flat_front_panel.h"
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
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "tools/gallery/gallery_page.h"
#include <cstdio>

namespace orvt::gallery {

namespace {

// Draws a panel of widgets and a sheet of enlarged images into in-memory pages, then saves each as
// a PNG. Each band function takes the shared pixel buffer and a top y, puts its caption 6 pixels
// above that, and builds, configures and draws its widgets one after another as locals. Bands
// share nothing but the buffer, so the y values given by write_widgets_page must keep them apart,
// and the background has to be drawn before them. Captions use a fresh font context per call, so
// no text state carries over.
void caption(ulx_pixbuf* pb, float x, float y, const char* text)
{
    ULXFontContext fc;
    fc.set_pixbuf(pb);
    fc.set_size(11.0f);
    fc.set_colour(150, 150, 156, 255);
    fc.set_pos(x, y);
    fc.draw_string(text);
}

// Draws one row of knobs from a table, 80 pixels apart from x = 20 to x = 420, each row of the
// table changing one feature against the plain knob.
void knobs(ulx_pixbuf* pb, int y)
{
    caption(pb, 10, float(y - 6), "Rotary controls: 0, 50 with detent, 100, 6 positions at 60 (+-66), span 40, shading");
    // The rows follow the order of the caption above. The loop bound of 6 is written out
    // separately, so adding a row means changing the bound and the caption too.
    const struct {
        float value;
        int positions;
        float span;
        bool detent, stepped, shading;
    } k[] = {{0, 0, 1, false, false, false},   {49, 0, 1, true, false, false}, {100, 0, 1, false, false, false},
             {60, 6, 1, false, true, false},   {30, 0, 40, false, false, false}, {70, 0, 1, false, false, true}};
    for (int i = 0; i < 6; ++i) {
        ULXFlatRotaryControl r(nullptr);
        r.set_pos_x(20 + i * 80), r.set_pos_y(y), r.set_radius(28);
        r.set_npositions(k[i].positions);
        // Just the stepped knob gets its own end angles; the others keep the widget's defaults.
        if (k[i].stepped)
            r.set_deg_acw(-66), r.set_deg_cw(66);
        r.set_span(k[i].span);
        if (k[i].detent)
            r.set_detent_value(50);
        // The value goes in after the positions, end angles, span and detent, so set_value runs
        // with those settings already in place.
        r.set_value(k[i].value);
        r.set_shading(k[i].shading);
        r.draw(pb);
    }
}

// Fills two lines: push buttons and buttons at the top, then the label, balloons and toggles about
// 50 pixels lower.
void buttons(ulx_pixbuf* pb, int y)
{
    caption(pb, 10, float(y - 6), "Push buttons (off, on, default, shading), buttons (off, on, image off/on), label, balloons, toggles");
    for (int i = 0; i < 4; ++i) {
        ULXFlatPushButton b(nullptr);
        b.set_pos_x(20 + i * 110), b.set_pos_y(y + 4), b.set_width(96), b.set_height(32), b.set_radius(2);
        b.set_button_colour(64, 64, 68), b.set_highlight_colour(230, 140, 40), b.set_default_colour(70, 90, 120);
        b.set_text_colour(220, 220, 220), b.set_text_highlight_colour(20, 20, 20), b.set_justify(1);
        // Each variant differs from the first by one flag: i = 1 is on, i = 2 is default, i = 3 is
        // shaded. For i = 2 this gives state false, default true and shading false.
        b.set_text("Bypass"), b.set_state(i == 1), b.set_default(i == 2), b.set_shading(i == 3);
        b.draw(pb);
    }
    // One image serves both picture buttons. It is loaded before the loop and destroyed after it,
    // so it outlives every button that points to it.
    ulx_pixbuf* strip = ulx_builtin_image(pixmap_091);
    for (int i = 0; i < 4; ++i) {
        ULXFlatButton b(nullptr);
        // The first pair are 80 x 28 text buttons; the second pair shrink to 32 x 16 for the
        // image.
        b.set_pos_x(470 + i * 90), b.set_pos_y(y + 4), b.set_width(i < 2 ? 80 : 32), b.set_height(i < 2 ? 28 : 16);
        b.set_button_colour(56, 56, 60), b.set_highlight_colour(100, 150, 220), b.set_text_colour(230, 230, 230);
        // The odd index of each pair is the on state, so i = 1 and i = 3 are on.
        b.set_text_highlight_colour(10, 10, 10), b.set_text("OK"), b.set_justify(1), b.set_state(i % 2 == 1);
        if (i >= 2)
            b.set_pixbuf(strip);
        b.draw(pb);
    }
    ulx_pixbuf_destroy(strip);
    ULXFlatLabel l(nullptr);
    l.set_pos_x(20), l.set_pos_y(y + 56), l.set_width(120), l.set_height(22), l.set_colour(40, 40, 44);
    l.set_text_colour(200, 200, 200), l.set_text("Label"), l.draw(pb);
    for (int i = 0; i < 2; ++i) {
        ULXFlatContextBalloon c(nullptr);
        c.set_pos_x(160 + i * 130), c.set_pos_y(y + 50), c.set_width(110), c.set_height(22);
        c.set_colour(240, 236, 200), c.set_highlight_colour(230, 140, 40), c.set_text_colour(20, 20, 20);
        c.set_text_highlight_colour(20, 20, 20), c.set_text(i ? "Balloon on" : "Balloon"), c.set_state(i == 1);
        c.draw(pb);
    }
    for (int i = 0; i < 3; ++i) {
        ULXFlatToggle t(nullptr);
        t.set_pos_x(430 + i * 100), t.set_pos_y(y + 52), t.set_width(84), t.set_height(24);
        // Three cases from two conditions: i = 0 is off, i = 1 is on, and i = 2 is on with the
        // other justification.
        t.set_text("Bell"), t.set_state(i > 0), t.set_justify(i == 2 ? 1 : 0), t.set_shading(true);
        t.draw(pb);
    }
}

// Arranges the widgets in columns: text boxes at x = 20, text entries at 300, vertical scroll bars
// from 500 to 540 and the horizontal one at 570.
void text_widgets(ulx_pixbuf* pb, int y)
{
    caption(pb, 10, float(y - 6), "Text boxes (left, right-aligned, pressed on a folder), text entries (text, prompt, scrolled), scroll bars");
    const char* path = "/home/user/projects/mix/takes/";
    for (int i = 0; i < 3; ++i) {
        ULXFlatTextBox b(nullptr);
        // The middle box is narrower, 150 against 260 pixels, so that the same path has less room
        // in the right-aligned case.
        b.set_pos_x(20), b.set_pos_y(y + 4 + i * 24), b.set_width(i == 1 ? 150 : 260), b.set_height(18);
        b.set_colour(16, 16, 18), b.set_text_colour(210, 210, 210), b.set_text_highlight_colour(230, 140, 40);
        b.set_justify(i == 1 ? 2 : 0), b.set_text(path);
        // No pointer events arrive here, so the pressed look is produced by hand: the box is
        // selected, then a point is handed to select_path. The text must already be set, since the
        // path is what gets picked from.
        if (i == 2) {
            b.set_select(true);
            b.select_path(90, 0);
        }
        b.draw(pb);
    }
    for (int i = 0; i < 3; ++i) {
        ULXFlatTextEntry e(nullptr);
        e.set_pos_x(300), e.set_pos_y(y + 4 + i * 26), e.set_width(180), e.set_height(22), e.set_colour(16, 16, 18);
        e.set_prompt("Preset name");
        // The entry with i = 1 is given no text, which leaves its prompt to show. The last text is
        // chosen to be longer than the 180-pixel field.
        if (i == 0)
            e.set_text("Warm vocal");
        if (i == 2)
            e.set_text("A preset name far too long for the field");
        e.draw(pb);
    }
    for (int i = 0; i < 3; ++i) {
        ULXFlatScrollBarVertical v(nullptr);
        v.set_pos_x(500 + i * 20), v.set_pos_y(y), v.set_width(12), v.set_height(80), v.set_radius(2);
        // Span and value vary together: 30 at 0, 60 at 50 and 90 at 100. The middle bar is also
        // the selected one.
        v.set_span(30.0f * float(i + 1)), v.set_value(50.0f * float(i)), v.set_select(i == 1);
        v.set_select_colour(110, 110, 116), v.draw(pb);
    }
    ULXFlatScrollBarHorizontal h(nullptr);
    h.set_pos_x(570), h.set_pos_y(y + 30), h.set_width(240), h.set_height(12), h.set_radius(2);
    h.set_span(25), h.set_value(60), h.draw(pb);
}

// Shows the read-outs from left to right, with the progress bars tucked under the info displays at
// the left.
void displays(ulx_pixbuf* pb, int y)
{
    caption(pb, 10, float(y - 6), "Info displays (bold, frame), needle meters at +-45 degrees (0, 50, 100), bar meters, progress bars, level bars");
    // Both info displays draw through this one font engine.
    ULXFontEngine* fe = ULXFontEngine::Instance(true);
    ULXFlatScrollableInfoDisplay s(nullptr, fe);
    // Position, size and character limit are set before init, and colour, style and text after it.
    // Keep that order when adding a display.
    s.set_x_pos(20), s.set_y_pos(y + 4), s.set_width(160), s.set_height(18), s.set_max_chars(40), s.init(0);
    s.set_colour(218, 120, 4), s.set_bold(true), s.set_text("Out Trim +1.5 dB"), s.draw(pb);
    ULXFlatInfoDisplay p(nullptr, fe);
    p.set_x_pos(20), p.set_y_pos(y + 30), p.set_width(160), p.set_height(18), p.set_max_chars(40), p.init(0);
    p.set_colour(200, 200, 200), p.set_frame(true), p.set_text("Ratio 4:1"), p.draw(pb);
    for (int i = 0; i < 3; ++i) {
        ULXFlatNeedleMeter m(nullptr);
        // The needle's end angles are set before init, and the value after it. The three meters
        // show 0, 50 and 100.
        m.set_pos_x(200 + i * 166), m.set_pos_y(y), m.set_needle_min_deg(-45), m.set_needle_max_deg(45), m.init(), m.set_value(50.0f * float(i)), m.draw(pb);
    }
    // Each pass draws one bar meter and one level bar, 100 pixels apart, so the two kinds form
    // separate groups at 710 to 770 and 810 to 870.
    for (int i = 0; i < 3; ++i) {
        ULXFlatMeter m(nullptr);
        m.set_pos_x(710 + i * 30), m.set_pos_y(y), m.set_height(120), m.set_indicator_colour(230, 140, 40);
        m.set_value(10.0f + 40.0f * float(i)), m.draw(pb);
        ULXFlatLevelBar l(nullptr);
        l.set_pos_x(810 + i * 30), l.set_pos_y(y), l.set_height(120), l.set_value(20.0f + 30.0f * float(i));
        l.set_indicator_colour(100, 150, 220), l.draw(pb);
    }
    for (int i = 0; i < 3; ++i) {
        ULXFlatProgressBar b(nullptr);
        b.set_pos_x(20), b.set_pos_y(y + 60 + i * 18), b.set_width(160), b.set_height(10);
        // The bars receive 0, 0.5 and 1, a much smaller scale than the values given to the meters
        // above.
        b.set_track_colour(40, 40, 44), b.set_bar_colour(230, 140, 40), b.set_value(0.5f * float(i)), b.draw(pb);
    }
}

// Draws lamps and lit switches first, then the widgets that take their look from image strips,
// where each copy shows a different value.
void lamps_and_strips(ulx_pixbuf* pb, int y)
{
    caption(pb, 10, float(y - 6), "LEDs (off, on), lit switches (off, on, default, left legend), spinner frames, indicator, switch, adjuster frames");
    const int colours[3][3] = {{255, 40, 40}, {60, 230, 60}, {250, 190, 40}};
    for (int i = 0; i < 6; ++i) {
        ULXFlatLed l(nullptr);
        l.set_pos_x(20 + i * 26), l.set_pos_y(y + 20), l.set_radius(8);
        // Six lamps come from three colours and two states: i / 2 picks the colour row and i % 2
        // the state. For example, i = 3 is the second colour, on.
        l.set_led_colour(colours[i / 2][0], colours[i / 2][1], colours[i / 2][2]), l.set_state(i % 2 == 1);
        l.draw(pb);
    }
    for (int i = 0; i < 4; ++i) {
        ULXFlatHighlandSwitch h(nullptr);
        h.set_pos_x(190 + i * 66), h.set_pos_y(y), h.set_width(56), h.set_height(56), h.set_radius(2);
        h.set_button_colour(224, 224, 224), h.set_highlight_colour(253, 208, 163), h.set_default_colour(180, 200, 230);
        h.set_text_colour(24, 24, 24), h.set_text_highlight_colour(24, 24, 24), h.set_shading(true);
        h.set_text("In"), h.set_justify(i == 3 ? 0 : 1), h.set_state(i == 1), h.set_default(i == 2);
        h.draw(pb);
    }
    ulx_pixbuf* spin = ulx_builtin_image(ulx_spinner);
    for (int f = 0; f < 8; ++f) {
        ULXFlatSpinner s(nullptr);
        s.set_width(32), s.set_height(32), s.set_nframes(8), s.set_pixbuf(spin);
        // Eight frames have seven steps between them, so dividing by 7 spreads the values from 0
        // at f = 0 to exactly 100 at f = 7.
        s.set_pos_x(470 + f * 36), s.set_pos_y(y + 16), s.set_value(float(f) * 100.0f / 7.0f), s.draw(pb);
    }
    ulx_pixbuf_destroy(spin);
    // The indicator and the switch share one strip and the adjuster has another. Both must stay
    // alive until the last loop has drawn, and are destroyed after it.
    ulx_pixbuf* phase = ulx_builtin_image(pixmap_094);
    ulx_pixbuf* trim = ulx_builtin_image(pixmap_095);
    for (int i = 0; i < 2; ++i) {
        ULXFlatIndicator ind(nullptr);
        ind.set_width(32), ind.set_height(16), ind.set_nframes(2), ind.set_pixbuf(phase);
        ind.set_pos_x(490 + i * 40), ind.set_pos_y(y + 52), ind.set_state(i == 1), ind.draw(pb);
        ULXFlatMultiModeSwitch sw(nullptr);
        sw.set_width(32), sw.set_height(16), sw.set_nframes(2), sw.set_pixbuf(phase);
        // The switch selects its two frames by value, 0 or 100, where the indicator beside it
        // takes a plain on or off state.
        sw.set_pos_x(590 + i * 40), sw.set_pos_y(y + 52), sw.set_value(100.0f * float(i)), sw.draw(pb);
    }
    for (int k = 0; k < 5; ++k) {
        ULXFlatMultiModeAdjuster a(nullptr);
        a.set_width(32), a.set_height(16), a.set_nframes(5), a.set_pixbuf(trim);
        // Five frames have four steps, so the values are 0, 25, 50, 75 and 100.
        a.set_pos_x(690 + k * 40), a.set_pos_y(y + 52), a.set_value(25.0f * float(k)), a.draw(pb);
    }
    ulx_pixbuf_destroy(phase);
    ulx_pixbuf_destroy(trim);
}

// Draws the background, then the bands from top to bottom. A new band needs a top y that leaves
// space for its caption and for the band above.
bool write_widgets_page(const std::string& dir)
{
    Page page(920, 720, 34, 34, 37);
    // A panel image behind everything, the way editors start.
    Page panel(920, 720, 34, 34, 37);
    // Gives the panel faint stripes by changing the blue channel alone: rows 0 to 7 stay at 37,
    // rows 8 to 15 get 40, and so on every 16 rows.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 920; ++x)
            panel.image.rgba[(size_t(y) * 920 + x) * 4 + 2] = uint8_t(37 + (y / 8 % 2) * 3);
    ULXFlatFrontPanel front(nullptr);
    // The panel covers the whole page, so it has to be drawn before any widget or it would hide
    // them.
    front.set_width(920), front.set_height(720), front.set_pixbuf(panel.get()), front.draw(page.get());
    knobs(page.get(), 30);
    buttons(page.get(), 130);
    text_widgets(page.get(), 260);
    displays(page.get(), 380);
    lamps_and_strips(page.get(), 540);
    return imagegen::write_png(dir + "/widgets.png", page.image);
}

// Places the images left to right in rows, each row as tall as its tallest image. A missing image
// or one that does not fit returns false before the PNG is written.
bool write_images_page(const std::string& dir)
{
    const struct {
        const char* name;
        // Holds the address of the image pointer, which is dereferenced when the image is loaded.
        const unsigned char* const* image;
    } images[] = {{"ulx_spinner", &ulx_spinner}, {"ulx_window_close", &ulx_window_close}, {"ulx_info", &ulx_info},
                  {"ulx_warning", &ulx_warning}, {"ulx_error", &ulx_error},         {"ulx_orvt_logo", &ulx_orvt_logo},
                  {"pixmap_091", &pixmap_091},   {"pixmap_092", &pixmap_092},       {"pixmap_093", &pixmap_093},
                  {"pixmap_094", &pixmap_094},   {"pixmap_095", &pixmap_095},       {"pixmap_096", &pixmap_096},
                  {"pixmap_098", &pixmap_098},   {"pixmap_098_wide", &pixmap_098_wide}};
    constexpr int kScale = 3;
    constexpr int kW = 1300, kH = 1200;
    Page page(kW, kH, 50, 50, 54);
    // Starting at y = 24 leaves room for the first caption, whose baseline is at y - 6. row_h is
    // the tallest image so far in the current row.
    int x = 10, y = 24, row_h = 0;
    for (const auto& im : images) {
        ulx_pixbuf* pb = ulx_builtin_image(*im.image);
        if (!pb)
            return false;
        const int w = int(pb->x_size) * kScale, h = int(pb->y_size) * kScale;
        // Starts a new row when the image would enter the 10-pixel right margin: x = 1200 with w =
        // 96 ends at 1296, past 1290. y must advance before row_h is cleared, and the extra 30
        // pixels hold the next captions.
        if (x + w > kW - 10)
            x = 10, y += row_h + 30, row_h = 0;
        // Runs after the wrap, so it catches images too wide for an empty row as well as those
        // past the bottom. The pixel loop below writes without bounds checks and depends on this
        // test.
        if (y + h > kH || x + w > kW) {
            ulx_pixbuf_destroy(pb);
            std::fprintf(stderr, "ulx_gallery: %s does not fit the images page\n", im.name);
            return false;
        }
        caption(page.get(), float(x), float(y - 6), im.name);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Enlarges by repeating pixels: with a scale of 3, output columns 6 to 8 all read
                // source column 2. The index assumes rows of x_size * 4 bytes with no padding.
                const uint8_t* s = pb->pixbuf_data + (size_t(j / kScale) * pb->x_size + i / kScale) * 4;
                uint8_t* d = &page.image.rgba[(size_t(y + j) * kW + x + i) * 4];
                // The squares are 8 output pixels wide, counted from the image's own corner, so
                // they do not grow with the scale.
                const int checker = ((i / 8 + j / 8) % 2) ? 90 : 140;
                // Mixes by alpha: a channel of 200 with alpha 128 over 90 gives (25600 + 11430) /
                // 255 = 145. Alpha 255 keeps the image and 0 leaves the checkerboard. The page's
                // own alpha stays at 255.
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t((s[c] * s[3] + checker * (255 - s[3])) / 255);
            }
        ulx_pixbuf_destroy(pb);
        x += w + 20;
        // Remembers the tallest image so that the next wrap clears the whole row, not just the
        // last image.
        row_h = h > row_h ? h : row_h;
    }
    return imagegen::write_png(dir + "/images.png", page.image);
}

} // namespace

// The images page is not attempted when the widgets page could not be written.
bool write_widget_pages(const std::string& dir) { return write_widgets_page(dir) && write_images_page(dir); }

} // namespace orvt::gallery
