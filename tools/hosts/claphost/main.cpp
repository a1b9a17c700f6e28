// claphost: a small CLAP host for tests: loads a module, reports its descriptor and extensions,
// processes audio with scripted events, round-trips state, opens the editor and times the
// plug-in. Output is "key=value" lines; --expect turns them into checks and the exit code
// reports any failure (2 for a bad command line).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/hosts/claphost/session.h"
#include "tools/hosts/common/numeric_option.h"

namespace {

using host_common::integer_option;
using host_common::number_option;

// Turns the command line into Options and expectations, then drives one Session through load,
// scan, instantiate, the chosen tasks and teardown. Values are checked as they are read, so a bad
// one ends the program before a module is loaded. The tasks run in a fixed order, whatever the
// order of the options, and share the Session, so one task can meet what an earlier one left
// behind. Results gather in the Report, which outlives the Session and decides the exit code.
const char kUsage[] =
    "usage: claphost [options] MODULE.clap\n"
    "  --params            list parameters, their values and texts (also into a 4-byte buffer)\n"
    "  --process           run audio: --signal pink|sine|impulse|silence or --in FILE.wav\n"
    "  --rate HZ --block N --seconds S   processing set-up (48000, 512, 1)\n"
    "  --set ID=VALUE[@OFFSET][:BLOCK]   a parameter-value event (repeatable; sent in the order given)\n"
    "  --event TYPE[@OFFSET][:BLOCK]     a core event of another type, e.g. 0 note on, 9 transport\n"
    "  --defaults          reset every parameter to its declared default at the first sample,\n"
    "                      as a host's reset does (before the --set events of that block)\n"
    "  --refuse-pushes N   the output event lists refuse the first N pushes\n"
    "  --out FILE.wav      write the processed audio (32-bit float)\n"
    "  --state             round-trip state through whole, chunked, short and failing streams\n"
    "  --load-state FILE   load state bytes from a file;  --save-state FILE  save them to one\n"
    "  --check             refused ids, old hosts, bad activation, careless blocks, null pointers\n"
    "  --bench             ns per stereo sample at 48 kHz, blocks of 512, pink noise, after\n"
    "                      one block carrying the --set and --event events\n"
    "  --bench-runs N      median of N one-second runs (9);  --bench-events N  events per block (0)\n"
    "  --bench-block N     samples per block in --bench (512)\n"
    "  --editor            open the editor in a host window and pump it (--editor-seconds S, 0.5)\n"
    "  --editor-invalid-parent   hand the editor a window that does not exist\n"
    "  --editor-resize WxH propose a size through adjust_size, then set_size what comes back\n"
    "  --editor-script CMD run CMD by the shell once the editor shows ($EDITOR_WINDOW; Linux);\n"
    "                      the editor is pumped until it exits\n"
    "  --expect KEY=VALUE  fail unless the last line printed as KEY had VALUE (repeatable)\n";

// Also handed to the number parsers as their error handler. It never returns, so the callers need
// no error path of their own.
[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "claphost: %s\n", message.c_str());
  std::exit(2);
}

