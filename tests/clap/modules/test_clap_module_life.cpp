// The module's life as a host drives it: init starts the toolkit thread, deinit joins it (no
// thread of the module left behind), and init after deinit works again, a hundred times over, for
// every CLAP product.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kits/clap/entry.h"
#include "kits/clap/plugin_factory.h"
#include "tests/support/thread_count.h"
#include "tools/hosts/claphost/host_objects.h"

namespace {

using orvt_test::thread_count;
using orvt_test::threads_settle_at;

TEST(ClapModuleLife, InitDeinitInitLeavesNoThreadBehind) {
  std::istringstream codes(ORVT_CLAP_PRODUCTS);
  for (std::string code; std::getline(codes, code, ',');) {
    const std::string path = std::string(ORVT_DIST) + "/" + code + ".clap";
    const int before = thread_count();
    for (int round = 0; round < 100; ++round) {
      void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(lib, nullptr) << dlerror();
      auto* entry = static_cast<const clap_plugin_entry_t*>(dlsym(lib, "clap_entry"));
      ASSERT_NE(entry, nullptr);
      ASSERT_TRUE(entry->init(path.c_str()));
      EXPECT_EQ(thread_count(), before + 1) << code << " round " << round;
      ASSERT_TRUE(entry->init(path.c_str()));  // a second init starts no second thread
      EXPECT_EQ(thread_count(), before + 1);
      entry->deinit();
      EXPECT_TRUE(threads_settle_at(before)) << code << " round " << round;
      ASSERT_TRUE(entry->init(path.c_str()));
      const auto* factory = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
      ASSERT_NE(factory, nullptr);
      claphost::Host host;
      const clap_plugin_t* plugin = factory->create_plugin(factory, host.clap(), (std::string("com.orvt.") + code).c_str());
      ASSERT_NE(plugin, nullptr);
      EXPECT_TRUE(plugin->init(plugin));
      plugin->destroy(plugin);
      entry->deinit();
      EXPECT_TRUE(threads_settle_at(before));
      dlclose(lib);
    }
  }
}

}  // namespace
