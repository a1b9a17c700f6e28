// Protects the panels' legibility: on every product's panel each legend of our art (names,
// numerals, units) keeps at least one design pixel of clear space from every other legend, from
// every knob's ring and printed marks and from every other widget, at scale 1 and at scale 2 as
// the editor's filter stretches the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_faces.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {
namespace {
using art::Ink;
using art::Piece;
using editor::Kind;
using editor::PanelDef;
using editor::WidgetDef;

struct Box {
  int x0, y0, x1, y1;  // inclusive
};
Box grown(Box b, int g) { return {b.x0 - g, b.y0 - g, b.x1 + g, b.y1 + g}; }
bool meet(Box a, Box b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
Box box_of(const Ink& k) { return {k.x, k.y, k.x + k.w - 1, k.y + k.h - 1}; }

uint8_t at(const Ink& k, int x, int y) {
  if (x < k.x || y < k.y || x >= k.x + k.w || y >= k.y + k.h) return 0;
  return k.coverage[size_t(y - k.y) * size_t(k.w) + size_t(x - k.x)];
}

// The lit part of w x h coverage values whose top-left pixel sits at (x, y).
Ink trimmed(int x, int y, int w, int h, const std::vector<uint8_t>& c) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (c[size_t(j) * size_t(w) + size_t(i)]) {
        x0 = std::min(x0, i), x1 = std::max(x1, i);
        y0 = std::min(y0, j), y1 = std::max(y1, j);
      }
  Ink k;
  if (x1 < 0) return k;
  k.x = x + x0, k.y = y + y0, k.w = x1 - x0 + 1, k.h = y1 - y0 + 1;
  k.coverage.resize(size_t(k.w) * size_t(k.h));
  for (int j = 0; j < k.h; ++j)
    for (int i = 0; i < k.w; ++i)
      k.coverage[size_t(j) * size_t(k.w) + size_t(i)] = c[size_t(y0 + j) * size_t(w) + size_t(x0 + i)];
  return k;
}

Ink joined(const Ink& a, const Ink& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  const int w = std::max(a.x + a.w, b.x + b.w) - x, h = std::max(a.y + a.h, b.y + b.h) - y;
  std::vector<uint8_t> c(size_t(w) * size_t(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      c[size_t(j) * size_t(w) + size_t(i)] = std::max(at(a, x + i, y + j), at(b, x + i, y + j));
  return trimmed(x, y, w, h, c);
}

// The ink as the editor shows it at scale 2: through the same filter, each destination pixel
// taking the source position half its coordinate. Two blank pixels around the source keep the
// filter's edge repeat blank.
Ink at_scale_2(const Ink& k) {
  constexpr int m = 2;
  const int w = k.w + 2 * m, h = k.h + 2 * m;
  ulx_pixbuf* src = ulx_pixbuf_new_with_allocation(w, h);
  ulxline_block_fill_to_pixbuf(src, 0, 0, w, h, 0, 0, 0);
  for (int j = 0; j < k.h; ++j)
    for (int i = 0; i < k.w; ++i) {
      const int v = k.coverage[size_t(j) * size_t(k.w) + size_t(i)];
      ulxline_copy_pixel_to_pixbuf(src, i + m, j + m, v, v, v, 255);
    }
  std::vector<uint8_t> c(size_t(4 * w * h));
  ulx_stretch_catrom3(src, 2 * w, 2 * h, 0, 0, 2 * w, 2 * h, 0, 0, 2.0f,
                      [&](int x, int y, int r, int, int) { c[size_t(y) * size_t(2 * w) + size_t(x)] = uint8_t(r); });
  ulx_pixbuf_destroy_with_allocation(src);
  return trimmed(2 * (k.x - m), 2 * (k.y - m), 2 * w, 2 * h, c);
}

// A part of the panel. Legends and rectangular widgets are measured by their box; knobs and
// printed marks, which are round or thin, by their ink.
struct Element {
  std::string name;
  bool legend;
  bool boxed;
  Ink ink;
};

// The knob as drawn at both ends of its travel: every pixel that differs from a plain ground.
Ink knob_ink(const PanelDef& p, const WidgetDef& d) {
  const int W = p.design.pw, H = p.design.ph;
  ulx_pixbuf* bg = ulx_pixbuf_new_with_allocation(W, H);
  ulx_pixbuf* surf = ulx_pixbuf_new_with_allocation(W, H);
  ulxline_block_fill_to_pixbuf(bg, 0, 0, W, H, 7, 77, 177);
  std::vector<uint8_t> c(size_t(W) * size_t(H));
  for (float value : {0.0f, 100.0f}) {
    editor::WidgetState s;
    s.value = value;
    ulx_pixbuf_copy(bg, surf, 0, 0, 0, 0, W, H);
    editor::draw_widget(d, s, surf, bg, nullptr);
    for (size_t i = 0; i < c.size(); ++i)
      if (!std::equal(surf->pixbuf_data + 4 * i, surf->pixbuf_data + 4 * i + 3, bg->pixbuf_data + 4 * i)) c[i] = 255;
  }
  ulx_pixbuf_destroy_with_allocation(surf);
  ulx_pixbuf_destroy_with_allocation(bg);
  return trimmed(0, 0, W, H, c);
}

Ink filled(int x, int y, int w, int h) { return {x, y, w, h, std::vector<uint8_t>(size_t(w) * size_t(h), 255)}; }

// The panel at scale 1: the art's legends and marks as drawn (the pieces of one mark joined),
// and every widget of the panel's table.
std::vector<Element> elements(const PanelDef& p) {
  const PanelArt* art = find_panel_art(p.product_code);
  EXPECT_NE(art, nullptr) << p.product_code;
  if (!art) return {};
  std::vector<Piece> pieces;
  ulx_pixbuf* panel = ulx_pixbuf_new_with_allocation(art->width, art->height);
  art::Canvas canvas(panel, &pieces);
  art->draw(canvas, art->code);
  ulx_pixbuf_destroy_with_allocation(panel);
  std::vector<Element> out;
  for (const Piece& piece : pieces) {
    const bool legend = piece.kind == Piece::Kind::legend;
    auto same = [&](const Element& e) { return !e.legend && !legend && e.name == piece.name; };
    if (auto it = std::find_if(out.begin(), out.end(), same); it != out.end())
      it->ink = joined(it->ink, piece.ink);
    else
      out.push_back({piece.name, legend, legend, piece.ink});
  }
  for (size_t i = 0; i < p.widget_count; ++i) {
    const WidgetDef& d = p.widgets[i];
    if (d.kind == Kind::front_panel) continue;
    if (d.kind == Kind::knob) {
      out.push_back({d.name, false, false, knob_ink(p, d)});
      continue;
    }
    int x, y, w, h;
    editor::widget_invalid_area(d, &x, &y, &w, &h);
    out.push_back({d.name, false, true, filled(x, y, w, h)});
  }
  return out;
}

// Pairs with a legend in them that come closer than `clear` pixels; `touching` counts those
// whose ink overlaps or touches outright.
struct Findings {
  std::vector<std::string> pairs;
  int touching = 0;
};

bool within(const Element& e, Box b) {
  if (e.boxed) return meet(box_of(e.ink), b);
  for (int y = std::max(b.y0, e.ink.y); y <= std::min(b.y1, e.ink.y + e.ink.h - 1); ++y)
    for (int x = std::max(b.x0, e.ink.x); x <= std::min(b.x1, e.ink.x + e.ink.w - 1); ++x)
      if (at(e.ink, x, y)) return true;
  return false;
}

Findings too_close(const std::vector<Element>& els, int clear) {
  Findings f;
  for (size_t i = 0; i < els.size(); ++i) {
    if (!els[i].legend) continue;
    const Box b = box_of(els[i].ink);
    for (size_t j = 0; j < els.size(); ++j) {
      if (j == i || (els[j].legend && j < i)) continue;
      if (!within(els[j], grown(b, clear))) continue;
      if (within(els[j], grown(b, 1))) ++f.touching;
      f.pairs.push_back("\"" + els[i].name + "\" and " + (els[j].legend ? "\"" + els[j].name + "\"" : els[j].name));
    }
  }
  return f;
}

std::string listed(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

struct Product {
  const char* code;
  const PanelDef& (*panel)();
};
void PrintTo(const Product& p, std::ostream* os) { *os << p.code; }
const Product kProducts[] = {
    {"ORV731EA", editor::console_eq::panel_a},   {"ORV731EB", editor::console_eq::panel_b},
    {"ORV731E1", editor::channel_eq::panel},     {"ORV742DA", editor::console_dynamics::panel},
    {"ORV742D1", editor::channel_compressor::panel}, {"ORV753C1", editor::bus_compressor::panel},
    {"ORV764R1", editor::plate_reverb::panel},
};

class PanelLegibility : public testing::TestWithParam<Product> {};

// One design pixel of clear space: one pixel at scale 1, two at scale 2.
TEST_P(PanelLegibility, EveryLegendKeepsClearOfEverythingElse) {
  const PanelDef& p = GetParam().panel();
  ASSERT_STREQ(p.product_code, GetParam().code);
  std::vector<Element> els = elements(p);
  for (const Element& e : els) {
    ASSERT_FALSE(e.ink.empty()) << e.name;
    if (!e.legend) continue;
    EXPECT_TRUE(e.ink.x >= 0 && e.ink.y >= 0 && e.ink.x + e.ink.w <= p.design.pw && e.ink.y + e.ink.h <= p.design.ph)
        << "\"" << e.name << "\" runs off the panel";
  }
  for (int scale : {1, 2}) {
    if (scale == 2)
      for (Element& e : els) e.ink = at_scale_2(e.ink);
    const Findings f = too_close(els, scale);
    std::printf("%s at scale %d: %zu pairs closer than one design pixel, %d of them touching\n", p.product_code,
                scale, f.pairs.size(), f.touching);
    EXPECT_TRUE(f.pairs.empty()) << p.product_code << " at scale " << scale << listed(f.pairs);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPanels, PanelLegibility, testing::ValuesIn(kProducts),
                         [](const testing::TestParamInfo<Product>& i) { return std::string(i.param.code); });

// The check itself: a legend against a widget's box touches it; one clear pixel passes at scale
// 1 but not at scale 2, where the filter spreads each side's ink into the gap; two pass at both.
TEST(PanelLegibilityCheck, MeasuresTheGapAsDrawnAtBothScales) {
  for (int gap : {0, 1, 2}) {
    ulx_pixbuf* panel = ulx_pixbuf_new_with_allocation(60, 40);
    std::vector<Piece> pieces;
    art::Canvas c(panel, &pieces);
    art::text_at(c, "IN", 30.0f, 20.0f, art::kNameText, art::kLegend, ULXFont_DejaVuSans);
    ulx_pixbuf_destroy_with_allocation(panel);
    ASSERT_EQ(pieces.size(), 1u);
    const Box b = box_of(pieces[0].ink);
    std::vector<Element> els = {{"IN", true, true, pieces[0].ink},
                                {"switch", false, true, filled(b.x1 + 1 + gap, b.y0, 10, 10)}};
    EXPECT_EQ(too_close(els, 1).pairs.size(), gap < 1 ? 1u : 0u) << gap;
    EXPECT_EQ(too_close(els, 1).touching, gap == 0 ? 1 : 0) << gap;
    for (Element& e : els) e.ink = at_scale_2(e.ink);
    EXPECT_EQ(too_close(els, 2).pairs.size(), gap < 2 ? 1u : 0u) << gap;
  }
}

}  // namespace
}  // namespace orvt::panelgen
