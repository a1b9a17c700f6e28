// Builds one distance-field glyph atlas (characters 32..126) from a scalable font and writes it
// as a GdkP blob plus a C++ source holding the glyph records, the font descriptor and, unless the
// atlas travels as a Windows resource, the blob itself.
//
//   ulx_fontgen --font FILE --id ID --name NAME --size PX --cpp OUT.cpp --gdkp OUT.gdkp
//               [--resource NUMBER]
#include "tools/fontgen/atlas_pack.h"
#include "tools/fontgen/sdf_field.h"
#include "tools/imagegen/gdkp_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace orvt::fontgen;
using orvt::imagegen::RgbaImage;

constexpr int kFirst = 32;
constexpr int kCount = 95;
constexpr int kMargin = 6;      // empty atlas pixels around the ink of every cell
constexpr int kOversample = 15; // odd, so a mask pixel sits exactly on every atlas pixel centre
constexpr float kStep = 24.0f;  // distance value per atlas pixel; 128 marks the outline

struct Options {
    std::string font, id, name, cpp, gdkp;
    int size = 0;
    int resource = 0;
};

struct Glyph {
    int code = 0;
    int adv = 0;
    int origin_x = 0;
    int origin_y = 0;
    Cell cell;
    std::vector<uint8_t> field; // cell.w x cell.h distance values
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const char* v = argv[i + 1];
        if (k == "--font") o.font = v;
        else if (k == "--id") o.id = v;
        else if (k == "--name") o.name = v;
        else if (k == "--size") o.size = std::atoi(v);
        else if (k == "--cpp") o.cpp = v;
        else if (k == "--gdkp") o.gdkp = v;
        else if (k == "--resource") o.resource = std::atoi(v);
        else return false;
    }
    return !o.font.empty() && !o.id.empty() && !o.name.empty() && o.size > 0 && !o.cpp.empty() &&
           !o.gdkp.empty();
}

// Advances are the design advances at the em, in whole pixels. Fractions below three quarters
// round down: the tighter spacing matches the hinted ink and the box layouts drawn against it.
int whole_advance(FT_Fixed linear_16_16)
{
    return int(std::floor(double(linear_16_16) / 65536.0 + 0.25));
}

bool build_glyph(FT_Library lib, FT_Face face, int code, Glyph& g)
{
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        std::fprintf(stderr, "fontgen: no glyph for %d\n", code);
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    g.code = code;
    g.adv = whole_advance(slot->linearHoriAdvance);
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool ink = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0;
    if (ink) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        x0 = int(std::floor(box.xMin / 64.0));
        x1 = int(std::ceil(box.xMax / 64.0));
        y0 = int(std::floor(box.yMin / 64.0));
        y1 = int(std::ceil(box.yMax / 64.0));
    }
    g.cell.w = (x1 - x0) + 2 * kMargin;
    g.cell.h = (y1 - y0) + 2 * kMargin;
    g.origin_x = kMargin - x0;
    g.origin_y = y1 + kMargin;
    g.field.assign(size_t(g.cell.w) * g.cell.h, 0);
    if (!ink)
        return true;

    // The ink, drawn oversampled into a mask whose bottom-left corner is the cell's.
    Mask mask;
    mask.w = g.cell.w * kOversample;
    mask.h = g.cell.h * kOversample;
    std::vector<uint8_t> cover(size_t(mask.w) * mask.h, 0);
    FT_Outline outline;
    if (FT_Outline_New(lib, slot->outline.n_points, slot->outline.n_contours, &outline) != 0)
        return false;
    FT_Outline_Copy(&slot->outline, &outline);
    FT_Outline_Translate(&outline, -(x0 - kMargin) * 64, -(y0 - kMargin) * 64);
    FT_Matrix scale{kOversample << 16, 0, 0, kOversample << 16};
    FT_Outline_Transform(&outline, &scale);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.rows = unsigned(mask.h);
    bitmap.width = unsigned(mask.w);
    bitmap.pitch = mask.w;
    bitmap.buffer = cover.data();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    const FT_Error err = FT_Outline_Get_Bitmap(lib, &outline, &bitmap);
    FT_Outline_Done(lib, &outline);
    if (err != 0)
        return false;
    mask.in.resize(cover.size());
    for (size_t i = 0; i < cover.size(); ++i)
        mask.in[i] = cover[i] >= 128;

    std::vector<int> rows(g.cell.h);
    for (int j = 0; j < g.cell.h; ++j)
        rows[j] = j * kOversample + kOversample / 2;
    const std::vector<float> d = signed_distance_rows(mask, rows);
    for (int j = 0; j < g.cell.h; ++j) {
        for (int i = 0; i < g.cell.w; ++i) {
            const float px = d[size_t(j) * mask.w + i * kOversample + kOversample / 2] / kOversample;
            const float v = std::round(128.0f + kStep * px);
            g.field[size_t(j) * g.cell.w + i] = uint8_t(std::clamp(v, 0.0f, 255.0f));
        }
    }
    return true;
}

