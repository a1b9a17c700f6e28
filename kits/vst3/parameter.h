// Parameter and ParameterContainer: the controller's parameter records and their values.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "kits/vst3/ieditcontroller.h"

namespace Steinberg::Vst {

class Parameter {
 public:
  explicit Parameter(const ParameterInfo& info);
  virtual ~Parameter() = default;

  const ParameterInfo& getInfo() const { return _info; }
  ParameterInfo& getInfo() { return _info; }
  // Stores the value clamped to 0..1; false when it did not change.
  virtual bool setNormalized(ParamValue v);
  ParamValue getNormalized() const { return _valueNormalized; }
  // Default text: "On"/"Off" for a one-step parameter, else the value with _precision decimals.
  virtual void toString(ParamValue valueNormalized, String128 string) const;
  // Reads a number from the text; false when there is none.
  virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
  virtual ParamValue toPlain(ParamValue valueNormalized) const { return valueNormalized; }
  virtual ParamValue toNormalized(ParamValue plainValue) const { return plainValue; }
  void setPrecision(int32 precision) { _precision = precision; }

 protected:
  ParameterInfo _info;
  ParamValue _valueNormalized;
  int32 _precision = 4;
};

class ParameterContainer {
 public:
  // Adds a parameter (owned); null when the id is taken.
  Parameter* addParameter(const ParameterInfo& info);
  Parameter* addParameter(const char* title, const char* units, int32 stepCount, ParamValue defaultValue,
                          int32 flags, ParamID tag, UnitID unitId = kRootUnitId,
                          const char* shortTitle = nullptr);
  Parameter* addParameter(std::unique_ptr<Parameter> p);
  Parameter* getParameter(ParamID tag) const;
  Parameter* getParameterByIndex(int32 index) const;
  int32 getParameterCount() const { return static_cast<int32>(_params.size()); }
  void removeAll();

 private:
  std::vector<std::unique_ptr<Parameter>> _params;
  std::unordered_map<ParamID, Parameter*> _byTag;
};

}  // namespace Steinberg::Vst
