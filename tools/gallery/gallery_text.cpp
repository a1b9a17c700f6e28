// Text pages: one per font, with sizes from 9 to 64 pixels, light and dark grounds, the
// highlight markup, wrapping in a box and the shadow; and each font's atlas as stored.
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "tools/gallery/gallery_page.h"
#include <cstdio>

namespace orvt::gallery {

namespace {

// Renders a specimen sheet for each font plus a copy of its atlas, and saves both as PNG files.
// write_text_pages walks kFonts, and each Entry supplies the font and the stem shared by both file
// names. On a sheet the font context and the vector context write to the same page pixels, so
// later drawing covers earlier: a panel has to be filled before its text. The first failure ends
// the walk.
struct Entry {
    const ULXFont* font;
    const char* file;
};

const Entry kFonts[] = {
    {&ULXFont_DejaVuSans, "dejavu_sans"}, {&ULXFont_DejaVuSans_Small, "dejavu_sans_small"},
    {&ULXFont_Saira, "saira"},            {&ULXFont_Michroma, "michroma"},
    {&ULXFont_Arial, "arial"},            {&ULXFont_Arial_Small, "arial_small"},
};

const char* const kPangram = "The quick brown fox jumps over the lazy dog 0123456789";
const char* const kAscii = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

bool font_page(const std::string& dir, const Entry& e)
{
    constexpr int W = 1400;
    const float sizes[] = {9, 10, 11, 12, 14, 16, 20, 24, 32, 48, 64};
    Page page(W, 740, 236, 234, 228);
    ULXFontContext ctx(page.get());
    ctx.set_font(*e.font);
    ctx.set_colour(20, 20, 24, 255);
    float y = 10;
    for (float s : sizes) {
        ctx.set_size(s);
        char label[32];
        std::snprintf(label, sizeof label, "%g px  ", double(s));
        // y is the top of the line while the pen sits on the baseline, so the baseline offset is
        // added. The size has to be set first because the offset and the line height are read for
        // the current size.
        ctx.set_pos(10, y + ctx.get_baseline());
        ctx.draw_string(label);
        // No set_pos comes between the two strings: the pangram continues from where the label
        // left the pen.
        ctx.draw_string(kPangram);
        y += ctx.get_line_height() + 4;
    }
    ctx.set_size(20);
    ctx.set_pos(10, y + ctx.get_baseline());
    ctx.draw_string(kAscii);
    y += ctx.get_line_height() + 12;

    // A dark panel: light text, the highlight markup, shadowed text.
    ULXVectorContext vc;
    vc.init(page.get());
    vc.set_colour(38, 40, 44, 255);
    vc.set_line_width(8);
    vc.draw_filled_rectangle(10, y, W - 20, 240);
    ctx.set_colour(230, 230, 225, 255);
    ctx.set_highlight_colour(255, 170, 40, 255);
    float py = y + 12;
    for (float s : {10.0f, 12.0f, 16.0f, 24.0f}) {
        ctx.set_size(s);
        ctx.set_pos(24, py + ctx.get_baseline());
        ctx.draw_formatted_string("Visit <a>the web site</a> for %s at %g px", "updates", double(s));
        py += ctx.get_line_height() + 4;
    }
    ctx.set_size(32);
    ctx.set_shadow(true);
    ctx.set_pos(24, py + ctx.get_baseline());
    ctx.draw_string("Shadowed caption 42.0 dB");
    ctx.set_shadow(false);
    py += ctx.get_line_height() + 8;

    // Wrapped text measured first, then drawn into the box it measured.
    ctx.set_size(16);
    const char* msg = "A long message wraps by character at the right edge of its box; the box was "
                      "sized by measuring the same text first, <a>highlight</a> included.";
    float bw = 0, bh = 0;
    // Measures at the size used for drawing, within 420 by 400 pixels. A size change between here
    // and the draw would make the frame and clip box wrong.
    ctx.get_text_dimensions(&bw, &bh, 420, 400, "%s", msg);
    vc.set_colour(70, 74, 80, 255);
    vc.set_line_width(1);
    // The frame stands 4 pixels outside the text box on each side, hence 8 more in width and
    // height.
    vc.draw_rectangle(24 - 4, py - 4, bw + 8, bh + 8);
    ctx.set_clipping_rect(24, py, bw, bh);
    ctx.draw_formatted_string("%s", msg);

    // Dark text with the weight varied.
    ctx.set_pixbuf(page.get());
    ctx.set_colour(20, 20, 24, 255);
    // The dark panel is 240 pixels high from y, so this starts 16 pixels below it.
    float wy = y + 256;
    for (float w : {1.0f, 1.25f, 1.5f}) {
        ctx.set_weight(w);
        ctx.set_size(24);
        char label[64];
        std::snprintf(label, sizeof label, "weight %.2f: Gain 12 dB  Ratio 4:1", double(w));
        ctx.set_pos(10, wy + ctx.get_baseline());
        ctx.draw_string(label);
        wy += ctx.get_line_height() + 4;
    }
    return imagegen::write_png(dir + "/font_" + e.file + ".png", page.image);
}

bool atlas_page(const std::string& dir, const Entry& e)
{
    ulx_pixbuf* atlas = ULXFontContext::pixbufFromGlyphMap(e.font->glyphMap);
    if (!atlas) {
        std::fprintf(stderr, "%s: no atlas\n", e.file);
        return false;
    }
    imagegen::RgbaImage img;
    img.width = int(atlas->x_size);
    img.height = int(atlas->y_size);
    // Copies the pixels before the atlas is deleted. The length assumes four bytes per pixel and
    // rows without padding.
    img.rgba.assign(atlas->pixbuf_data, atlas->pixbuf_data + size_t(img.width) * img.height * 4);
    delete atlas;
    return imagegen::write_png(dir + "/atlas_" + e.file + ".png", img);
}

} // namespace

bool write_text_pages(const std::string& dir)
{
    for (const Entry& e : kFonts) {
        // A failed sheet skips its own atlas as well as the remaining fonts; files already written
        // stay in the folder.
        if (!font_page(dir, e) || !atlas_page(dir, e))
            return false;
    }
    return true;
}

} // namespace orvt::gallery
