// IEditController, IEditController2 and IComponentHandler: parameters, their texts and edits.
#pragma once

#include <cstddef>

#include "kits/vst3/ibstream.h"
#include "kits/vst3/ipluginbase.h"

namespace Steinberg {
class IPlugView;
}

namespace Steinberg::Vst {

// Scenarios:
// 1. The user drags a knob in our editor: the editor calls beginEdit(tag), then for each move
//    setParamNormalized(tag, v) on the controller and performEdit(tag, v) on the host's
//    IComponentHandler, and endEdit(tag) on release, all on the main thread. The host records
//    automation and delivers v to the processor in its next process() call.
// 2. The host automates a parameter: the processor gets the points in process(); the host
//    separately calls setParamNormalized on the controller so that editors follow.
// 3. A project loads: IComponent::setState on the processor, then setComponentState with the
//    same bytes on the controller, then setState with the controller's own bytes.

struct ParameterInfo {
  enum ParameterFlags : int32 {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
              offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);

class IComponentHandler : public FUnknown {
 public:
  // An edit of id starts (mouse down). [main-thread]
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  // id has a new normalised value during an edit. [main-thread]
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  // The edit of id ends (mouse up). [main-thread]
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  // Asks the host to re-read what flags (RestartFlags) name. [main-thread]
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

  ORVT_VST3_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

enum RestartFlags : int32 {
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
  kMidiCCAssignmentChanged = 1 << 5,
};

class IEditController : public IPluginBase {
 public:
  // Receives the processor's state so parameters match it. [main-thread]
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  // Restores the controller's own state. [main-thread]
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  // Saves the controller's own state. [main-thread]
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  // Number of parameters. [main-thread & initialized]
  virtual int32 PLUGIN_API getParameterCount() = 0;
  // The record of parameter paramIndex. [main-thread & initialized]
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  // Display text of a normalised value. [main-thread]
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
  // Normalised value of a display text. [main-thread]
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
  // Normalised to plain value. [any-thread]
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  // Plain to normalised value. [any-thread]
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  // The current normalised value. [main-thread]
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  // Sets a normalised value (the host's or our editor's edit), editors follow. [main-thread]
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  // Gives the controller the host's edit sink. [main-thread]
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  // Creates a view; name is ViewType::kEditor. [main-thread]
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

  ORVT_VST3_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

class IEditController2 : public FUnknown {
 public:
  // The host's knob mode (KnobModes). [main-thread]
  virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
  // Opens (or, with onlyCheck, reports) a help page. [main-thread]
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
  // Opens (or, with onlyCheck, reports) an about box. [main-thread]
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

  ORVT_VST3_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

}  // namespace Steinberg::Vst
