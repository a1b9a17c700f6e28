// Protects the CLAP editor as a host drives it: create before and after the toolkit exists, the
// pop-up panel held for the editor's life, sizes bounded by each panel's own limits, a hidden editor's tick standing still, values from
// other threads taken over at the tick, one gesture per interaction, programs stepped from the
// editor and meters reported after each block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "dsp/console_eq/lfx.h"
#include "editor/bus_compressor/bus_compressor_panel.h"
#include "editor/channel_compressor/channel_compressor_panel.h"
#include "editor/channel_eq/channel_eq_panel.h"
#include "editor/console_dynamics/console_dynamics_panel.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "tools/hosts/claphost/host_objects.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

extern "C" unsigned long XDefaultRootWindow(_XDisplay* display);

namespace {

using namespace orvt;

struct ConsoleEqA : clap::console_eq::Tables<lx::console_eq::CLFx, false>, clap::NoModuleHooks {};

// The console EQ's instance wearing another product's panel: sizing belongs to the panel alone.
template <const editor::PanelDef& (*Panel)()>
struct Wearing : ConsoleEqA {
  static const editor::PanelDef& panel() { return Panel(); }
};

// The console EQ with one meter output, reported as the value the test sets.
struct FakeMeters : plugin::MeterOutputs<FakeMeters, 1>, plugin::PlainAudio<lx::console_eq::CLFx> {
  static constexpr uint8_t kControls[] = {0};
  inline static float reading = 0.0f;
  std::array<float, 1> measure(lx::console_eq::CLFx&) const noexcept { return {reading}; }
};
struct PlateReverbFace : ConsoleEqA {
  using Meters = FakeMeters;
  static const editor::PanelDef& panel() { return editor::plate_reverb::panel(); }
  static constexpr clap::ClapOutput outputs[] = {{11, 0}};  // the panel's clip LED
};

template <class P>
struct Instance {
  claphost::Host host;
  clap_plugin_descriptor_t desc{};
  const clap_plugin_t* clap = clap::Callbacks<P>::create_instance(host.clap(), &desc);
  clap::CPlugin<P>& plugin = *static_cast<clap::CPlugin<P>*>(clap->plugin_data);
  const clap_plugin_gui_t* gui = static_cast<const clap_plugin_gui_t*>(clap->get_extension(clap, CLAP_EXT_GUI));
  const bool initialised = clap->init(clap);  // takes the host's gui extension
  ~Instance() { clap->destroy(clap); }
  editor::PanelEditor& ed() { return *plugin.editor()->panel_editor(); }
  std::vector<std::string> drain() {
    claphost::OutputEvents out;
    plugin.flush(nullptr, out.clap());
    return out.received;
  }
};

struct ClapEditor : ::testing::Test {
  ULXEngine* engine = nullptr;
  ULXFontEngine* fonts = nullptr;
  void SetUp() override {
    engine = ULXEngine::Instance(true);
    fonts = ULXFontEngine::Instance(true);
    if (!engine->open_display_connection()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    if (!engine) return;
    engine->shutdown();
    fonts->release();
    engine->release();
  }
  clap_window_t root() const {
    clap_window_t w{};
    w.api = CLAP_WINDOW_API_X11;
    w.x11 = XDefaultRootWindow(engine->backend().get_xdisplay());
    return w;
  }
  // Centre of a widget in window pixels.
  static std::pair<int, int> centre(const editor::PanelEditor& ed, const char* name) {
    const editor::WidgetDef& d = ed.panel().widgets[size_t(ed.find(name))];
    return {ed.offset_x() + int(float(d.x + d.w / 2) * ed.scale()), int(float(d.y + d.h / 2) * ed.scale())};
  }
};

TEST(ClapEditorNoToolkit, CreateBeforeTheToolkitExistsOpensNothing) {
  ASSERT_EQ(ULXEngine::Instance(false), nullptr);
  Instance<ConsoleEqA> a;
  ASSERT_NE(a.gui, nullptr);
  EXPECT_FALSE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(a.gui->get_size(a.clap, &w, &h));  // the default size, before any window
  EXPECT_EQ(w, 364u);
  EXPECT_EQ(h, 538u);
  EXPECT_FALSE(a.gui->show(a.clap));
  a.gui->destroy(a.clap);
  // The module's init makes the toolkit later: the same instance's next create opens.
  ULXEngine* engine = ULXEngine::Instance(true);
  ULXFontEngine* fonts = ULXFontEngine::Instance(true);
  if (engine->open_display_connection()) {
    EXPECT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
    EXPECT_TRUE(a.gui->show(a.clap));
    a.gui->destroy(a.clap);
  }
  engine->shutdown();
  fonts->release();
  engine->release();
}

// Each instance's editor holds a share of the pop-up panel from its making to its end, so the
// panel is there for INFO and for the application's questions before INFO was ever pressed.
TEST(ClapEditorPanel, EachEditorHoldsAShareOfThePanel) {
  ASSERT_EQ(DS49::UserControlPanel::Instance(false), nullptr);
  auto a = std::make_unique<Instance<ConsoleEqA>>();
  ASSERT_NE(DS49::UserControlPanel::Instance(false), nullptr);
  EXPECT_EQ(DS49::UserControlPanel::Instance(false)->ref_count(), 1);
  auto b = std::make_unique<Instance<ConsoleEqA>>();
  EXPECT_EQ(DS49::UserControlPanel::Instance(false)->ref_count(), 2);
  a.reset();
  EXPECT_EQ(DS49::UserControlPanel::Instance(false)->ref_count(), 1);
  b.reset();
  EXPECT_EQ(DS49::UserControlPanel::Instance(false), nullptr);
}

TEST_F(ClapEditor, ApiAndArgumentChecks) {
  Instance<ConsoleEqA> a;
  EXPECT_TRUE(a.gui->is_api_supported(a.clap, CLAP_WINDOW_API_X11, false));
  EXPECT_FALSE(a.gui->is_api_supported(a.clap, CLAP_WINDOW_API_X11, true));
  EXPECT_FALSE(a.gui->is_api_supported(a.clap, CLAP_WINDOW_API_WIN32, false));
  EXPECT_FALSE(a.gui->is_api_supported(a.clap, nullptr, false));
  EXPECT_FALSE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, true));
  EXPECT_FALSE(a.gui->create(a.clap, CLAP_WINDOW_API_WAYLAND, false));
  EXPECT_FALSE(a.gui->adjust_size(a.clap, nullptr, nullptr));
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  clap_window_t other = root();
  other.api = CLAP_WINDOW_API_WIN32;
  EXPECT_FALSE(a.gui->set_parent(a.clap, &other));
  EXPECT_FALSE(a.gui->set_parent(a.clap, nullptr));
  const clap_window_t gone{CLAP_WINDOW_API_X11, {.x11 = 0x7ffffff0}};
  EXPECT_FALSE(a.gui->set_parent(a.clap, &gone));  // refused by the window system: once, no retry
  const clap_window_t parent = root();
  EXPECT_TRUE(a.gui->set_parent(a.clap, &parent));
  EXPECT_FALSE(a.gui->get_resize_hints(a.clap, nullptr));
  EXPECT_TRUE(a.gui->can_resize(a.clap));
  EXPECT_TRUE(a.gui->set_scale(a.clap, 2.0));
  a.gui->destroy(a.clap);
  a.gui->destroy(a.clap);  // twice: nothing more
  EXPECT_FALSE(a.gui->show(a.clap));
}

