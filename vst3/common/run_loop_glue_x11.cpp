// The run-loop handlers that pump the toolkit from a Linux host's loop.
#include "vst3/common/run_loop_glue_x11.h"

#include <algorithm>
#include <vector>

#include "ULX/ulx_engine/ULX_backend_x11.h"

namespace orvt::vst3 {

using Steinberg::Linux::IRunLoop;

PluginIEventHandler* PluginIEventHandler::_mInstance = nullptr;
PluginITimerHandler* PluginITimerHandler::_mInstance = nullptr;

PluginIEventHandler* PluginIEventHandler::Instance(bool create) {
  if (!_mInstance && create) _mInstance = new PluginIEventHandler;
  return _mInstance;
}

PluginIEventHandler::~PluginIEventHandler() { _mInstance = nullptr; }

void PluginIEventHandler::decref() {
  if (--_ref == 0) delete this;
}

// The first run loop stays even when it is null, but a null one lets the next editor's in.
void PluginIEventHandler::connect(IRunLoop* runLoop) {
  if (_mRunLoop) return;
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine || !runLoop) return;
  int fd = engine->backend().get_connection_number();
  if (fd < 0) return;
  keep(runLoop);
  _mRunLoop->registerEventHandler(this, fd);
}

void PluginIEventHandler::disconnect() {
  if (_ref != 1) return;
  if (_mRunLoop) _mRunLoop->unregisterEventHandler(this);
  forget();
}

void PluginIEventHandler::move_to(IRunLoop* runLoop) {
  if (_mRunLoop) _mRunLoop->unregisterEventHandler(this);
  forget();
  connect(runLoop);
}

void PluginIEventHandler::onFDIsSet(Steinberg::Linux::FileDescriptor) {
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine) return;
  while (engine->backend().num_events() != 0) engine->run_once();
}

PluginITimerHandler* PluginITimerHandler::Instance(bool create) {
  if (!_mInstance && create) _mInstance = new PluginITimerHandler;
  return _mInstance;
}

PluginITimerHandler::~PluginITimerHandler() { _mInstance = nullptr; }

void PluginITimerHandler::decref() {
  if (--_ref == 0) delete this;
}

void PluginITimerHandler::connect(IRunLoop* runLoop, uint64_t milliseconds) {
  if (_mRunLoop || !runLoop) return;
  keep(runLoop);
  _mRunLoop->registerTimer(this, milliseconds);
}

void PluginITimerHandler::disconnect() {
  if (_ref != 1) return;
  if (_mRunLoop) _mRunLoop->unregisterTimer(this);
  forget();
}

void PluginITimerHandler::move_to(IRunLoop* runLoop, uint64_t milliseconds) {
  if (_mRunLoop) _mRunLoop->unregisterTimer(this);
  forget();
  connect(runLoop, milliseconds);
}

void PluginITimerHandler::onTimer() {
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine) return;
  engine->run_idle();
  engine->run_timers();
  while (engine->backend().num_events() != 0) engine->run_once();
}

namespace {

constexpr uint64_t kTimerMs = 40;

// An open editor and its frame's run loop (null when the frame offers none), referenced here.
struct Pumped {
  const void* owner;
  IRunLoop* loop;
};

// Touched only on the host's user-interface thread, at editor open and close.
std::vector<Pumped>& open_editors() {
  static std::vector<Pumped> editors;
  return editors;
}

// The handlers serve a loop whose editor has gone: they go to the loop of one still open,
// unless another open editor shares the loop. With no open editor left holding a loop they stay
// (the loop is still referenced) and the last detach unregisters them.
void leave_loop(IRunLoop* gone) {
  const std::vector<Pumped>& editors = open_editors();
  if (!gone || std::any_of(editors.begin(), editors.end(), [gone](const Pumped& p) { return p.loop == gone; }))
    return;
  auto next = std::find_if(editors.begin(), editors.end(), [](const Pumped& p) { return p.loop != nullptr; });
  if (next == editors.end()) return;
  if (PluginITimerHandler* t = PluginITimerHandler::Instance(false); t && t->run_loop() == gone)
    t->move_to(next->loop, kTimerMs);
  if (PluginIEventHandler* e = PluginIEventHandler::Instance(false); e && e->run_loop() == gone)
    e->move_to(next->loop);
}

}  // namespace

void run_loop_attach(const void* owner, Steinberg::IPlugFrame* frame) {
  if (!frame) return;
  IRunLoop* loop = nullptr;
  if (frame->queryInterface(IRunLoop::iid, reinterpret_cast<void**>(&loop)) != Steinberg::kResultOk) loop = nullptr;
  open_editors().push_back({owner, loop});  // keeps the reference the query gave
  if (PluginIEventHandler* e = PluginIEventHandler::Instance(false))
    e->incref();
  else
    PluginIEventHandler::Instance(true)->init();
  PluginIEventHandler::Instance(true)->connect(loop);
  if (PluginITimerHandler* t = PluginITimerHandler::Instance(false))
    t->incref();
  else
    PluginITimerHandler::Instance(true)->init();
  PluginITimerHandler::Instance(true)->connect(loop, kTimerMs);
}

void run_loop_detach(const void* owner) {
  std::vector<Pumped>& editors = open_editors();
  auto it = std::find_if(editors.begin(), editors.end(), [owner](const Pumped& p) { return p.owner == owner; });
  if (it == editors.end()) return;
  IRunLoop* gone = it->loop;
  editors.erase(it);
  leave_loop(gone);
  PluginITimerHandler* t = PluginITimerHandler::Instance(true);
  t->disconnect();
  t->decref();
  PluginIEventHandler* e = PluginIEventHandler::Instance(true);
  e->disconnect();
  e->decref();
  if (gone) gone->release();
}

}  // namespace orvt::vst3
