// Tallest cells first, rows filled left to right up to a width that keeps the atlas about three
// times as wide as it is high.
#include "tools/fontgen/atlas_pack.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvt::fontgen {

AtlasSize pack_cells(std::vector<Cell>& cells)
{
    constexpr int kGap = 1;
    long area = 0;
    int widest = 0;
    for (const Cell& c : cells) {
        area += long(c.w + kGap) * (c.h + kGap);
        widest = std::max(widest, c.w + kGap);
    }
    const int limit = std::max(widest, int(std::ceil(std::sqrt(double(area) * 3.0))));

    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cells[a].h > cells[b].h; });

    AtlasSize size;
    int x = 0, y = 0, row_h = 0;
    for (size_t i : order) {
        Cell& c = cells[i];
        if (x + c.w + kGap > limit) {
            y += row_h + kGap;
            x = 0;
            row_h = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + kGap;
        row_h = std::max(row_h, c.h);
        size.w = std::max(size.w, x);
    }
    size.h = y + row_h + kGap;
    return size;
}

} // namespace orvt::fontgen
