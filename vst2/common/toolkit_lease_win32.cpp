// The Windows module's toolkit life: from the first effect to the last, never in DllMain.
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "editor/about_service.h"
#include "vst2/common/toolkit_lease.h"

namespace orvt::vst2 {

namespace {
int g_effects = 0;  // main thread only: hosts create and close effects there
}  // namespace

void init_module(void (*)()) {}
void deinit_module(void (*)()) {}

void acquire_toolkit(const char* window_class_prefix) {
  if (g_effects++ > 0 || ULXEngine::Instance(false)) return;
  ULXEngine* engine = ULXEngine::Instance(true);
  engine->init();
  engine->backend().init_ulx_window_classes(window_class_prefix);
  ULXFontEngine::Instance(true)->init();
  editor::set_about_opener(editor::open_about_in_popup_panel);
}

void release_toolkit() {
  if (g_effects <= 0 || --g_effects > 0) return;
  editor::set_about_opener(nullptr);
  if (ULXEngine* engine = ULXEngine::Instance(false)) {
    engine->shutdown();
    if (ULXFontEngine::Instance(false)) ULXFontEngine::destroy_instance();
    ULXEngine::destroy_instance();
  }
}

}  // namespace orvt::vst2
