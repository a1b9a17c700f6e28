#include "editor/editor_geometry.h"

#include <algorithm>

namespace orvt::editor {

PanelFit fit_panel(const DesignConstants& c, int w, int h, float d) {
  const float sx = std::max(1.0f, static_cast<float>(w) / (static_cast<float>(c.bw) * d));
  const float sy = std::max(1.0f, static_cast<float>(h) / (static_cast<float>(c.ph) * d));
  const float s = d * std::min(sx, sy);
  return {s, (w - static_cast<int>(s * static_cast<float>(c.pw))) >> 1};
}

int min_window_width(const DesignConstants& c, float d) { return static_cast<int>(static_cast<float>(c.bw) * d + 0.5f); }
int min_window_height(const DesignConstants& c, float d) { return static_cast<int>(static_cast<float>(c.ph) * d + 0.5f); }
int max_window_width(const DesignConstants& c, float d) {
  return static_cast<int>(static_cast<float>(c.bw) * d * 5.0f + 0.5f);
}
int max_window_height(const DesignConstants& c, float d) {
  return static_cast<int>(static_cast<float>(c.ph) * d * 2.0f + 0.5f);
}

void constrain_window_bounds(const DesignConstants& c, float d, int* w, int* h) {
  *w = std::min(std::max(*w, min_window_width(c, d)), max_window_width(c, d));
  *h = std::min(std::max(*h, min_window_height(c, d)), max_window_height(c, d));
}

}  // namespace orvt::editor
