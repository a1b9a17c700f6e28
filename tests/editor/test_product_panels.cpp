// Protects what every product's panel shares: well-formed tables with one number per parameter in
// each format, meters and host bypass reached by each format's ids, a host change painted by the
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

constexpr Format kFormats[] = {Format::vst3, Format::clap, Format::vst2};
const char* format_name(Format f) { return f == Format::vst3 ? "VST3" : f == Format::clap ? "CLAP" : "VST2"; }

// In each format a number names one parameter: rows sharing one are the LEDs of one ladder, and
// neither host bypass nor the preset takes a row's number.
TEST(ProductPanels, EachFormatNumbersEveryParameterOnce) {
  for (const Product& p : kProducts) {
    const PanelDef& d = p.panel();
    for (Format f : kFormats) {
      for (size_t i = 0; i < d.widget_count; ++i) {
        const WidgetDef& a = d.widgets[i];
        const int id = a.ids.of(f);
        if (id == kNoTag) continue;
        EXPECT_LT(id, kTagCount) << p.code << " " << format_name(f) << " " << a.name;
        EXPECT_NE(id, d.host_bypass.of(f)) << p.code << " " << format_name(f) << " " << a.name;
        EXPECT_NE(id, d.preset.of(f)) << p.code << " " << format_name(f) << " " << a.name;
        for (size_t j = i + 1; j < d.widget_count; ++j) {
          const WidgetDef& b = d.widgets[j];
          if (b.ids.of(f) != id) continue;
          EXPECT_TRUE(a.kind == Kind::led && b.kind == Kind::led && a.ids.vst3 == b.ids.vst3 &&
                      a.ids.clap == b.ids.clap && a.ids.vst2 == b.ids.vst2)
              << p.code << " " << format_name(f) << ": " << a.name << " and " << b.name << " share " << id;
        }
      }
      // VST2 has neither: the effect hands over host bypass itself and keeps the programs.
      if (f == Format::vst2) {
        EXPECT_EQ(d.host_bypass.of(f), kNoTag) << p.code;
        EXPECT_EQ(d.preset.of(f), kNoTag) << p.code;
      }
    }
    EXPECT_EQ(d.host_bypass.vst3, 97) << p.code;
    EXPECT_EQ(d.preset.clap, kNoTag) << p.code;
    for (size_t k = 0; k < d.start_count; ++k) {
      ASSERT_LT(d.start_order[k], d.widget_count) << p.code;
      EXPECT_NE(d.widgets[d.start_order[k]].ids.vst3, kNoTag) << p.code << " start " << k;
    }
  }
}

// The meters' and host bypass's numbers as each format announces them: a meter value posted by
// the format reaches its widget at the next drain, and host bypass greys in the format's sense.
TEST(ProductPanels, MetersAndHostBypassArriveByEachFormatsIds) {
  struct Case {
    const char* code;
    const PanelDef& (*panel)();
    const char* meter;  // nullptr: the product has none
    FormatIds meter_ids;
    int clap_bypass;
  };
  const Case cases[] = {
      {"ORV753C1", bus_compressor::panel, "_mMeter", {9, 10, 9}, 9},
      {"ORV742DA", console_dynamics::panel, "_mCompLED1", {13, 14, 13}, 13},
      {"ORV742DA", console_dynamics::panel, "_mExpLED1", {14, 15, 14}, 13},
      {"ORV742D1", channel_compressor::panel, "_mMeter", {6, 11, 10}, 10},
      {"ORV731E1", channel_eq::panel, nullptr, kNoIds, 11},
      {"ORV764R1", plate_reverb::panel, "_mClipLED", {10, 11, 10}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.panel().host_bypass.clap, c.clap_bypass) << c.code;
    for (Format f : kFormats) {
      const std::string where = std::string(c.code) + " " + format_name(f);
      Harness h{c.panel(), f};
      if (c.meter) {
        const size_t i = h.idx(c.meter);
        EXPECT_EQ(h.def(c.meter).ids.of(f), c.meter_ids.of(f)) << where;
        h.ed.post(c.meter_ids.of(f), 1.0f);
        h.ed.drain_inbox();
        const WidgetState& s = h.ed.widget(i);
        EXPECT_TRUE(h.def(c.meter).kind == Kind::led ? s.state : s.value == 100.0f) << where;
      }
      // Running in the format's own sense, then bypassed.
      const bool low_greys = f == Format::vst2;
      h.ed.post_host_bypass(low_greys ? 1.0f : 0.0f);
      h.ed.drain_inbox();
      EXPECT_FALSE(h.ed.desaturated()) << where;
      if (f == Format::vst2)
        h.ed.post_host_bypass(0.0f);
      else
        h.ed.post(c.panel().host_bypass.of(f), 1.0f);
      h.ed.drain_inbox();
      EXPECT_TRUE(h.ed.desaturated()) << where;
    }
  }
}

// The texts a format words its own way, and beside them texts every format shares, each composed
// as the host sets the value by that format's id.
TEST(ProductPanels, InfoTextsPerFormat) {
  struct Row {
    const PanelDef& (*panel)();
    const char* widget;
    float v;
    const char* vst3;
    const char* clap;
    const char* vst2;
  } rows[] = {
      {bus_compressor::panel, "_mToolBarWidgetTRIM", 0.25f, "Output Trim -3.0 dB", "Out Trim -3.0 dB", "Out Trim -3.0 dB"},
      {bus_compressor::panel, "_mToolBarWidgetHPF", 1.0f, "Side-chain HPF  On ", "Side-chain HPF  On ",
       "Side-chain HPF  On "},
      {console_dynamics::panel, "_mToolBarWidgetTRIM", 1.0f, "Out Trim  +6.0 dB", "Out Trim +6.0 dB",
       "Out Trim  +6.0 dB"},
      {channel_compressor::panel, "_mHpfSwitch", 1.0f, "Sidechain HPF  On ", "HPF  On ", "Sidechain HPF  On "},
      {channel_compressor::panel, "_mHpfSwitch", 0.0f, "Sidechain HPF  Off", "HPF  Off", "Sidechain HPF  Off"},
      {channel_compressor::panel, "_mToolBarWidgetTRIM", 0.5f, "Out Trim +0.0 dB", "Out Trim +0.0 dB",
       "Out Trim +0.0 dB"},
      {channel_eq::panel, "_mHpfSwitch", 1.0f, "HPF  On ", "HPF  On ", "HPF  On "},
  };
  for (const Row& r : rows)
    for (Format f : {Format::vst3, Format::clap, Format::vst2}) {
      Harness h{r.panel(), f};
      const char* want = f == Format::vst3 ? r.vst3 : f == Format::clap ? r.clap : r.vst2;
      EXPECT_EQ(h.text(h.def(r.widget).ids.of(f), r.v), want) << r.widget << " format " << int(f);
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
