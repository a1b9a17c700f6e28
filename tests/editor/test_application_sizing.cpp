// Protects the standalone application's editor sizing: its window bounds (a smallest size, no
// upper limit a screen reaches), the zoom and the panel centred both ways, pointer input through
// that offset, and a live resize that ends below the smallest size; and that a plug-in's sizing
// stays what it was.
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/editor_geometry.h"
#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {
namespace {

const DesignConstants& narrow() { return console_eq::panel_a().design; }
const DesignConstants& wide() { return bus_compressor::panel().design; }

TEST(ApplicationGeometry, Bounds) {
  struct Case {
    const char* trace;
    const DesignConstants& c;
    float d;
    int w, h, cw, ch;
  } cases[] = {
      {"narrow, s 1, below", narrow(), 1.0f, 100, 100, 346, 538},
      {"narrow, s 2, below", narrow(), 2.0f, 100, 100, 692, 1076},
      {"narrow, s 1, exactly the smallest", narrow(), 1.0f, 346, 538, 346, 538},
      {"narrow, s 1, large", narrow(), 1.0f, 5000, 3000, 5000, 3000},
      {"narrow, s 2, large", narrow(), 2.0f, 5000, 3000, 5000, 3000},
      {"narrow, past any screen", narrow(), 1.0f, 2000000000, 100000, 8192, 8192},
      {"wide, s 1, below", wide(), 1.0f, 100, 100, 328, 538},
      {"wide, s 2, below", wide(), 2.0f, 300, 900, 656, 1076},
      {"wide, s 1, large", wide(), 1.0f, 5000, 3000, 5000, 3000},
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    constrain_bounds(Sizing::application, c.c, c.d, &w, &h);
    EXPECT_EQ(w, c.cw) << c.trace;
    EXPECT_EQ(h, c.ch) << c.trace;
    EXPECT_EQ(min_application_width(c.c, c.d), c.d == 1.0f ? c.c.aw : 2 * c.c.aw) << c.trace;
  }
}

TEST(ApplicationGeometry, ZoomAndCentredPanel) {
  struct Case {
    const char* trace;
    const DesignConstants& c;
    float d;
    int w, h;
    float scale;
    int x, y;
  } cases[] = {
      {"narrow, smallest", narrow(), 1.0f, 346, 538, 1.0f, 101, 0},
      {"narrow, wider than tall", narrow(), 1.0f, 2000, 1076, 2.0f, 856, 0},
      {"narrow, taller than wide", narrow(), 1.0f, 368, 2152, 2.0f, 40, 538},
      {"narrow, much taller", narrow(), 1.0f, 346, 2000, 346.0f / 184.0f, 38, 494},
      {"narrow, large", narrow(), 1.0f, 5000, 3228, 6.0f, 2068, 0},
      {"narrow, s 2, smallest", narrow(), 2.0f, 692, 1076, 2.0f, 202, 0},
      {"narrow, s 2, taller than wide", narrow(), 2.0f, 736, 4304, 4.0f, 80, 1076},
      {"wide, smallest", wide(), 1.0f, 328, 538, 1.0f, 20, 0},
      {"wide, taller than wide", wide(), 1.0f, 656, 2000, 2.0f, 40, 462},
      {"wide, wider than tall", wide(), 1.0f, 1000, 1076, 2.0f, 212, 0},
  };
  for (const Case& c : cases) {
    const PanelFit f = fit_window(Sizing::application, c.c, c.w, c.h, c.d);
    EXPECT_FLOAT_EQ(f.scale, c.scale) << c.trace;
    EXPECT_EQ(f.x, c.x) << c.trace;
    EXPECT_EQ(f.y, c.y) << c.trace;
    // The panel lies inside the window, whatever its size.
    EXPECT_LE(f.y + int(f.scale * float(c.c.ph)), c.h) << c.trace;
  }
}

// The plug-in's sizing through the same entry points: top-aligned panel, limits on both sides.
TEST(ApplicationGeometry, PluginSizingUnchanged) {
  for (const DesignConstants* c : {&narrow(), &wide()})
    for (float d : {1.0f, 2.0f})
      for (auto [w, h] : {std::pair{100, 100}, {364, 538}, {368, 2000}, {2000, 538}, {5000, 3000}}) {
        const PanelFit a = fit_window(Sizing::plugin, *c, w, h, d), b = fit_panel(*c, w, h, d);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, 0);
        int bw = w, bh = h, cw = w, ch = h;
        constrain_bounds(Sizing::plugin, *c, d, &bw, &bh);
        constrain_window_bounds(*c, d, &cw, &ch);
        EXPECT_EQ(std::pair(bw, bh), std::pair(cw, ch));
      }
}

