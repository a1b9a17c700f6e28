// orvt_screenshots OUT_DIR: every product's editor with a few knobs moved and its meters lit by
// loud audio run through the product's own engine, drawn as the window would show them
// (backdrop pattern, panel stretched by the expose's filter), at the scales of ULXDPI 96 and 192.
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/plate_reverb/lfx.h"

#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_editor.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "plugin/block_runner.h"
#include "plugin/control.h"
#include "tools/imagegen/png_writer.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_engine/ULX_window_image.h"

namespace {
using orvt::editor::Format;
using orvt::editor::PanelEditor;

struct Move {
  int tag;  // VST3
  float v;
};

// The panel's row that a format numbers id, or -1.
int row_of(const orvt::editor::PanelDef& p, Format f, int id) {
  for (size_t i = 0; i < p.widget_count; ++i)
    if (p.widgets[i].ids.of(f) == id) return int(i);
  return -1;
}

// The product's engine set up as its CLAP instance sets it up (T is the product's CLAP table),
// with the shot's moves applied; a second of loud stereo tone through the core's block runner
// and meters; each reading of the last report then goes to the editor's inbox by its VST3 tag,
// as the format's meter output would post it, and the editor takes it over at its drain.
template <class T>
void light_meters(PanelEditor& ed, const std::vector<Move>& moves, float level) {
  using E = typename T::Engine;
  constexpr size_t N = std::size(T::params);
  const orvt::editor::PanelDef& panel = T::panel();
  struct Drive {
    E& engine;
    float values[N];
    void push(uint32_t id) {
      const float in = orvt::plugin::effect_product(values[T::effect_id], values[T::host_bypass_id]) >= 0.5f;
      orvt::plugin::apply_law(engine, T::controls[T::params[id].control], values[id], in);
    }
  };
  auto engine = std::make_unique<E>();
  Drive d{*engine, {}};
  for (size_t i = 0; i < N; ++i) d.values[i] = T::params[i].default_value;
  for (const Move& m : moves) {
    const int row = row_of(panel, Format::vst3, m.tag);
    const int id = row < 0 ? -1 : panel.widgets[row].ids.clap;
    if (id >= 0 && size_t(id) < N) d.values[id] = m.v;
  }
  constexpr float kRate = 48000.0f;
  T::init_audio_engine(*engine, d, kRate);
  for (size_t i = 0; i < N; ++i) d.push(uint32_t(i));
  typename T::Meters meters;
  constexpr int kBlock = 512;
  std::vector<float> l(kBlock), r(kBlock);
  float* in[] = {l.data(), r.data()};
  float* out[] = {l.data(), r.data()};
  long t = 0;
  for (int b = 0; b < int(kRate) / kBlock; ++b) {
    for (int i = 0; i < kBlock; ++i, ++t)
      l[size_t(i)] = r[size_t(i)] = level * float(std::sin(2.0 * std::numbers::pi * 110.0 * double(t) / kRate));
    T::before_pieces(*engine);
    orvt::plugin::run_block(*engine, meters, in, 2, out, 2, kBlock);
    meters.report(*engine);
  }
  for (const orvt::clap::ClapOutput& o : T::outputs) {
    const int row = row_of(panel, Format::clap, int(o.id));
    if (row < 0) continue;
    ed.post(panel.widgets[row].ids.vst3, meters.value(o.control));
    std::printf("%s %s %.3f\n", panel.product_code, panel.widgets[row].name, double(meters.value(o.control)));
  }
  ed.drain_inbox();
}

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
  namespace lx = orvt::lx;
  namespace clap = orvt::clap;
  // Tone peaks (1 = 0 dBFS): the compressors' needle and bar well up their scales without
  // pinning, and past +18 dBFS for the reverb, whose clip light answers no sooner.
  struct Shot {
    const char* code;
    const orvt::editor::PanelDef& panel;
    std::vector<Move> moves;  // knobs away from rest, switches flipped
    void (*light)(PanelEditor&, const std::vector<Move>&, float) = nullptr;  // the product's meters
    float level = 0.0f;  // peak of the tone that lights them
  };
  const std::vector<Move> console_eq = {{6, 0.8f},  {0, 0.3f},  {7, 0.25f}, {4, 0.9f}, {2, 0.7f},
                                        {9, 0.62f}, {10, 1.0f}, {14, 0.75f}, {15, 1.0f}};
  const Shot shots[] = {
      {"ORV731EA", orvt::editor::console_eq::panel_a(), console_eq},
      {"ORV731EB", orvt::editor::console_eq::panel_b(), console_eq},
      {"ORV753C1", orvt::editor::bus_compressor::panel(), {{0, 0.3f}, {1, 0.45f}, {2, 0.6f}, {4, 0.5f}, {8, 1.0f}},
       light_meters<clap::bus_compressor::Tables<lx::bus_compressor::CLFx>>, 0.1f},
      {"ORV742DA", orvt::editor::console_dynamics::panel(),
       {{0, 0.6f}, {1, 0.4f}, {3, 0.3f}, {4, 0.5f}, {5, 0.35f}, {9, 1.0f}, {8, 1.0f}},
       light_meters<clap::console_dynamics::Tables<lx::console_dynamics::CLFx>>, 0.5f},
      {"ORV742D1", orvt::editor::channel_compressor::panel(),
       {{0, 0.5f}, {1, 0.6f}, {2, 0.2f}, {3, 0.4f}, {4, 0.5f}, {5, 0.4f}, {10, 1.0f}},
       light_meters<clap::channel_compressor::Tables<lx::channel_compressor::CLFx>>, 0.25f},
      {"ORV731E1", orvt::editor::channel_eq::panel(),
       {{0, 0.7f}, {5, 0.3f}, {3, 0.35f}, {6, 0.6f}, {2, 0.55f}, {1, 0.62f}, {4, 0.4f}, {10, 1.0f}}},
      {"ORV764R1", orvt::editor::plate_reverb::panel(),
       {{0, 0.6f}, {1, 0.3f}, {2, 0.35f}, {3, 0.2f}, {4, 0.8f}, {6, 0.6f}, {7, 1.0f}},
       light_meters<clap::plate_reverb::Tables<lx::plate_reverb::CLFx>>, 12.0f},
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
      if (shot.light) shot.light(ed, shot.moves, shot.level);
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
