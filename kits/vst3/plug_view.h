// CPluginView and EditorView: an IPlugView that keeps its rectangle, frame and parent window.
#pragma once

#include "kits/vst3/fobject.h"
#include "kits/vst3/iplugview.h"

namespace Steinberg {

class CPluginView : public FObject, public IPlugView {
 public:
  explicit CPluginView(const ViewRect* rect = nullptr);

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kNotImplemented; }
  // Keeps the parent window, then attachedToParent.
  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  // removedFromParent, then forgets the parent window.
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
  tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API getSize(ViewRect* size) override;
  tresult PLUGIN_API onSize(ViewRect* newSize) override;
  tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
  // Keeps the frame without a reference: the host owns it and clears it before releasing us.
  tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
  tresult PLUGIN_API canResize() override { return kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }

  virtual void attachedToParent() {}
  virtual void removedFromParent() {}

  const ViewRect& getRect() const { return _rect; }
  void setRect(const ViewRect& r) { _rect = r; }
  void* getSystemWindow() const { return _systemWindow; }
  IPlugFrame* getFrame() const { return _plugFrame; }
  bool isAttached() const { return _systemWindow != nullptr; }

 protected:
  ViewRect _rect{};
  void* _systemWindow = nullptr;
  IPlugFrame* _plugFrame = nullptr;
};

namespace Vst {

class EditController;

// A view of one EditController, which it keeps alive and tells when it is attached, removed
// and destroyed.
class EditorView : public CPluginView {
 public:
  explicit EditorView(EditController* controller, ViewRect* size = nullptr);
  ~EditorView() override;

  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  tresult PLUGIN_API removed() override;

  EditController* getController() const { return _controller; }

 protected:
  EditController* _controller;
};

}  // namespace Vst
}  // namespace Steinberg
