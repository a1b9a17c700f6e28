// EditControllerEx1 and Unit: an EditController that also answers IUnitInfo.
#pragma once

#include <vector>

#include "kits/vst3/edit_controller.h"
#include "kits/vst3/iunitinfo.h"

namespace Steinberg::Vst {

class Unit {
 public:
  Unit(const char* name, UnitID unitId, UnitID parentUnitId = kRootUnitId,
       ProgramListID programListId = kNoProgramListId);
  const UnitInfo& getInfo() const { return _info; }
  UnitID getID() const { return _info.id; }
  void setProgramListID(ProgramListID id) { _info.programListId = id; }

 private:
  UnitInfo _info{};
};

// Program lists are the product's own business: the base answers none, and a product that
// has one overrides getProgramListCount, getProgramListInfo and getProgramName.
class EditControllerEx1 : public EditController, public IUnitInfo {
 public:
  EditControllerEx1() = default;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  // Drops the units, then EditController::terminate.
  tresult PLUGIN_API terminate() override;

  int32 PLUGIN_API getUnitCount() override { return static_cast<int32>(_units.size()); }
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  int32 PLUGIN_API getProgramListCount() override { return 0; }
  tresult PLUGIN_API getProgramListInfo(int32, ProgramListInfo&) override { return kResultFalse; }
  tresult PLUGIN_API getProgramName(ProgramListID, int32, String128) override { return kResultFalse; }
  tresult PLUGIN_API getProgramInfo(ProgramListID, int32, CString, String128) override { return kResultFalse; }
  tresult PLUGIN_API hasProgramPitchNames(ProgramListID, int32) override { return kResultFalse; }
  tresult PLUGIN_API getProgramPitchName(ProgramListID, int32, int16, String128) override { return kResultFalse; }
  UnitID PLUGIN_API getSelectedUnit() override { return _selectedUnit; }
  tresult PLUGIN_API selectUnit(UnitID unitId) override;
  tresult PLUGIN_API getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override { return kResultFalse; }
  tresult PLUGIN_API setUnitProgramData(int32, int32, IBStream*) override { return kResultFalse; }

  // Adds a unit; false when its id is taken.
  bool addUnit(const Unit& unit);
  // Tells the host (its IUnitHandler, when the component handler offers one). [main-thread]
  tresult notifyProgramListChange(ProgramListID listId, int32 programIndex);

 private:
  std::vector<Unit> _units;
  UnitID _selectedUnit = kRootUnitId;
};

}  // namespace Steinberg::Vst
