// The application as a program under Xvfb and a private JACK server, with the CLAP fixture as
// its plug-in: the quit signals (SIGINT, SIGTERM, SIGHUP, in a product's own program too), the
// window close with and without connections, the exit confirmation (in a product's own program
// too), the JACK error panel, a second instance, and the state file written and read back.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ULX/ulx_time/ULX_sys_time.h"
#include "editor/console_eq/console_eq_panel.h"
#include "editor/editor_geometry.h"
#include "jack_server.h"
#include "test_scaffolding.h"
#include "tests/support/x11_display.h"
#include "plugin/program_record.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

using orvt_test::Scratch;
using orvt_test::wait_for;

// Top-level windows of the program's class, in creation order, through our own connection.
struct X {
  // A window may go between finding it and using it; Xlib's default handler would end the test.
  static int ignore_errors(Display*, XErrorEvent*) { return 0; }
  Display* d = (XSetErrorHandler(ignore_errors), orvt_test::open_display());
  ~X() {
    if (d) XCloseDisplay(d);
  }
  std::vector<Window> windows(const char* cls) {
    std::vector<Window> out;
    Window root_ret, parent;
    Window* kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &kids, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
      XClassHint hint{};
      XWindowAttributes a{};
      if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
      if (XGetClassHint(d, kids[i], &hint)) {
        if (hint.res_class && std::strcmp(hint.res_class, cls) == 0) out.push_back(kids[i]);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    if (kids) XFree(kids);
    return out;
  }
  std::string name(Window w) {
    char* n = nullptr;
    std::string s;
    if (XFetchName(d, w, &n) && n) s = n;
    if (n) XFree(n);
    return s;
  }
  // Whether w calls itself a dialog (the pop-up panel does, the main window does not).
  bool dialog(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool is = false;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 1, False, XA_ATOM, &type, &format,
                           &n, &after, &data) == Success &&
        data && n == 1)
      is = *reinterpret_cast<Atom*>(data) == XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    if (data) XFree(data);
    return is;
  }
  // A CARDINAL property's first value, -1 when w has none.
  long cardinal(Window w, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long v = -1;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && n == 1)
      v = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return v;
  }
  std::string client_machine(Window w) {
    XTextProperty p{};
    std::string s;
    if (XGetWMClientMachine(d, w, &p) && p.value) s.assign(reinterpret_cast<char*>(p.value), p.nitems);
    if (p.value) XFree(p.value);
    return s;
  }
  std::pair<int, int> size(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    return {a.width, a.height};
  }
  // The first child window shown inside w (an embedded editor), 0 when none is.
  Window child(Window w) {
    Window root_ret, parent, found = 0;
    Window* kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root_ret, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable) found = kids[i];
    }
    if (kids) XFree(kids);
    return found;
  }
  void resize(Window w, int width, int height) {
    XResizeWindow(d, w, unsigned(width), unsigned(height));
    XFlush(d);
  }
  // A pointer event as the server would deliver it to the program that made the window.
  void pointer(Window w, int type, int x, int y, unsigned button) {
    XEvent e{};
    e.type = type;
    if (type == MotionNotify) {
      e.xmotion = {MotionNotify, 0, True, d, w, DefaultRootWindow(d), 0, CurrentTime, x, y, x, y, Button1Mask,
                   NotifyNormal, True};
    } else {
      e.xbutton = {type, 0, True, d, w, DefaultRootWindow(d), 0, CurrentTime, x, y, x, y,
                   type == ButtonRelease ? (Button1Mask << (button - 1)) : 0u, button, True};
    }
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
  }
  // What a window manager sends when the user closes the window.
  void close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
  }
  void key(Window w, const char* keysym) {
    for (int type : {KeyPress, KeyRelease}) {
      XEvent e{};
      e.xkey.type = type;
      e.xkey.display = d;
      e.xkey.window = w;
      e.xkey.root = DefaultRootWindow(d);
      e.xkey.same_screen = True;
      e.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(keysym));
      XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(d);
  }
};

