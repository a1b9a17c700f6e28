// On Linux the view embeds by X window id and the host's run loop pumps the toolkit: the X
// connection's descriptor and a 40 ms timer, shared by every open editor of the module.
#include "vst3/common/editor_view_platform.h"

#include "vst3/common/run_loop_glue_x11.h"

namespace orvt::vst3 {

const char kEditorPlatformType[] = "X11EmbedWindowID";

bool connect_editor_pump(const void* owner, Steinberg::IPlugFrame* frame) {
  Steinberg::Linux::IRunLoop* loop = nullptr;
  if (!frame ||
      frame->queryInterface(Steinberg::Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) !=
          Steinberg::kResultOk ||
      !loop)
    return false;
  loop->release();
  run_loop_attach(owner, frame);
  return true;
}

void disconnect_editor_pump(const void* owner) { run_loop_detach(owner); }

}  // namespace orvt::vst3
