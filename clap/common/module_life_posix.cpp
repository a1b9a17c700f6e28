// Linux: the toolkit thread runs from init to deinit and is joined before deinit returns, so no
// code of the module runs after the host unloads it and a later init starts afresh.
#include <unistd.h>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "clap/common/module_life.h"
#include "editor/about_service.h"

namespace orvt::clap {

namespace {
ULXEngine* gGUIEngine = nullptr;
ULXFontEngine* gFontEngine = nullptr;
}  // namespace

bool init_module(ModuleHook on_init, const char*) {
  if (!gGUIEngine) {
    gGUIEngine = ULXEngine::Instance(true);
    gFontEngine = ULXFontEngine::Instance(true);
  }
  if (gGUIEngine->backend().run_ulx() == 0) {
    if (on_init) on_init();
    editor::set_about_opener(editor::open_about_in_popup_panel);
    return true;
  }
  diagnostic_msg("AE87:Plugin Main - ERROR: Unable to create GUI thread :(\n");
  gGUIEngine->release();
  if (gFontEngine) gFontEngine->release();
  gGUIEngine = nullptr;
  gFontEngine = nullptr;
  return false;
}

void deinit_module(ModuleHook on_deinit) {
  diagnostic_msg("AE87:Plugin Main - Deinit module\n");
  editor::set_about_opener(nullptr);
  if (gGUIEngine && on_deinit) on_deinit();
  usleep(1000);
  if (gGUIEngine) {
    gGUIEngine->post_quit();
    if (gFontEngine) gFontEngine->release();
    gGUIEngine->release();  // the last release joins the toolkit thread
  }
  gGUIEngine = nullptr;
  gFontEngine = nullptr;
  diagnostic_msg("Exit\n\n");
}

}  // namespace orvt::clap
