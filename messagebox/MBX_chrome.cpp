// The shared look of the boxes.
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include <algorithm>

namespace mbx {

namespace {
// Gives the boxes one look and one set of rules for moving the pressed and default states between
// buttons. The text routines work in sequence on one font context and hand the pen on: the title
// leaves it on its second line, and the caption and message are placed by newlines from there.
// Size, colour and clip rectangle also stay set between calls, so the order of the calls matters.
// InvalidRect gathers changed areas into one bounding rectangle until it is read.
constexpr int kFace = 48, kText = 240;
}

void style_button(ULXFlatButton& b, ulx_pixbuf* background, const char* text, bool is_default)
{
    b.set_width(kButtonWidth);
    b.set_height(kButtonHeight);
    b.set_text(text);
    b.set_button_colour(kFace, kFace, kFace);
    b.set_highlight_colour(183, 0, 183);
    b.set_default_colour(128, 0, 128);
    b.set_text_colour(kText, kText, kText);
    b.set_text_highlight_colour(kText, kText, kText);
    b.set_background_colour(kFace, kFace, kFace);
    b.set_background_pixbuf(background);
    b.set_radius(4);
    b.set_justify(1);
    b.set_default(is_default);
}

void style_close_cross(ULXFlatButton& b, ulx_pixbuf* background, ulx_pixbuf* image)
{
    b.set_width(kCloseSize);
    b.set_height(kCloseSize);
    if (image)
        b.set_pixbuf(image);
    b.set_background_pixbuf(background);
    b.set_state(false);
    b.set_select(false);
}

void style_version_label(ULXFlatLabel& l)
{
    l.set_width(kVersionWidth);
    l.set_height(kVersionHeight);
    l.set_text(version_text());
    l.set_colour(kFace, kFace, kFace);
    l.set_background_colour(kFace, kFace, kFace);
    l.set_text_colour(kText, kText, kText);
    l.set_radius(4);
    l.set_justify(1);
    l.set_hidden(false);
}

void place_and_draw(ULXFlatButton& b, ulx_pixbuf* target, int x, int y)
{
    b.set_hidden(false);
    b.set_pos_x(x);
    b.set_pos_y(y);
    b.set_button_colour(kFace, kFace, kFace);
    b.draw(target);
}

void press(ULXFlatButton& b, ULXFlatButton* other)
{
    b.set_select(true);
    b.set_state(true);
    b.set_default(true);
    if (other)
        other->set_default(false);
}

void move_default(ULXFlatButton& ok, ULXFlatButton& cancel)
{
    // Read before either button changes, so the two end up opposite: with Ok the default, Ok gets
    // false and Cancel gets true.
    const bool ok_default = ok.get_default();
    ok.set_default(!ok_default);
    cancel.set_default(ok_default);
}

// Sets the pressed state but not the selection, so pointer moves, which look for a selected
// button, leave a key press alone. The answer waits for the key's release.
void press_default(ULXFlatButton& ok, ULXFlatButton& cancel)
{
    (ok.get_default() ? ok : cancel).set_state(true);
}

void press_cancel(ULXFlatButton& ok, ULXFlatButton& cancel)
{
    cancel.set_state(true);
    cancel.set_default(true);
    // Ok is released as well, because an Enter still held may have pressed it and the release
    // handlers test Ok first.
    ok.set_state(false);
    ok.set_default(false);
}

void draw_centred(ULXFontContext& fc, const char* text, int width)
{
    // The pen's line is kept and only x is replaced: a text 100 wide on a 640 page starts at 270.
    // A text wider than the page starts left of 0.
    const float y = fc.get_pos_y();
    const float advance = fc.get_string_advance(text);
    fc.set_pos((float(width) - advance) / 2.0f, y);
    fc.draw_string(text);
}

void draw_title(ULXFontContext& fc, ulx_pixbuf* target, int width)
{
    fc.set_pixbuf(target);
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(18.0f);
    fc.set_pos(0.0f, float(kTitleY));
    draw_centred(fc, title_line1(), width);
    // The cap height must be read while the size is still 18; after the change to 12 the second
    // line would sit too close to the first.
    const float line2_y = float(kTitleY) + fc.get_cap_height();
    fc.set_size(12.0f);
    fc.set_pos(0.0f, line2_y);
    draw_centred(fc, title_line2(), width);
}

void draw_maker_line(ULXFontContext& fc, ulx_pixbuf* target, int width, int height)
{
    fc.set_pixbuf(target);
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(12.0f);
    fc.set_pos(0.0f, float(height - 24));
    draw_centred(fc, maker_line(), width);
}

void draw_text_block(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, const char* text)
{
    float tw = 0.0f, th = 0.0f;
    // The wrap width is half the page, 320 of 640. The text goes in as an argument to "%s", so a
    // percent sign in a message is shown as it is.
    fc.get_text_dimensions(&tw, &th, float(width / 2), float(height), "%s", text);
    // Rounded to the nearest pixel: a measured 199.6 becomes 200, which puts the block's left edge
    // at (640 - 200) / 2 = 220.
    const int bw = int(tw + 0.5f);
    // The clip starts a cap height above the pen's line, otherwise the capitals of the first line
    // would be cut off.
    const int top = int(fc.get_pos_y()) - int(fc.get_cap_height());
    fc.set_clipping_rect(float((width - bw) / 2), float(top), float(bw), float(int(float(height) + 0.5f)));
#ifdef ORVT_MBX_INSTALLER
    // The installers mark folder paths in their messages with <a>..</a>.
    fc.set_highlight_colour(kAmber[0], kAmber[1], kAmber[2], 255);
#endif
    fc.draw_formatted_string("%s", text);
    (void)target;
}

void draw_caption_and_message(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, const char* caption,
                              bool amber_caption, const char* message)
{
    for (int i = 0; i < 3; ++i)
        fc.newline();
    fc.set_size(16.0f);
    if (caption) {
        // Without amber the colour already in the font context stands, which is white after the
        // title.
        if (amber_caption)
            fc.set_colour(kAmber[0], kAmber[1], kAmber[2], 255);
        draw_centred(fc, caption, width);
    }
    fc.newline();
    fc.newline();
    const float y = fc.get_pos_y();
    fc.set_pixbuf(target);
    fc.set_pos(0.0f, y);
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(12.0f);
    fc.set_line_height(16.0f);
    if (message) {
        draw_text_block(fc, target, width, height, message);
        // Back to the whole page, or the maker line drawn later would be clipped to the message
        // block.
        fc.set_clipping_rect(0.0f, 0.0f, float(width), float(height));
    }
}

void InvalidRect::merge(int rx, int ry, int rw, int rh)
{
    // An empty record takes the new rectangle as it is. Joining it to 0, 0, 0, 0 would stretch the
    // area to the page's corner.
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        x = rx, y = ry, w = rw, h = rh;
        return;
    }
    // The far edges are worked out before x and y move. Joining 10, 10, 20, 20 with 25, 5, 10, 10
    // gives right 35 and bottom 30, hence 10, 5, 25, 25.
    const int right = std::max(x + w, rx + rw), bottom = std::max(y + h, ry + rh);
    x = std::min(x, rx);
    y = std::min(y, ry);
    w = right - x;
    h = bottom - y;
}

void InvalidRect::take(int* ox, int* oy, int* ow, int* oh)
{
    *ox = x, *oy = y, *ow = w, *oh = h;
    x = y = w = h = 0;
}

} // namespace mbx
