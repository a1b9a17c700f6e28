// The host shell around the CLAP fixture plug-in, for the window, panel and quit tests: the
// fixture's entry does not start the toolkit and its editor holds no pop-up panel, so this
// entry adds both, as a product's entry and editor do.
#include "UCP/DS49_user_control_panel.h"
#include "clap/common/module_life.h"
#include "kits/clap/entry.h"
#include "standalone/shell/app_shell.h"

extern "C" const clap_plugin_entry_t clap_entry;

namespace {

DS49::UserControlPanel* g_panel = nullptr;

bool CLAP_ABI entry_init(const char* path) {
  if (!orvt::clap::init_module(nullptr, "ORVTFIXTURE")) return false;
  g_panel = DS49::UserControlPanel::Instance(true);
  return clap_entry.init(path);
}
void CLAP_ABI entry_deinit() {
  clap_entry.deinit();
  if (g_panel) {
    g_panel->ucxclose();
    g_panel->release();
  }
  g_panel = nullptr;
  orvt::clap::deinit_module(nullptr);
}
const void* CLAP_ABI entry_get_factory(const char* id) { return clap_entry.get_factory(id); }

const clap_plugin_entry_t kEntry = {CLAP_VERSION, entry_init, entry_deinit, entry_get_factory};

}  // namespace

int main(int, char**) { return EC40::pcxmain(&kEntry, "ORVTFIXTURE"); }
