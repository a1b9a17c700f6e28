// Protects the CLAP editor's size against a host that sizes it from its main thread while the
// toolkit's own thread ticks and draws the open editor (ThreadSanitizer: any report fails the
// run): the host reads every size it set at once, and the window follows on the toolkit's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "dsp/console_eq/lfx.h"
#include "tools/hosts/claphost/host_objects.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

namespace {

using namespace orvt;
struct ConsoleEqA : clap::console_eq::Tables<lx::console_eq::CLFx, false>, clap::NoModuleHooks {};

TEST(ClapEditorResize, HostSizesWhileTheToolkitTicksAndDraws) {
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  if (!engine->open_display_connection()) GTEST_SKIP() << "no display";
  {
    claphost::Host host;
    const clap_plugin_descriptor_t desc{};
    const clap_plugin_t* p = clap::Callbacks<ConsoleEqA>::create_instance(host.clap(), &desc);
    ASSERT_TRUE(p->init(p));
    const auto* gui = static_cast<const clap_plugin_gui_t*>(p->get_extension(p, CLAP_EXT_GUI));
    ASSERT_TRUE(gui->create(p, CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE(gui->show(p));
    ASSERT_EQ(engine->backend().run_ulx(), 0);  // from here the toolkit's thread ticks and exposes

    auto* plugin = static_cast<clap::CPlugin<ConsoleEqA>*>(p->plugin_data);
    const int window = plugin->editor()->panel_editor()->window();
    for (int i = 0; i < 300; ++i) {
      uint32_t w = 184 + uint32_t(i * 37 % 700), h = 538 + uint32_t(i * 53 % 500);
      if (i % 2)
        ASSERT_TRUE(gui->adjust_size(p, &w, &h));
      else
        ASSERT_TRUE(gui->set_size(p, w, h));
      uint32_t gw = 0, gh = 0;
      ASSERT_TRUE(gui->get_size(p, &gw, &gh));
      EXPECT_EQ(gw, w);
      EXPECT_EQ(gh, h);
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
    }
    ASSERT_TRUE(gui->set_size(p, 400, 700));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end &&
           (engine->ulx_get_ulx_window_width(window) != 400 || engine->ulx_get_ulx_window_height(window) != 700))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(engine->ulx_get_ulx_window_width(window), 400) << "the toolkit's thread took the last size";
    EXPECT_EQ(engine->ulx_get_ulx_window_height(window), 700);
    gui->destroy(p);
    p->destroy(p);
  }
  engine->shutdown();
  fonts->release();
  engine->release();
}

}  // namespace
