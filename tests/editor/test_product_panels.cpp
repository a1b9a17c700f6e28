// Protects what every product's panel shares: well-formed tables, a host change painted by the
// next tick, and meters that repaint only when what they show changes.
#include <cstring>

#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/panel_faces.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "tests/editor/panel_harness.h"

namespace orvt::editor::test {
namespace {

struct Product {
  const char* code;
  const PanelDef& (*panel)();
  const char* knob;   // a knob a host moves
  const char* meter;  // a meter row, or nullptr
  float reading;      // a value that lights or moves it
};
const Product kProducts[] = {
    {"ORV731EA", console_eq::panel_a, "_mHFGainControlKnob", nullptr, 0.0f},
    {"ORV753C1", bus_compressor::panel, "_mThresholdKnob", "_mMeter", 0.5f},
    {"ORV742DA", console_dynamics::panel, "_mCompRatioKnob", "_mCompLED5", 0.3f},
    {"ORV742D1", channel_compressor::panel, "_mThresholdKnob", "_mMeter", 0.5f},
    {"ORV731E1", channel_eq::panel, "_mHFGainKnob", nullptr, 0.0f},
    {"ORV764R1", plate_reverb::panel, "_mDecayControlKnob", "_mClipLED", 1.0f},
};

// A copy of the design surface's pixels inside a widget's redraw rectangle.
std::vector<uint8_t> pixels(const PanelEditor& ed, const WidgetDef& d) {
  int x, y, w, h;
  widget_invalid_area(d, &x, &y, &w, &h);
  const ulx_pixbuf* s = ed.surface();
  std::vector<uint8_t> out;
  for (int j = std::max(0, y); j < std::min(int(s->y_size), y + h); ++j)
    for (int i = std::max(0, x); i < std::min(int(s->x_size), x + w); ++i) {
      const uint8_t* p = s->pixbuf_data + (size_t(j) * s->x_size + size_t(i)) * 4;
      out.insert(out.end(), p, p + 4);
    }
  return out;
}

void scribble(PanelEditor& ed, const WidgetDef& d) {
  int x, y, w, h;
  widget_invalid_area(d, &x, &y, &w, &h);
  ulxline_block_fill_to_pixbuf(const_cast<ulx_pixbuf*>(ed.surface()), x + 2, y + 2, 4, 4, 1, 2, 3);
}

TEST(ProductPanels, TablesAreWellFormed) {
  for (const Product& p : kProducts) {
    const PanelDef& d = p.panel();
    EXPECT_EQ(d.widgets[0].kind, Kind::front_panel) << p.code;
    EXPECT_STREQ(d.product_code, p.code);
    for (size_t k = 0; k < d.press_count; ++k) {
      ASSERT_LT(d.press_order[k], d.widget_count) << p.code;
      const Kind kind = d.widgets[d.press_order[k]].kind;
      EXPECT_TRUE(kind != Kind::knob && kind != Kind::info_display && !is_meter(kind)) << p.code << " " << k;
    }
    for (size_t k = 0; k < d.tick_count; ++k) ASSERT_LT(d.tick_list[k], d.widget_count) << p.code;
    for (size_t i = 0; i < d.widget_count; ++i)
      if (d.widgets[i].kind == Kind::knob && d.widgets[i].ids.vst3 >= 0) {
        bool ticked = false;
        for (size_t k = 0; k < d.tick_count; ++k) ticked |= d.tick_list[k] == i;
        EXPECT_TRUE(ticked) << p.code << " " << d.widgets[i].name;
      }
    EXPECT_EQ(d.preset_last, d.design.presets - 1) << p.code;
  }
}

TEST(ProductPanels, HostChangeIsPaintedByTheNextTick) {
  for (const Product& p : kProducts) {
    Harness h{p.panel()};
    h.ed.set_open(true);  // no window: redraws happen, queueing does nothing
    h.ed.draw_all();
    const WidgetDef& d = h.def(p.knob);
    const std::vector<uint8_t> before = pixels(h.ed, d);
    h.ed.update(d.ids.vst3, 0.9f);
    EXPECT_EQ(pixels(h.ed, d), before) << p.code << ": painted before the tick";
    h.ed.gui_update_handler();
    EXPECT_NE(pixels(h.ed, d), before) << p.code;
  }
}

TEST(ProductPanels, MetersRepaintOnlyWhenTheirPictureChanges) {
  for (const Product& p : kProducts) {
    if (!p.meter) continue;
    Harness h{p.panel()};
    h.ed.set_open(true);
    h.ed.draw_all();
    const WidgetDef& d = h.def(p.meter);
    h.ed.update(d.ids.vst3, p.reading);
    h.ed.gui_update_handler();
    // A mark in the meter's area survives a tick that brings the same reading again ...
    scribble(h.ed, d);
    const std::vector<uint8_t> marked = pixels(h.ed, d);
    h.ed.update(d.ids.vst3, p.reading);
    h.ed.gui_update_handler();
    EXPECT_EQ(pixels(h.ed, d), marked) << p.code;
    // ... and is painted over when the reading changes what the meter shows.
    h.ed.update(d.ids.vst3, 0.0f);
    h.ed.gui_update_handler();
    EXPECT_NE(pixels(h.ed, d), marked) << p.code;
  }
}

}  // namespace
}  // namespace orvt::editor::test
