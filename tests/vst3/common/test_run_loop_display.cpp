// Protects the run-loop glue with a toolkit engine that has a display connection: the event
// handler watches the X connection's descriptor and both handlers drain the pending events.
#include <gtest/gtest.h>

#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "tests/vst3/common/fake_run_loop.h"
#include "vst3/common/run_loop_glue_x11.h"

namespace {

using glue_test::FakeFrame;
using glue_test::FakeRunLoop;
using Calls = std::vector<std::string>;

TEST(RunLoopDisplay, EventHandlerWatchesTheConnectionAndHandlersPump) {
  ULXEngine* engine = ULXEngine::Instance(true);
  ASSERT_TRUE(engine->open_display_connection());
  const int fd = engine->backend().get_connection_number();
  ASSERT_GE(fd, 0);
  auto* loop = new FakeRunLoop;
  FakeFrame frame(loop);
  orvt::vst3::run_loop_attach(&frame, &frame);
  EXPECT_EQ(loop->calls, (Calls{"registerEventHandler " + std::to_string(fd), "registerTimer 40"}));
  orvt::vst3::PluginIEventHandler::Instance(false)->onFDIsSet(fd);
  EXPECT_EQ(engine->backend().num_events(), 0);
  orvt::vst3::PluginITimerHandler::Instance(false)->onTimer();
  EXPECT_EQ(engine->backend().num_events(), 0);
  orvt::vst3::run_loop_detach(&frame);
  EXPECT_EQ(loop->calls, (Calls{"registerEventHandler " + std::to_string(fd), "registerTimer 40", "unregisterTimer",
                                "unregisterEventHandler"}));
  EXPECT_EQ(loop->getRefCount(), 1u);
  loop->release();
  engine->post_quit();
  engine->shutdown();
  engine->release();
}

}  // namespace
