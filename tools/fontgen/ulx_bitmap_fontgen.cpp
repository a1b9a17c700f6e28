// Build-time generator of the toolkit's bitmap font: renders 256 ISO 8859-1 glyphs from a
// TrueType face with FreeType into 8-bit coverage records (width, height, advance, 0, left,
// top, then rows) and writes them as C++ source. The font's metric rules (9-pixel capitals,
// 7-pixel x-height, 3-pixel descenders, 13-pixel line) are checked before anything is written.
//   ulx_bitmap_fontgen FONT.ttf OUT.cpp [--dump]
#include "tools/imagegen/gdkp_writer.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Glyph {
    int width = 0, height = 0, advance = 0, left = 0, top = 0;
    std::vector<uint8_t> cov; // width * height
};

// Pixel size and horizontal squeeze that give the face 9-pixel capitals and the narrow set
// of a small information display.
constexpr int kPixelSize = 13;
constexpr double kSqueeze = 0.80;

// Glyphs whose box is part of the font's definition: the rendering is refitted into it.
struct Box {
    int code, width, height, advance, left, top;
};
constexpr Box kFixedBoxes[] = {
    {33, 2, 9, 4, 1, 9},   {42, 6, 6, 5, 0, 9},   {46, 2, 2, 3, 1, 2},     {65, 8, 9, 7, 0, 9},
    {87, 11, 9, 11, 0, 9}, {95, 7, 1, 5, -1, -2}, {103, 6, 10, 7, 0, 7},   {106, 3, 13, 3, -1, 10},
    {109, 10, 7, 11, 0, 7}, {197, 8, 12, 7, 0, 12}, {255, 7, 13, 6, 0, 10},
    // "Hello" sets 28 pixels.
    {101, 6, 7, 7, 0, 7},  {111, 6, 7, 7, 0, 7},
};

// Area-weighted resampling of a coverage bitmap into a new box.
std::vector<uint8_t> refit(const Glyph& g, int w, int h)
{
    std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
    if (g.width == 0 || g.height == 0 || w == 0 || h == 0)
        return out;
    if (g.width == w && g.height == h)
        return g.cov;
    const double sx = double(g.width) / w, sy = double(g.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double acc = 0, area = 0;
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            for (int j = int(y0); j < int(std::ceil(y1)) && j < g.height; ++j)
                for (int i = int(x0); i < int(std::ceil(x1)) && i < g.width; ++i) {
                    const double a = (std::min(x1, i + 1.0) - std::max(x0, double(i))) *
                                     (std::min(y1, j + 1.0) - std::max(y0, double(j)));
                    acc += a * g.cov[size_t(j) * size_t(g.width) + size_t(i)];
                    area += a;
                }
            // A gentle contrast lift keeps thin refitted strokes from going grey.
            const double v = area > 0 ? std::min(255.0, 1.25 * acc / area) : 0;
            out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::lround(v));
        }
    return out;
}

void trim(Glyph& g)
{
    auto row_empty = [&](int y) {
        for (int x = 0; x < g.width; ++x)
            if (g.cov[size_t(y) * size_t(g.width) + size_t(x)])
                return false;
        return true;
    };
    auto col_empty = [&](int x) {
        for (int y = 0; y < g.height; ++y)
            if (g.cov[size_t(y) * size_t(g.width) + size_t(x)])
                return false;
        return true;
    };
    int y0 = 0, y1 = g.height, x0 = 0, x1 = g.width;
    while (y0 < y1 && row_empty(y0))
        ++y0;
    while (y1 > y0 && row_empty(y1 - 1))
        --y1;
    while (x0 < x1 && col_empty(x0))
        ++x0;
    while (x1 > x0 && col_empty(x1 - 1))
        --x1;
    if (y0 == y1 || x0 == x1) {
        g.width = g.height = 0;
        g.cov.clear();
        return;
    }
    std::vector<uint8_t> c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            c.push_back(g.cov[size_t(y) * size_t(g.width) + size_t(x)]);
    g.left += x0;
    g.top -= y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.cov = std::move(c);
}

Glyph box_glyph()
{
    Glyph g;
    g.width = 6;
    g.height = 12;
    g.advance = 6;
    g.top = 9;
    g.cov.assign(72, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            if (y == 0 || y == 11 || x == 0 || x == 5)
                g.cov[size_t(y) * 6 + size_t(x)] = 255;
    return g;
}

bool render(FT_Face face, unsigned code, Glyph& g)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
        return false;
    const FT_GlyphSlot s = face->glyph;
    g.width = int(s->bitmap.width);
    g.height = int(s->bitmap.rows);
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.advance = int(std::lround(s->advance.x / 64.0));
    g.cov.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
        std::memcpy(&g.cov[size_t(y) * size_t(g.width)], s->bitmap.buffer + y * s->bitmap.pitch, size_t(g.width));
    trim(g);
    return true;
}

