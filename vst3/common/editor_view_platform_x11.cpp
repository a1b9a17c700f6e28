// On Linux the view embeds by X window id and the host's run loop pumps the toolkit: the X
// connection's descriptor and a 40 ms timer, shared by every open editor of the module.
#include "vst3/common/editor_view_platform.h"

#include "vst3/common/run_loop_glue_x11.h"

namespace orvt::vst3 {

const char kEditorPlatformType[] = "X11EmbedWindowID";

bool connect_editor_pump(Steinberg::IPlugFrame* frame) {
  Steinberg::Linux::IRunLoop* loop = nullptr;
  if (!frame ||
      frame->queryInterface(Steinberg::Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) !=
          Steinberg::kResultOk ||
      !loop)
    return false;
  PluginIEventHandler* ev = PluginIEventHandler::Instance(false);
  if (ev)
    ev->incref();
  else
    (ev = PluginIEventHandler::Instance(true))->init();
  ev->connect(loop);
  PluginITimerHandler* tm = PluginITimerHandler::Instance(false);
  if (tm)
    tm->incref();
  else
    (tm = PluginITimerHandler::Instance(true))->init();
  tm->connect(loop, 40);
  loop->release();
  return true;
}

void disconnect_editor_pump() {
  if (PluginITimerHandler* tm = PluginITimerHandler::Instance(false)) {
    tm->disconnect();
    tm->decref();
  }
  if (PluginIEventHandler* ev = PluginIEventHandler::Instance(false)) {
    ev->disconnect();
    ev->decref();
  }
}

}  // namespace orvt::vst3
