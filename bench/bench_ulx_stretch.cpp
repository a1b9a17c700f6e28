// Cost of the toolkit's Catmull-Rom stretch: a 144 x 538 design buffer onto a 2x window image.
#include "ULX/ulx_engine/ULX_catrom.h"
#include <benchmark/benchmark.h>
#include <vector>

// Fills a source buffer once, then times only its stretch to twice the width and height, storing
// each pixel packed as 0xRRGGBB.
static void BM_ulx_stretch_catrom3_x2(benchmark::State& state)
{
    ulx_pixbuf* src = ulx_pixbuf_new_with_allocation(144, 538);
    // The pattern varies by pixel: i = 300 lands at x 12, y 2 with r 44, g 37, b 4.
    for (int i = 0; i < 144 * 538; ++i)
        ulxline_copy_pixel_to_pixbuf(src, i % 144, i / 144, i & 255, (i >> 3) & 255, (i >> 6) & 255, 255);
    std::vector<uint32_t> image(288 * 1076);
    for (auto _ : state) {
        ulx_stretch_catrom3(src, 288, 1076, 0, 0, 288, 1076, 0, 0, 2.0f, [&](int x, int y, int r, int g, int b) {
            image[size_t(y) * 288 + size_t(x)] = uint32_t(r << 16 | g << 8 | b);
        });
        benchmark::DoNotOptimize(image.data());
    }
    // The inverted rate is elapsed time divided by iterations times 309888 destination pixels.
    state.counters["ns_per_dest_pixel"] =
        benchmark::Counter(double(state.iterations()) * 288 * 1076, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ulx_pixbuf_destroy_with_allocation(src);
}
BENCHMARK(BM_ulx_stretch_catrom3_x2)->Unit(benchmark::kMillisecond);
