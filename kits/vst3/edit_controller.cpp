// EditController.
#include "kits/vst3/edit_controller.h"

namespace Steinberg::Vst {

// Answers the host's parameter queries from the parameter container and passes edits on to the
// host's component handler. Lookups go by tag, except getParameterInfo, which goes by position.
// The two directions are separate: setParamNormalized stores a value without telling the host, and
// performEdit tells the host without storing. A change made in the user interface therefore needs
// both, with performEdit between beginEdit and endEdit.
EditController::~EditController() {
  if (_componentHandler) _componentHandler->release();
}

tresult PLUGIN_API EditController::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  // query_as takes the reference and casts to the matching base, which matters because each
  // interface has its own address inside the object.
  if (query_as<IEditController>(iid, obj, this) || query_as<IEditController2>(iid, obj, this)) {
    return kResultOk;
  }
  return ComponentBase::queryInterface(iid, obj);
}

tresult PLUGIN_API EditController::terminate() {
  // Parameter pointers obtained from the container must not be used after this; a later initialize
  // starts with no parameters.
  parameters.removeAll();
  if (_componentHandler) {
    _componentHandler->release();
    _componentHandler = nullptr;
  }
  return ComponentBase::terminate();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
  Parameter* p = parameters.getParameterByIndex(paramIndex);
  if (!p) return kResultFalse;
  // Copies the record, so the caller's info does not follow later changes.
  info = p->getInfo();
  return kResultOk;
}

tresult EditController::getParameterInfoByTag(ParamID tag, ParameterInfo& info) {
  Parameter* p = parameters.getParameter(tag);
  if (!p) return kResultFalse;
  info = p->getInfo();
  return kResultOk;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string) {
  Parameter* p = parameters.getParameter(tag);
  if (!p || !string) return kResultFalse;
  p->toString(valueNormalized, string);
  return kResultOk;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized) {
  Parameter* p = parameters.getParameter(tag);
  if (!p || !string) return kResultFalse;
  // The parameter judges the text; a text it rejects becomes kResultFalse.
  return p->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) {
  Parameter* p = parameters.getParameter(tag);
  // No error code is possible here, so an unknown tag returns the input unchanged: 0.25 stays
  // 0.25.
  return p ? p->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID tag, ParamValue plainValue) {
  Parameter* p = parameters.getParameter(tag);
  return p ? p->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID tag) {
  Parameter* p = parameters.getParameter(tag);
  // An unknown tag reads as 0.0, just like a parameter at its minimum; use getParameterInfoByTag
  // to tell them apart.
  return p ? p->getNormalized() : 0.0;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID tag, ParamValue value) {
  Parameter* p = parameters.getParameter(tag);
  if (!p) return kResultFalse;
  p->setNormalized(value);
  return kResultOk;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler) {
  // Without this early return, releasing the handler we already hold could delete it before the
  // addRef below.
  if (handler == _componentHandler) return kResultTrue;
  if (_componentHandler) _componentHandler->release();
  _componentHandler = handler;
  // Null is accepted and detaches the handler; edit calls then return kResultFalse.
  if (_componentHandler) _componentHandler->addRef();
  return kResultTrue;
}

tresult EditController::beginEdit(ParamID tag) {
  // The host's own result is passed back, so kResultFalse may also come from the handler.
  return _componentHandler ? _componentHandler->beginEdit(tag) : kResultFalse;
}

tresult EditController::performEdit(ParamID tag, ParamValue valueNormalized) {
  return _componentHandler ? _componentHandler->performEdit(tag, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID tag) {
  return _componentHandler ? _componentHandler->endEdit(tag) : kResultFalse;
}

}  // namespace Steinberg::Vst
