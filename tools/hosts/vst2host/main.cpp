// vst2host: a small VST2 host for tests: loads a module, reports what its opcodes answer, runs
// programs, chunks and audio, opens the editor and times processReplacing. Output is
// "key=value" lines; --expect turns them into checks and the exit code reports any failure
// (1), or a command line it refused (2).
#include <cstdio>

#include "tools/hosts/vst2host/options.h"
#include "tools/hosts/vst2host/session.h"

int main(int argc, char** argv) {
  vst2host::Options o;
  std::string error;
  bool help = false;
  if (!vst2host::parse_options(argc, argv, o, error, help)) {
    std::fprintf(stderr, "vst2host: %s\n%s", error.c_str(), vst2host::kUsage);
    return 2;
  }
  if (help) {
    std::fputs(vst2host::kUsage, stdout);
    return 0;
  }
  vst2host::Report report;
  for (auto& [key, value] : o.expected) report.expect(key, value);
  {
    vst2host::Session s(report, o);
    if (s.load() && s.instantiate()) {
      s.reportEffect();
      s.loadChunkFiles();
      if (o.params) s.listParameters();
      if (o.program >= 0) s.selectProgram(o.program);
      if (!o.dispatches.empty()) s.dispatchRaw();
      if (o.process) s.processAudio();
      if (o.chunks) s.roundTripChunks();
      s.saveChunkFiles();
      if (o.check) s.checkBadCalls();
      if (o.bench) s.bench();
      if (o.editor) s.runEditor();
      s.close();
    }
  }
  report.checkExpectations();
  return report.failed() ? 1 : 0;
}