// Every panel's limits, whatever the product under it: BW..5 BW wide, PH..2 PH high.
template <class P>
void check_sizes(const char* name, uint32_t dw, uint32_t min_w, uint32_t max_w) {
  SCOPED_TRACE(name);
  Instance<P> a;
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(a.gui->get_size(a.clap, &w, &h));
  EXPECT_EQ(w, dw);
  EXPECT_EQ(h, 538u);
  struct Case {
    uint32_t w, h, want_w, want_h;
  };
  for (const Case& c : {Case{100, 100, min_w, 538}, Case{2000, 2000, max_w, 1076}, Case{0, 0, min_w, 538},
                        Case{0xffffffffu, 0xffffffffu, max_w, 1076}, Case{min_w + 10, 700, min_w + 10, 700}}) {
    uint32_t aw = c.w, ah = c.h;
    EXPECT_TRUE(a.gui->adjust_size(a.clap, &aw, &ah));
    EXPECT_EQ(aw, c.want_w) << c.w;
    EXPECT_EQ(ah, c.want_h) << c.h;
    EXPECT_TRUE(a.gui->get_size(a.clap, &w, &h));
    EXPECT_EQ(w, c.want_w) << "the editor takes the adjusted size at once";
    EXPECT_EQ(h, c.want_h);
  }
  // set_size raises a size to the smallest window and no more; the open editor takes it over on
  // the toolkit's thread, at its next tick.
  EXPECT_TRUE(a.gui->set_size(a.clap, 150, 300));
  EXPECT_TRUE(a.gui->get_size(a.clap, &w, &h));
  EXPECT_EQ(w, min_w);
  EXPECT_EQ(h, 538u);
  ULXEngine::Instance(false)->run_timers();
  EXPECT_EQ(a.ed().width(), int(min_w));
  EXPECT_EQ(a.ed().height(), 538);
  a.gui->destroy(a.clap);
}

