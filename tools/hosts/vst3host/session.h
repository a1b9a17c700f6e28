// One plug-in instance in the host: processor and controller with the host objects around them.
#pragma once

#include <string>
#include <vector>

#include "kits/vst3/iaudioprocessor.h"
#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/iunitinfo.h"
#include "tools/hosts/common/report.h"
#include "tools/hosts/vst3host/editor_frame.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "tools/hosts/vst3host/module_loader.h"

namespace vst3host {

using host_common::hex32;
using host_common::num;
using host_common::Report;

struct ParamChange {
  ParamID id;
  double value;
  int32 offset;
  int block;  // the block the change arrives in
};

struct Options {
  std::string bundle;
  int classIndex = -1;  // -1: the first audio module class
  bool params = false;
  bool process = false;
  bool state = false;
  bool check = false;
  bool bench = false;
  double rate = 48000.0;
  int block = 512;
  double seconds = 1.0;
  std::string inFile, outFile;
  std::string signal = "pink";
  std::vector<ParamChange> changes;
  bool defaults = false;  // every writable parameter's declared default arrives in block 0
  int benchRuns = 9;
  std::vector<std::pair<int, int>> programs;  // program list id, program index
  bool editor = false;           // open the editor in a host window and pump it
  double editorSeconds = 1.0;    // how long the run loop runs
  bool editorInvalidParent = false;
  std::string editorScript;      // run by the shell once the editor shows (EDITOR_WINDOW set)
  int knobMode = -1;             // IEditController2::setKnobMode before the view opens
  ResizeMode resizeMode = ResizeMode::onsize;  // how the frame answers the view's resize requests
  std::vector<std::pair<int, int>> editorDrag;  // Windows: a left-button drag in window pixels
};

class Session {
 public:
  Session(Report& report, const Options& options) : _r(report), _o(options) {}
  ~Session();

  bool load();
  void scan();
  bool instantiate();
  void listParameters();
  // Loads a program of a list; the controller's edits show up as handler calls.
  void loadProgram(int list, int index);
  // Runs audio through the processor; false when the processor refused to start.
  bool processAudio();
  void roundTripState();
  void checkLifeCycle();
  void bench();
  // Opens the editor view in a window of ours, pumps it through our run loop and reports it.
  void runEditor();
  void teardown();

 private:
  bool startProcessing(double rate, int block);
  void stopProcessing();
  void reportBuses();
  void reportCalls();
  // The knob mode set, the view created, its platform types and size reported; null when none.
  IPlugView* createEditorView(const char* platformType);
  // The resize requests, the sizes of view, host window and editor window ("WxH", "" when
  // unknown), and the size the controller keeps.
  void reportEditorSizes(IPlugView* view, const EditorFrame& frame, const std::string& hostWindow,
                         const std::string& child);
  std::vector<char> componentState();
  // --defaults: one change per writable, non-program parameter to its declared default.
  std::vector<ParamChange> defaultChanges();

  Report& _r;
  const Options& _o;
  Module _module;
  HostApplication* _host = new HostApplication;
  ComponentHandler* _handler = new ComponentHandler;
  TUID _cid{};
  IComponent* _component = nullptr;
  IAudioProcessor* _processor = nullptr;
  IEditController* _controller = nullptr;
  bool _singleComponent = false;
  ConnectionProxy* _toController = nullptr;
  ConnectionProxy* _toProcessor = nullptr;
  size_t _callsReported = 0;
  size_t _messagesReported = 0;
};

}  // namespace vst3host
