// Cost of the message boxes: one blurred composition of the 640 x 480 buffer (the busy overlay:
// copy, blur, dim, spinner) stretched onto a window image at scale 2, and the pop-up panel's
// open-to-first-frame at scale 2 on a private 1280 x 720 Xvfb at 192 DPI.
#include "messagebox/MBX_about.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tests/ULX/ulx_engine_x11/x11_test_util.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// The busy overlay over the About box; with stretch, also shown on a 1280 x 960 window image.
static void blurred_composition(benchmark::State& state, bool stretch)
{
    ULXEngine* engine = ULXEngine::Instance(true);
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(true);
    mm->setup(2.0f, 2.0f);
    mm->set_visible(true);
    new MBXAboutMessage();
    mm->draw();
    std::vector<uint32_t> image(1280 * 960);
    for (auto _ : state) {
        mm->set_busy(true);
        if (stretch)
            ulx_stretch_catrom3(mm->get_pixbuf(), 1280, 960, 0, 0, 1280, 960, 0, 0, 2.0f,
                            [&](int x, int y, int r, int g, int b) {
                                image[size_t(y) * 1280 + size_t(x)] = uint32_t(r << 16 | g << 8 | b);
                            });
        benchmark::DoNotOptimize(image.data());
        state.PauseTiming();
        mm->set_busy(false);
        mm->redraw();
        state.ResumeTiming();
    }
    mm->release();
    engine->release();
}
static void BM_messagebox_blurred_composition(benchmark::State& state) { blurred_composition(state, false); }
static void BM_messagebox_blurred_composition_shown_scale2(benchmark::State& state) { blurred_composition(state, true); }
BENCHMARK(BM_messagebox_blurred_composition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_messagebox_blurred_composition_shown_scale2)->Unit(benchmark::kMillisecond);

// The blur and dim alone, on the logical buffer.
static void BM_messagebox_blur_dim_640x480(benchmark::State& state)
{
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(640, 480);
    for (int i = 0; i < 640 * 480; ++i)
        ulxline_copy_pixel_to_pixbuf(b, i % 640, i / 640, i & 255, (i >> 3) & 255, (i >> 6) & 255, 255);
    for (auto _ : state) {
        PC60::MessageboxManager::blur_inplace(b, 4);
        PC60::MessageboxManager::dim_inplace(b, 0.75f);
        benchmark::DoNotOptimize(b->pixbuf_data);
    }
    ulx_pixbuf_destroy_with_allocation(b);
}
BENCHMARK(BM_messagebox_blur_dim_640x480)->Unit(benchmark::kMillisecond);

// ucxopen (window, buffers, background, About box, composition) and the first expose of the
// whole window (stretch and put), synchronised with the server.
static void BM_panel_open_to_first_frame_scale2(benchmark::State& state)
{
    setenv("ULXDPI", "192", 1);
    ulx_test::PrivateXvfb server(24, 1280, 720);
    if (!server.ok()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    ULXEngine* e = ULXEngine::Instance(true);
    DS49::UserControlPanel* panel = DS49::UserControlPanel::Instance(true);
    for (auto _ : state) {
        panel->ucxopen(DS49::kOpenAbout, nullptr, nullptr);
        panel->expose_handler(0, 0, panel->get_width(), panel->get_height());
        ulx_test::sync(e);
        state.PauseTiming();
        if (panel->get_scale() != 2.0f)
            state.SkipWithError("panel scale is not 2");
        panel->ucxclose();
        e->run_once();
        state.ResumeTiming();
    }
    panel->release();
    e->release();
    unsetenv("ULXDPI");
}
BENCHMARK(BM_panel_open_to_first_frame_scale2)->Unit(benchmark::kMillisecond)->Iterations(50);
