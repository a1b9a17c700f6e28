// What every box shares: the look of its buttons and version label, the title lines, the maker
// line, the caption-and-message block, and the record of the area a box changed.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXFlatButton;
class ULXFlatLabel;
class ULXFontContext;

namespace mbx {

// Logical geometry of the 640 x 480 page.
inline constexpr int kButtonWidth = 96, kButtonHeight = 32, kButtonY = 300;
inline constexpr int kCloseSize = 24;
inline constexpr int kVersionWidth = 96, kVersionHeight = 20;
inline constexpr int kTitleY = 64;
// Amber of captions of errors and alerts and of the About box's link.
inline constexpr int kAmber[3] = {255, 183, 0};

void style_button(ULXFlatButton& b, ulx_pixbuf* background, const char* text, bool is_default);
void style_close_cross(ULXFlatButton& b, ulx_pixbuf* background, ulx_pixbuf* image);
void style_version_label(ULXFlatLabel& l);
// Unhidden, placed, given the face colour and drawn (at every full draw).
void place_and_draw(ULXFlatButton& b, ulx_pixbuf* target, int x, int y);

// The Ok and Cancel pair's input, shared by every box that has the pair. None marks a button
// for redraw: the caller does.
// A left press on b: held, pressed and the default; other (when given) stops being the default.
void press(ULXFlatButton& b, ULXFlatButton* other = nullptr);
// Tab: the default moves to the other button.
void move_default(ULXFlatButton& ok, ULXFlatButton& cancel);
// Enter: the default button is pressed.
void press_default(ULXFlatButton& ok, ULXFlatButton& cancel);
// Escape: Cancel is pressed and becomes the default.
void press_cancel(ULXFlatButton& ok, ULXFlatButton& cancel);

// Title lines 1 and 2, centred; the pen is left on line 2 at size 12.
void draw_title(ULXFontContext& fc, ulx_pixbuf* target, int width);
void draw_maker_line(ULXFontContext& fc, ulx_pixbuf* target, int width, int height);
// Text drawn centred on the pen's line at the current size.
void draw_centred(ULXFontContext& fc, const char* text, int width);
// From the pen on title line 2: the caption (none when null; white or amber) and the message
// block, at most half the page wide, centred as a whole, shown verbatim.
void draw_caption_and_message(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, const char* caption,
                              bool amber_caption, const char* message);
// The block of text alone, measured and centred from the pen's line down; the clip rectangle
// stays on the block (newlines then start at its left edge) until the caller resets it.
void draw_text_block(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, const char* text);

// The rectangle a box changed since it was last read; all 0 means none.
struct InvalidRect {
    int x = 0, y = 0, w = 0, h = 0;
    void merge(int rx, int ry, int rw, int rh);
    void take(int* ox, int* oy, int* ow, int* oh); // reports and empties it
};

} // namespace mbx
