// Protects what redraws and the knob-face cache rely on: every widget of the console EQ draws
// only inside its invalid area, whatever its value, so a redraw restores all it drew before.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_faces.h"

namespace orvt::editor {
namespace {

TEST(PanelFaces, WidgetsDrawOnlyInsideTheirInvalidArea) {
  const PanelDef& p = console_eq::panel_a();
  ulx_pixbuf* bg = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ulx_pixbuf* surf = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ASSERT_TRUE(bg && surf);
  ulxline_block_fill_to_pixbuf(bg, 0, 0, p.design.pw, p.design.ph, 7, 77, 177);
  const size_t bytes = size_t(surf->bytes_per_line) * surf->y_size;
  for (size_t i = 0; i < p.widget_count; ++i) {
    const WidgetDef& d = p.widgets[i];
    if (d.kind != Kind::knob && d.kind != Kind::slide_switch && d.kind != Kind::push_button) continue;
    for (float value : {0.0f, 13.0f, 50.0f, 77.7f, 100.0f}) {
      WidgetState s;
      s.value = value;
      s.state = value > 50.0f;
      ulx_pixbuf_copy(bg, surf, 0, 0, 0, 0, p.design.pw, p.design.ph);
      draw_widget(d, s, surf, bg, nullptr);
      int x, y, w, h;
      widget_invalid_area(d, &x, &y, &w, &h);
      for (size_t k = 0; k < bytes; k += 4) {
        if (std::equal(surf->pixbuf_data + k, surf->pixbuf_data + k + 4, bg->pixbuf_data + k)) continue;
        const int px = int((k % surf->bytes_per_line) / 4), py = int(k / surf->bytes_per_line);
        ASSERT_TRUE(px >= x && px < x + w && py >= y && py < y + h)
            << d.name << " at " << value << " drew (" << px << ", " << py << ")";
      }
    }
  }
  ulx_pixbuf_destroy_with_allocation(surf);
  ulx_pixbuf_destroy_with_allocation(bg);
}

}  // namespace
}  // namespace orvt::editor

namespace orvt::editor {
namespace {

// A knob drawn over its cached face is the knob drawn whole: for every knob, a value moved after
// the face was cached, and a face cached over one panel image not reused over another.
TEST(PanelFaces, CachedKnobFaceGivesTheSamePixels) {
  const PanelDef& p = console_eq::panel_a();
  ulx_pixbuf* bg = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ulx_pixbuf* bg2 = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ulx_pixbuf* whole = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ulx_pixbuf* cached = ulx_pixbuf_new_with_allocation(p.design.pw, p.design.ph);
  ASSERT_TRUE(bg && bg2 && whole && cached);
  for (int y = 0; y < p.design.ph; ++y)  // a gradient, so a face over the wrong image shows
    ulxline_block_fill_to_pixbuf(bg, 0, y, p.design.pw, 1, y % 256, 90, 255 - y % 256);
  ulxline_block_fill_to_pixbuf(bg2, 0, 0, p.design.pw, p.design.ph, 200, 10, 10);
  const size_t bytes = size_t(whole->bytes_per_line) * whole->y_size;
  for (size_t i = 0; i < p.widget_count; ++i) {
    const WidgetDef& d = p.widgets[i];
    if (d.kind != Kind::knob) continue;
    KnobFace face;
    WidgetState s;
    s.value = 10.0f;
    draw_widget(d, s, cached, bg, nullptr, &face);
    ASSERT_NE(face.pixels, nullptr) << d.name;
    for (const ulx_pixbuf* under : {bg, bg2}) {
      for (float v : {0.0f, 49.0f, 63.3f, 100.0f}) {
        s.value = v;
        ulx_pixbuf_copy(under, whole, 0, 0, 0, 0, p.design.pw, p.design.ph);
        draw_widget(d, s, whole, under, nullptr, nullptr);
        ulx_pixbuf_copy(under, cached, 0, 0, 0, 0, p.design.pw, p.design.ph);
        draw_widget(d, s, cached, under, nullptr, &face);
        ASSERT_TRUE(std::equal(whole->pixbuf_data, whole->pixbuf_data + bytes, cached->pixbuf_data))
            << d.name << " at " << v;
      }
    }
  }
  for (ulx_pixbuf* b : {bg, bg2, whole, cached}) ulx_pixbuf_destroy_with_allocation(b);
}

}  // namespace
}  // namespace orvt::editor
