// The Windows module's life cycle: InitDll hands the DLL's instance handle and the product's
// window-class prefix to the toolkit and creates its singletons; ExitDll shuts the toolkit down
// (every window gone, both classes unregistered) and deletes them. Nothing is logged.
#pragma once

#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "editor/about_service.h"
#include "kits/vst3/module_entry.h"
#include "orvt_product.h"

namespace orvt::vst3 {

// The singletons this module created, deleted at exit whatever their reference counts.
struct WindowsModuleState {
  ULXEngine* engine = nullptr;
  ULXFontEngine* fonts = nullptr;
};
inline WindowsModuleState& windows_module_state() {
  static WindowsModuleState s;
  return s;
}

template <class P>
bool init_module() {
  ulx_set_module_handle(static_cast<HINSTANCE__*>(Steinberg::moduleHandle));
  WindowsModuleState& s = windows_module_state();
  s.engine = ULXEngine::Instance(true);
  s.engine->init();
  s.engine->backend().init_ulx_window_classes(ORVT_WINDOW_CLASS_PREFIX);
  s.fonts = ULXFontEngine::Instance(true);
  s.fonts->init();
  editor::set_about_opener(editor::open_about_in_popup_panel);
  // The products' own module extras (the B console EQ's logging singleton) belong to the
  // Linux modules only: the Windows modules keep nothing besides the toolkit.
  return true;
}

template <class P>
bool deinit_module() {
  editor::set_about_opener(nullptr);
  WindowsModuleState& s = windows_module_state();
  if (s.engine) {
    s.engine->shutdown();
    if (s.fonts) ULXFontEngine::destroy_instance();
    ULXEngine::destroy_instance();
  }
  s = WindowsModuleState{};
  return true;
}

}  // namespace orvt::vst3
