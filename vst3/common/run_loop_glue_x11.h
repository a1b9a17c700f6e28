// Lets the host's run loop pump the toolkit on Linux: a handler on the X connection's
// descriptor and a 40 ms timer, each a process-wide singleton counted by the editors using it.
//
// 1. The first editor opens: it creates both singletons and connects them to its frame's run
//    loop; later editors only add a count, the first usable run loop serves them all.
// 2. The host calls onFDIsSet / onTimer on its user-interface thread; both drain the X events.
// 3. Editors close: each disconnects (only the last user unregisters) and drops its count. When
//    the editor whose run loop serves the others closes, the handlers move to a remaining
//    editor's loop: a host need not service the frame of an editor that is gone.
#pragma once

#include <cstdint>

#include "kits/vst3/irunloop.h"
#include "kits/vst3/iplugview.h"

namespace orvt::vst3 {

// The host's references do not govern these objects: incref and decref do.
template <class Interface>
class RunLoopHandler : public Interface {
 public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override {
    if (obj) *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }

  void init() {}
  void incref() { ++_ref; }
  int32_t ref() const { return _ref; }
  Steinberg::Linux::IRunLoop* run_loop() const { return _mRunLoop; }

 protected:
  RunLoopHandler() = default;
  virtual ~RunLoopHandler() = default;
  // Holds a reference on the run loop while registered, so a host that drops its own
  // reference early cannot leave us calling into a freed loop.
  void keep(Steinberg::Linux::IRunLoop* loop) {
    _mRunLoop = loop;
    if (loop) loop->addRef();
  }
  void forget() {
    if (_mRunLoop) _mRunLoop->release();
    _mRunLoop = nullptr;
  }

  int32_t _ref = 1;
  Steinberg::Linux::IRunLoop* _mRunLoop = nullptr;
};

class PluginIEventHandler final : public RunLoopHandler<Steinberg::Linux::IEventHandler> {
 public:
  static PluginIEventHandler* Instance(bool create);
  void decref();
  void connect(Steinberg::Linux::IRunLoop* runLoop);
  void disconnect();
  // Unregisters from the present loop whatever the count, then connects to runLoop.
  void move_to(Steinberg::Linux::IRunLoop* runLoop);
  void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;

 private:
  ~PluginIEventHandler() override;
  static PluginIEventHandler* _mInstance;
};

class PluginITimerHandler final : public RunLoopHandler<Steinberg::Linux::ITimerHandler> {
 public:
  static PluginITimerHandler* Instance(bool create);
  void decref();
  void connect(Steinberg::Linux::IRunLoop* runLoop, uint64_t milliseconds);
  void disconnect();
  void move_to(Steinberg::Linux::IRunLoop* runLoop, uint64_t milliseconds);
  void PLUGIN_API onTimer() override;

 private:
  ~PluginITimerHandler() override;
  static PluginITimerHandler* _mInstance;
};

// What an editor (owner) does when its window is shown (attach) and when it closes (detach).
// The glue holds each open editor's run loop until it detaches, so the handlers can move to it.
// A detach by an owner that is not attached does nothing.
void run_loop_attach(const void* owner, Steinberg::IPlugFrame* frame);
void run_loop_detach(const void* owner);

}  // namespace orvt::vst3
