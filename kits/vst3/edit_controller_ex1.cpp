// EditControllerEx1 and Unit.
#include "kits/vst3/edit_controller_ex1.h"

#include "kits/vst3/ustring.h"

namespace Steinberg::Vst {

// Adds a list of units to the edit controller and reports program list changes to the host. Units
// are stored as copies in the order addUnit receives them, and that order is the index getUnitInfo
// uses. The list lasts until terminate, so units have to be added again after a new initialize.
Unit::Unit(const char* name, UnitID unitId, UnitID parentUnitId, ProgramListID programListId) {
  _info.id = unitId;
  _info.parentUnitId = parentUnitId;
  utf8_to_utf16(name, _info.name, 128);
  _info.programListId = programListId;
}

tresult PLUGIN_API EditControllerEx1::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IUnitInfo>(iid, obj, this)) return kResultOk;
  return EditController::queryInterface(iid, obj);
}

tresult PLUGIN_API EditControllerEx1::terminate() {
  // Only the list is emptied; the selected unit ID keeps its value.
  _units.clear();
  return EditController::terminate();
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info) {
  if (unitIndex < 0 || unitIndex >= getUnitCount()) return kResultFalse;
  info = _units[static_cast<size_t>(unitIndex)].getInfo();
  return kResultOk;
}

tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId) {
  // Stores the ID as given, without looking it up in the unit list.
  _selectedUnit = unitId;
  return kResultOk;
}

bool EditControllerEx1::addUnit(const Unit& unit) {
  for (const Unit& u : _units) {
    // The first unit with an ID wins, and a duplicate leaves the list unchanged.
    if (u.getID() == unit.getID()) return false;
  }
  _units.push_back(unit);
  return true;
}

tresult EditControllerEx1::notifyProgramListChange(ProgramListID listId, int32 programIndex) {
  IComponentHandler* handler = getComponentHandler();
  if (!handler) return kResultFalse;
  IUnitHandler* unitHandler = nullptr;
  // The unit handler is asked for on each call, so no second host pointer has to be kept or
  // dropped in terminate.
  if (handler->queryInterface(IUnitHandler::iid, reinterpret_cast<void**>(&unitHandler)) != kResultOk ||
      !unitHandler) {
    return kResultFalse;
  }
  tresult result = unitHandler->notifyProgramListChange(listId, programIndex);
  // Balances the reference queryInterface gave us; the component handler's own reference is
  // untouched.
  unitHandler->release();
  return result;
}

}  // namespace Steinberg::Vst