class App {
 public:
  // extra: further "NAME=value" entries of the program's environment.
  App(const std::string& program, const fs::path& config, const fs::path& log,
      const std::vector<std::string>& extra = {})
      : _log(log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + config.string());
    env.push_back("HOME=" + config.string());
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&_pid, program.c_str(), &fa, nullptr, argv, envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~App() {
    if (_pid > 0 && !exited()) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
  }
  bool started() const { return _pid > 0; }
  pid_t pid() const { return _pid; }
  bool exited() {
    if (_status >= 0) return true;
    int st = 0;
    if (::waitpid(_pid, &st, WNOHANG) != _pid) return false;
    _status = WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
    return true;
  }
  // The exit status, or -1 when the program is still running after `seconds`.
  int wait_exit(int seconds = 60) { return wait_for([&] { return exited(); }, seconds) ? _status : -1; }
  void signal(int s) { ::kill(_pid, s); }
  std::string log() const {
    std::ifstream f(_log);
    return {std::istreambuf_iterator<char>(f), {}};
  }

 private:
  pid_t _pid = -1;
  int _status = -1;
  fs::path _log;
};

std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

constexpr const char* kClass = "ORVTFIXTURE";

// The console EQ A's state file and where its HF gain knob (CLAP id 1, the record's seventh
// leading float) lies in it.
constexpr const char* kProductState = "Orvanta/ORV731EA/plugin/state-ORV731EA.bin";
constexpr size_t kHfGainAt = 16 + 8 + 6 * 4;
constexpr float kHfGainAfterNotch = 0.5f + 1.0f / 48.0f;

// One wheel notch up on the console EQ A's HF gain knob, in its editor shown in a main window of
// width x height (at scale 1).
void notch_hf_gain_up(X& x, Window editor, int width, int height) {
  const orvt::editor::PanelDef& panel = orvt::editor::console_eq::panel_a();
  const orvt::editor::PanelFit fit =
      orvt::editor::fit_window(orvt::editor::Sizing::application, panel.design, width, height, 1.0f);
  const orvt::editor::WidgetDef* knob = nullptr;
  for (size_t i = 0; i < panel.widget_count; ++i)
    if (std::strcmp(panel.widgets[i].name, "_mHFGainControlKnob") == 0) knob = &panel.widgets[i];
  ASSERT_NE(knob, nullptr);
  const int kx = fit.x + orvt::editor::to_window(knob->x + knob->w, fit.scale);
  const int ky = fit.y + orvt::editor::to_window(knob->y + knob->w, fit.scale);
  x.pointer(editor, ButtonPress, kx, ky, 4);
  x.pointer(editor, ButtonRelease, kx, ky, 4);
}

class StandaloneApp : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(x.d, nullptr) << "no display";
    ASSERT_TRUE(server.start(48000, 256));
  }
  fs::path state_file(const char* ucn) const {
    return s.dir / "Orvanta" / kClass / "plugin" / (std::string("state-") + ucn + ".bin");
  }
  // The main window of the instance JACK named `ucn` (its class and title), once it is shown.
  // The fixture's pop-up panel has the same class and title (a build tag without a format
  // suffix is the panel's title) and may be up already when a loaded test first looks.
  Window main_window(const char* ucn) {
    Window found = 0;
    wait_for([&] {
      for (Window w : x.windows(ucn))
        if (x.name(w) == ucn && !x.dialog(w)) found = w;
      return found != 0;
    });
    return found;
  }
  // The program's other top-level windows of its class: the pop-up panel.
  size_t panels(Window main, const char* cls = kClass) {
    size_t n = 0;
    for (Window w : x.windows(cls)) n += w != main;
    return n;
  }
  Window panel(Window main, const char* cls = kClass) {
    Window found = 0;
    wait_for([&] {
      for (Window w : x.windows(cls))
        if (w != main) found = w;
      return found != 0;
    });
    return found;
  }
  Scratch s;
  X x;
  orvt_test::JackServer server;
};

}  // namespace

TEST_F(StandaloneApp, SigintQuitsAndWritesTheStateFile) {
  App app(ORVT_FIXTURE_APP, s.dir, s.dir / "log");
  ASSERT_TRUE(app.started());
  const Window w = main_window(kClass);
  ASSERT_NE(w, 0u) << app.log();
  EXPECT_EQ(x.size(w), std::make_pair(200, 100));
  app.signal(SIGINT);
  EXPECT_EQ(app.wait_exit(), 0) << app.log();
  EXPECT_NE(app.log().find("EC40:Application Main - Caught signal SIGINT\n"), std::string::npos);
  EXPECT_EQ(app.log().find("\nOrvanta Ltd\n\nORVTFIXTURE V3.1.4\n\n"), 0u);
  const auto bytes = slurp(state_file(kClass));
  ASSERT_EQ(bytes.size(), 16u + 8u);  // header and the fixture's 8-byte record
  const uint8_t header[16] = {0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 100, 0, 0, 0};
  EXPECT_TRUE(std::equal(header, header + 16, bytes.begin()));
}

