// The run-loop handlers that pump the toolkit from a Linux host's loop.
#include "vst3/common/run_loop_glue_x11.h"

#include "ULX/ulx_engine/ULX_engine.h"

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
  int fd = engine->get_connection_number();
  if (fd < 0) return;
  keep(runLoop);
  _mRunLoop->registerEventHandler(this, fd);
}

void PluginIEventHandler::disconnect() {
  if (_ref != 1) return;
  if (_mRunLoop) _mRunLoop->unregisterEventHandler(this);
  forget();
}

void PluginIEventHandler::onFDIsSet(Steinberg::Linux::FileDescriptor) {
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine) return;
  while (engine->num_events() != 0) engine->run_once();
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

void PluginITimerHandler::onTimer() {
  ULXEngine* engine = ULXEngine::Instance(false);
  if (!engine) return;
  engine->run_idle();
  engine->run_timers();
  while (engine->num_events() != 0) engine->run_once();
}

void run_loop_attach(Steinberg::IPlugFrame* frame) {
  if (!frame) return;
  IRunLoop* loop = nullptr;
  if (frame->queryInterface(IRunLoop::iid, reinterpret_cast<void**>(&loop)) != Steinberg::kResultOk) loop = nullptr;
  if (PluginIEventHandler* e = PluginIEventHandler::Instance(false))
    e->incref();
  else
    PluginIEventHandler::Instance(true)->init();
  PluginIEventHandler::Instance(true)->connect(loop);
  if (PluginITimerHandler* t = PluginITimerHandler::Instance(false))
    t->incref();
  else
    PluginITimerHandler::Instance(true)->init();
  PluginITimerHandler::Instance(true)->connect(loop, 40);
  if (loop) loop->release();  // the handlers keep their own reference while registered
}

void run_loop_detach() {
  PluginITimerHandler* t = PluginITimerHandler::Instance(true);
  t->disconnect();
  t->decref();
  PluginIEventHandler* e = PluginIEventHandler::Instance(true);
  e->disconnect();
  e->decref();
}

}  // namespace orvt::vst3
