// State round trips through good, short and failing streams, and calls in the wrong state.
#include <cstring>

#include "kits/vst3/interface_names.h"
#include "kits/vst3/ipluginfactory.h"
#include "kits/vst3/iplugview.h"
#include "kits/vst3/igainreductioninfo.h"
#include "kits/vst3/imidimapping.h"
#include "kits/vst3/ustring.h"
#include "tools/hosts/vst3host/session.h"

namespace vst3host {

namespace {
// Shows at most the first max bytes, so a large state does not flood the report; the byte count is
// printed separately.
std::string hex_bytes(const std::vector<char>& b, size_t max = 32) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < b.size() && i < max; ++i) {
    auto c = static_cast<unsigned char>(b[i]);
    s += kHex[c >> 4];
    s += kHex[c & 15];
  }
  return s;
}

// Which of the known interfaces an object answers, in the table's order.
std::string interfaces_of(FUnknown* object) {
  static const char* const kIds[] = {
      FUnknown::iid, IPluginBase::iid, IComponent::iid, IAudioProcessor::iid, IConnectionPoint::iid,
      IEditController::iid, IEditController2::iid, IUnitInfo::iid, IMidiMapping::iid, IPlugView::iid,
      Presonus::IGainReductionInfo::iid};
  std::string s;
  for (const char* id : kIds) {
    void* obj = nullptr;
    // Both the result and the pointer must be good before an interface counts. The query hands
    // over a reference, which is released at once, as only the name is wanted.
    if (object->queryInterface(id, &obj) == kResultOk && obj) {
      static_cast<FUnknown*>(obj)->release();
      if (!s.empty()) s += ",";
      s += interface_name(id);
    }
  }
  return s;
}
}  // namespace

// The component goes first, through a series of streams, and its saved bytes are then used again
// for the controller. Each result is reported next to the state read back afterwards, so a refusal
// that still changed something is visible.
void Session::roundTripState() {
  if (!_component) return;
  std::vector<char> saved = componentState();
  _r.line("state.component.bytes", std::to_string(saved.size()));
  _r.line("state.component.hex", hex_bytes(saved));

  // Every case starts from a new stream holding the full saved state, which configure then
  // restricts. The stream is released rather than deleted, as the component may hold a reference
  // of its own.
  auto restore = [&](const char* label, auto configure) {
    auto* s = new MemoryStream;
    s->bytes = saved;
    configure(*s);
    tresult res = _component->setState(s);
    s->release();
    _r.line(std::string("state.component.") + label + ".result", hex32(res));
    std::vector<char> after = componentState();
    // When the state differs, its first bytes are printed instead, which shows what the component
    // fell back to.
    _r.line(std::string("state.component.") + label + ".after", after == saved ? "same" : hex_bytes(after));
    return res;
  };
  restore("full", [](MemoryStream&) {});
  restore("empty", [](MemoryStream& s) { s.limit = 0; });
  // The same limit as the case before; only shortReadFails differs, so the pair shows whether the
  // component depends on how a short read is reported.
  restore("empty_failing", [](MemoryStream& s) {
    s.limit = 0;
    s.shortReadFails = true;
  });
  // Cuts the state in the middle: with 40 saved bytes the limit is 20.
  restore("short", [&](MemoryStream& s) { s.limit = static_cast<int64>(saved.size() / 2); });
  restore("short_failing", [&](MemoryStream& s) {
    s.limit = static_cast<int64>(saved.size() / 2);
    s.shortReadFails = true;
  });
  restore("broken", [](MemoryStream& s) { s.failEverything = true; });
  // Shows that a good state is still taken after the bad ones, and offers the saved state again
  // before the controller's turn.
  restore("full_again", [](MemoryStream&) {});

  if (!_controller || _singleComponent) return;
  auto* out = new MemoryStream;
  tresult res = _controller->getState(out);
  _r.line("state.controller.getState", hex32(res));
  _r.line("state.controller.bytes", std::to_string(out->bytes.size()));
  // Copied before the release, which may destroy the stream along with its bytes.
  std::vector<char> controllerSaved = out->bytes;
  out->release();
  auto* in = new MemoryStream;
  in->bytes = controllerSaved;
  _r.line("state.controller.setState", hex32(_controller->setState(in)));
  in->release();
  // The broken stream comes before the good one, so the last component state the controller is
  // offered is the real one.
  auto* broken = new MemoryStream;
  broken->failEverything = true;
  _r.line("state.controller.setComponentState.broken", hex32(_controller->setComponentState(broken)));
  broken->release();
  auto* good = new MemoryStream;
  // These are the component's bytes, not controllerSaved: setComponentState reads the component's
  // format.
  good->bytes = saved;
  _r.line("state.controller.setComponentState", hex32(_controller->setComponentState(good)));
  good->release();
}

