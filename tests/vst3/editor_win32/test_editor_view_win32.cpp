// Protects the VST3 editor view on Windows: the platform type, embedding as a child of the
// host's window at the default size, and a pointer drag that becomes one balanced edit.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/vst3/common/recording_engine.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using View = orvt::vst3::PlugEditorView<shell_test::TestProduct>;
using Controller = orvt::vst3::PlugController<shell_test::TestProduct, View>;

// Runs a controller and its view against a live window. SetUp starts the engine and its window
// classes, opens a visible host window and initialises a controller whose handler records the edit
// calls. A test creates the view from that controller, attaches it to the host window and posts
// input to the child, which is handled when pump() runs the engine on the test's own thread.
// TearDown lets go of the controller before the engine and destroys the host window last, since a
// parent takes its child windows with it.
struct EditorViewWin32 : ::testing::Test {
  ULXEngine* engine = nullptr;
  ULXFontEngine* fonts = nullptr;
  HWND host = nullptr;
  vst3host::HostApplication* app = new vst3host::HostApplication;
  vst3host::ComponentHandler* handler = new vst3host::ComponentHandler;
  Controller* c = new Controller;

  void SetUp() override {
    engine = ULXEngine::Instance(true);
    engine->backend().init_ulx_window_classes("0123456789AB");
    fonts = ULXFontEngine::Instance(true);
    host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(c->initialize(static_cast<IHostApplication*>(app)), kResultOk);
    c->setComponentHandler(handler);
  }
  void TearDown() override {
    c->terminate();
    c->release();
    handler->release();
    app->release();
    engine->shutdown();
    fonts->release();
    ULXEngine::destroy_instance();
    DestroyWindow(host);
  }
  void pump(int ms) {
    // GetTickCount() wraps at 32 bits, so the loop tests the sign of a difference: 100 ms from
    // 0xFFFFFFAC ends at 0x10, and at 0xFFFFFFB0 the difference is -96, so it keeps running.
    const DWORD end = GetTickCount() + DWORD(ms);
    do {
      engine->run_once();
      Sleep(2);
    } while (int(GetTickCount() - end) < 0);
  }
  static HWND child_of(HWND parent) { return FindWindowExA(parent, nullptr, nullptr, nullptr); }
};

TEST_F(EditorViewWin32, AcceptsOnlyHwnd) {
  auto* v = static_cast<View*>(c->createView("editor"));
  EXPECT_EQ(v->isPlatformTypeSupported("HWND"), kResultTrue);
  EXPECT_EQ(v->isPlatformTypeSupported("HWNDX"), kInvalidArgument);
  EXPECT_EQ(v->isPlatformTypeSupported("X11EmbedWindowID"), kInvalidArgument);
  v->release();
}

TEST_F(EditorViewWin32, EmbedsAsChildAndADragIsOneEdit) {
  c->setKnobMode(2);
  auto* v = static_cast<View*>(c->createView("editor"));
  ASSERT_EQ(v->attached(host, "HWND"), kResultOk);
  ASSERT_TRUE(v->is_open());
  const HWND child = child_of(host);
  ASSERT_NE(child, nullptr);
  RECT r{};
  GetClientRect(child, &r);
  EXPECT_EQ(r.right - r.left, 364);
  EXPECT_EQ(r.bottom - r.top, 538);
  pump(100);

  // HF Gain's centre is at 153, 121 in the window; ten pixels up eases in to +2.8 %. Posted
  // messages leave the key state alone, and motion counts only while the button is down.
  BYTE keys[256];
  // The whole table is read first so that only the button's byte changes; its high bit, 0x80,
  // means down. SetKeyboardState() acts on the calling thread, the same one that runs pump().
  GetKeyboardState(keys);
  keys[VK_LBUTTON] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(153, 121));
  pump(50);
  PostMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(153, 111));
  pump(50);
  keys[VK_LBUTTON] = 0;
  SetKeyboardState(keys);
  PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(153, 111));
  pump(50);
  // The full record since SetUp is compared, so a call made while the view opened, or a further
  // edit from the button-up at the same spot, would fail.
  EXPECT_EQ(handler->calls,
            (std::vector<std::string>{"beginEdit(6)", "performEdit(6, 0.528000)", "endEdit(6)"}));

  v->removed();
  EXPECT_FALSE(v->is_open());
  // Nothing is pumped in between: the child must be gone when removed() returns.
  EXPECT_EQ(child_of(host), nullptr);
  v->release();
}

}  // namespace
