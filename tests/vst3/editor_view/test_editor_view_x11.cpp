// Protects the VST3 editor view with a display: a window the host's window does not take is
// reported as a failure, and a view released without being removed unregisters its pump.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_engine/ULX_x11_util.h"
#include "tests/vst3/common/fake_run_loop.h"
#include "tests/vst3/common/recording_engine.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"
#include "vst3/common/run_loop_glue_x11.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using glue_test::FakeFrame;
using glue_test::FakeRunLoop;
using View = orvt::vst3::PlugEditorView<shell_test::TestProduct>;
using Controller = orvt::vst3::PlugController<shell_test::TestProduct, View>;

// Drives an editor view through attach and teardown against a real, mapped X window, while a fake
// run loop logs each registration as text. The toolkit and font engines are shared by the whole
// suite; the display connection, host window and controller are made anew for each test. A test
// builds its view with view_on, attaches it, and must release it itself, because TearDown does
// not.
struct EditorViewX11 : ::testing::Test {
  Display* d = nullptr;
  Window host = 0;
  vst3host::HostApplication* app = new vst3host::HostApplication;
  Controller* c = new Controller;
  static void SetUpTestSuite() {
    ULXEngine::Instance(true);
    ULXFontEngine::Instance(true);
  }
  static void TearDownTestSuite() {
    ULXEngine* engine = ULXEngine::Instance(false);
    ULXFontEngine* fonts = ULXFontEngine::Instance(false);
    engine->post_quit();
    engine->shutdown();
    if (fonts) fonts->release();
    engine->release();
  }
  void SetUp() override {
    d = ulx_x11::open_display();
    ASSERT_NE(d, nullptr);
    host = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 364, 538, 0, 0, 0);
    XMapWindow(d, host);
    // Xlib buffers requests, so this waits until the server has processed the create and map
    // before a test hands the window id to the view.
    XSync(d, False);
    ASSERT_EQ(c->initialize(static_cast<IHostApplication*>(app)), kResultOk);
  }
  void TearDown() override {
    c->terminate();
    c->release();
    app->release();
    // GoogleTest runs TearDown even after a fatal assertion in SetUp, so d is null here when the
    // display did not open.
    if (d) {
      XDestroyWindow(d, host);
      XCloseDisplay(d);
    }
  }
  // The caller owns the returned view, and the frame is set before attached() is called.
  View* view_on(FakeFrame& frame) {
    auto* v = static_cast<View*>(c->createView("editor"));
    v->setFrame(&frame);
    return v;
  }
};

TEST_F(EditorViewX11, AViewReleasedWithoutRemovedUnregistersItsPump) {
  auto* loop = new FakeRunLoop;
  FakeFrame frame(loop);
  View* v = view_on(frame);
  ASSERT_EQ(v->attached(reinterpret_cast<void*>(host), orvt::vst3::kEditorPlatformType), kResultOk);
  ASSERT_TRUE(v->is_open());
  ASSERT_FALSE(loop->calls.empty());
  v->release();  // the host never called removed()
  EXPECT_EQ(loop->calls.back().rfind("unregister", 0), 0u) << loop->calls.back();
  size_t registered = 0, unregistered = 0;
  // rfind with position 0 is a prefix test: "unregisterTimer" does not start with "register", so
  // it counts as unregistered.
  for (const std::string& call : loop->calls) (call.rfind("register", 0) == 0 ? registered : unregistered)++;
  EXPECT_EQ(registered, unregistered);
  // The one remaining reference is the test's own from new, so the view's teardown left none
  // behind.
  EXPECT_EQ(loop->getRefCount(), 1u);
  EXPECT_EQ(orvt::vst3::PluginITimerHandler::Instance(false), nullptr);
  loop->release();
}

TEST_F(EditorViewX11, AWindowTheHostsWindowDoesNotTakeIsAFailure) {
  auto* loop = new FakeRunLoop;
  FakeFrame frame(loop);
  View* v = view_on(frame);
  EXPECT_EQ(v->attached(reinterpret_cast<void*>(uintptr_t(0x7ffffff0)), orvt::vst3::kEditorPlatformType),
            kResultFalse);
  EXPECT_TRUE(v->is_open());  // still shown, for hosts that hand over their window too early
  // The failed attach still left the view open, so it is closed through removed() before the
  // reference count is checked.
  EXPECT_EQ(v->removed(), kResultOk);
  EXPECT_EQ(loop->getRefCount(), 1u);
  v->release();
  loop->release();
}

}  // namespace
