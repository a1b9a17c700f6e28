// The host's frame around the editor view: how the host answers the view's resize requests.
// Hosts differ here, and a view has to end up the size of the host's window under each.
#pragma once

#include <string>

#include "kits/vst3/fobject.h"
#include "kits/vst3/iplugview.h"

namespace vst3host {

using namespace Steinberg;

enum class ResizeMode {
  onsize,     // resize the window, then onSize with the size asked for
  compare,    // read getSize first and resize only when it differs, then onSize; the format
              // SDK's example host does this
  no_onsize,  // resize the window and answer kResultTrue, never calling onSize
};

// "onsize", "compare" or "no-onsize"; false for anything else.
bool parse_resize_mode(const char* text, ResizeMode& mode);

class EditorFrame : public FObject, public IPlugFrame {
 public:
  explicit EditorFrame(ResizeMode mode) : _mode(mode) {}
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override;

  long resizes = 0;         // resizeView calls
  long windowResizes = 0;   // of them, those that changed the host's window
  std::string lastResize;   // the size the last call asked for, "WxH"

 protected:
  virtual void resizeWindow(int w, int h) = 0;  // the host's window, inner size

 private:
  ResizeMode _mode;
};

std::string size_text(int w, int h);

}  // namespace vst3host
