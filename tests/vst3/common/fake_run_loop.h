// A host's run loop and editor frame for the run-loop glue tests: they record registrations.
#pragma once

#include <string>
#include <vector>

#include "kits/vst3/fobject.h"
#include "kits/vst3/iplugview.h"
#include "kits/vst3/irunloop.h"

namespace glue_test {

using namespace Steinberg;
using namespace Steinberg::Linux;

// Stands in for the two host objects that run-loop code asks for. A caller queries the frame for
// IRunLoop, receives the shared loop with one more reference, and registers handlers and timers
// with it. Each of those calls answers kResultOk and leaves a line of text in calls, in call
// order. Handlers are neither stored nor called back, so a test sees the bookkeeping but no event
// ever fires.
class FakeRunLoop : public FObject, public IRunLoop {
 public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
    if (query_as<IRunLoop>(iid, obj, this)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  tresult PLUGIN_API registerEventHandler(IEventHandler*, FileDescriptor fd) override {
    calls.push_back("registerEventHandler " + std::to_string(fd));
    return kResultOk;
  }
  tresult PLUGIN_API unregisterEventHandler(IEventHandler*) override {
    calls.push_back("unregisterEventHandler");
    return kResultOk;
  }
  tresult PLUGIN_API registerTimer(ITimerHandler*, TimerInterval ms) override {
    calls.push_back("registerTimer " + std::to_string(ms));
    return kResultOk;
  }
  tresult PLUGIN_API unregisterTimer(ITimerHandler*) override {
    calls.push_back("unregisterTimer");
    return kResultOk;
  }
  std::vector<std::string> calls;
};

// An editor's frame: offers the run loop (or nothing).
class FakeFrame : public FObject, public IPlugFrame {
 public:
  explicit FakeFrame(IRunLoop* loop) : _loop(loop) {}
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
    if (_loop && uid_equal(iid, IRunLoop::iid)) {
      // The reference is taken before the pointer goes out; whoever asked owns it and must release
      // it.
      _loop->addRef();
      *obj = _loop;
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultOk; }

 private:
  // Held without a reference, so the loop has to outlive the frame. Null makes a query for
  // IRunLoop fail.
  IRunLoop* _loop;
};

}  // namespace glue_test
