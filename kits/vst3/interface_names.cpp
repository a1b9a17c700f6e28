// The table of known interface IDs.
#include "kits/vst3/interface_names.h"

#include "kits/vst3/fuid.h"
#include "kits/vst3/iaudioprocessor.h"
#include "kits/vst3/iconnectionpoint.h"
#include "kits/vst3/idependent.h"
#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/igainreductioninfo.h"
#include "kits/vst3/ihostapplication.h"
#include "kits/vst3/imidimapping.h"
#include "kits/vst3/ipluginfactory.h"
#include "kits/vst3/iplugview.h"
#include "kits/vst3/irunloop.h"
#include "kits/vst3/iunitinfo.h"

namespace Steinberg {

namespace {
// One row pairs a printable name with a pointer to the interface's own ID bytes. Nothing is
// copied, and since the table is constexpr both pointers must refer to static storage.
struct Known {
  const char* name;
  const char* iid;
};
// Rows are searched from the top and the first match wins, so a new interface needs only its
// header and a row here. Names leave out the namespace.
constexpr Known kKnown[] = {
    {"FUnknown", FUnknown::iid},
    {"IPluginBase", IPluginBase::iid},
    {"IPluginFactory", IPluginFactory::iid},
    {"IPluginFactory2", IPluginFactory2::iid},
    {"IPluginFactory3", IPluginFactory3::iid},
    {"IBStream", IBStream::iid},
    {"IDependent", IDependent::iid},
    {"IComponent", Vst::IComponent::iid},
    {"IAudioProcessor", Vst::IAudioProcessor::iid},
    {"IConnectionPoint", Vst::IConnectionPoint::iid},
    {"IMessage", Vst::IMessage::iid},
    {"IAttributeList", Vst::IAttributeList::iid},
    {"IHostApplication", Vst::IHostApplication::iid},
    {"IParamValueQueue", Vst::IParamValueQueue::iid},
    {"IParameterChanges", Vst::IParameterChanges::iid},
    {"IEditController", Vst::IEditController::iid},
    {"IEditController2", Vst::IEditController2::iid},
    {"IComponentHandler", Vst::IComponentHandler::iid},
    {"IUnitHandler", Vst::IUnitHandler::iid},
    {"IUnitInfo", Vst::IUnitInfo::iid},
    {"IMidiMapping", Vst::IMidiMapping::iid},
    {"IPlugView", IPlugView::iid},
    {"IPlugFrame", IPlugFrame::iid},
    {"IEventHandler", Linux::IEventHandler::iid},
    {"ITimerHandler", Linux::ITimerHandler::iid},
    {"IRunLoop", Linux::IRunLoop::iid},
    {"IGainReductionInfo", Presonus::IGainReductionInfo::iid},
};
}  // namespace

// The result is a string literal, so callers neither free it nor worry about its lifetime. Null
// means either a null iid or an unknown ID, so check it before printing.
const char* interface_name(const TUID iid) {
  // Must come first, since uid_equal reads through the pointer unchecked.
  if (!iid) return nullptr;
  for (const Known& k : kKnown) {
    // Compares all 16 bytes rather than a C string, because IDs may contain zeros; FUnknown's
    // begins with them.
    if (uid_equal(iid, k.iid)) return k.name;
  }
  return nullptr;
}

}  // namespace Steinberg
