// The editor's child window in the host's window, at the size the view already scaled.
#include "ULX/ulx_engine/ULX_engine.h"
#include "vst3/common/editor_window.h"

namespace orvt::vst3 {

int open_editor_window(void* parent, int width, int height, void* ui_instance) {
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine || !parent) return -1;
  const int window =
      engine->create_new_ulx_window(0, 0, width, height, 1.0f, static_cast<ULXSysWindow>(parent), ui_instance);
  engine->show_ulx_window(window);
  return window;
}

void close_editor_window(int window) {
  if (ULXEngine* engine = ULXEngine::Instance(false)) engine->destroy_ulx_window(window);
}

}  // namespace orvt::vst3
