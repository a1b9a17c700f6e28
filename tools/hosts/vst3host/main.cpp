// vst3host: a small VST3 host for tests: scans a module, runs its life cycle, processes audio,
// round-trips state and times the processor. Output is "key=value" lines; --expect turns them
// into checks and the exit code reports any failure.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/hosts/common/host_options.h"
#include "tools/hosts/vst3host/session.h"

namespace {

// Turns the command line into an options record and a list of expectations, then drives one
// Session through a fixed sequence of steps and reduces the outcome to an exit code. Parsing ends
// before the module is loaded, so a refused option exits with 2 and the plug-in never runs. The
// session and the expectations share one Report: the lines the session prints are what the
// expectations are compared with, which is why they are checked last.
const char kUsage[] =
    "usage: vst3host [options] BUNDLE\n"
    "  BUNDLE              a NAME.vst3 folder or the module binary\n"
    "  --class N           the class to instantiate (default: the first audio module class)\n"
    "  --params            list parameters, their texts, units and program lists\n"
    "  --process           run audio: --signal pink|sine|impulse|silence or --in FILE.wav\n"
    "  --rate HZ --block N --seconds S   processing set-up (48000, 512, 1)\n"
    "  --set ID=VALUE[@OFFSET][:BLOCK]   a parameter change (repeatable)\n"
    "  --defaults          reset every parameter to its declared default in the first block, as\n"
    "                      a host's reset does (read-only and program-change ones left out)\n"
    "  --program LIST:INDEX   load a program through IUnitInfo::setUnitProgramData\n"
    "  --out FILE.wav      write the processed audio (32-bit float)\n"
    "  --state             round-trip processor and controller state, also through short\n"
    "                      and failing streams\n"
    "  --check             calls in the wrong state and with unknown IDs\n"
    "  --bench             ns per stereo sample at 48 kHz, blocks of 512, pink noise, after\n"
    "                      the --set changes and --program loads (a mono processor counts twice)\n"
    "  --bench-runs N      median of N one-second runs (9)\n"
    "  --editor            open the editor in a host window, pump it (--editor-seconds S, 1)\n"
    "  --editor-invalid-parent   hand the view a window that does not exist\n"
    "  --editor-script CMD run CMD by the shell once the editor shows ($EDITOR_WINDOW);\n"
    "                      the editor is pumped until it exits\n"
    "  --knob-mode N       the host's knob mode before the view opens\n"
    "  --resize-view MODE  how the host answers the view's IPlugFrame::resizeView:\n"
    "                      onsize     resize the window, then onSize (the default)\n"
    "                      compare    only when getSize differs from the request, then onSize\n"
    "                                 (as the format SDK's example host)\n"
    "                      no-onsize  resize the window and answer kResultTrue, no onSize\n"
    "  --editor-drag \"X,Y X,Y ...\"   Windows: a left-button drag posted to the editor's\n"
    "                      window: pressed at the first point, moved through the rest,\n"
    "                      released at the last (Linux drags with --editor-script)\n"
    "  --expect KEY=VALUE  fail unless the last line printed as KEY had VALUE (repeatable)\n";

// "X,Y X,Y ...": at least one point, each coordinate within what a window message carries.
bool parse_points(const char* text, std::vector<std::pair<int, int>>& points) {
  // Clearing first means a repeated option replaces the earlier points instead of adding to them.
  points.clear();
  const char* p = text;
  // Reads one number at p and moves p past it. strtol leaves end at p when it finds no digits,
  // which tells a missing number from a 0, and the range is tested on the long before it is
  // narrowed to int.
  auto coordinate = [&p](int& out) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p || v < -32768 || v > 32767) return false;
    out = int(v);
    p = end;
    return true;
  };
  while (*p) {
    int x = 0, y = 0;
    // The order of the tests is the grammar: "10,20 30,40" gives (10,20), skips the blank, then
    // gives (30,40), while "10 20" fails at the comma.
    if (!coordinate(x) || *p++ != ',' || !coordinate(y)) return false;
    points.emplace_back(x, y);
    while (*p == ' ') ++p;
  }
  // Empty text never enters the loop and is refused here.
  return !points.empty();
}

