// Command-line parsing. Numbers are read whole: trailing text, NaN, infinities and values
// outside an option's range are refused rather than clamped, so a typo never runs a test
// with settings nobody asked for.
#include "tools/hosts/vst2host/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/vst2/aeffect.h"
#include "kits/vst2/opcodes.h"

namespace vst2host {

// Turns the argument list into an Options value, an error text or a request for help.
// parse_options goes through the arguments once, left to right, and its lambdas fetch, check and
// store each value with the strict readers above it. Repeating an option replaces its value,
// except that --set, --dispatch and --expect add to lists kept in command-line order. The first
// bad argument ends parsing, with the options before it already stored.
const char kUsage[] =
    "usage: vst2host [options] MODULE\n"
    "  MODULE              a VST2 module (.so or .dll)\n"
    "  --params            list parameters with names, labels and texts, programs, canDo answers\n"
    "  --program N         select program N (effSetProgram) after loading\n"
    "  --dispatch OP[:INDEX[:VALUE[:OPT]]]  a raw dispatcher call (VALUE a number or =ABCD)\n"
    "  --process           run audio: --signal pink|sine|impulse|silence or --in FILE.wav\n"
    "  --rate HZ --block N --seconds S   processing set-up (48000, 512, 1)\n"
    "  --set INDEX=VALUE[:BLOCK]   setParameter before block BLOCK (0) (repeatable)\n"
    "  --bypass            effSetBypass(1) before processing\n"
    "  --out FILE.wav      write the processed audio (32-bit float)\n"
    "  --chunks            preset and bank chunks through get and set, and refused ones\n"
    "  --save-preset F --save-bank F --load-preset F --load-bank F   chunks to and from files\n"
    "  --check             null pointers, bad rates and sizes, out-of-range indices\n"
    "  --bench             ns per stereo sample at 48 kHz, blocks of 512, pink noise, with the\n"
    "                      --set values set first\n"
    "  --bench-runs N      median of N one-second runs (9)\n"
    "  --editor            open the editor in a host window (--editor-seconds S, 0.5)\n"
    "  --editor-invalid-parent   hand the editor a window that does not exist\n"
    "  --editor-script CMD run CMD by the shell once the editor shows ($EDITOR_WINDOW);\n"
    "                      the editor is pumped until it exits\n"
    "  --knob-mode N       effSetEditKnobMode before the editor opens (0..2)\n"
    "  --expect KEY=VALUE  fail unless the last line printed as KEY had VALUE (repeatable)\n";

namespace {

// out may be overwritten even when this returns false, so callers read into a local first.
bool read_double(const char* text, double& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text, &end);
  // "1e999" sets errno and "12x" leaves end at the x, but "nan" and "inf" parse without complaint,
  // so isfinite is needed.
  return errno == 0 && *end == 0 && std::isfinite(out);
}

bool read_long(const char* text, long long& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  // Base 0 accepts prefixes: "0x10" is 16, and "010" is octal, so 8.
  out = std::strtoll(text, &end, 0);
  return errno == 0 && *end == 0;
}

// "=ABCD" gives the four characters as one number, first in the top byte.
bool read_value(const char* text, long long& out) {
  // Any other length falls through to read_long, which refuses it because of the equals sign.
  if (text[0] == '=' && std::strlen(text) == 5) {
    out = vst2_fourcc(text[1], text[2], text[3], text[4]);
    return true;
  }
  return read_long(text, out);
}

std::string range_text(double lo, double hi, bool loOpen) {
  char b[96];
  // Fifteen digits show a limit such as 2147483647 in full, where %g would print 2.14748e+09.
  std::snprintf(b, sizeof b, "%s%.15g, %.15g]", loOpen ? "(" : "[", lo, hi);
  return b;
}

}  // namespace

