// A plug-in-like module for the load/unload test: its entry starts the toolkit as the CLAP and
// VST2 modules do (engine, font engine, a window, the engine thread), its exit stops it.
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include <atomic>

#define CYCLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::atomic<int> g_ticks{0};
bool tick(void*)
{
    ++g_ticks;
    return true;
}
} // namespace

CYCLE_EXPORT int ulx_cycle_start()
{
    ULXEngine* e = ULXEngine::Instance(true);
    ULXFontEngine::Instance(true);
    if (!e->open_display_connection())
        return -1;
    const int w = e->create_new_ulx_window(0, 0, 40, 30, 1.0f, nullptr, {.type = 0x11});
    if (w < 0)
        return -1;
    e->select_ulx_input_events(w);
    e->show_ulx_window(w);
    e->set_timer_callback_interval(1);
    e->register_timer_callback(w, tick);
    return e->backend().run_ulx();
}

CYCLE_EXPORT int ulx_cycle_ticks() { return g_ticks.load(); }

CYCLE_EXPORT void ulx_cycle_stop()
{
    ULXEngine* e = ULXEngine::Instance(false);
    e->post_quit();
    e->shutdown();
    ULXFontEngine::Instance(false)->release();
    e->release();
}