TEST_F(ClapEditor, EachPanelBoundsSizesByItsOwnLimits) {
  if (engine->get_dpi_scale() != 1.0f) GTEST_SKIP() << "the table is for a scale of 1";
  check_sizes<ConsoleEqA>("console EQ", 364, 184, 920);
  check_sizes<Wearing<editor::bus_compressor::panel>>("bus compressor", 328, 328, 1640);
  check_sizes<Wearing<editor::console_dynamics::panel>>("console dynamics", 364, 184, 920);
  check_sizes<Wearing<editor::channel_compressor::panel>>("channel compressor", 364, 184, 920);
  check_sizes<Wearing<editor::channel_eq::panel>>("channel EQ", 364, 184, 920);
  check_sizes<Wearing<editor::plate_reverb::panel>>("plate reverb", 364, 184, 920);
}

TEST_F(ClapEditor, AHiddenEditorsTickStandsStill) {
  Instance<ConsoleEqA> a;
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  const clap_window_t parent = root();
  ASSERT_TRUE(a.gui->set_parent(a.clap, &parent));
  ASSERT_TRUE(a.gui->show(a.clap));
  // A value from the host starts the info line's sequence.
  a.plugin.setParameter(1, 1.0f);
  engine->run_timers();
  const int running = a.ed().info_timer();
  ASSERT_GT(running, 0);
  engine->run_timers();
  EXPECT_EQ(a.ed().info_timer(), running - 1);
  ASSERT_TRUE(a.gui->hide(a.clap));
  for (int i = 0; i < 10; ++i) engine->run_timers();
  EXPECT_EQ(a.ed().info_timer(), running - 1) << "hidden: nothing advances";
  a.plugin.setParameter(3, 0.0f);  // waits in the inbox meanwhile
  engine->run_timers();
  EXPECT_EQ(a.ed().mirror(3), 0.5f);
  ASSERT_TRUE(a.gui->show(a.clap));
  engine->run_timers();
  EXPECT_EQ(a.ed().mirror(3), 0.0f);
  a.gui->destroy(a.clap);
}

TEST_F(ClapEditor, OtherThreadsValuesWaitForTheTickAndBypassGreysByItsRule) {
  Instance<ConsoleEqA> a;
  a.plugin.setParameter(15, 0.51f);
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  EXPECT_TRUE(a.ed().desaturated()) << "read at create: above 0.5 greys";
  std::thread audio([&] {
    a.plugin.setParameter(1, 1.0f);
    a.plugin.setParameter(15, 0.0f);
  });
  audio.join();
  EXPECT_EQ(a.ed().mirror(1), 0.5f) << "no widget touched off the editor's thread";
  engine->run_timers();
  EXPECT_EQ(a.ed().mirror(1), 1.0f);
  EXPECT_FALSE(a.ed().desaturated());
  a.plugin.setParameter(15, 0.5f);
  engine->run_timers();
  EXPECT_FALSE(a.ed().desaturated()) << "from the host: strictly above 0.5";
  a.plugin.setParameter(15, 0.51f);
  engine->run_timers();
  EXPECT_TRUE(a.ed().desaturated());
  a.gui->destroy(a.clap);
}

TEST_F(ClapEditor, OneGesturePerInteraction) {
  Instance<ConsoleEqA> a;
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  a.drain();
  editor::PanelEditor& ed = a.ed();
  const int left = editor::kX11Buttons.left;
  // A switch: flipped at the press, its gesture closed by the release.
  auto [sx, sy] = centre(ed, "_mHFBellSwitch");
  ed.button_press_handler(sx, sy, left);
  ed.button_release_handler(sx, sy, left);
  EXPECT_EQ(a.drain(), (std::vector<std::string>{"begin(10)", "value(10, 1.000000)", "end(10)"}));
  EXPECT_EQ(a.plugin.getParameter(10), 1.0f);
  // A drag on the HMF Q knob: begin at the press, values while moving, one end at the release.
  auto [kx, ky] = centre(ed, "_mHMFQControlKnob");
  ed.button_press_handler(kx, ky - 4, left);
  ed.motion_notify_handler(kx + 4, ky);
  ed.motion_notify_handler(kx + 4, ky + 2);
  ed.button_release_handler(kx + 4, ky + 2, left);
  const std::vector<std::string> events = a.drain();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "begin(4)");
  EXPECT_EQ(events.back(), "end(4)");
  for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].rfind("value(4, ", 0), 0u) << events[i];
  EXPECT_NE(a.plugin.getParameter(4), 0.5f);
  // A wheel notch is a whole gesture.
  ed.button_press_handler(kx, ky, editor::kX11Buttons.wheel_up);
  ed.button_release_handler(kx, ky, editor::kX11Buttons.wheel_up);
  const std::vector<std::string> wheel = a.drain();
  ASSERT_EQ(wheel.size(), 3u);
  EXPECT_EQ(wheel[0], "begin(4)");
  EXPECT_EQ(wheel[2], "end(4)");
  a.gui->destroy(a.clap);
}

