// Protects the editors against a host that destroys them while the toolkit's thread handles a
// drag: a CLAP instance and a VST2 effect, whose hosts call in from another thread than the one
// that pumps the toolkit, are destroyed from the host's thread in the middle of a scripted drag,
// round after round, while the drag's host call is still running. Built with AddressSanitizer: a
// callback left on freed memory ends the run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "dsp/console_eq/lfx.h"
#include "editor/panel_editor.h"
#include "kits/vst2/opcodes.h"
#include "vst2/common/editor_gui.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

#include <X11/Xlib.h>  // last: its macros would reach into the headers above

namespace {

using namespace orvt;

// The host's calls that the drag makes on the toolkit's thread: the one numbered kStallAt keeps
// the callback in flight a while, long enough for the host's own thread to destroy meanwhile.
constexpr int kStallAt = 3;
std::atomic<int> g_drag_calls{0};
std::atomic<bool> g_in_flight{false};
void drag_call() {
  if (++g_drag_calls == kStallAt) {
    g_in_flight = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }
}

struct ClapEq : clap::console_eq::Tables<lx::console_eq::CLFx, false>, clap::NoModuleHooks {};

struct Vst2Eq : vst2::console_eq::Tables<lx::console_eq::CLFx, false> {
  static constexpr const char* code = "ORV731EA";
  static constexpr int32_t unique_id = 0;
};
struct Vst2Fx : vst2::CPlug<Vst2Eq, vst2::Platform::linux_x11> {
  using Gui = vst2::CEditorGUI<Vst2Eq, vst2::Platform::linux_x11>;
  Vst2Fx() : CPlug(host) { install_editor(new Gui(this)); }
  ~Vst2Fx() override { drop_editor(); }
  static VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit) drag_call();
    return opcode == audioMasterVersion ? 2400 : 0;
  }
};

// One instance with its editor open: made, opened and destroyed the way its format's host does.
struct Opened {
  editor::PanelEditor* ed = nullptr;
  std::function<void()> destroy;
};

Opened open_clap(const clap_host_t* host) {
  static const clap_plugin_descriptor_t desc{};
  const clap_plugin_t* p = clap::Callbacks<ClapEq>::create_instance(host, &desc);
  p->init(p);
  const auto* gui = static_cast<const clap_plugin_gui_t*>(p->get_extension(p, CLAP_EXT_GUI));
  Opened o;
  if (gui->create(p, CLAP_WINDOW_API_X11, false) && gui->show(p))
    o.ed = static_cast<clap::CPlugin<ClapEq>*>(p->plugin_data)->editor()->panel_editor();
  o.destroy = [p] { p->destroy(p); };  // the whole instance, its editor open
  return o;
}

Opened open_vst2(unsigned long root) {
  auto* fx = new Vst2Fx;
  AEffect* e = fx->getAeffect();
  e->dispatcher(e, effEditOpen, 0, 0, reinterpret_cast<void*>(root), 0.0f);
  Opened o;
  editor::PanelEditor& ed = static_cast<Vst2Fx::Gui*>(fx->editor_link())->panel_editor();
  if (ed.is_open()) o.ed = &ed;
  o.destroy = [e] { e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f); };  // the effect goes with it
  return o;
}

// A pointer event as the server hands it to the window's maker, on the engine's connection.
void send_pointer(ULXEngine* engine, unsigned long window, int type, int x, int y) {
  XEvent ev{};
  if (type == MotionNotify)
    ev.xmotion = {MotionNotify, 0, True, nullptr, window, 0, 0, CurrentTime, x, y, x, y, Button1Mask, NotifyNormal, True};
  else
    ev.xbutton = {type, 0, True, nullptr, window, 0, 0, CurrentTime, x, y, x, y,
                  type == ButtonPress ? 0u : unsigned(Button1Mask), Button1, True};
  engine->lock_ulx_display();
  XSendEvent(engine->backend().get_xdisplay(), window, False, NoEventMask, &ev);
  XFlush(engine->backend().get_xdisplay());
  engine->unlock_ulx_display();
}

bool wait_until(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

struct EditorLife : ::testing::TestWithParam<const char*> {
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  clap_host_t host{};
  void SetUp() override {
    if (!engine->open_display_connection()) GTEST_SKIP() << "no display";
    ASSERT_EQ(engine->backend().run_ulx(), 0);  // the toolkit's own thread pumps, as in the modules
    host.clap_version = CLAP_VERSION;
    host.get_extension = [](const clap_host_t*, const char*) -> const void* { return nullptr; };
    host.request_restart = [](const clap_host_t*) {};
    host.request_process = [](const clap_host_t*) { drag_call(); };
    host.request_callback = [](const clap_host_t*) {};
  }
  void TearDown() override {
    engine->shutdown();
    fonts->release();
    engine->release();
  }
};

TEST_P(EditorLife, DestroyedByTheHostInTheMiddleOfADrag) {
  const bool is_clap = std::strcmp(GetParam(), "clap") == 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    g_drag_calls = 0;
    g_in_flight = false;
    Opened o = is_clap ? open_clap(&host) : open_vst2(DefaultRootWindow(engine->backend().get_xdisplay()));
    ASSERT_NE(o.ed, nullptr);
    // A drag on the HMF Q knob: the press begins the gesture, every motion sends a value.
    const editor::PanelEditor& ed = *o.ed;
    const editor::WidgetDef& knob = ed.panel().widgets[size_t(ed.find("_mHMFQControlKnob"))];
    const int x = ed.offset_x() + int(float(knob.x + knob.w / 2) * ed.scale());
    const int y = ed.offset_y() + int(float(knob.y + knob.w / 2) * ed.scale());
    const unsigned long window = engine->get_sys_window_from_ulx_window(ed.window());
    std::this_thread::sleep_for(std::chrono::milliseconds(350));  // no double click with the last round's press
    send_pointer(engine, window, ButtonPress, x, y - 6);
    for (int k = 1; k <= 6; ++k) send_pointer(engine, window, MotionNotify, x + 3 * k, y - 6 + 2 * k);
    send_pointer(engine, window, ButtonRelease, x + 18, y + 6);
    ASSERT_TRUE(wait_until([] { return g_in_flight.load(); }, 20)) << "the drag never reached the host";
    auto destroyed = std::async(std::launch::async, o.destroy);
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "deadlock";
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EditorLife, ::testing::Values("clap", "vst2"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
