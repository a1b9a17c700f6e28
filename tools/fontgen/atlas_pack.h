// Shelf packing of glyph cells into one atlas image.
#pragma once
#include <vector>

namespace orvt::fontgen {

struct Cell {
    int w = 0;
    int h = 0;
    int x = 0; // filled in by pack_cells
    int y = 0;
};

struct AtlasSize {
    int w = 0;
    int h = 0;
};

// Places every cell with one empty column and row between neighbours and at least one empty
// column and row on the atlas' right and bottom edges: the atlas sampler reads one texel past
// the cell it samples.
AtlasSize pack_cells(std::vector<Cell>& cells);

} // namespace orvt::fontgen
