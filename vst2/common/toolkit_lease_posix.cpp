// The Linux module's toolkit life: from library load to unload. The toolkit's own thread, which
// pumps every editor of the module, starts with the first editor (editor_host_window_posix.cpp).
#include <unistd.h>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "editor/about_service.h"
#include "vst2/common/toolkit_lease.h"

namespace orvt::vst2 {

// Opens no display and starts no thread: an editor does both when it opens.
void init_module(void (*on_init)()) {
  diagnostic_msg("AE87:Plugin Main - Starting\n");
  ULXEngine::Instance(true);
  ULXFontEngine::Instance(true);
  editor::set_about_opener(editor::open_about_in_popup_panel);
  if (on_init) on_init();
}

void deinit_module(void (*on_deinit)()) {
  diagnostic_msg("AE87:Plugin Main - Unloaded by host\n");
  editor::set_about_opener(nullptr);
  if (on_deinit) on_deinit();
  usleep(1000);
  ULXEngine* engine = ULXEngine::Instance(false);
  ULXFontEngine* fonts = ULXFontEngine::Instance(false);
  if (engine) {
    engine->post_quit();
    engine->shutdown();  // joins the toolkit thread and destroys every window
    if (fonts) fonts->release();
    engine->release();
  }
  diagnostic_msg("Exit\n\n");
}

void acquire_toolkit(const char*) {}
void release_toolkit() {}

}  // namespace orvt::vst2
