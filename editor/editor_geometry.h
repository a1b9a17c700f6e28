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
  int aw;      // smallest width of the standalone application's window
};

// Which window the editor fills. A plug-in's window lives inside a host that asks for sizes
// within the panel's limits, and the panel sits at its top. The standalone application's editor
// is the whole main window, which the user may make as large as the screen allows, so the panel
// is centred both ways and no upper limit is set.
enum class Sizing { plugin, application };

struct PanelFit {
  float scale;  // design pixels to window pixels
  int x;        // panel offset inside the window
  int y = 0;
};

// zoom = max(1, min(W / (BW D), H / (PH D))), S = zoom D, placed by place_panel: the plug-in's
// x = floor((W - trunc(S PW)) / 2), y = 0; the application's PW S by PH S panel centred both ways.
PanelFit fit_window(Sizing sizing, const DesignConstants& c, int w, int h, float d);
PanelFit fit_panel(const DesignConstants& c, int w, int h, float d);  // the plug-in's
// Where a panel of scale s sits in a W x H window.
PanelFit place_panel(Sizing sizing, const DesignConstants& c, int w, int h, float s);

// The host's size check and the live resize: BW D .. 5 BW D wide, PH D .. 2 PH D high.
void constrain_window_bounds(const DesignConstants& c, float d, int* w, int* h);

// Smallest window, the floor onSize raises a size to.
int min_window_width(const DesignConstants& c, float d);
int min_window_height(const DesignConstants& c, float d);
int max_window_width(const DesignConstants& c, float d);
int max_window_height(const DesignConstants& c, float d);

// The application's window: at least AW D by PH D. Its only ceiling is the largest window the
// stretch draws whole, which no screen reaches; it keeps a size read from a damaged state file
// from allocating a backdrop of gigabytes.
inline constexpr int kLargestApplicationWindow = 8192;
int min_application_width(const DesignConstants& c, float d);
void constrain_application_bounds(const DesignConstants& c, float d, int* w, int* h);
// The bounds of the window the editor fills: the plug-in's or the application's.
void constrain_bounds(Sizing sizing, const DesignConstants& c, float d, int* w, int* h);

// Window pixel to design pixel along one axis.
inline int to_design(int window_px, int offset, float scale) {
  return static_cast<int>(static_cast<float>(window_px - offset) / scale + 0.5f);
}
// Design length or position to window pixels (rounded).
inline int to_window(int design_px, float scale) { return static_cast<int>(static_cast<float>(design_px) * scale + 0.5f); }

}  // namespace orvt::editor