std::string source_for(const Options& o, const std::vector<Glyph>& glyphs, int w, int h,
                       const std::vector<uint8_t>& blob)
{
    std::string s = "// Generated at build time from " + o.font + "; do not edit.\n"
                    "#include \"ULX/ulx_fonts/ULX_font_builtin.h\"\n#include <cstdint>\n\n";
    const std::string defs = "ULXGlyphDefs_" + o.id;
    s += "const ULXGlyph " + defs + "[95] = {\n";
    char line[160];
    for (const Glyph& g : glyphs) {
        std::snprintf(line, sizeof line, "    {%d, %d, %d, %d, %d, %d, %d, %d},\n", g.code, g.cell.x,
                      g.cell.y, g.cell.w, g.cell.h, g.origin_x, g.origin_y, g.adv);
        s += line;
    }
    s += "};\n\n";
    std::string map;
    if (o.resource > 0) {
        // The atlas is the module's "BINARY" resource of this number.
        map = "reinterpret_cast<const unsigned char*>(std::uintptr_t{" + std::to_string(o.resource) +
              "})";
    } else {
        map = "ULXGlyphMap_" + o.id;
        s += orvt::imagegen::gdkp_to_cpp(blob, map) + "\n";
    }
    std::snprintf(line, sizeof line, "\"%s\", %d, 0, 0, %d, %d, 95, ", o.name.c_str(), o.size, w, h);
    s += "const ULXFont ULXFont_" + o.id + " = {" + line + defs + ", " + map + "};\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: ulx_fontgen --font FILE --id ID --name NAME --size PX "
                             "--cpp OUT.cpp --gdkp OUT.gdkp [--resource NUMBER]\n");
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, o.font.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", o.font.c_str());
        return 1;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, FT_UInt(o.size)) != 0) {
        std::fprintf(stderr, "fontgen: %s cannot be scaled to %d px\n", o.font.c_str(), o.size);
        return 1;
    }
    std::vector<Glyph> glyphs(kCount);
    for (int i = 0; i < kCount; ++i) {
        if (!build_glyph(lib, face, kFirst + i, glyphs[i]))
            return 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    std::vector<Cell> cells;
    for (const Glyph& g : glyphs)
        cells.push_back(g.cell);
    const AtlasSize size = pack_cells(cells);
    RgbaImage atlas;
    atlas.width = size.w;
    atlas.height = size.h;
    atlas.rgba.assign(size_t(size.w) * size.h * 4, 0);
    for (size_t p = 3; p < atlas.rgba.size(); p += 4)
        atlas.rgba[p] = 255;
    for (int i = 0; i < kCount; ++i) {
        Glyph& g = glyphs[i];
        g.cell.x = cells[i].x;
        g.cell.y = cells[i].y;
        for (int j = 0; j < g.cell.h; ++j) {
            for (int k = 0; k < g.cell.w; ++k) {
                const uint8_t v = g.field[size_t(j) * g.cell.w + k];
                uint8_t* px = &atlas.rgba[(size_t(g.cell.y + j) * size.w + g.cell.x + k) * 4];
                px[0] = px[1] = px[2] = v;
            }
        }
    }
    const std::vector<uint8_t> blob = orvt::imagegen::gdkp_encode(atlas);
    if (!orvt::imagegen::write_file(o.gdkp, blob) ||
        !orvt::imagegen::write_file(o.cpp, source_for(o, glyphs, size.w, size.h, blob)))
        return 1;
    return 0;
}
