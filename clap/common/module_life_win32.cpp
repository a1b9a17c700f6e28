// Windows: no toolkit thread; editors run on window timers. The toolkit needs the DLL's handle
// for its window classes and image resources. Nothing is logged.
#include <windows.h>

#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "clap/common/module_life.h"
#include "editor/about_service.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  ulx_set_module_handle(instance);
  return TRUE;
}

namespace orvt::clap {

namespace {
ULXEngine* gGUIEngine = nullptr;
}  // namespace

bool init_module(ModuleHook, const char* window_class_prefix) {
  if (gGUIEngine) return true;
  gGUIEngine = ULXEngine::Instance(true);
  gGUIEngine->init();
  gGUIEngine->backend().init_ulx_window_classes(window_class_prefix);
  ULXFontEngine::Instance(true)->init();
  editor::set_about_opener(editor::open_about_in_popup_panel);
  return true;
}

void deinit_module(ModuleHook) {
  if (!gGUIEngine) return;
  editor::set_about_opener(nullptr);
  gGUIEngine->shutdown();
  ULXFontEngine::destroy_instance();
  ULXEngine::destroy_instance();
  gGUIEngine = nullptr;
}

}  // namespace orvt::clap
