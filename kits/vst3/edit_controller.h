// EditController: parameters, the host's component handler and the edit calls; base of our controllers.
#pragma once

#include "kits/vst3/component_base.h"
#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/parameter.h"

namespace Steinberg::Vst {

class EditorView;

class EditController : public ComponentBase, public IEditController, public IEditController2 {
 public:
  EditController() = default;
  ~EditController() override;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  tresult PLUGIN_API initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
  // Drops the parameters and the component handler, then ComponentBase::terminate.
  tresult PLUGIN_API terminate() override;

  tresult PLUGIN_API setComponentState(IBStream*) override { return kNotImplemented; }
  tresult PLUGIN_API setState(IBStream*) override { return kNotImplemented; }
  tresult PLUGIN_API getState(IBStream*) override { return kNotImplemented; }
  int32 PLUGIN_API getParameterCount() override { return parameters.getParameterCount(); }
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized, String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  // Stores the value (clamped); kResultFalse for an unknown tag.
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
  // Keeps the handler (one reference); the same handler again is a no-op.
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString) override { return nullptr; }

  tresult PLUGIN_API setKnobMode(KnobMode) override { return kResultFalse; }
  tresult PLUGIN_API openHelp(TBool) override { return kResultFalse; }
  tresult PLUGIN_API openAboutBox(TBool) override { return kResultFalse; }

  // The edit protocol towards the host; kResultFalse without a component handler. [main-thread]
  tresult beginEdit(ParamID tag);
  tresult performEdit(ParamID tag, ParamValue valueNormalized);
  tresult endEdit(ParamID tag);
  tresult getParameterInfoByTag(ParamID tag, ParameterInfo& info);
  IComponentHandler* getComponentHandler() const { return _componentHandler; }

  // Views tell their controller when the host opens, closes and deletes them. [main-thread]
  virtual void editorAttached(EditorView*) {}
  virtual void editorRemoved(EditorView*) {}
  virtual void editorDestroyed(EditorView*) {}

 protected:
  ParameterContainer parameters;

 private:
  IComponentHandler* _componentHandler = nullptr;
};

}  // namespace Steinberg::Vst
