// A window-less editor of any product's panel for one format (VST3 unless told), opened at its
// default size with D = 1, and the recording binding of the console EQ fixture.
#pragma once

#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {

struct Harness {
  Recorder rec;
  PanelEditor ed;
  explicit Harness(const PanelDef& p, Format f = Format::vst3)
      : ed(p, nullptr, nullptr, 1.0f, 0, 0, rec.binding(), kX11Buttons, f) {
    rec.editor = &ed;
    ed.create_gui_objects();
    ed.init_editor();
    ed.fit_first_open();
  }
  size_t idx(const char* name) const {
    const int i = ed.find(name);
    EXPECT_GE(i, 0) << name;
    return size_t(i < 0 ? 0 : i);
  }
  const WidgetDef& def(const char* name) const { return ed.panel().widgets[idx(name)]; }
  int wx(int x) const { return x + ed.offset_x(); }
  // Window point of a knob's centre, of a box's middle, of a filmstrip's centre.
  void centre(const char* name, int* x, int* y) const {
    const WidgetDef& d = def(name);
    switch (d.kind) {
      case Kind::knob:
        *x = wx(d.x + d.w), *y = d.y + d.w;
        return;
      case Kind::toolbar_button:
      case Kind::toolbar_adjuster:
        *x = wx(d.x), *y = d.y;
        return;
      default:
        *x = wx(d.x + d.w / 2), *y = d.y + d.h / 2;
        return;
    }
  }
  void click(const char* name) {
    int x, y;
    centre(name, &x, &y);
    ed.button_press_handler(x, y, 1);
    ed.button_release_handler(x, y, 1);
  }
  void double_click(const char* name) {
    int x, y;
    centre(name, &x, &y);
    ed.double_click_handler(x + 2, y - 2, 1);
  }
  void wheel(const char* name, int button) {
    int x, y;
    centre(name, &x, &y);
    ed.button_press_handler(x, y, button);
    ed.button_release_handler(x, y, button);
  }
  // Texts a knob shows for value v as the host sets it (by the editor's format's id).
  std::string text(int id, float v) {
    ed.update(id, v);
    return ed.info_text();
  }
};

}  // namespace orvt::editor::test
