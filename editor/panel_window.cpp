// The editor's window services on both back ends: the backdrop image, the expose and the
// queueing. The expose clips to the window, so a rectangle reaching past it is never read.
#include "editor/panel_editor.h"
#include "ULX/ulx_engine/ULX_engine.h"

namespace orvt::editor {

namespace {
ULXWindowImage* image_of(void* p) { return static_cast<ULXWindowImage*>(p); }
bool window_ok(ULXEngine* e, int window) { return e && window >= 0; }
}  // namespace

void PanelEditor::win_queue(int x, int y, int w, int h) {
  if (window_ok(_mUIEngine, main_window) && is_open()) _mUIEngine->ulx_queue_ulx_draw_area(main_window, x, y, w, h);
}

void PanelEditor::win_grab(bool on) {
  if (!window_ok(_mUIEngine, main_window)) return;
  if (on)
    _mUIEngine->ulx_window_grab(main_window);
  else
    _mUIEngine->ulx_window_ungrab();
}

void PanelEditor::win_sizing_cursor(bool on) {
  if (window_ok(_mUIEngine, main_window)) _mUIEngine->ulx_set_sizing_cursor(main_window, on);
}

void PanelEditor::win_resize(int w, int h) {
  if (window_ok(_mUIEngine, main_window)) _mUIEngine->ulx_window_resize(main_window, w, h);
}

// A failed allocation leaves no backdrop; the expose then draws nothing rather than crash.
void PanelEditor::win_backdrop(int w, int h) {
  if (!_mUIEngine) return;
  std::lock_guard<std::mutex> lock(_mGUICS);
  _mUIEngine->ulx_pixmap_destroy(image_of(_main_pixmap));
  const float D = _mDPIScaleFactor;
  // A DIB on the window's DC on Windows; a server-format image on X11, which has no use for the window.
  _main_pixmap = _mUIEngine->ulx_pixmap_create(w, h, 112, 112, 112, int(20.0f * D), int(D), int(8.0f * D), int(D),
                                               main_window);
  _mUIBackingWidth = w;
  _mUIBackingHeight = h;
}

void PanelEditor::win_free_backdrop() {
  if (_mUIEngine) _mUIEngine->ulx_pixmap_destroy(image_of(_main_pixmap));
  _main_pixmap = nullptr;
}

void PanelEditor::expose_handler(int x, int y, int w, int h) {
  if (!_mUIEngine || !_mIRTsurf) return;
  if (_mUIWidth != _mUIBackingWidth || _mUIHeight != _mUIBackingHeight || !_main_pixmap)
    win_backdrop(_mUIWidth, _mUIHeight);
  if (!_main_pixmap) return;
  if (x + w > _mUIWidth) w = _mUIWidth - x;
  if (y + h > _mUIHeight) h = _mUIHeight - y;
  if (w <= 0 || h <= 0) return;
  _mUIEngine->ulx_stretch_blit_pixbuf_CATROM3(_mIRTsurf, image_of(_main_pixmap), x, y, w, h, _mUIx, _mUIy,
                                              _mUIScaleFactor);
  std::lock_guard<std::mutex> lock(_mGUICS);
  if (_desaturate)
    _mUIEngine->ulx_draw_ulx_drawable_mono(main_window, image_of(_main_pixmap), x, y, x, y, w, h, _mDPIScaleFactor);
  else
    _mUIEngine->ulx_draw_ulx_drawable(main_window, image_of(_main_pixmap), x, y, x, y, w, h);
}

}  // namespace orvt::editor
