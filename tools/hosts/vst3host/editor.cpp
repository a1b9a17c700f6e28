// --editor on both platforms: the view made and measured before the platform's window takes
// it, the frame's answers to its resize requests, and what is reported once it has run.
#include <cstring>

#include "tools/hosts/vst3host/editor_frame.h"
#include "tools/hosts/vst3host/session.h"

namespace vst3host {

// Creates the plug-in's editor view, reports what it says about itself, and later reports how the
// sizes ended up. The platform code gets the view from createEditorView, attaches it to a window,
// and calls reportEditorSizes while the view still exists. In between, the view's resize requests
// reach EditorFrame, whose counters the final report reads. The mode that steers those answers is
// parsed from text here, and a null or unknown text leaves the caller's mode as it was.
bool parse_resize_mode(const char* text, ResizeMode& mode) {
  static const struct {
    const char* name;
    ResizeMode mode;
  } kModes[] = {{"onsize", ResizeMode::onsize}, {"compare", ResizeMode::compare}, {"no-onsize", ResizeMode::no_onsize}};
  for (const auto& m : kModes)
    if (text && std::strcmp(text, m.name) == 0) {
      mode = m.mode;
      return true;
    }
  return false;
}

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

tresult PLUGIN_API EditorFrame::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IPlugFrame>(iid, obj, this)) return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

// The request is counted before the mode is looked at, so the two counters can differ: in compare
// mode, a view that already reports 400x300 and asks for 400x300 adds one to resizes and none to
// windowResizes.
tresult PLUGIN_API EditorFrame::resizeView(IPlugView* view, ViewRect* r) {
  if (!view || !r) return kInvalidArgument;
  const int w = r->getWidth(), h = r->getHeight();
  lastResize = size_text(w, h);
  ++resizes;
  if (_mode == ResizeMode::compare) {
    ViewRect now{};
    if (view->getSize(&now) != kResultTrue) return kInternalError;
    if (now.getWidth() == w && now.getHeight() == h) return kResultTrue;
  }
  resizeWindow(w, h);
  ++windowResizes;
  switch (_mode) {
    case ResizeMode::no_onsize:
      return kResultTrue;
    case ResizeMode::compare: {
      // The view gets a copy, so nothing it writes there reaches the caller's rectangle.
      ViewRect given = *r;
      view->onSize(&given);
      return kResultTrue;
    }
    case ResizeMode::onsize:
      break;
  }
  return view->onSize(r);
}

IPlugView* Session::createEditorView(const char* platformType) {
  // A negative mode leaves the controller's knob mode alone; otherwise it is set before the view
  // is created.
  if (_o.knobMode >= 0) {
    IEditController2* c2 = nullptr;
    if (_controller->queryInterface(IEditController2::iid, reinterpret_cast<void**>(&c2)) == kResultOk && c2) {
      c2->setKnobMode(_o.knobMode);
      c2->release();
    }
  }
  IPlugView* view = _controller->createView("editor");
  if (!view) {
    _r.line("editor", "no view");
    return nullptr;
  }
  auto yes = [view](const std::string& type) {
    return view->isPlatformTypeSupported(type.c_str()) == kResultTrue ? "yes" : "no";
  };
  _r.line("editor.platform.x11", yes("X11EmbedWindowID"));
  // One letter too many, such as "HWNDs": a view that compares only the beginning of the type
  // gives itself away with a yes.
  _r.line("editor.platform.longer", yes(std::string(platformType) + "s"));
  _r.line("editor.platform.hwnd", yes("HWND"));
  ViewRect size{};
  view->getSize(&size);
  _r.line("editor.size", size_text(size.getWidth(), size.getHeight()));
  return view;
}

void Session::reportEditorSizes(IPlugView* view, const EditorFrame& frame, const std::string& hostWindow,
                                const std::string& child) {
  _r.line("editor.resizes", std::to_string(frame.resizes));
  if (frame.resizes) _r.line("editor.last_resize", frame.lastResize);
  _r.line("editor.window_resizes", std::to_string(frame.windowResizes));
  ViewRect size{};
  view->getSize(&size);
  _r.line("editor.final_size", size_text(size.getWidth(), size.getHeight()));
  // What the user sees: the host's window and the editor's inside it; a larger editor is clipped.
  _r.line("editor.host_window.final_size", hostWindow);
  if (!child.empty()) _r.line("editor.child.final_size", child);

  // The controller keeps the size the view reported through tags 98 and 99.
  auto* st = new MemoryStream;
  // The last 8 bytes are read as two floats, width then height; in a 20-byte state they start at
  // offset 12.
  if (_controller->getState(st) == kResultOk && st->bytes.size() >= 12) {
    float wh[2];
    std::memcpy(wh, st->bytes.data() + st->bytes.size() - 8, 8);
    _r.line("editor.stored_size", size_text(int(wh[0]), int(wh[1])));
  }
  st->release();
}

}  // namespace vst3host