TEST_F(StandaloneApp, StateFileSizesTheWindowAndABrokenOneIsIgnored) {
  fs::create_directories(state_file(kClass).parent_path());
  {
    std::ofstream f(state_file(kClass), std::ios::binary);
    const uint8_t bytes[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 1, 0, 0, 0xC8, 0, 0, 0,  // 300 x 200
                               'F', 'O', 'G', '1', 0, 0, 0x80, 0x3E};  // the fixture's record, gain 0.25
    f.write(reinterpret_cast<const char*>(bytes), 24);
  }
  {
    App app(ORVT_FIXTURE_APP, s.dir, s.dir / "log");
    const Window w = main_window(kClass);
    ASSERT_NE(w, 0u) << app.log();
    EXPECT_TRUE(wait_for([&] { return x.size(w) == std::make_pair(300, 200); })) << app.log();
    app.signal(SIGINT);
    ASSERT_EQ(app.wait_exit(), 0);
    EXPECT_EQ(app.log().find("ignored"), std::string::npos);
    const auto back = slurp(state_file(kClass));
    ASSERT_EQ(back.size(), 24u);
    EXPECT_EQ(back[8], 0x2C);  // the size it was given
    EXPECT_EQ(back[23], 0x3E);
  }
  std::ofstream(state_file(kClass), std::ios::binary).write("0123456789", 10);
  App app(ORVT_FIXTURE_APP, s.dir, s.dir / "log2");
  const Window w = main_window(kClass);
  ASSERT_NE(w, 0u);
  app.signal(SIGINT);
  ASSERT_EQ(app.wait_exit(), 0);
  const std::string log = app.log();
  EXPECT_NE(log.find("EC40:Application Main - State file " + state_file(kClass).string() + " ignored (10 bytes"),
            std::string::npos)
      << log;
  const auto back = slurp(state_file(kClass));
  ASSERT_EQ(back.size(), 24u);  // written afresh at the default size
  EXPECT_EQ(back[8], 200);
}

TEST_F(StandaloneApp, SecondInstanceHasItsOwnNameAndFile) {
  App first(ORVT_FIXTURE_APP, s.dir, s.dir / "log1");
  ASSERT_NE(main_window(kClass), 0u) << first.log();
  App second(ORVT_FIXTURE_APP, s.dir, s.dir / "log2");
  ASSERT_NE(main_window("ORVTFIXTURE-01"), 0u) << second.log();
  second.signal(SIGINT);
  first.signal(SIGINT);
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_EQ(first.wait_exit(), 0);
  EXPECT_TRUE(fs::exists(state_file(kClass)));
  EXPECT_TRUE(fs::exists(state_file("ORVTFIXTURE-01")));
}

