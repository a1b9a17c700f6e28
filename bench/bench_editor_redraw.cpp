// Cost of a full-panel redraw of the console EQ editor: every widget into the design surface,
// then the whole window stretched as an expose does it, at scale 2 (728 x 1076); and of one
// knob moved by the host: its redraw at the tick and the stretch of its window rectangle.
#include <benchmark/benchmark.h>

#include <vector>

#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_editor.h"
#include "editor/panel_faces.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

namespace {

// draw: every widget drawn again first; otherwise only the window-sized stretch of an expose.
void run(benchmark::State& state, bool draw) {
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  orvt::editor::EditorBinding none;
  orvt::editor::PanelEditor ed(orvt::editor::console_eq::panel_a(), nullptr, fonts, 2.0f, 0, 0, none,
                               orvt::editor::kX11Buttons, orvt::editor::Format::vst3);
  ed.create_gui_objects();
  ed.init_editor();
  ed.fit_first_open();
  ed.draw_all();
  const int W = ed.width(), H = ed.height();
  std::vector<uint8_t> window(size_t(W) * size_t(H) * 3);
  for (auto _ : state) {
    if (draw) ed.draw_all();
    ulx_stretch_catrom3(ed.surface(), W, H, 0, 0, W, H, ed.offset_x(), 0, ed.scale(),
                        [&](int x, int y, int r, int g, int b) {
                          uint8_t* p = &window[(size_t(y) * size_t(W) + size_t(x)) * 3];
                          p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b);
                        });
    benchmark::DoNotOptimize(window.data());
  }
  fonts->release();
}
void BM_EditorKnobUpdateScale2(benchmark::State& state) {
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  orvt::editor::EditorBinding none;
  orvt::editor::PanelEditor ed(orvt::editor::console_eq::panel_a(), nullptr, fonts, 2.0f, 0, 0, none,
                               orvt::editor::kX11Buttons, orvt::editor::Format::vst3);
  ed.create_gui_objects();
  ed.init_editor();
  ed.fit_first_open();
  ed.draw_all();
  ed.set_open(true);  // redraws happen; with no engine nothing is queued
  const int W = ed.width(), H = ed.height();
  std::vector<uint8_t> window(size_t(W) * size_t(H) * 3);
  const orvt::editor::WidgetDef& knob = ed.panel().widgets[size_t(ed.find("_mHFGainControlKnob"))];
  int x, y, w, h;
  orvt::editor::widget_invalid_area(knob, &x, &y, &w, &h);
  const float S = ed.scale();
  const int wx = int(float(x) * S + 0.5f) + ed.offset_x(), wy = int(float(y) * S + 0.5f);
  const int ww = int(float(w) * S + 0.5f), wh = int(float(h) * S + 0.5f);
  float v = 0.0f;
  for (auto _ : state) {
    v = v >= 1.0f ? 0.0f : v + 0.01f;
    ed.update(6, v);
    ed.gui_update_handler();
    ulx_stretch_catrom3(ed.surface(), W, H, wx, wy, ww, wh, ed.offset_x(), 0, S,
                        [&](int px, int py, int r, int g, int b) {
                          uint8_t* p = &window[(size_t(py) * size_t(W) + size_t(px)) * 3];
                          p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b);
                        });
    benchmark::DoNotOptimize(window.data());
  }
  fonts->release();
}
void BM_EditorExposeScale2(benchmark::State& state) { run(state, false); }
void BM_EditorDrawAndExposeScale2(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_EditorExposeScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorDrawAndExposeScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKnobUpdateScale2)->Unit(benchmark::kMicrosecond);

}  // namespace
