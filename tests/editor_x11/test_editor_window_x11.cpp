// Protects the editor window's life on a live display: an editor whose images cannot be
// wrapped gives its window back, a good one opens, ticks and closes without leaking a slot, and
// the steps a CLAP host calls one by one (create, embed, show, hide) each do their share.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/console_eq/console_eq_panel.h"
#include "editor/editor_window.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

// Xlib's own header would bring its macros into the test; this one function is enough.
extern "C" unsigned long XDefaultRootWindow(_XDisplay* display);

namespace orvt::editor {
namespace {

struct EditorWindow : ::testing::Test {
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  void SetUp() override {
    if (!engine->open_display_connection()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    engine->shutdown();
    fonts->release();
    engine->release();
  }
  int windows() const {
    int n = 0;
    while (engine->get_active_window(n) >= 0) ++n;
    return n;
  }
};

TEST_F(EditorWindow, FailedImagesGiveTheWindowBack) {
  static const unsigned char kNotAnImage[32] = {'N', 'o', 'p', 'e'};
  PanelDef broken = console_eq::panel_a();
  ImageDef images[7];
  std::memcpy(images, broken.images, sizeof images);
  images[0].gdkp = kNotAnImage;
  broken.images = images;
  PanelEditor ed(broken, engine, fonts, 1.0f, 0, 0, EditorBinding{}, kX11Buttons, Format::vst3);
  const int before = windows();
  EXPECT_EQ(open_editor_window(ed, engine, 0, "ORV731EA-VST3"), OpenResult::gui_objects);
  EXPECT_FALSE(ed.is_open());
  EXPECT_EQ(windows(), before);
}

TEST_F(EditorWindow, OpensTicksAndCloses) {
  PanelEditor ed(console_eq::panel_a(), engine, fonts, 1.0f, 0, 0, EditorBinding{}, kX11Buttons, Format::vst3);
  const int before = windows();
  ASSERT_EQ(open_editor_window(ed, engine, XDefaultRootWindow(engine->backend().get_xdisplay()), "ORV731EA-VST3"),
            OpenResult::opened);
  EXPECT_TRUE(ed.is_open());
  EXPECT_EQ(windows(), before + 1);
  for (int i = 0; i < 5; ++i) engine->run_timers();
  engine->run_once();  // the first expose; may tick once more
  EXPECT_LE(ed.info_timer(), 620);
  EXPECT_GE(ed.info_timer(), 619);
  close_editor_window(ed, engine);
  EXPECT_EQ(windows(), before);
}

TEST_F(EditorWindow, StepsCreateEmbedShowHideClose) {
  PanelEditor ed(console_eq::panel_a(), engine, fonts, 1.0f, 0, 0, EditorBinding{}, kX11Buttons, Format::clap);
  const int before = windows();
  ASSERT_EQ(create_editor_window(ed, engine, WindowRequest{"ORV731EA-CLAP", 0}), OpenResult::opened);
  EXPECT_TRUE(ed.is_open());
  EXPECT_EQ(windows(), before + 1);
  const unsigned long root = XDefaultRootWindow(engine->backend().get_xdisplay());
  EXPECT_TRUE(embed_editor_window(ed, engine, root, 1));
  EXPECT_FALSE(embed_editor_window(ed, engine, 0x7ffffff0, 1));  // no such window: refused
  show_editor_window(ed, engine);
  engine->run_timers();
  const int shown = ed.info_timer();
  EXPECT_LT(shown, 625);
  hide_editor_window(ed, engine);
  EXPECT_TRUE(ed.hidden());
  for (int i = 0; i < 5; ++i) engine->run_timers();
  EXPECT_EQ(ed.info_timer(), shown);  // a hidden editor's tick stands still
  show_editor_window(ed, engine);
  engine->run_timers();
  EXPECT_EQ(ed.info_timer(), shown - 1);
  close_editor_window(ed, engine);
  EXPECT_FALSE(ed.is_open());
  EXPECT_EQ(windows(), before);
  EXPECT_FALSE(embed_editor_window(ed, engine, root, 1));  // nothing left to embed
}

}  // namespace
}  // namespace orvt::editor