// "ID=VALUE[@OFFSET][:BLOCK]" or, for --event, "TYPE[@OFFSET][:BLOCK]".
claphost::ScriptedEvent scripted(const std::string& option, const std::string& text, bool param) {
  claphost::ScriptedEvent e;
  std::string head = text, offset, block;
  // The block is cut off first, then the offset, because the block stands last. "3=0.5@64:2" gives
  // block "2", then offset "64", and leaves "3=0.5" for id 3 and value 0.5. Looking for '@' first
  // would leave "64:2" as the offset.
  if (size_t c = head.find(':'); c != std::string::npos) {
    block = head.substr(c + 1);
    head.resize(c);
  }
  if (size_t a = head.find('@'); a != std::string::npos) {
    offset = head.substr(a + 1);
    head.resize(a);
  }
  if (param) {
    const size_t eq = head.find('=');
    if (eq == std::string::npos) refuse("bad " + option + " " + text + " (want ID=VALUE[@OFFSET][:BLOCK])");
    e.id = static_cast<clap_id>(integer_option(option + " id", head.substr(0, eq).c_str(), 0, 0xFFFFFFFFLL, refuse));
    e.value = number_option(option + " value", head.substr(eq + 1).c_str(), -1e9, 1e9, refuse);
  } else {
    // 65535 is the largest type the event header's 16-bit field can hold.
    e.type = static_cast<int>(integer_option(option + " type", head.c_str(), 0, 65535, refuse));
  }
  // An empty part counts as not given: "3=0.5@" keeps the default offset, just like "3=0.5". The
  // offset is not compared with the block length here.
  if (!offset.empty())
    e.offset = static_cast<uint32_t>(integer_option(option + " offset", offset.c_str(), 0, 0xFFFFFFFFLL, refuse));
  if (!block.empty()) e.block = integer_option(option + " block", block.c_str(), 0, 1LL << 40, refuse);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  claphost::Options o;
  claphost::Report report;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on, so the loop does not read the value as an option. Whatever follows is taken,
    // even with a leading dash: "--out --state" names a file "--state".
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) refuse(a + " needs a value");
      return argv[++i];
    };
    if (a == "--params") o.params = true;
    else if (a == "--process") o.process = true;
    else if (a == "--defaults") o.defaults = true;
    else if (a == "--state") o.state = true;
    else if (a == "--check") o.check = true;
    else if (a == "--bench") o.bench = true;
    else if (a == "--editor") o.editor = true;
    else if (a == "--editor-invalid-parent") o.editorInvalidParent = true;
    else if (a == "--editor-script") o.editorScript = next();
    else if (a == "--editor-resize") {
      const std::string v = next();
      const size_t x = v.find('x');
      if (x == std::string::npos) refuse("bad --editor-resize " + v + " (want WxH)");
      // "800x600" splits at index 3 into 800 and 600. The minimum of 1 matters: runEditor takes a
      // width above 0 as the sign that a resize was asked for.
      o.editorResizeW = static_cast<uint32_t>(integer_option(a + " width", v.substr(0, x).c_str(), 1, 16384, refuse));
      o.editorResizeH = static_cast<uint32_t>(integer_option(a + " height", v.substr(x + 1).c_str(), 1, 16384, refuse));
    } else if (a == "--editor-seconds") o.editorSeconds = number_option(a, next(), 0, 600, refuse);
    else if (a == "--bench-runs") o.benchRuns = integer_option(a, next(), 1, 1000, refuse);
    else if (a == "--bench-events") o.benchEvents = integer_option(a, next(), 0, 512, refuse);
    else if (a == "--bench-block") o.benchBlock = integer_option(a, next(), 1, 8192, refuse);
    else if (a == "--rate") o.rate = number_option(a, next(), 1, 768000, refuse);
    else if (a == "--block") o.block = integer_option(a, next(), 1, 65536, refuse);
    else if (a == "--seconds") o.seconds = number_option(a, next(), 0, 3600, refuse);
    else if (a == "--refuse-pushes") o.refusePushes = integer_option(a, next(), 0, 1000000, refuse);
    else if (a == "--signal") o.signal = next();
    else if (a == "--in") o.inFile = next();
    else if (a == "--out") o.outFile = next();
    else if (a == "--load-state") o.loadStateFile = next();
    else if (a == "--save-state") o.saveStateFile = next();
    else if (a == "--set") o.events.push_back(scripted(a, next(), true));
    else if (a == "--event") o.events.push_back(scripted(a, next(), false));
    else if (a == "--expect") {
      const std::string e = next();
      // Splits at the first '=', so the expected value may contain more of them: "a=b=c" expects
      // "b=c" for key "a".
      const size_t eq = e.find('=');
      if (eq == std::string::npos) refuse("bad --expect " + e);
      report.expect(e.substr(0, eq), e.substr(eq + 1));
    } else if (a == "-h" || a == "--help") {
      // Takes effect where it stands: options before it have already been checked, those after it
      // are not read.
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "claphost: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    } else {
      // A later module path replaces an earlier one, so the last one given is loaded.
      o.module = a;
    }
  }
  if (o.module.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  {
    // The braces end the Session before the expectations are checked.
    claphost::Session s(report, o);
    if (s.load()) {
      // Runs even without a task, so a module path alone still gives a report.
      s.scan();
      // An instance is made only if something needs it. Options that merely tune a task, such as
      // --set or --rate, do not count.
      const bool work = o.params || o.process || o.state || o.check || o.bench || o.editor ||
                        !o.loadStateFile.empty() || !o.saveStateFile.empty();
      if (work && s.instantiate()) {
        // Comes before the tasks, so they start from whatever state this leaves.
        s.stateFiles();
        if (o.params) s.listParameters();
        if (o.process) s.processAudio();
        // Lists again to show the values after the audio ran. Since --expect looks at the last
        // line printed for a key, it then checks this second listing.
        if (o.params && o.process) s.listParameters();
        if (o.state) s.roundTripState();
        if (o.check) s.checkLifeCycle();
        if (o.editor) s.runEditor();
        if (o.bench) s.bench();
      }
      // Also runs when instantiate failed, since the module is loaded by then.
      s.teardown();
    }
  }
  // Reached after a failed load too, so a test can expect the lines such a failure prints.
  report.checkExpectations();
  return report.failed() ? 1 : 0;
}
