// libFuzzer target: the standalone application's state file loader (header check, size limits,
// the plug-in's state behind it), with the product's CLAP module loaded as the plug-in.
// Post-conditions, for every input:
//  - a refused file changes no parameter value;
//  - an accepted file gives an editor size within 1..kLargestWindow and leaves every value
//    finite and within its parameter's range.
// ORVT_FUZZ_MODULE names the NAME.clap module.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/clap_plugin_under_test.h"
#include "standalone/shell/state_apply.h"

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "app_state_fuzz: %s\n", why.c_str());
  std::abort();
}

using Plugin = ClapPluginUnderTest;

Plugin* g_plugin = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* path = std::getenv("ORVT_FUZZ_MODULE");
  if (!path) die("ORVT_FUZZ_MODULE is not set");
  g_plugin = new Plugin;
  g_plugin->open(path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plugin& p = *g_plugin;
  const std::vector<double> before = p.values();
  EC40::EditorSize editor{7, 7};
  const std::vector<uint8_t> bytes(data, data + size);
  if (!EC40::apply_state_file(bytes, p.plugin, p.state, &editor)) {
    if (p.values() != before) die("a refused file changed a value");
    if (editor.width != 7 || editor.height != 7) die("a refused file changed the editor size");
    return 0;
  }
  if (editor.width < 1 || editor.width > EC40::kLargestWindow || editor.height < 1 ||
      editor.height > EC40::kLargestWindow)
    die("editor size out of range");
  const std::vector<double> after = p.values();
  for (size_t i = 0; i < after.size(); ++i)
    if (!std::isfinite(after[i]) || after[i] < p.infos[i].min_value || after[i] > p.infos[i].max_value)
      die("value out of range after an accepted file");
  return 0;
}
