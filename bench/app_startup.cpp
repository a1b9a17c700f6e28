// bench_app_startup: how long a standalone application takes from exec to its editor's first
// frame on the screen. Each start runs the program with an empty configuration folder of its
// own (no state file, the editor at its default size), watches the display from outside for
// the program's main window (found by its window class) and reads the window's pixels over and
// over until the editor's panel shows whole: a frame of many colours (an undrawn window is one
// flat colour) that then stays as it is. Watching from outside leaves the program exactly as it
// ships; the figure is the moment the whole frame had reached the X server, what a user sees,
// within one read of the window (a few ms). The program is then stopped with SIGINT, as a user
// at a terminal would, and waited for before the next start.
// Needs DISPLAY and a JACK server for the program to join (the caller runs private ones).
// Prints "startup.ms=" per start and "startup.median_ms=" (exit 1 when a start failed).
// Usage: bench_app_startup [--starts N] [--timeout-s S] PROGRAM WINDOW_CLASS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "tools/hosts/common/numeric_option.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// An editor panel has far more colours than this; a flat fill or a two-colour pattern far fewer.
constexpr size_t kDrawnColours = 64;
// No piece of one frame follows the last by this long (the toolkit draws a frame in one go).
constexpr double kSettledMs = 150;

int ignore_errors(Display*, XErrorEvent*) { return 0; }  // a window may go while we look at it

// The viewable top-level window of the class, or 0.
Window find_window(Display* d, const char* cls) {
  Window root_ret, parent, found = 0;
  Window* kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    XClassHint hint{};
    if (XGetClassHint(d, kids[i], &hint)) {
      if (hint.res_class && std::strcmp(hint.res_class, cls) == 0) found = kids[i];
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
  }
  if (kids) XFree(kids);
  return found;
}

// The window's pixels, its children's drawing included; empty when it cannot be read.
std::vector<char> pixels(Display* d, Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a) || a.width <= 0 || a.height <= 0) return {};
  XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!img) return {};
  std::vector<char> out(img->data, img->data + size_t(img->bytes_per_line) * size_t(img->height));
  XDestroyImage(img);
  return out;
}

// Whether a window's pixels show drawing rather than a flat fill.
bool colourful(const std::vector<char>& px) {
  std::unordered_set<uint32_t> colours;
  for (size_t i = 0; i + 4 <= px.size() && colours.size() < kDrawnColours; i += 4) {
    uint32_t v;
    std::memcpy(&v, px.data() + i, 4);
    colours.insert(v & 0xFFFFFFu);
  }
  return colours.size() >= kDrawnColours;
}

struct Start {
  pid_t pid = -1;
  fs::path config;

  explicit Start(const std::string& program) {
    char tmpl[] = "/tmp/orvt_startup_XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    config = tmpl;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + config.string());
    env.push_back("HOME=" + config.string());
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, (config / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  bool running() { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
  // SIGINT and a generous wait for the program's own shut-down, then SIGKILL.
  ~Start() {
    if (pid > 0) {
      ::kill(pid, SIGINT);
      int i = 0;
      while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (++i == 2000) {
          std::fprintf(stderr, "bench_app_startup: the program did not quit on SIGINT\n");
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
          break;
        }
        ::usleep(5000);
      }
    }
    std::error_code ec;
    if (!config.empty()) fs::remove_all(config, ec);
  }
};

// Milliseconds from exec to the first drawn frame, or a negative number when it never came.
double one_start(Display* d, const std::string& program, const char* cls, double timeout_s) {
  const Clock::time_point t0 = Clock::now();
  Start s(program);
  if (s.pid <= 0) {
    std::fprintf(stderr, "bench_app_startup: cannot start %s\n", program.c_str());
    return -1;
  }
  // The toolkit puts a frame on the screen in pieces: the frame counts from the first read
  // that shows it whole, known once the pixels have stayed the same for kSettledMs.
  Window w = 0;
  std::vector<char> last;
  double last_change_ms = -1;
  while (std::chrono::duration<double>(Clock::now() - t0).count() < timeout_s) {
    if (!w) w = find_window(d, cls);
    if (w) {
      std::vector<char> px = pixels(d, w);
      const double now_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (px != last) {
        last_change_ms = colourful(px) ? now_ms : -1;
        last = std::move(px);
      } else if (last_change_ms >= 0 && now_ms - last_change_ms >= kSettledMs) {
        return last_change_ms;
      }
    }
    if (!s.running()) {
      s.pid = -1;
      std::fprintf(stderr, "bench_app_startup: %s ended before it drew\n", program.c_str());
      return -1;
    }
    ::usleep(w ? 0 : 500);
  }
  std::fprintf(stderr, "bench_app_startup: no drawn window of class %s within %.0f s\n", cls, timeout_s);
  return -1;
}

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr,
               "bench_app_startup: %s\nusage: bench_app_startup [--starts N] [--timeout-s S] PROGRAM WINDOW_CLASS\n",
               message.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  long long starts = 5;
  double timeout_s = 60;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--starts" || a == "--timeout-s") {
      if (i + 1 >= argc) refuse(a + " needs a value");
      const char* v = argv[++i];
      const double x = host_common::number_option(a, v, 1, 1000, refuse);
      if (a == "--starts") starts = static_cast<long long>(x);
      else timeout_s = x;
    } else if (a.starts_with("--")) {
      refuse("unknown option " + a);
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2) refuse("a program and its window class are needed");
  XSetErrorHandler(ignore_errors);
  Display* d = XOpenDisplay(nullptr);
  if (!d) refuse("no display (DISPLAY)");
  std::vector<double> ms;
  int failed = 0;
  for (long long i = 0; i < starts; ++i) {
    const double t = one_start(d, args[0], args[1].c_str(), timeout_s);
    if (t < 0) {
      ++failed;
      continue;
    }
    std::printf("startup.ms=%.1f\n", t);
    std::fflush(stdout);
    ms.push_back(t);
  }
  XCloseDisplay(d);
  if (ms.empty()) return 1;
  std::sort(ms.begin(), ms.end());
  std::printf("startup.starts=%zu\nstartup.median_ms=%.1f\n", ms.size(), ms[ms.size() / 2]);
  return failed ? 1 : 0;
}
