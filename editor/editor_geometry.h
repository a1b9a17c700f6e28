// Sizes of an editor window: the fit of the fixed-size panel into any window, and the window's
// limits. Every size here is single precision, as the windows are measured in it.
#pragma once

namespace orvt::editor {

// A product's design constants (design pixels).
struct DesignConstants {
  int pw, ph;  // panel and design surface
  int bw;      // smallest width; the fit scale is measured against it
  int dw;      // default width
  int presets;
  const char* version_format;  // "%s" takes the version
};

struct PanelFit {
  float scale;  // design pixels to window pixels
  int x;        // panel offset inside the window (the panel sits at the top)
};

// S = D x min(max(1, W / (BW D)), max(1, H / (PH D))); x = floor((W - trunc(S PW)) / 2).
PanelFit fit_panel(const DesignConstants& c, int w, int h, float d);

// The host's size check and the live resize: BW D .. 5 BW D wide, PH D .. 2 PH D high.
void constrain_window_bounds(const DesignConstants& c, float d, int* w, int* h);

// Smallest window, the floor onSize raises a size to.
int min_window_width(const DesignConstants& c, float d);
int min_window_height(const DesignConstants& c, float d);
int max_window_width(const DesignConstants& c, float d);
int max_window_height(const DesignConstants& c, float d);

// Window pixel to design pixel along one axis.
inline int to_design(int window_px, int offset, float scale) {
  return static_cast<int>(static_cast<float>(window_px - offset) / scale + 0.5f);
}
// Design length or position to window pixels (rounded).
inline int to_window(int design_px, float scale) { return static_cast<int>(static_cast<float>(design_px) * scale + 0.5f); }

}  // namespace orvt::editor
