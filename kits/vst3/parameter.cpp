// Parameter and ParameterContainer.
#include "kits/vst3/parameter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/vst3/ustring.h"

namespace Steinberg::Vst {

// Holds parameters as normalized values, turns them into text and back, and finds them by id or by
// position. setNormalized clamps what it stores, while the constructor takes the record's default
// as it stands. toString and fromString go through toPlain and toNormalized, so a subclass that
// overrides that pair changes the scale without touching the text code. The addParameter overloads
// all end in the one taking a unique_ptr, where _params becomes the owner and _byTag the index.
Parameter::Parameter(const ParameterInfo& info) : _info(info), _valueNormalized(info.defaultNormalizedValue) {}

bool Parameter::setNormalized(ParamValue v) {
  // NaN would poison every later computation; it counts as the lower end.
  if (!(v > 0.0)) v = 0.0;
  if (v > 1.0) v = 1.0;
  // Compared after clamping: 1.7 sent to a parameter already at 1.0 answers false.
  if (v == _valueNormalized) return false;
  _valueNormalized = v;
  return true;
}

void Parameter::toString(ParamValue valueNormalized, String128 string) const {
  char text[64];
  // Exactly 0.5 reads "Off".
  if (_info.stepCount == 1) {
    std::snprintf(text, sizeof(text), "%s", valueNormalized > 0.5 ? "On" : "Off");
  } else {
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(_precision), toPlain(valueNormalized));
  }
  utf8_to_utf16(text, string, 128);
}

bool Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
  char text[256];
  utf16_to_utf8(string, text, sizeof(text));
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // end == text means that no number was read. strtod also accepts "inf" and "nan", which isfinite
  // refuses; text after the number is ignored, so "0.5 x" gives 0.5.
  if (end == text || !std::isfinite(v)) return false;
  valueNormalized = toNormalized(v);
  return true;
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> p) {
  if (!p || _byTag.count(p->getInfo().id)) return nullptr;
  Parameter* raw = p.get();
  // The raw pointer stays good when _params grows, since only the unique_ptr moves.
  _byTag[raw->getInfo().id] = raw;
  _params.push_back(std::move(p));
  return raw;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info) {
  return addParameter(std::make_unique<Parameter>(info));
}

Parameter* ParameterContainer::addParameter(const char* title, const char* units, int32 stepCount,
                                            ParamValue defaultValue, int32 flags, ParamID tag,
                                            UnitID unitId, const char* shortTitle) {
  ParameterInfo info{};
  info.id = tag;
  utf8_to_utf16(title, info.title, 128);
  utf8_to_utf16(units, info.units, 128);
  utf8_to_utf16(shortTitle, info.shortTitle, 128);
  info.stepCount = stepCount;
  info.defaultNormalizedValue = defaultValue;
  info.unitId = unitId;
  info.flags = flags;
  return addParameter(info);
}

Parameter* ParameterContainer::getParameter(ParamID tag) const {
  auto it = _byTag.find(tag);
  return it == _byTag.end() ? nullptr : it->second;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return _params[static_cast<size_t>(index)].get();
}

void ParameterContainer::removeAll() {
  // The index goes first because its pointers do not own; pointers handed out earlier dangle after
  // this.
  _byTag.clear();
  _params.clear();
}

}  // namespace Steinberg::Vst
