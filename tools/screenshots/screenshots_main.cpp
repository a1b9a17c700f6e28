// orvt_screenshots OUT_DIR: every product's editor with a few knobs moved and its meters lit,
// drawn as the window would show them (backdrop pattern, panel stretched by the expose's
// filter), at the scales of ULXDPI 96 and 192.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_editor.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "tools/imagegen/png_writer.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_engine/ULX_window_image.h"

namespace {
using orvt::editor::PanelEditor;

orvt::imagegen::RgbaImage window_image(const PanelEditor& ed) {
  const int W = ed.width(), H = ed.height();
  const float D = ed.dpi_scale();
  orvt::imagegen::RgbaImage img;
  img.width = W;
  img.height = H;
  img.rgba.resize(size_t(W) * size_t(H) * 4);
  const ULXPattern pat{W, H, 112, 112, 112, int(20.0f * D), int(D), int(8.0f * D), int(D)};
  auto put = [&](int x, int y, int r, int g, int b) {
    uint8_t* p = &img.rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
    p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = 255;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const ULXRgb c = ulx_pattern_pixel(pat, x, y);
      put(x, y, c.r, c.g, c.b);
    }
  ulx_stretch_catrom3(ed.surface(), W, H, 0, 0, W, H, ed.offset_x(), 0, ed.scale(), put);
  return img;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  struct Move {
    int tag;  // VST3
    float v;
  };
  struct Shot {
    const char* code;
    const orvt::editor::PanelDef& panel;
    std::vector<Move> moves;  // knobs away from rest, switches flipped, meters reading
  };
  const std::vector<Move> console_eq = {{6, 0.8f},  {0, 0.3f},  {7, 0.25f}, {4, 0.9f}, {2, 0.7f},
                                        {9, 0.62f}, {10, 1.0f}, {14, 0.75f}, {15, 1.0f}};
  const Shot shots[] = {
      {"ORV731EA", orvt::editor::console_eq::panel_a(), console_eq},
      {"ORV731EB", orvt::editor::console_eq::panel_b(), console_eq},
      {"ORV753C1", orvt::editor::bus_compressor::panel(), {{0, 0.3f}, {1, 0.45f}, {2, 0.6f}, {4, 0.5f}, {8, 1.0f}, {9, 0.35f}}},
      {"ORV742DA", orvt::editor::console_dynamics::panel(),
       {{0, 0.6f}, {1, 0.4f}, {3, 0.3f}, {4, 0.5f}, {5, 0.35f}, {9, 1.0f}, {8, 1.0f}, {13, 0.4f}, {14, 0.2f}}},
      {"ORV742D1", orvt::editor::channel_compressor::panel(),
       {{0, 0.5f}, {1, 0.6f}, {2, 0.2f}, {3, 0.4f}, {4, 0.5f}, {5, 0.4f}, {10, 1.0f}, {6, 0.30103f}}},
      {"ORV731E1", orvt::editor::channel_eq::panel(),
       {{0, 0.7f}, {5, 0.3f}, {3, 0.35f}, {6, 0.6f}, {2, 0.55f}, {1, 0.62f}, {4, 0.4f}, {10, 1.0f}}},
      {"ORV764R1", orvt::editor::plate_reverb::panel(),
       {{0, 0.6f}, {1, 0.3f}, {2, 0.35f}, {3, 0.2f}, {4, 0.8f}, {6, 0.6f}, {7, 1.0f}, {10, 1.0f}}},
  };
  int rc = 0;
  for (const Shot& shot : shots) {
    for (int dpi : {96, 192}) {
      const float d = ULXEngine::scale_from_dpi(dpi);
      orvt::editor::EditorBinding none;
      PanelEditor ed(shot.panel, nullptr, fonts, d, 0, 0, none, orvt::editor::kX11Buttons, orvt::editor::Format::vst3);
      ed.create_gui_objects();
      ed.init_editor();
      for (const Move& m : shot.moves) ed.update(m.tag, m.v);
      ed.control_redraw_param_info();  // the last value's text on the info line
      ed.fit_first_open();
      ed.draw_all();
      char path[512];
      std::snprintf(path, sizeof path, "%s/%s_scale%d.png", argv[1], shot.code, dpi / 96);
      if (!orvt::imagegen::write_png(path, window_image(ed))) rc = 1;
      else std::printf("%s\n", path);
    }
  }
  fonts->release();
  return rc;
}