TEST_F(StandaloneApp, CloseWithoutConnectionsQuitsAtOnce) {
  App app(ORVT_FIXTURE_APP, s.dir, s.dir / "log");
  const Window w = main_window(kClass);
  ASSERT_NE(w, 0u) << app.log();
  x.close(w);
  EXPECT_EQ(app.wait_exit(), 0) << app.log();
  EXPECT_NE(app.log().find("EC40:Applictaion Main - Main window close\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(state_file(kClass)));
}

// The fixture's program, whose entry makes the pop-up panel itself, and a product's, whose
// editor holds it: a close with a connection asks either way, INFO pressed or not.
struct Program {
  const char* path;
  const char* cls;  // window class, JACK client name and panel class alike
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.cls; }
class StandaloneAppClose : public StandaloneApp, public testing::WithParamInterface<Program> {};

TEST_P(StandaloneAppClose, CloseWithConnectionsAsksFirst) {
  const Program& program = GetParam();
  App app(program.path, s.dir, s.dir / "log");
  const Window w = main_window(program.cls);
  ASSERT_NE(w, 0u) << app.log();
  jack_client_t* c = jack_client_open("orvt-listener", JackNoStartServer, nullptr);
  ASSERT_NE(c, nullptr);
  jack_port_register(c, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  ASSERT_EQ(jack_activate(c), 0);
  ASSERT_EQ(jack_connect(c, (std::string(program.cls) + ":out-L").c_str(), "orvt-listener:in"), 0);

  // Cancel keeps the application.
  x.close(w);
  Window p = panel(w, program.cls);
  ASSERT_NE(p, 0u) << app.log();
  EXPECT_FALSE(app.exited()) << app.log();
  x.key(p, "Escape");
  ASSERT_TRUE(wait_for([&] { return panels(w, program.cls) == 0; })) << app.log();
  EXPECT_FALSE(app.exited());

  // A close while the box is open does nothing; Return on the box quits. The box's window goes
  // a moment before the panel counts as closed, so the close is repeated until a box shows.
  p = 0;
  ASSERT_TRUE(wait_for([&] {
    x.close(w);
    ULXSysTime().wait_ms(200);
    for (Window v : x.windows(program.cls))
      if (v != w) p = v;
    return p != 0;
  }, 6)) << app.log();
  x.close(w);
  ULXSysTime().wait_ms(300);
  EXPECT_FALSE(app.exited());
  EXPECT_EQ(panels(w, program.cls), 1u);
  x.key(p, "Return");
  EXPECT_EQ(app.wait_exit(), 0) << app.log();
  jack_deactivate(c);
  jack_client_close(c);
}

INSTANTIATE_TEST_SUITE_P(Programs, StandaloneAppClose,
                         testing::Values(Program{ORVT_FIXTURE_APP, kClass}, Program{ORVT_PRODUCT_APP, "ORV731EA"}),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(std::strcmp(info.param.cls, kClass) == 0 ? "Fixture" : "Product");
                         });

TEST_F(StandaloneApp, NoServerShowsTheErrorAndRunsOn) {
  server.stop();
  ::setenv("JACK_DEFAULT_SERVER", orvt_test::unused_server_name().c_str(), 1);
  App app(ORVT_FIXTURE_APP, s.dir, s.dir / "log");
  const Window w = main_window(kClass);
  ASSERT_NE(w, 0u) << app.log();
  const Window p = panel(w);
  ASSERT_NE(p, 0u) << app.log();
  EXPECT_NE(app.log().find("EC40:Application Main - Failed to connect to JACK\n"), std::string::npos);
  x.key(p, "Return");
  ASSERT_TRUE(wait_for([&] { return panels(w) == 0; })) << app.log();
  EXPECT_FALSE(app.exited());
  // Closes that arrive while the panel still counts as open do nothing; one after it quits.
  EXPECT_TRUE(wait_for([&] {
    x.close(w);
    ULXSysTime().wait_ms(200);
    return app.exited();
  }, 6)) << app.log();
  EXPECT_EQ(app.wait_exit(), 0) << app.log();
}

// The product's own program. Until its CLAP layer offers an editor it stops at the editor with
// the Part's line and 255; with an editor it runs, and SIGINT saves its 104-byte record.
TEST_F(StandaloneApp, ProductProgram) {
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log");
  ASSERT_TRUE(app.started());
  Window w = 0;
  wait_for([&] {
    for (Window v : x.windows("ORV731EA")) w = v;
    return w != 0 || app.exited();
  });
  const fs::path file = s.dir / "Orvanta/ORV731EA/plugin/state-ORV731EA.bin";
  if (w == 0) {
    EXPECT_EQ(app.wait_exit(), 255);
    EXPECT_NE(app.log().find("EC40:Application Main - Failed creating plug-in UI, unsupported extension\n"),
              std::string::npos)
        << app.log();
  } else {
    app.signal(SIGINT);
    EXPECT_EQ(app.wait_exit(), 0) << app.log();
  }
  EXPECT_EQ(slurp(file).size(), 16u + 104u);
}

// The main window names the process behind it and the machine it runs on, so a window manager
// can offer to end a hung program.
TEST_F(StandaloneApp, MainWindowNamesItsProcessAndMachine) {
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log");
  ASSERT_TRUE(app.started());
  const Window w = main_window("ORV731EA");
  ASSERT_NE(w, 0u) << app.log();
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(x.cardinal(w, "_NET_WM_PID"), long(app.pid()));
  EXPECT_EQ(x.client_machine(w), host);
  app.signal(SIGINT);
  EXPECT_EQ(app.wait_exit(), 0) << app.log();
}

// The product's editor is its main window: a configure gives the editor that size, bounded
// below by the application's smallest and not above; the panel is centred vertically, so a
// wheel notch at a knob's window position in a window much taller than wide reaches that knob;
// and a live resize that ends below the smallest size asks for the raised size, which the
// window and the state file then have.
TEST_F(StandaloneApp, ProductEditorFillsTheMainWindowWithThePanelCentred) {
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log", {"ULXDPI=96"});
  ASSERT_TRUE(app.started());
  const Window w = main_window("ORV731EA");
  ASSERT_NE(w, 0u) << app.log();
  Window editor = 0;
  ASSERT_TRUE(wait_for([&] { return (editor = x.child(w)) != 0; })) << app.log();

  struct Case {
    int w, h, ew, eh;
  } cases[] = {{5000, 3000, 5000, 3000}, {300, 400, 346, 538}, {400, 700, 400, 700}, {346, 1600, 346, 1600}};
  for (const Case& c : cases) {
    x.resize(w, c.w, c.h);
    EXPECT_TRUE(wait_for([&] { return x.size(editor) == std::make_pair(c.ew, c.eh); }))
        << c.w << "x" << c.h << " gave " << x.size(editor).first << "x" << x.size(editor).second << "\n"
        << app.log();
  }

  // The HF gain knob one notch up, where the centred panel lies far below the window's top.
  const orvt::editor::PanelFit fit = orvt::editor::fit_window(
      orvt::editor::Sizing::application, orvt::editor::console_eq::panel_a().design, 346, 1600, 1.0f);
  ASSERT_GT(fit.y, 200);
  notch_hf_gain_up(x, editor, 346, 1600);

  // From the corner of a 400 x 700 window to far below the smallest size, released after one
  // motion: the drag itself resizes nothing, its end does.
  x.resize(w, 400, 700);
  ASSERT_TRUE(wait_for([&] { return x.size(editor) == std::make_pair(400, 700); })) << app.log();
  x.pointer(editor, ButtonPress, 395, 695, 1);
  x.pointer(editor, MotionNotify, 95, 95, 0);
  x.pointer(editor, ButtonRelease, 95, 95, 1);
  EXPECT_TRUE(wait_for([&] { return x.size(w) == std::make_pair(346, 538); }))
      << x.size(w).first << "x" << x.size(w).second << "\n"
      << app.log();
  EXPECT_EQ(x.size(editor), std::make_pair(346, 538));

  app.signal(SIGINT);
  ASSERT_EQ(app.wait_exit(), 0) << app.log();
  const auto bytes = slurp(s.dir / kProductState);
  ASSERT_EQ(bytes.size(), 16u + 104u);
  namespace rb = orvt::plugin::record_bytes;
  EXPECT_EQ(rb::get_u32(&bytes[8]), 346u);
  EXPECT_EQ(rb::get_u32(&bytes[12]), 538u);
  EXPECT_FLOAT_EQ(rb::get_f32(&bytes[kHfGainAt]), kHfGainAfterNotch);
  EXPECT_FLOAT_EQ(rb::get_f32(&bytes[16 + 8 + 0 * 4]), 0.5f);  // the HF frequency knob beside it
}

// Every quit signal quits the product's program as SIGINT does: through the main loop, with the
// signal named in the log, status 0, and the state file holding what the user last set. The
// same while the exit confirmation waits for an answer, and before the main window exists.
struct QuitSignal {
  int number;
  const char* name;
};
void PrintTo(const QuitSignal& q, std::ostream* os) { *os << q.name; }
class StandaloneAppSignal : public StandaloneApp, public testing::WithParamInterface<QuitSignal> {
 protected:
  // The product's main window and its editor, once both are shown.
  bool product_windows(App& app, Window* main, Window* editor) {
    *main = main_window("ORV731EA");
    return *main != 0 && wait_for([&] { return (*editor = x.child(*main)) != 0 || app.exited(); }) && *editor != 0;
  }
  // Resizes the main window and waits for the editor to follow. The toolkit takes its one
  // connection's events in order, so every event sent before has been handled by then.
  bool resize(Window main, Window editor, int width, int height) {
    x.resize(main, width, height);
    return wait_for([&] { return x.size(editor) == std::make_pair(width, height); });
  }
  void expect_quit_by_signal(App& app) {
    EXPECT_EQ(app.wait_exit(), 0) << app.log();
    const std::string log = app.log();
    EXPECT_NE(log.find(std::string("EC40:Application Main - Caught signal ") + GetParam().name + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("EC40:Application Main - App shutdown\n"), std::string::npos) << log;
  }
};

TEST_P(StandaloneAppSignal, QuitsThroughTheMainLoopAndKeepsTheEdit) {
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log", {"ULXDPI=96"});
  Window w = 0, editor = 0;
  ASSERT_TRUE(product_windows(app, &w, &editor)) << app.log();
  ASSERT_TRUE(resize(w, editor, 400, 700)) << app.log();
  notch_hf_gain_up(x, editor, 400, 700);
  ASSERT_TRUE(resize(w, editor, 500, 800)) << app.log();

  app.signal(GetParam().number);
  expect_quit_by_signal(app);
  const auto bytes = slurp(s.dir / kProductState);
  ASSERT_EQ(bytes.size(), 16u + 104u) << app.log();
  namespace rb = orvt::plugin::record_bytes;
  EXPECT_EQ(rb::get_u32(&bytes[8]), 500u);
  EXPECT_EQ(rb::get_u32(&bytes[12]), 800u);
  EXPECT_FLOAT_EQ(rb::get_f32(&bytes[kHfGainAt]), kHfGainAfterNotch);
}

TEST_P(StandaloneAppSignal, QuitsWhileTheExitConfirmationIsUp) {
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log", {"ULXDPI=96"});
  Window w = 0, editor = 0;
  ASSERT_TRUE(product_windows(app, &w, &editor)) << app.log();
  ASSERT_TRUE(resize(w, editor, 400, 700)) << app.log();
  notch_hf_gain_up(x, editor, 400, 700);
  jack_client_t* c = jack_client_open("orvt-listener", JackNoStartServer, nullptr);
  ASSERT_NE(c, nullptr);
  jack_port_register(c, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  ASSERT_EQ(jack_activate(c), 0);
  ASSERT_EQ(jack_connect(c, "ORV731EA:out-L", "orvt-listener:in"), 0);
  // The box follows the notch in the toolkit's order of events, so the notch is taken once it shows.
  x.close(w);
  ASSERT_NE(panel(w, "ORV731EA"), 0u) << app.log();

  app.signal(GetParam().number);
  expect_quit_by_signal(app);
  const auto bytes = slurp(s.dir / kProductState);
  ASSERT_EQ(bytes.size(), 16u + 104u) << app.log();
  EXPECT_FLOAT_EQ(orvt::plugin::record_bytes::get_f32(&bytes[kHfGainAt]), kHfGainAfterNotch);
  jack_deactivate(c);
  jack_client_close(c);
}

// The server is held while the program opens its JACK client, so the signal comes before the
// main window exists. The signal may cut the client's opening short (the program then goes on
// without audio) or not; either way the program finishes its start-up, quits and writes the
// defaults.
TEST_P(StandaloneAppSignal, QuitsWhenSignalledBeforeTheWindowExists) {
  server.hold(true);
  App app(ORVT_PRODUCT_APP, s.dir, s.dir / "log");
  ASSERT_TRUE(app.started());
  const bool connecting = wait_for([&] {
    return app.log().find("EC40:Application Main - Connecting to JACK\n") != std::string::npos || app.exited();
  });
  EXPECT_TRUE(x.windows("ORV731EA").empty());
  app.signal(GetParam().number);
  server.hold(false);
  ASSERT_TRUE(connecting) << app.log();
  expect_quit_by_signal(app);
  const auto bytes = slurp(s.dir / kProductState);
  ASSERT_EQ(bytes.size(), 16u + 104u) << app.log();
  EXPECT_FLOAT_EQ(orvt::plugin::record_bytes::get_f32(&bytes[kHfGainAt]), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Signals, StandaloneAppSignal,
                         testing::Values(QuitSignal{SIGINT, "SIGINT"}, QuitSignal{SIGTERM, "SIGTERM"},
                                         QuitSignal{SIGHUP, "SIGHUP"}),
                         [](const testing::TestParamInfo<QuitSignal>& info) { return std::string(info.param.name); });