// Reads ID=VALUE[@OFFSET][:BLOCK] left to right, each conversion leaving end on the first
// character it did not take, so each test looks at the separator. "7=0.5@64:2" gives ID 7, value
// 0.5, offset 64, block 2. The offset must come before the block: "7=0.5:2@64" stops at the '@'
// and is refused. The ID may be hexadecimal, since base 0 reads 0x10 as 16.
bool parse_change(const char* text, vst3host::ParamChange& c) {
  char* end = nullptr;
  c.id = static_cast<Steinberg::Vst::ParamID>(std::strtoul(text, &end, 0));
  if (*end != '=') return false;
  c.value = std::strtod(end + 1, &end);
  c.offset = 0;
  c.block = 0;
  if (*end == '@') c.offset = static_cast<Steinberg::int32>(std::strtol(end + 1, &end, 10));
  if (*end == ':') c.block = static_cast<int>(std::strtol(end + 1, &end, 10));
  return *end == 0;
}

// What the host can hold: rates a plug-in might be asked for (including ones it must refuse),
// blocks up to 2^20 samples, and a generated signal of at most 2^27 frames in memory.
constexpr orvt::hosts::real_range kRate{1.0, 1e7};
constexpr orvt::hosts::int_range kBlock{1, 1 << 20};
// Zero is allowed: a generated signal of no frames still leads to one process() call with no
// samples.
constexpr orvt::hosts::real_range kSeconds{0.0, 3600.0};
// This is 2^27, about 2796 seconds at 48 kHz. It is a double because it is compared with a product
// that can reach 3.6e10.
constexpr double kMaxFrames = 134217728.0;
// The lower bound matters to bench(), which takes its median from a list that must hold at least
// one run.
constexpr orvt::hosts::int_range kBenchRuns{1, 1000};
// Class indices and knob modes go to the plug-in as they are, wrong ones included.
constexpr orvt::hosts::int_range kAnyInt{INT_MIN, INT_MAX};

}  // namespace

