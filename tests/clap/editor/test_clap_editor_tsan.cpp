// Protects the hand-overs around the CLAP editor under ThreadSanitizer: an audio thread applies
// parameter events and reports to the editor while the toolkit thread ticks the editor and makes
// edits of its own, and the host's main thread reads values; and the window manager's close on
// the toolkit thread while the host asks whether the editor is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "dsp/console_eq/lfx.h"
#include "tools/hosts/claphost/host_objects.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

namespace {

using namespace orvt;
struct ConsoleEqA : clap::console_eq::Tables<lx::console_eq::CLFx, false>, clap::NoModuleHooks {};
using Plugin = clap::CPlugin<ConsoleEqA>;

TEST(ClapEditorThreads, AudioToolkitAndMainThreadsShareTheInstance) {
  unsetenv("DISPLAY");  // the editor exists without a window: its tick is run by hand below
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  {
    claphost::Host host;
    Plugin plugin(host.clap());
    ASSERT_FALSE(plugin.editor()->create());  // no display: the editor is made, its window is not
    editor::PanelEditor* ed = plugin.editor()->panel_editor();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(plugin.activate(48000.0, 1, 256));
    ASSERT_TRUE(plugin.start_processing());

    constexpr int kBlocks = 3000;
    std::atomic<bool> audio_done{false};
    std::atomic<int> pushed{0};
    std::thread audio([&] {
      std::vector<float> l(256, 0.25f), r(256, -0.25f);
      float* ch[2] = {l.data(), r.data()};
      clap_audio_buffer_t io{ch, nullptr, 2, 0, 0};
      claphost::InputEvents in;
      claphost::OutputEvents out;
      for (int b = 0; b < kBlocks; ++b) {
        in.clear();
        in.add_param(clap_id(b % 16), double(b % 100) / 100.0, uint32_t(b % 256));
        clap_process_t p{b * 256, 256, nullptr, &io, &io, 1, 1, in.clap(), out.clap()};
        plugin.process(&p);
        pushed.store(int(out.received.size()), std::memory_order_relaxed);
      }
      audio_done.store(true);
    });
    std::thread toolkit([&] {
      for (int i = 0; !audio_done.load(); ++i) {
        const uint32_t id = uint32_t(i % 15);
        plugin.beginEdit(id);
        plugin.setParameterAutomated(id, float(i % 50) / 50.0f);
        plugin.endEdit(id);
        ed->gui_update_handler();
        if (i % 7 == 0) plugin.setProgram(uint32_t(i % 7));
        std::this_thread::yield();
      }
    });
    double v = 0;
    while (!audio_done.load()) {
      for (clap_id id = 0; id < 16; ++id) plugin.get_value(id, &v);
      std::this_thread::yield();
    }
    audio.join();
    toolkit.join();
    EXPECT_GT(pushed.load(), 0);
    plugin.stop_processing();
    ed->gui_update_handler();  // whatever is left reaches the editor
    EXPECT_EQ(ed->mirror(0), plugin.getParameter(0));
  }
  fonts->release();
  engine->release();
}

// The toolkit runs the window manager's close on its own thread; the host's thread may be asking
// at that moment, and once it sees the editor closed it must see no window either.
TEST(ClapEditorThreads, WindowManagerClosesWhileTheHostAsks) {
  unsetenv("DISPLAY");
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  {
    claphost::Host host;
    Plugin plugin(host.clap());
    ASSERT_FALSE(plugin.editor()->create());
    editor::PanelEditor* ed = plugin.editor()->panel_editor();
    ASSERT_NE(ed, nullptr);
    ed->set_window(3);  // stands for the window an open editor holds
    ed->set_open(true);
    std::atomic<bool> go{false};
    std::thread toolkit([&] {
      while (!go.load()) std::this_thread::yield();
      EXPECT_TRUE(ed->window_close_handler());
    });
    go.store(true);
    while (plugin.editor()->is_open()) std::this_thread::yield();
    EXPECT_EQ(ed->window(), -1);  // before the join: the close itself hands this over
    EXPECT_FALSE(plugin.editor()->show());
    toolkit.join();
  }
  fonts->release();
  engine->release();
}

}  // namespace
