// Exact Euclidean signed distances of a binary mask, the core of the atlas generator.
#pragma once
#include <cstdint>
#include <vector>

namespace orvt::fontgen {

// Mask of width w and height h, row-major, true = inside the ink.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> in;
};

// Signed distance in mask pixels at the centre of every mask pixel of the rows `rows`:
// positive inside, negative outside, measured to the boundary between the two sets
// (half a pixel short of the nearest opposite pixel centre). Result is rows.size() x w.
std::vector<float> signed_distance_rows(const Mask& mask, const std::vector<int>& rows);

} // namespace orvt::fontgen