int main(int argc, char** argv) {
  vst3host::Options o;
  vst3host::Report report;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and advances i, so the loop does not read the value as an
    // option of its own. It exits when there is none, so callers use the pointer without a null
    // test. A leading dash is not special here, which lets "--class -1" through.
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    std::string error;
    // Returns only when the value was accepted; a refusal exits with 2, so the option chain below
    // needs no error path for numbers.
    auto real = [&](orvt::hosts::real_range range, double& out) {
      const char* v = next();
      if (orvt::hosts::parse_real(a.c_str(), v, range, out, error)) return;
      std::fprintf(stderr, "vst3host: %s\n", error.c_str());
      std::exit(2);
    };
    auto whole = [&](orvt::hosts::int_range range, int& out) {
      const char* v = next();
      if (orvt::hosts::parse_int(a.c_str(), v, range, out, error)) return;
      std::fprintf(stderr, "vst3host: %s\n", error.c_str());
      std::exit(2);
    };
    if (a == "--class") whole(kAnyInt, o.classIndex);
    else if (a == "--params") o.params = true;
    else if (a == "--process") o.process = true;
    else if (a == "--defaults") o.defaults = true;
    else if (a == "--state") o.state = true;
    else if (a == "--check") o.check = true;
    else if (a == "--bench") o.bench = true;
    else if (a == "--bench-runs") whole(kBenchRuns, o.benchRuns);
    else if (a == "--editor") o.editor = true;
    else if (a == "--editor-seconds") real(kSeconds, o.editorSeconds);
    else if (a == "--editor-invalid-parent") o.editorInvalidParent = true;
    else if (a == "--editor-script") o.editorScript = next();
    else if (a == "--knob-mode") whole(kAnyInt, o.knobMode);
    else if (a == "--resize-view") {
      const char* v = next();
      if (!vst3host::parse_resize_mode(v, o.resizeMode)) {
        std::fprintf(stderr, "vst3host: --resize-view %s: onsize, compare or no-onsize\n", v);
        return 2;
      }
    } else if (a == "--editor-drag") {
      const char* v = next();
      if (!parse_points(v, o.editorDrag)) {
        std::fprintf(stderr, "vst3host: --editor-drag \"%s\": points X,Y apart by blanks\n", v);
        return 2;
      }
    }
    else if (a == "--rate") real(kRate, o.rate);
    else if (a == "--block") whole(kBlock, o.block);
    else if (a == "--seconds") real(kSeconds, o.seconds);
    else if (a == "--signal") o.signal = next();
    else if (a == "--in") o.inFile = next();
    else if (a == "--out") o.outFile = next();
    else if (a == "--program") {
      char* end = nullptr;
      const char* v = next();
      // The list is read in base 0 and the index in decimal, so "0x10:5" means list 16, index 5.
      long list = std::strtol(v, &end, 0);
      if (*end != ':') {
        std::fprintf(stderr, "bad --program %s\n", v);
        return 2;
      }
      o.programs.emplace_back(static_cast<int>(list), std::atoi(end + 1));
    } else if (a == "--set") {
      vst3host::ParamChange c{};
      if (!parse_change(next(), c)) {
        // next() has already advanced i, so argv[i] is the refused value and not the option name.
        std::fprintf(stderr, "bad --set %s\n", argv[i]);
        return 2;
      }
      o.changes.push_back(c);
    } else if (a == "--expect") {
      std::string e = next();
      // Splitting at the first '=' lets the value hold more of them: "a=b=c" expects key a to have
      // the value "b=c". An empty value is accepted, a missing '=' is not.
      size_t eq = e.find('=');
      if (eq == std::string::npos) {
        std::fprintf(stderr, "bad --expect %s\n", e.c_str());
        return 2;
      }
      report.expect(e.substr(0, eq), e.substr(eq + 1));
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    } else {
      // With several plain arguments the last one is the bundle.
      o.bundle = a;
    }
  }
  // Tested after the loop because the two options may come in either order. An hour at 48 kHz is
  // 172,800,000 frames and is refused; 2700 seconds give 129,600,000 and pass.
  if (o.seconds * o.rate > kMaxFrames) {
    std::fprintf(stderr, "vst3host: --seconds %g at --rate %g is more than %.0f frames\n", o.seconds, o.rate,
                 kMaxFrames);
    return 2;
  }
  if (o.bundle.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  {
    // The inner scope destroys the session before the expectations are checked, so lines printed
    // during teardown count too.
    vst3host::Session s(report, o);
    if (s.load()) {
      s.scan();
      // Without one of these modes the run ends after the scan; --set or --program alone creates
      // no instance.
      if ((o.params || o.process || o.state || o.check || o.bench || o.editor) && s.instantiate()) {
        if (o.params) s.listParameters();
        // Programs load before any audio runs, because the edits they cause wait in the handler
        // and go out with the first block processed.
        for (auto [list, index] : o.programs) s.loadProgram(list, index);
        if (o.process) s.processAudio();
        // Prints the same keys a second time, so an --expect on a parameter value sees the value
        // after processing.
        if (o.params && o.process) s.listParameters();
        if (o.state) s.roundTripState();
        if (o.check) s.checkLifeCycle();
        if (o.bench) s.bench();
        if (o.editor) s.runEditor();
      }
      // Also runs when instantiate() failed, to let go of whatever it had created by then.
      s.teardown();
    }
  }
  report.checkExpectations();
  return report.failed() ? 1 : 0;
}