// error must be empty on entry, because text left in it fails even a good command line at the end.
// Help returns true at once, so it needs no module and later arguments are not looked at.
bool parse_options(int argc, char** argv, Options& o, std::string& error, bool& help) {
  help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = nullptr;
    auto next = [&]() -> bool {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      // Moving i here makes the loop skip the value. It is taken even when it looks like an
      // option: "--out --rate" stores "--rate" as the file name.
      v = argv[++i];
      return true;
    };
    auto real = [&](double& out, double lo, double hi, bool loOpen) -> bool {
      if (!next()) return false;
      double x = 0;
      // With loOpen the lower bound itself is refused: --rate 0 fails, while --seconds 0 is
      // accepted.
      if (!read_double(v, x) || (loOpen ? x <= lo : x < lo) || x > hi) {
        error = "bad " + a + " '" + v + "': expected a number in " + range_text(lo, hi, loOpen);
        return false;
      }
      out = x;
      return true;
    };
    auto whole = [&](int& out, long long lo, long long hi) -> bool {
      if (!next()) return false;
      long long x = 0;
      if (!read_long(v, x) || x < lo || x > hi) {
        error = "bad " + a + " '" + v + "': expected a whole number in " + range_text(double(lo), double(hi), false);
        return false;
      }
      // The callers' limits all fit in an int, so the cast loses nothing.
      out = int(x);
      return true;
    };
    // In the string options below, the comma expression stores v and yields true, so ok turns
    // false only when the value is missing.
    bool ok = true;
    if (a == "--params") o.params = true;
    else if (a == "--process") o.process = true;
    else if (a == "--chunks") o.chunks = true;
    else if (a == "--check") o.check = true;
    else if (a == "--bench") o.bench = true;
    else if (a == "--bypass") o.bypass = true;
    else if (a == "--editor") o.editor = true;
    else if (a == "--editor-invalid-parent") o.editorInvalidParent = true;
    else if (a == "--rate") ok = real(o.rate, 0.0, 1e6, true);
    else if (a == "--seconds") ok = real(o.seconds, 0.0, 3600.0, false);
    else if (a == "--editor-seconds") ok = real(o.editorSeconds, 0.0, 600.0, false);
    else if (a == "--block") ok = whole(o.block, 1, 65536);
    else if (a == "--bench-runs") ok = whole(o.benchRuns, 1, 1000);
    else if (a == "--program") ok = whole(o.program, 0, 0x7FFFFFFF);
    else if (a == "--knob-mode") ok = whole(o.knobMode, 0, 2);
    else if (a == "--signal") ok = next() && (o.signal = v, true);
    else if (a == "--in") ok = next() && (o.inFile = v, true);
    else if (a == "--out") ok = next() && (o.outFile = v, true);
    else if (a == "--save-preset") ok = next() && (o.savePreset = v, true);
    else if (a == "--save-bank") ok = next() && (o.saveBank = v, true);
    else if (a == "--load-preset") ok = next() && (o.loadPreset = v, true);
    else if (a == "--load-bank") ok = next() && (o.loadBank = v, true);
    else if (a == "--editor-script") ok = next() && (o.editorScript = v, true);
    else if (a == "--set") {
      // The break skips the ok test below the chain; the error text set by next makes the check
      // after the loop return false.
      if (!(ok = next())) break;
      // INDEX=VALUE[:BLOCK]
      std::string s = v;
      // The colon is looked for only after the equals sign. "3=0.5:2" has them at 1 and 5, giving
      // index 3, value text "0.5" and block 2.
      const size_t eq = s.find('='), colon = s.find(':', eq == std::string::npos ? 0 : eq);
      long long index = 0, block = 0;
      double value = 0;
      // The tests run in order, and the limits keep the later casts to 32 bits exact. An empty
      // part, as in "3=", is refused by the readers.
      ok = eq != std::string::npos && read_long(s.substr(0, eq).c_str(), index) && index >= 0 && index <= 0x7FFFFFFF &&
           read_double(s.substr(eq + 1, colon == std::string::npos ? std::string::npos : colon - eq - 1).c_str(), value) &&
           (colon == std::string::npos || (read_long(s.substr(colon + 1).c_str(), block) && block >= 0 && block <= 0x7FFFFFFF));
      if (!ok) error = "bad --set '" + s + "': expected INDEX=VALUE[:BLOCK] with whole INDEX, BLOCK >= 0 and a finite VALUE";
      else o.changes.push_back({VstInt32(index), float(value), int(block)});
    } else if (a == "--dispatch") {
      if (!(ok = next())) break;
      // OP[:INDEX[:VALUE[:OPT]]]
      std::vector<std::string> f;
      std::string s = v;
      // The last field is pushed before the break, so f[0] exists even for empty text. Empty
      // fields are kept: "5::1" gives "5", "" and "1", and is refused for its empty INDEX.
      for (size_t p = 0;;) {
        const size_t c = s.find(':', p);
        f.push_back(s.substr(p, c == std::string::npos ? std::string::npos : c - p));
        if (c == std::string::npos) break;
        p = c + 1;
      }
      long long op = 0, index = 0, value = 0;
      double opt = 0;
      // Each size test guards the access after it, and fields left out stay 0: "5:-1" calls opcode
      // 5 with index -1, value 0 and opt 0.
      ok = f.size() <= 4 && read_long(f[0].c_str(), op) && op >= 0 && op <= 0x7FFFFFFF &&
           (f.size() < 2 || (read_long(f[1].c_str(), index) && index >= -0x7FFFFFFF && index <= 0x7FFFFFFF)) &&
           (f.size() < 3 || read_value(f[2].c_str(), value)) && (f.size() < 4 || read_double(f[3].c_str(), opt));
      if (!ok) error = "bad --dispatch '" + s + "': expected OP[:INDEX[:VALUE[:OPT]]]";
      else if (op == effOpen || op == effClose) {
        // The comparison uses the parsed number, so a hexadecimal spelling is refused as well.
        error = "--dispatch: effOpen and effClose are the host's own calls";
        ok = false;
      } else o.dispatches.push_back({VstInt32(op), VstInt32(index), VstIntPtr(value), float(opt)});
    } else if (a == "--expect") {
      if (!(ok = next())) break;
      const std::string e = v;
      // Only the first equals sign splits, so "a=b=c" expects "b=c" under a, and "a=" expects an
      // empty value.
      const size_t eq = e.find('=');
      if (eq == std::string::npos) {
        error = "bad --expect " + e;
        ok = false;
      } else o.expected.emplace_back(e.substr(0, eq), e.substr(eq + 1));
    } else if (a == "-h" || a == "--help") {
      help = true;
      return true;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      ok = false;
    } else {
      // A later bare word replaces an earlier one.
      o.module = a;
    }
    if (!ok) return false;
  }
  // Catches the breaks above, which leave the loop with error set.
  if (!error.empty()) return false;
  if (o.module.empty()) {
    error = "no module given";
    return false;
  }
  return true;
}

}  // namespace vst2host