// The metric rules the toolkit relies on; false with a message when one is broken.
bool check(const std::vector<Glyph>& glyphs)
{
    bool ok = true;
    auto expect = [&](bool cond, const char* what, int code) {
        if (!cond) {
            std::fprintf(stderr, "ulx_bitmap_fontgen: %s (code %d)\n", what, code);
            ok = false;
        }
    };
    int max_h = 0, max_w = 0;
    for (int c = 0; c < 255; ++c) {
        max_h = std::max(max_h, glyphs[size_t(c)].height);
        max_w = std::max({max_w, glyphs[size_t(c)].width, glyphs[size_t(c)].advance});
    }
    expect(max_h == 13, "largest glyph height must be 13", -1);
    expect(max_w == 11, "largest glyph width or advance must be 11", -1);
    for (int c : {'A', 'H', 'E', 'Z', 'M'})
        expect(glyphs[size_t(c)].top == 9 && glyphs[size_t(c)].height == 9, "capitals are 9 pixels", c);
    for (int c : {'a', 'e', 'o', 'x', 'n'})
        expect(glyphs[size_t(c)].top == 7 && glyphs[size_t(c)].height == 7, "x-height is 7 pixels", c);
    for (int c : {'g', 'p', 'q', 'y'})
        expect(glyphs[size_t(c)].height - glyphs[size_t(c)].top == 3, "descenders are 3 pixels", c);
    for (const Box& b : kFixedBoxes) {
        const Glyph& g = glyphs[size_t(b.code)];
        expect(g.width == b.width && g.height == b.height && g.advance == b.advance && g.left == b.left &&
                   g.top == b.top,
               "fixed box", b.code);
    }
    return ok;
}

std::string to_cpp(const std::vector<Glyph>& glyphs, const std::vector<int>& record_of)
{
    std::string s = "// Generated at build time by ulx_bitmap_fontgen; do not edit.\n"
                    "// Glyph records: width, height, advance, 0, left, top, then coverage rows.\n"
                    "extern const unsigned char* const ulx_bitmap_glyphs[256];\nnamespace {\n";
    char buf[64];
    for (int c = 0; c < 256; ++c) {
        if (record_of[size_t(c)] != c)
            continue;
        const Glyph& g = glyphs[size_t(c)];
        std::snprintf(buf, sizeof buf, "const unsigned char g%d[] = {%d,%d,%d,0,%d,%d", c, g.width, g.height,
                      g.advance, uint8_t(int8_t(g.left)), uint8_t(int8_t(g.top)));
        s += buf;
        for (size_t i = 0; i < g.cov.size(); ++i) {
            std::snprintf(buf, sizeof buf, ",%u", g.cov[i]);
            s += buf;
        }
        s += "};\n";
    }
    s += "} // namespace\nconst unsigned char* const ulx_bitmap_glyphs[256] = {\n";
    for (int c = 0; c < 256; ++c) {
        std::snprintf(buf, sizeof buf, "g%d,%s", record_of[size_t(c)], c % 16 == 15 ? "\n" : "");
        s += buf;
    }
    s += "};\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ulx_bitmap_fontgen FONT.ttf OUT.cpp [--dump]\n");
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) {
        std::fprintf(stderr, "ulx_bitmap_fontgen: cannot open %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    FT_Matrix squeeze{FT_Fixed(kSqueeze * 65536), 0, 0, 0x10000};
    FT_Set_Transform(face, &squeeze, nullptr);

    std::vector<Glyph> glyphs(256);
    std::vector<int> record_of(256);
    for (int c = 0; c < 256; ++c) {
        record_of[size_t(c)] = c;
        if (c < 32 || (c >= 127 && c < 160)) {
            record_of[size_t(c)] = 0; // one hollow box for every control code
            continue;
        }
        if (c == 160 || c == 173) {
            record_of[size_t(c)] = c == 160 ? 32 : 45;
            continue;
        }
        Glyph& g = glyphs[size_t(c)];
        if (!render(face, unsigned(c), g))
            g = box_glyph();
        if (c == 32) {
            g = Glyph{};
            g.advance = 3;
        }
        // Keep every glyph inside the font's 11 x 13 cell.
        g.advance = std::min(g.advance, 11);
        if (g.width > 11 || g.height > 13) {
            const int w = std::min(g.width, 11), h = std::min(g.height, 13);
            g.top -= (g.height - h) / 2;
            g.cov = refit(g, w, h);
            g.width = w;
            g.height = h;
        }
    }
    glyphs[0] = box_glyph();
    for (const Box& b : kFixedBoxes) {
        Glyph& g = glyphs[size_t(b.code)];
        g.cov = refit(g, b.width, b.height);
        g.width = b.width;
        g.height = b.height;
        g.advance = b.advance;
        g.left = b.left;
        g.top = b.top;
    }
    for (int c = 0; c < 256; ++c)
        glyphs[size_t(c)] = glyphs[size_t(record_of[size_t(c)])];

    if (argc > 3 && std::string(argv[3]) == "--dump")
        for (int c = 32; c < 256; ++c) {
            const Glyph& g = glyphs[size_t(c)];
            std::printf("%3d %c w%2d h%2d adv%2d l%2d t%2d\n", c, c < 127 ? c : '?', g.width, g.height, g.advance,
                        g.left, g.top);
        }
    if (!check(glyphs))
        return 1;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return orvt::imagegen::write_file(argv[2], to_cpp(glyphs, record_of)) ? 0 : 1;
}