// The corner drag: the window follows every second motion and the release; the host is asked
// for the new size only once the editor lives in its window.
TEST_F(ClapEditor, LiveResizeAsksTheHostOnlyWhenEmbedded) {
  for (const bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "embedded" : "not embedded");
    Instance<ConsoleEqA> a;
    ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
    const clap_window_t parent = root();
    if (embedded) {
      ASSERT_TRUE(a.gui->set_parent(a.clap, &parent));
    }
    editor::PanelEditor& ed = a.ed();
    const int w = ed.width(), h = ed.height();
    const int left = editor::kX11Buttons.left;
    ed.button_press_handler(w - 4, h - 4, left);
    ASSERT_TRUE(ed.live_resize());
    ed.motion_notify_handler(w + 16, h + 16);
    ed.motion_notify_handler(w + 36, h + 36);
    ed.motion_notify_handler(w + 56, h + 56);
    ed.button_release_handler(w + 56, h + 56, left);
    EXPECT_EQ(ed.width(), w + 60);
    EXPECT_EQ(ed.height(), h + 60);
    EXPECT_EQ(a.host.resizeRequests.load(), embedded ? 2 : 0);
    a.gui->destroy(a.clap);
  }
}

TEST_F(ClapEditor, RightFromTheLastProgramWrapsAndTheHostHearsEachValue) {
  Instance<ConsoleEqA> a;
  a.plugin.setProgram(6);
  a.drain();
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  editor::PanelEditor& ed = a.ed();
  EXPECT_EQ(ed.preset_index(), 6);
  ed.control_update_right_button();  // not yet navigating: shows the current name only
  EXPECT_STREQ(ed.info_text(), "06 Snare 02");
  EXPECT_EQ(a.plugin.current_program(), 6u);
  EXPECT_TRUE(a.drain().empty());
  ed.control_update_right_button();
  EXPECT_EQ(a.plugin.current_program(), 0u);
  EXPECT_STREQ(ed.info_text(), "Factory Defaults");
  const std::vector<std::string> events = a.drain();
  EXPECT_EQ(events.size(), 15u);
  EXPECT_EQ(events.front(), "value(0, 0.500000)");
  ed.control_update_left_button();
  EXPECT_EQ(a.plugin.current_program(), 6u);
  a.gui->destroy(a.clap);
}

TEST_F(ClapEditor, MetersReachTheEditorAfterEachBlock) {
  Instance<PlateReverbFace> a;
  ASSERT_TRUE(a.gui->create(a.clap, CLAP_WINDOW_API_X11, false));
  ASSERT_TRUE(a.plugin.activate(48000.0, 1, 64));
  ASSERT_TRUE(a.plugin.start_processing());
  const int led = a.ed().find("_mClipLED");
  ASSERT_GE(led, 0);
  std::vector<float> buf(64, 0.0f);
  float* ch[2] = {buf.data(), buf.data()};
  clap_audio_buffer_t io{ch, nullptr, 2, 0, 0};
  auto block = [&](uint32_t frames, float reading) {
    FakeMeters::reading = reading;
    clap_process_t p{-1, frames, nullptr, &io, &io, 1, 1, nullptr, nullptr};
    a.plugin.process(&p);
  };
  block(64, 1.0f);
  engine->run_timers();
  EXPECT_TRUE(a.ed().widget(size_t(led)).state) << "lit";
  block(0, 0.0f);  // a block without audio reports too
  engine->run_timers();
  EXPECT_FALSE(a.ed().widget(size_t(led)).state) << "dark after an empty block";
  block(0, 1.0f);
  engine->run_timers();
  EXPECT_TRUE(a.ed().widget(size_t(led)).state) << "lit by an empty block";
  block(64, 0.0f);
  engine->run_timers();
  EXPECT_FALSE(a.ed().widget(size_t(led)).state) << "dark";
  a.gui->destroy(a.clap);
}

}  // namespace
