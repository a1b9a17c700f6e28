// One CLAP plug-in in the host: the module, the instance and the host objects around it.
#pragma once

#include <string>
#include <vector>

#include "kits/clap/ext/audio_ports.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/latency.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "tools/hosts/claphost/host_objects.h"
#include "tools/hosts/claphost/module_loader.h"
#include "tools/hosts/common/report.h"

namespace claphost {

using host_common::append_item;
using host_common::hex32;
using host_common::num;
using host_common::Report;

// An input event of the script: a parameter value, or (type set) another core event type.
struct ScriptedEvent {
  int type = CLAP_EVENT_PARAM_VALUE;
  clap_id id = 0;
  double value = 0.0;
  uint32_t offset = 0;
  long long block = 0;  // the block it arrives in
};

struct Options {
  std::string module;
  bool params = false;
  bool process = false;
  bool state = false;
  bool check = false;
  bool bench = false;
  bool editor = false;
  double rate = 48000.0;
  long long block = 512;
  double seconds = 1.0;
  std::string inFile, outFile;
  std::string signal = "pink";
  std::vector<ScriptedEvent> events;
  bool defaults = false;  // every parameter's declared default arrives at the first sample
  long long refusePushes = 0;
  long long benchRuns = 9;
  long long benchEvents = 0;  // parameter events per block in --bench
  long long benchBlock = 512;  // samples per block in --bench
  std::string loadStateFile, saveStateFile;
  double editorSeconds = 0.5;
  bool editorInvalidParent = false;
  std::string editorScript;  // run by the shell once the editor shows (EDITOR_WINDOW set)
  uint32_t editorResizeW = 0, editorResizeH = 0;  // a size proposed through adjust_size
};

class Session {
 public:
  Session(Report& report, const Options& options) : _r(report), _o(options) {}
  ~Session() { teardown(); }

  bool load();
  // The entry's version and the factory's descriptors.
  void scan();
  // Creates and initialises the plug-in of descriptor 0; reports its extensions and ports.
  bool instantiate();
  void listParameters();
  bool processAudio();
  void roundTripState();
  void stateFiles();
  void checkLifeCycle();
  void bench();
  // Opens the editor in a window of ours, pumps it and answers its requests with flush.
  void runEditor();
  void teardown();

 private:
  bool activate(double rate, uint32_t maxFrames);
  void deactivate();
  std::vector<unsigned char> saveState();
  bool loadState(const std::vector<unsigned char>& bytes, uint64_t chunk = 0, int64_t limit = -1,
                 bool broken = false);
  void reportOutput(const OutputEvents& out, const std::string& prefix);

  Report& _r;
  const Options& _o;
  Module _module;
  Host _host;
  const clap_plugin_t* _plugin = nullptr;
  const clap_plugin_audio_ports_t* _ports = nullptr;
  const clap_plugin_params_t* _params = nullptr;
  const clap_plugin_state_t* _state = nullptr;
  const clap_plugin_gui_t* _gui = nullptr;
  const clap_plugin_latency_t* _latency = nullptr;
  bool _active = false;
};

}  // namespace claphost
