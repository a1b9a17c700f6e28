// Protects the Linux run-loop glue: one registration per handler with the first usable run
// loop, only the last user unregisters, the run loop is held while registered, the handlers
// move to a remaining editor's loop when the editor of theirs closes, and they answer the
// host's reference calls without changing their lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ULX/ulx_engine/ULX_engine.h"
#include "tests/vst3/common/fake_run_loop.h"
#include "vst3/common/run_loop_glue_x11.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Linux;
using orvt::vst3::PluginIEventHandler;
using orvt::vst3::PluginITimerHandler;
using glue_test::FakeFrame;
using glue_test::FakeRunLoop;

using Calls = std::vector<std::string>;

TEST(RunLoopGlue, TwoEditorsShareTheFirstRunLoopAndTheLastOneUnregisters) {
  auto* first = new FakeRunLoop;
  auto* second = new FakeRunLoop;
  FakeFrame frame1(first), frame2(second);
  orvt::vst3::run_loop_attach(&frame1, &frame1);
  orvt::vst3::run_loop_attach(&frame2, &frame2);
  // Without a display connection there is no descriptor to watch: only the timer registers.
  EXPECT_EQ(first->calls, (Calls{"registerTimer 40"}));
  EXPECT_EQ(second->calls, Calls{});
  EXPECT_EQ(first->getRefCount(), 3u);  // held while registered and while its editor is open
  EXPECT_EQ(second->getRefCount(), 2u);
  EXPECT_EQ(PluginITimerHandler::Instance(false)->ref(), 2);
  orvt::vst3::run_loop_detach(&frame2);
  EXPECT_EQ(first->calls.size(), 1u);
  EXPECT_EQ(second->getRefCount(), 1u);
  EXPECT_NE(PluginITimerHandler::Instance(false), nullptr);
  orvt::vst3::run_loop_detach(&frame1);
  EXPECT_EQ(first->calls, (Calls{"registerTimer 40", "unregisterTimer"}));
  EXPECT_EQ(first->getRefCount(), 1u);
  EXPECT_EQ(PluginITimerHandler::Instance(false), nullptr);
  EXPECT_EQ(PluginIEventHandler::Instance(false), nullptr);
  first->release();
  second->release();
}

TEST(RunLoopGlue, AFrameWithoutRunLoopLeavesTheNextEditorsLoopInCharge) {
  auto* loop = new FakeRunLoop;
  FakeFrame none(nullptr), frame(loop);
  orvt::vst3::run_loop_attach(&none, &none);
  orvt::vst3::run_loop_attach(&frame, &frame);
  EXPECT_EQ(loop->calls, (Calls{"registerTimer 40"}));
  orvt::vst3::run_loop_detach(&none);
  orvt::vst3::run_loop_detach(&frame);
  EXPECT_EQ(loop->calls.back(), "unregisterTimer");
  loop->release();
}

TEST(RunLoopGlue, LoneEditorWithoutRunLoopUnregistersNothing) {
  FakeFrame none(nullptr);
  orvt::vst3::run_loop_attach(&none, &none);
  orvt::vst3::run_loop_detach(&none);
  EXPECT_EQ(PluginITimerHandler::Instance(false), nullptr);
}

TEST(RunLoopGlue, TheHandlersMoveToARemainingEditorsLoopWhenTheirEditorCloses) {
  auto* first = new FakeRunLoop;
  auto* second = new FakeRunLoop;
  auto* third = new FakeRunLoop;
  FakeFrame frame1(first), none(nullptr), frame2(second), frame3(third);
  int a, b, c, d;
  orvt::vst3::run_loop_attach(&a, &frame1);
  orvt::vst3::run_loop_attach(&b, &none);
  orvt::vst3::run_loop_attach(&c, &frame2);
  orvt::vst3::run_loop_attach(&d, &frame3);
  orvt::vst3::run_loop_detach(&a);
  // The first loop is let go entirely; the next open editor with a loop takes the handlers.
  EXPECT_EQ(first->calls, (Calls{"registerTimer 40", "unregisterTimer"}));
  EXPECT_EQ(first->getRefCount(), 1u);
  EXPECT_EQ(second->calls, (Calls{"registerTimer 40"}));
  EXPECT_EQ(PluginITimerHandler::Instance(false)->run_loop(), second);
  EXPECT_EQ(PluginITimerHandler::Instance(false)->ref(), 3);
  orvt::vst3::run_loop_detach(&d);  // not the serving loop: nothing moves
  EXPECT_EQ(third->calls, Calls{});
  EXPECT_EQ(third->getRefCount(), 1u);
  orvt::vst3::run_loop_detach(&c);  // only an editor without a loop is left: the handlers stay
  EXPECT_EQ(second->calls, (Calls{"registerTimer 40"}));
  orvt::vst3::run_loop_detach(&b);
  EXPECT_EQ(second->calls, (Calls{"registerTimer 40", "unregisterTimer"}));
  EXPECT_EQ(second->getRefCount(), 1u);
  EXPECT_EQ(PluginITimerHandler::Instance(false), nullptr);
  orvt::vst3::run_loop_detach(&a);  // a second detach owes nothing
  EXPECT_EQ(PluginITimerHandler::Instance(false), nullptr);
  first->release();
  second->release();
  third->release();
}

TEST(RunLoopGlue, EditorsSharingOneLoopKeepItWhenOneCloses) {
  auto* loop = new FakeRunLoop;
  FakeFrame frame1(loop), frame2(loop);
  orvt::vst3::run_loop_attach(&frame1, &frame1);
  orvt::vst3::run_loop_attach(&frame2, &frame2);
  orvt::vst3::run_loop_detach(&frame1);
  EXPECT_EQ(loop->calls, (Calls{"registerTimer 40"}));
  orvt::vst3::run_loop_detach(&frame2);
  EXPECT_EQ(loop->calls, (Calls{"registerTimer 40", "unregisterTimer"}));
  EXPECT_EQ(loop->getRefCount(), 1u);
  loop->release();
}

TEST(RunLoopGlue, HandlersIgnoreHostReferencesAndInterfaces) {
  PluginIEventHandler* e = PluginIEventHandler::Instance(true);
  PluginITimerHandler* t = PluginITimerHandler::Instance(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e->addRef(), 1u);
    EXPECT_EQ(t->release(), 1u);
  }
  void* obj = &obj;
  EXPECT_EQ(e->queryInterface(IEventHandler::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(t->queryInterface(FUnknown::iid, &obj), kNoInterface);
  // Without a toolkit engine the callbacks return at once.
  ASSERT_EQ(ULXEngine::Instance(false), nullptr);
  e->onFDIsSet(3);
  t->onTimer();
  e->decref();
  t->decref();
  EXPECT_EQ(PluginIEventHandler::Instance(false), nullptr);
}

}  // namespace
