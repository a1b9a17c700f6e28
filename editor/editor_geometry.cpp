/*
 * Fits a fixed-size panel into a window and clamps window sizes to their limits. The scale comes
 * from the tighter of the two axes and is then handed to place_panel, which turns it into offsets.
 * The plug-in and the application share the zoom but differ in vertical placement and in bounds.
 */
#include "editor/editor_geometry.h"

#include <algorithm>

namespace orvt::editor {

PanelFit place_panel(Sizing sizing, const DesignConstants& c, int w, int h, float s) {
  // Arithmetic shifts: the floor of the half, also for a panel wider than its window.
  const int x = (w - static_cast<int>(s * static_cast<float>(c.pw))) >> 1;
  const int y = sizing == Sizing::application ? (h - static_cast<int>(s * static_cast<float>(c.ph))) >> 1 : 0;
  return {s, x, y};
}

PanelFit fit_panel(const DesignConstants& c, int w, int h, float d) { return fit_window(Sizing::plugin, c, w, h, d); }

// For a 184 by 538 minimum and d = 1, a 368 by 807 window gives 2 and 1.5, so the zoom is 1.5.
// Zoom stops at 1, so in a smaller window the panel overhangs. d is a divisor and must be above
// zero.
PanelFit fit_window(Sizing sizing, const DesignConstants& c, int w, int h, float d) {
  // Both windows zoom alike; only where the panel sits differs.
  const float zx = static_cast<float>(w) / (static_cast<float>(c.bw) * d);
  const float zy = static_cast<float>(h) / (static_cast<float>(c.ph) * d);
  return place_panel(sizing, c, w, h, d * std::max(1.0f, std::min(zx, zy)));
}

int min_window_width(const DesignConstants& c, float d) { return static_cast<int>(static_cast<float>(c.bw) * d + 0.5f); }
int min_window_height(const DesignConstants& c, float d) { return static_cast<int>(static_cast<float>(c.ph) * d + 0.5f); }
int max_window_width(const DesignConstants& c, float d) {
  return static_cast<int>(static_cast<float>(c.bw) * d * 5.0f + 0.5f);
}
// Rounds once, after multiplying: 538 at d = 1.25 gives 1345, not twice the rounded minimum of
// 673.
int max_window_height(const DesignConstants& c, float d) {
  return static_cast<int>(static_cast<float>(c.ph) * d * 2.0f + 0.5f);
}

void constrain_window_bounds(const DesignConstants& c, float d, int* w, int* h) {
  *w = std::min(std::max(*w, min_window_width(c, d)), max_window_width(c, d));
  *h = std::min(std::max(*h, min_window_height(c, d)), max_window_height(c, d));
}

int min_application_width(const DesignConstants& c, float d) {
  return static_cast<int>(static_cast<float>(c.aw) * d + 0.5f);
}

// The inner min keeps the lower bound from passing the ceiling at a large d, because std::clamp is
// undefined when its bounds cross.
void constrain_application_bounds(const DesignConstants& c, float d, int* w, int* h) {
  *w = std::clamp(*w, std::min(min_application_width(c, d), kLargestApplicationWindow), kLargestApplicationWindow);
  *h = std::clamp(*h, std::min(min_window_height(c, d), kLargestApplicationWindow), kLargestApplicationWindow);
}

void constrain_bounds(Sizing sizing, const DesignConstants& c, float d, int* w, int* h) {
  if (sizing == Sizing::application)
    constrain_application_bounds(c, d, w, h);
  else
    constrain_window_bounds(c, d, w, h);
}

}  // namespace orvt::editor
