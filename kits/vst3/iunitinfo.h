// IUnitInfo and IUnitHandler: units and the program lists that hang off them.
#pragma once

#include <cstddef>

#include "kits/vst3/ibstream.h"

namespace Steinberg::Vst {

// Scenarios:
// 1. A host builds its preset menu: getUnitCount/getUnitInfo (the root unit names its
//    programListId), getProgramListCount/getProgramListInfo, then getProgramName per program.
// 2. The user picks a program in our editor: the controller sets the program-change parameter
//    through begin/perform/endEdit and calls IUnitHandler::notifyProgramListChange.

struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, name) == 8 &&
              offsetof(UnitInfo, programListId) == 264);

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32 programCount;
};
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260);

class IUnitHandler : public FUnknown {
 public:
  // The selected unit changed. [main-thread]
  virtual tresult PLUGIN_API notifyUnitSelection(UnitID unitId) = 0;
  // Program list listId changed (programIndex, or -1 for all of it). [main-thread]
  virtual tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;

  ORVT_VST3_IID(0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56);
};

class IUnitInfo : public FUnknown {
 public:
  // Number of units. [main-thread]
  virtual int32 PLUGIN_API getUnitCount() = 0;
  // The record of unit unitIndex. [main-thread]
  virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
  // Number of program lists. [main-thread]
  virtual int32 PLUGIN_API getProgramListCount() = 0;
  // The record of list listIndex. [main-thread]
  virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
  // The name of one program. [main-thread]
  virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
  // One attribute of a program. [main-thread]
  virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex,
                                            CString attributeId, String128 attributeValue) = 0;
  // kResultTrue when the program names pitches. [main-thread]
  virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
  // The name of one pitch of a program. [main-thread]
  virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                 int16 midiPitch, String128 name) = 0;
  // The unit the editor shows. [main-thread]
  virtual UnitID PLUGIN_API getSelectedUnit() = 0;
  // Selects a unit. [main-thread]
  virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
  // The unit of a bus channel. [main-thread]
  virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex,
                                          int32 channel, UnitID& unitId) = 0;
  // Loads program data into a list or unit. [main-thread]
  virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

  ORVT_VST3_IID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
};

}  // namespace Steinberg::Vst