// Works from the factory to the component, the processor and the controller. Without a component
// or a controller it stops there; a missing processor only skips its own block.
void Session::checkLifeCycle() {
  IPluginFactory* f = _module.factory();
  TUID unknown = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // The variable's own address serves as a marker that is not null, so "null" in the report means
  // the call really cleared the pointer.
  void* obj = &obj;
  _r.line("check.createInstance.unknown_class", hex32(f->createInstance(unknown, IComponent::iid, &obj)));
  _r.line("check.createInstance.unknown_class.obj", obj ? "set" : "null");
  // Set again, as the call before may have cleared it.
  obj = &obj;
  _r.line("check.createInstance.unknown_interface", hex32(f->createInstance(_cid, unknown, &obj)));
  _r.line("check.createInstance.unknown_interface.obj", obj ? "set" : "null");
  // Only a real object is released; the marker is not one.
  if (obj && obj != &obj) static_cast<FUnknown*>(obj)->release();
  PClassInfo ci{};
  // The count is the first index past the last class.
  _r.line("check.getClassInfo.out_of_range", hex32(f->getClassInfo(f->countClasses(), &ci)));
  if (!_component) return;

  obj = &obj;
  _r.line("check.component.queryInterface.unknown", hex32(_component->queryInterface(unknown, &obj)));
  _r.line("check.component.queryInterface.unknown.obj", obj ? "set" : "null");
  _r.line("check.component.interfaces", interfaces_of(_component));
  _r.line("check.component.initialize_twice", hex32(_component->initialize(_host->unknownCast())));
  BusInfo b{};
  _r.line("check.getBusInfo.out_of_range", hex32(_component->getBusInfo(kAudio, kInput, 99, b)));
  if (_processor) {
    _r.line("check.canProcessSampleSize.64", hex32(_processor->canProcessSampleSize(kSample64)));
    // Sent whatever canProcessSampleSize answered, so the report shows whether the two answers
    // agree.
    ProcessSetup setup64{kRealtime, kSample64, 512, 48000.0};
    _r.line("check.setupProcessing.64", hex32(_processor->setupProcessing(setup64)));
    _r.line("check.latency", std::to_string(_processor->getLatencySamples()));
    _r.line("check.tail", std::to_string(_processor->getTailSamples()));
    // A block of no samples and no buses, as hosts send to flush parameters.
    ProcessData empty{};
    // The braces set all counts and pointers to zero, so the processor must not reach for a bus or
    // a buffer here.
    empty.symbolicSampleSize = kSample32;
    _r.line("check.process.empty", hex32(_processor->process(empty)));
  }
  _r.line("check.component.setState.null", hex32(_component->setState(nullptr)));
  if (!_controller) return;
  _r.line("check.controller.interfaces", interfaces_of(_controller));
  _r.line("check.controller.setParamNormalized.unknown", hex32(_controller->setParamNormalized(0x7FFFFFF0u, 0.5)));
  ParameterInfo p{};
  _r.line("check.controller.getParameterInfo.out_of_range",
          hex32(_controller->getParameterInfo(_controller->getParameterCount(), p)));
  _r.line("check.controller.setComponentState.null", hex32(_controller->setComponentState(nullptr)));
  // If a view comes back all the same, it is the host's to release.
  IPlugView* view = _controller->createView("no such view");
  _r.line("check.controller.createView.unknown", view ? "view" : "null");
  if (view) view->release();
  // p is filled again here, for the first parameter, since the call above asked for an index past
  // the end.
  if (_controller->getParameterCount() > 0 && _controller->getParameterInfo(0, p) == kResultOk) {
    // Values outside 0..1 are clamped, never stored as they come.
    _controller->setParamNormalized(p.id, 7.0);
    // With clamping, 7.0 reads back as 1 and the -3.0 below as 0.
    _r.line("check.controller.clamp.high", num(_controller->getParamNormalized(p.id)));
    _controller->setParamNormalized(p.id, -3.0);
    _r.line("check.controller.clamp.low", num(_controller->getParamNormalized(p.id)));
    // Puts back the default, not the value the parameter had before the test.
    _controller->setParamNormalized(p.id, p.defaultNormalizedValue);
  }
}

}  // namespace vst3host
