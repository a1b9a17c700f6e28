// PanelEditor's sizing: the fit at open, host and user sizes, and the size other threads read.
#include "editor/panel_editor.h"

namespace orvt::editor {

void PanelEditor::fit_first_open() {
  if (_mUIScaleFactor < 1.0f)
    _mUIScaleFactor = fit_window(_sizing, _panel.design, _mUIWidth, _mUIHeight, _mDPIScaleFactor).scale;
  const PanelFit f = place_panel(_sizing, _panel.design, _mUIWidth, _mUIHeight, _mUIScaleFactor);
  _mUIx = f.x;
  _mUIy = f.y;
}

bool PanelEditor::onSize(int width, int height) {
  apply_size(width, height, true);
  return true;
}

void PanelEditor::apply_size(int width, int height, bool publish) {
  if (width == _mUIWidth && height == _mUIHeight) return;
  const float D = _mDPIScaleFactor;
  // Bounded above too: a host (or a state file) may ask for any size, and the backdrop is
  // allocated at it.
  int W = width, H = height;
  constrain(&W, &H);
  const PanelFit f = fit_window(_sizing, _panel.design, W, H, D);
  _mUIScaleFactor = f.scale;
  _mUIx = f.x;
  _mUIy = f.y;
  _mUIWidth = W;
  _mUIHeight = H;
  if (publish) publish_size(W, H);
  if (_binding.report_size) _binding.report_size(_binding.ctx, float(W) / D, float(H) / D);
  if (is_open() && main_window >= 0 && _main_pixmap) {
    {
      std::lock_guard<std::mutex> lock(_mGUICS);
      win_resize(W, H);
    }
    win_queue(0, 0, W, H);
  }
}

void PanelEditor::publish_size(int w, int h) noexcept {
  _size_any_thread.store(uint64_t(uint32_t(w)) << 32 | uint32_t(h), std::memory_order_relaxed);
}

void PanelEditor::size_any_thread(int* w, int* h) const noexcept {
  const uint64_t s = _size_any_thread.load(std::memory_order_relaxed);
  *w = int(uint32_t(s >> 32));
  *h = int(uint32_t(s));
}

// What the drain's onSize will make of the request is known now (the bounds do not change), so
// the host reads the new size at once.
void PanelEditor::post_size(int w, int h, bool ask_host) noexcept {
  int W = w, H = h;
  constrain(&W, &H);
  publish_size(W, H);
  _inbox.post(kWidthSlot, float(W));
  _inbox.post(kHeightSlot, float(H));
  _inbox.post(kSizeSlot, ask_host ? 1.0f : 0.0f);
}

void PanelEditor::take_posted_size(bool ask_host) {
  apply_size(_posted_width, _posted_height, false);
  if (ask_host && _binding.resize_request) _binding.resize_request(_binding.ctx, _mUIWidth, _mUIHeight);
}

void PanelEditor::resize_to(int w, int h) {
  if (_binding.request_size) {
    int W = w, H = h;
    constrain(&W, &H);
    _binding.request_size(_binding.ctx, W, H);
    return;
  }
  onSize(w, h);
  if (_binding.resize_request) _binding.resize_request(_binding.ctx, _mUIWidth, _mUIHeight);
}

}  // namespace orvt::editor
