// Cost of the editors' drawing at scale 2: for the console EQ the expose alone, a full-panel
// redraw and one knob moved by the host; for every product a full redraw (every widget into the
// design surface, then the whole window stretched as an expose does it) and a one-knob update (a
// host value, the tick that repaints the knob, and the stretch of its rectangle only).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_editor.h"
#include "editor/panel_faces.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

namespace {

// draw: every widget drawn again first; otherwise only the window-sized stretch of an expose.
void run(benchmark::State& state, bool draw) {
  // Taken at the start of each benchmark run and given back by release() at its end; the editor
  // only receives the pointer.
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  orvt::editor::EditorBinding none;
  orvt::editor::PanelEditor ed(orvt::editor::console_eq::panel_a(), nullptr, fonts, 2.0f, 0, 0, none,
                               orvt::editor::kX11Buttons, orvt::editor::Format::vst3);
  // The order matters: the widgets are created and initialised and the window is fitted before
  // anything is drawn or measured.
  ed.create_gui_objects();
  ed.init_editor();
  ed.fit_first_open();
  // Drawn once before timing, so that the expose-only case stretches a finished surface.
  ed.draw_all();
  const int W = ed.width(), H = ed.height();
  // Three bytes per pixel, rows packed without padding: at a width of 100, pixel (10, 2) starts at
  // byte (2 * 100 + 10) * 3 = 630.
  std::vector<uint8_t> window(size_t(W) * size_t(H) * 3);
  for (auto _ : state) {
    if (draw) ed.draw_all();
    // The stretch calls the lambda with window coordinates and a colour. The rectangle 0, 0, W, H
    // covers the whole window, as when it is exposed in full.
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
  // The result of find is used directly as an index, so the panel must contain a widget of this
  // name.
  const orvt::editor::WidgetDef& knob = ed.panel().widgets[size_t(ed.find("_mHFGainControlKnob"))];
  int x, y, w, h;
  // The area comes back in design units and has to be scaled before it can be used as a window
  // rectangle.
  orvt::editor::widget_invalid_area(knob, &x, &y, &w, &h);
  const float S = ed.scale();
  // Rounds to the nearest pixel, and the horizontal offset is added after scaling because it is
  // already in window pixels. With S = 2 and an offset of 4, x = 10 becomes 24.
  const int wx = int(float(x) * S + 0.5f) + ed.offset_x(), wy = int(float(y) * S + 0.5f);
  const int ww = int(float(w) * S + 0.5f), wh = int(float(h) * S + 0.5f);
  float v = 0.0f;
  for (auto _ : state) {
    // The value moves in each iteration, so the knob has something new to show; it climbs in steps
    // of 0.01 and then starts again at 0.
    v = v >= 1.0f ? 0.0f : v + 0.01f;
    ed.update(6, v);
    // Must run between the update and the stretch: the stretch reads the surface, and without the
    // repaint it would copy the knob's old picture.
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
// Reported in microseconds per redraw; there is no audio here to divide the time by.
BENCHMARK(BM_EditorExposeScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorDrawAndExposeScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKnobUpdateScale2)->Unit(benchmark::kMicrosecond);

// One row per product. The panel is held as a function and called when a benchmark runs, so the
// table itself holds only constant addresses and is ready before the registration below reads it.
struct Product {
  const char* code;
  const orvt::editor::PanelDef& (*panel)();
  const char* knob;  // the widget of the one-knob update
};
// Static storage matters: the registered callbacks keep references to these rows and use them long
// after registration.
const Product kProducts[] = {
    {"ORV731EA", orvt::editor::console_eq::panel_a, "_mHFGainControlKnob"},
    {"ORV753C1", orvt::editor::bus_compressor::panel, "_mThresholdKnob"},
    {"ORV742DA", orvt::editor::console_dynamics::panel, "_mCompRatioKnob"},
    {"ORV742D1", orvt::editor::channel_compressor::panel, "_mThresholdKnob"},
    {"ORV731E1", orvt::editor::channel_eq::panel, "_mHFGainKnob"},
    {"ORV764R1", orvt::editor::plate_reverb::panel, "_mDecayControlKnob"},
};

// full: draw_all and the whole window; else one knob's host update, tick and its rectangle.
void run_product(benchmark::State& state, const Product& p, bool full) {
  // The setup follows the console EQ benchmarks above, with the panel taken from the table row.
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  orvt::editor::EditorBinding none;
  orvt::editor::PanelEditor ed(p.panel(), nullptr, fonts, 2.0f, 0, 0, none, orvt::editor::kX11Buttons,
                               orvt::editor::Format::vst3);
  ed.create_gui_objects();
  ed.init_editor();
  ed.fit_first_open();
  ed.set_open(true);  // no window: the redraws happen, the queueing does nothing
  ed.draw_all();
  const int W = ed.width(), H = ed.height();
  const float S = ed.scale();
  std::vector<uint8_t> window(size_t(W) * size_t(H) * 3);
  // Shared by both branches, so the full redraw and the knob update pay the same price per pixel.
  auto put = [&](int x, int y, int r, int g, int b) {
    uint8_t* q = &window[(size_t(y) * size_t(W) + size_t(x)) * 3];
    q[0] = uint8_t(r), q[1] = uint8_t(g), q[2] = uint8_t(b);
  };
  const int k = ed.find(p.knob);
  // A negative index from find means the name is unknown; widget 0 is then used, which keeps the
  // access in range but measures a different widget.
  const orvt::editor::WidgetDef& d = ed.panel().widgets[size_t(k < 0 ? 0 : k)];
  int x, y, w, h;
  orvt::editor::widget_invalid_area(d, &x, &y, &w, &h);
  // The origin is cut down and the size gets one pixel more, to take in partly covered edge
  // pixels. With S = 1.5 and no offset, x = 3 and w = 5 give 4 and 8, so columns 4 to 11 cover the
  // exact span 4.5 to 12.
  const int wx = int(float(x) * S) + ed.offset_x(), wy = int(float(y) * S);
  const int ww = int(float(w) * S + 1.0f), wh = int(float(h) * S + 1.0f);
  float v = 0.25f;
  for (auto _ : state) {
    if (full) {
      ed.draw_all();
      ulx_stretch_catrom3(ed.surface(), W, H, 0, 0, W, H, ed.offset_x(), 0, S, put);
    } else {
      // Alternates between 0.75 and 0.25, beginning with 0.75, so that each update is a real
      // change of half the range.
      v = v > 0.5f ? 0.25f : 0.75f;
      // The value is addressed by the widget's VST3 id, not by its index in the panel, to match
      // the format the editor was built with.
      ed.update(d.ids.vst3, v);
      ed.gui_update_handler();
      ulx_stretch_catrom3(ed.surface(), W, H, wx, wy, ww, wh, ed.offset_x(), 0, S, put);
    }
    benchmark::DoNotOptimize(window.data());
  }
  fonts->release();
}

// Runs during static initialisation, before main, because the names are put together from the
// table and the BENCHMARK macro cannot do that. It must stay below kProducts. Six rows give twelve
// benchmarks.
const bool kRegistered = [] {
  for (const Product& p : kProducts) {
    // The lambda captures p by reference, which is sound only because p itself refers to the table
    // row. Were the loop variable a copy, the callback would be left with a dangling reference.
    benchmark::RegisterBenchmark((std::string("BM_EditorRedrawScale2/") + p.code).c_str(),
                                 [&p](benchmark::State& s) { run_product(s, p, true); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_EditorKnobUpdateScale2/") + p.code).c_str(),
                                 [&p](benchmark::State& s) { run_product(s, p, false); })
        ->Unit(benchmark::kMicrosecond);
  }
  // The value carries no information; it gives the constant something to be initialised with,
  // which makes the loop run.
  return true;
}();

}  // namespace
