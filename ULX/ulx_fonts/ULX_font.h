// Glyph records and font descriptors of the distance-field text renderer.
#pragma once

// One character of an atlas; every field in atlas pixels.
struct ULXGlyph {
    int codePoint; // 32..126
    int x, y;      // top-left corner of the glyph's cell in the atlas
    int width, height;
    int originX;   // how far the cell's left edge lies left of the pen
    int originY;   // how far the cell's top edge lies above the baseline (negative: below it)
    int adv;       // pen advance
};

// A built-in font: an atlas made at `size` pixels per em and its 95 glyph records (index =
// character - 32). On Windows `glyphMap` may instead hold the number of a "BINARY" resource of the
// module (a value below 0x10000, the usual convention for resource numbers).
struct ULXFont {
    const char* name;
    int size;
    int bold, italic; // always 0
    int width, height; // atlas size in pixels
    int glyphCount;    // 95
    const ULXGlyph* glyphs;
    const unsigned char* glyphMap; // GdkP blob: distance in R = G = B, A = 255
};
