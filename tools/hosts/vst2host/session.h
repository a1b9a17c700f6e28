// One effect instance in the host: the module, the record, our host callback and every step
// the command line asks for.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "kits/vst2/aeffect.h"
#include "tools/hosts/vst2host/module.h"
#include "tools/hosts/vst2host/options.h"
#include "tools/hosts/common/report.h"

namespace vst2host {

using host_common::Report;
using host_common::hex32;
using host_common::num;

// What the effect asked of the host through its callback, in order. Editors may call from
// their own thread, hence the lock.
class HostCalls {
 public:
  void add(const std::string& call);
  std::vector<std::string> since(size_t first) const;
  size_t size() const;

 private:
  mutable std::mutex _lock;
  std::vector<std::string> _calls;
};

class Session {
 public:
  Session(Report& report, const Options& options) : _r(report), _o(options) {}
  ~Session();

  bool load();
  bool instantiate();
  void reportEffect();
  void listParameters();
  void selectProgram(int program);
  void dispatchRaw();
  void loadChunkFiles();
  bool processAudio();
  void roundTripChunks();
  void saveChunkFiles();
  void checkBadCalls();
  void bench();
  void runEditor();
  void close();

  // The one session the host callback answers for (the host runs one effect at a time).
  static Session* current;
  static VstIntPtr VSTCALLBACK hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);

 private:
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  std::string text(VstInt32 opcode, VstInt32 index, size_t capacity, VstIntPtr value = 0);
  std::vector<char> chunk(bool preset);
  void startAudio(double rate, int block);
  void stopAudio();
  void reportCalls();
  // Before an editor opens: the knob mode when asked for, then the editor's size as the effect
  // reports it (0 x 0 when it gives none).
  void editorRect(int* w, int* h);

  Report& _r;
  const Options& _o;
  Module _module;
  AEffect* _effect = nullptr;
  HostCalls _calls;
  size_t _callsReported = 0;
};

// The four characters of a packed ID, first in the top byte; '.' for what is not printable.
std::string fourcc_text(VstInt32 id);

}  // namespace vst2host