// A window-less console EQ editor of the application (CLAP ids), or of the plug-in.
struct Editor {
  Recorder rec;
  PanelEditor ed;
  explicit Editor(Sizing sizing)
      : ed(console_eq::panel_a(), nullptr, nullptr, 1.0f, 0, 0, rec.binding(), kX11Buttons, Format::clap, sizing) {
    rec.editor = &ed;
    ed.create_gui_objects();
    ed.init_editor();
    ed.fit_first_open();
  }
  // Window point of a knob's centre at the editor's present scale and offsets.
  std::pair<int, int> knob(const char* name) const {
    const WidgetDef& d = ed.panel().widgets[size_t(ed.find(name))];
    return {ed.offset_x() + to_window(d.x + d.w, ed.scale()), ed.offset_y() + to_window(d.y + d.w, ed.scale())};
  }
};

TEST(ApplicationEditor, TakesAnySizeFromItsSmallestUp) {
  Editor e(Sizing::application);
  EXPECT_EQ(std::pair(e.ed.width(), e.ed.height()), std::pair(364, 538));  // the plug-in's default
  EXPECT_EQ(e.ed.offset_y(), 0);
  e.ed.onSize(100, 100);
  EXPECT_EQ(std::pair(e.ed.width(), e.ed.height()), std::pair(346, 538));
  e.ed.onSize(5000, 3000);
  EXPECT_EQ(std::pair(e.ed.width(), e.ed.height()), std::pair(5000, 3000));
  EXPECT_EQ(e.rec.sizes, (std::vector<float>{346.0f, 538.0f, 5000.0f, 3000.0f}));
  e.ed.onSize(346, 2000);
  EXPECT_EQ(e.ed.offset_x(), 38);
  EXPECT_EQ(e.ed.offset_y(), 494);
}

// A wheel notch at a knob's window position in a window much taller than wide edits that knob;
// the same point as the plug-in's top-aligned panel would have it does not.
TEST(ApplicationEditor, PointerReachesTheKnobThroughTheVerticalOffset) {
  Editor e(Sizing::application);
  e.ed.onSize(346, 2000);
  const int hf_gain = e.ed.id_of(size_t(e.ed.find("_mHFGainControlKnob")));
  const auto [x, y] = e.knob("_mHFGainControlKnob");
  e.ed.button_press_handler(x, y - e.ed.offset_y(), 4);
  e.ed.button_release_handler(x, y - e.ed.offset_y(), 4);
  for (const std::string& line : e.rec.log) EXPECT_NE(line, "begin " + std::to_string(hf_gain));
  e.rec.log.clear();
  e.ed.button_press_handler(x, y, 4);
  e.ed.button_release_handler(x, y, 4);
  ASSERT_FALSE(e.rec.log.empty());
  EXPECT_EQ(e.rec.log.front(), "begin " + std::to_string(hf_gain));
  EXPECT_FLOAT_EQ(e.ed.mirror(hf_gain), 0.5f + 1.0f / 48.0f);
}

// A drag from the resize corner of the default 364 x 538 window, released before the drag had
// resized anything (it does on every second motion): the editor takes the dragged size within
// its window's bounds, then asks the host for exactly that. The application's window has a
// larger smallest size than the plug-in's and no upper limit.
TEST(ApplicationEditor, LiveResizeEndTakesTheWindowsBoundsThenAsksTheHost) {
  struct Case {
    Sizing sizing;
    int to_x, to_y;  // where the drag ends
    int w, h;
  } cases[] = {{Sizing::application, 60, 35, 346, 538},
               {Sizing::plugin, 60, 35, 184, 538},
               {Sizing::application, 1360, 1735, 1364, 1738},
               {Sizing::plugin, 1360, 1735, 920, 1076}};
  for (const Case& c : cases) {
    Editor e(c.sizing);
    e.ed.button_press_handler(360, 535, 1);
    ASSERT_TRUE(e.ed.live_resize());
    e.ed.motion_notify_handler(c.to_x, c.to_y);
    EXPECT_TRUE(e.rec.requests.empty());
    e.ed.button_release_handler(c.to_x, c.to_y, 1);
    // Asked for, and already the editor's own size when asked.
    EXPECT_EQ(e.rec.requests, (std::vector<int>{c.w, c.h, c.w, c.h})) << int(c.sizing) << " " << c.to_x;
    EXPECT_FALSE(e.ed.live_resize());
  }
}

}  // namespace
}  // namespace orvt::editor::test
