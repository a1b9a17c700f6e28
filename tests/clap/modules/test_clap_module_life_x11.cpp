// The module's life with a display, as a host with an open editor drives it: load, init, an
// instance with its editor created, embedded, shown, hidden and destroyed, deinit and unload, a
// hundred times, with no crash and no thread of the module left behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kits/clap/entry.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/plugin_factory.h"
#include "tests/support/thread_count.h"
#include "tests/support/x11_display.h"
#include "tools/hosts/claphost/host_objects.h"

extern "C" {
// These match Xlib's own C declarations, where Display is a typedef of struct _XDisplay, so the
// calls link without its header.
struct _XDisplay;
int XCloseDisplay(_XDisplay*);
unsigned long XDefaultRootWindow(_XDisplay*);
}

namespace {

using orvt_test::thread_count;
using orvt_test::threads_settle_at;

TEST(ClapModuleLifeX11, LoadOpenEditorUnloadAHundredTimes) {
  _XDisplay* display = orvt_test::open_display();
  if (!display) GTEST_SKIP() << "no display";
  // The root window stands in for the host's window; X window ids are server-wide, so the id also
  // holds on another connection to the same display.
  const unsigned long root = XDefaultRootWindow(display);
  std::istringstream codes(ORVT_CLAP_PRODUCTS);
  for (std::string code; std::getline(codes, code, ',');) {
    const std::string path = std::string(ORVT_DIST) + "/" + code + ".clap";
    // Counted after the display is open and before the module loads, so each round must come back
    // to this same number.
    const int before = thread_count();
    const int rounds = 100;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE(code + " round " + std::to_string(round));
      void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(lib, nullptr) << dlerror();
      auto* entry = static_cast<const clap_plugin_entry_t*>(dlsym(lib, "clap_entry"));
      ASSERT_NE(entry, nullptr);
      ASSERT_TRUE(entry->init(path.c_str()));
      const auto* factory = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
      // The instance is given a pointer into this host, which lives until the round's end and so
      // outlasts the plugin's destroy.
      claphost::Host host;
      const clap_plugin_t* plugin = factory->create_plugin(factory, host.clap(), ("com.orvt." + code).c_str());
      ASSERT_NE(plugin, nullptr);
      ASSERT_TRUE(plugin->init(plugin));
      const auto* gui = static_cast<const clap_plugin_gui_t*>(plugin->get_extension(plugin, CLAP_EXT_GUI));
      ASSERT_NE(gui, nullptr);
      ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
      clap_window_t parent{};
      parent.api = CLAP_WINDOW_API_X11;
      parent.x11 = root;
      EXPECT_TRUE(gui->set_parent(plugin, &parent));
      EXPECT_TRUE(gui->show(plugin));
      EXPECT_TRUE(gui->hide(plugin));
      // Teardown runs in reverse of the set-up: editor, instance, module, library.
      gui->destroy(plugin);
      plugin->destroy(plugin);
      entry->deinit();
      // This has to come before dlclose, which may unmap the module's code: a thread still running
      // in it would then crash.
      EXPECT_TRUE(threads_settle_at(before)) << thread_count() << " threads, " << before << " before";
      dlclose(lib);
    }
  }
  XCloseDisplay(display);
}

}  // namespace
