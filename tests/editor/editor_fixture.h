// A window-less editor of the console EQ A with a binding that records the edit protocol and
// hands every set back to the editor, as a controller does.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/console_eq/console_eq_panel.h"
#include "editor/panel_editor.h"

namespace orvt::editor::test {

struct Recorder {
  PanelEditor* editor = nullptr;
  std::vector<std::string> log;
  std::vector<float> sizes;  // reported unscaled sizes
  std::vector<int> presets;
  // Host resize requests: the size asked for, then the editor's own size at that moment.
  std::vector<int> requests;
  bool post_back = false;  // hand sets back through the inbox instead of update

  static Recorder& of(void* c) { return *static_cast<Recorder*>(c); }
  static std::string fmt(const char* what, int tag, float v) {
    char b[64];
    std::snprintf(b, sizeof b, "%s %d %.4f", what, tag, double(v));
    return b;
  }
  EditorBinding binding() {
    EditorBinding b;
    b.ctx = this;
    b.begin = [](void* c, int tag) { of(c).log.push_back("begin " + std::to_string(tag)); };
    b.set = [](void* c, int tag, float v) {
      if (of(c).post_back)
        of(c).editor->post(tag, v);
      else
        of(c).editor->update(tag, v);
    };
    b.perform = [](void* c, int tag, float v) { of(c).log.push_back(fmt("perform", tag, v)); };
    b.end = [](void* c, int tag) { of(c).log.push_back("end " + std::to_string(tag)); };
    b.report_size = [](void* c, float w, float h) {
      of(c).sizes.push_back(w);
      of(c).sizes.push_back(h);
    };
    b.resize_request = [](void* c, int w, int h) {
      Recorder& r = of(c);
      r.requests.insert(r.requests.end(), {w, h, r.editor->width(), r.editor->height()});
    };
    b.apply_preset = [](void* c, int i) { of(c).presets.push_back(i); };
    b.preset_name = [](void*, int i, char* out, size_t n) { std::snprintf(out, n, "Preset %d", i); };
    return b;
  }
};

// Opened without a window: widgets set up, scale fitted for the default size at D = 1.
struct EditorFixture : ::testing::Test {
  Recorder rec;
  PanelEditor ed{console_eq::panel_a(), nullptr, nullptr, 1.0f, 0, 0, rec.binding(), kX11Buttons, Format::vst3};
  EditorFixture() {
    rec.editor = &ed;
    ed.create_gui_objects();
    ed.init_editor();
    ed.fit_first_open();
  }
  size_t idx(const char* name) const { return size_t(ed.find(name)); }
  // Window point of a design point (x = 110 at the default size).
  int wx(int x) const { return x + ed.offset_x(); }
  void knob_centre(const char* name, int* x, int* y) const {
    const WidgetDef& d = ed.panel().widgets[idx(name)];
    *x = wx(d.x + d.w);
    *y = d.y + d.w;
  }
};

}  // namespace orvt::editor::test
