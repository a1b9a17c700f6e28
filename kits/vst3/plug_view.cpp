// CPluginView and EditorView.
#include "kits/vst3/plug_view.h"

#include "kits/vst3/edit_controller.h"

namespace Steinberg {

// Keeps an editor view's rectangle, parent window and frame for the host, and in EditorView
// reports attaching, removal and destruction to a controller. attached stores the window before
// its hook runs and removed forgets it after, so both hooks can read getSystemWindow. EditorView
// holds a reference on its controller from construction to destruction.
CPluginView::CPluginView(const ViewRect* rect) {
  if (rect) _rect = *rect;
}

tresult PLUGIN_API CPluginView::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IPlugView>(iid, obj, this)) return kResultOk;
  return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API CPluginView::attached(void* parent, FIDString) {
  _systemWindow = parent;
  attachedToParent();
  return kResultOk;
}

tresult PLUGIN_API CPluginView::removed() {
  removedFromParent();
  _systemWindow = nullptr;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::getSize(ViewRect* size) {
  if (!size) return kInvalidArgument;
  *size = _rect;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::onSize(ViewRect* newSize) {
  if (!newSize) return kInvalidArgument;
  _rect = *newSize;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::setFrame(IPlugFrame* frame) {
  _plugFrame = frame;
  return kResultOk;
}

namespace Vst {

EditorView::EditorView(EditController* controller, ViewRect* size) : CPluginView(size), _controller(controller) {
  if (_controller) _controller->addRef();
}

EditorView::~EditorView() {
  if (_controller) {
    // Must come before release, which may drop the last reference to the controller.
    _controller->editorDestroyed(this);
    _controller->release();
  }
}

tresult PLUGIN_API EditorView::attached(void* parent, FIDString type) {
  tresult result = CPluginView::attached(parent, type);
  if (_controller) _controller->editorAttached(this);
  return result;
}

tresult PLUGIN_API EditorView::removed() {
  // The reverse order of attached: the controller is told while the parent window is still known.
  if (_controller) _controller->editorRemoved(this);
  return CPluginView::removed();
}

}  // namespace Vst
}  // namespace Steinberg
