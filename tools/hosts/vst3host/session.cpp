// Loading, scanning, instantiating and tearing down one plug-in.
#include "tools/hosts/vst3host/session.h"

#include <cstring>

#include "kits/vst3/fuid.h"
#include "kits/vst3/interface_names.h"
#include "kits/vst3/ustring.h"

namespace vst3host {

namespace {
// Takes one plug-in from module to connected processor and controller and back, printing what it
// finds. A load must succeed first; the scan then picks a class and leaves its ID in _cid for
// instantiation, and the listing, program and state methods use the interfaces stored there.
// Handler calls and messages gather in logs that are printed in steps. Teardown clears each
// pointer it releases, so it can run from any stage and more than once.
std::string cstr(const char* s, size_t max) { return std::string(s, strnlen(s, max)); }

// A non-null result carries a reference that the caller must release or keep. A null argument
// gives null, so an absent controller needs no test before the call.
template <class I>
I* query(FUnknown* unknown) {
  void* obj = nullptr;
  if (!unknown || unknown->queryInterface(I::iid, &obj) != kResultOk) return nullptr;
  return static_cast<I*>(obj);
}
}  // namespace

Session::~Session() {
  // The plug-in is given the handler and the host object, so it has to go before they are
  // released; after an explicit teardown this call finds nothing left to release.
  teardown();
  _handler->release();
  _host->release();
}

bool Session::load() {
  if (!_module.load(_o.bundle)) {
    _r.fail("load " + _o.bundle + ": " + _module.error());
    return false;
  }
  _r.line("module", _module.binaryPath());
  return true;
}

void Session::scan() {
  IPluginFactory* f = _module.factory();
  // Zeroed so that fields the factory leaves alone print as empty.
  PFactoryInfo fi{};
  f->getFactoryInfo(&fi);
  _r.line("factory.vendor", cstr(fi.vendor, sizeof(fi.vendor)));
  _r.line("factory.url", cstr(fi.url, sizeof(fi.url)));
  _r.line("factory.email", cstr(fi.email, sizeof(fi.email)));
  _r.line("factory.flags", std::to_string(fi.flags));
  auto* f2 = query<IPluginFactory2>(f);
  auto* f3 = query<IPluginFactory3>(f);
  _r.line("factory.version", f3 ? "3" : f2 ? "2" : "1");
  // Given before classes are read and instances are made, so the factory knows its host by then.
  if (f3) f3->setHostContext(_host->unknownCast());
  int32 n = f->countClasses();
  _r.line("factory.classes", std::to_string(n));
  // A negative value means no class is chosen yet.
  int chosen = _o.classIndex;
  for (int32 i = 0; i < n; ++i) {
    std::string k = "class." + std::to_string(i) + ".";
    PClassInfo ci{};
    if (f->getClassInfo(i, &ci) != kResultOk) {
      _r.fail("getClassInfo(" + std::to_string(i) + ")");
      // One unreadable class counts as a failure, but the remaining ones are still listed.
      continue;
    }
    char words[33], bytes[33];
    FUID::fromTUID(ci.cid).toString(words);
    uid_to_hex_bytes(ci.cid, bytes);
    _r.line(k + "cid", words);
    _r.line(k + "cid.bytes", bytes);
    _r.line(k + "cardinality", hex32(ci.cardinality));
    std::string category = cstr(ci.category, sizeof(ci.category));
    _r.line(k + "category", category);
    _r.line(k + "name", cstr(ci.name, sizeof(ci.name)));
    // These stay empty for a factory with only the first interface; the summary then takes the
    // factory's vendor.
    std::string vendor, version, sdk, sub;
    if (f2) {
      PClassInfo2 c2{};
      if (f2->getClassInfo2(i, &c2) == kResultOk) {
        _r.line(k + "classFlags", std::to_string(c2.classFlags));
        sub = cstr(c2.subCategories, sizeof(c2.subCategories));
        vendor = cstr(c2.vendor, sizeof(c2.vendor));
        version = cstr(c2.version, sizeof(c2.version));
        sdk = cstr(c2.sdkVersion, sizeof(c2.sdkVersion));
        _r.line(k + "subCategories", sub);
        _r.line(k + "vendor", vendor);
        _r.line(k + "version", version);
        _r.line(k + "sdkVersion", sdk);
      }
    }
    if (f3) {
      PClassInfoW cw{};
      if (f3->getClassInfoUnicode(i, &cw) == kResultOk) {
        _r.line(k + "unicode.name", to_utf8(cw.name));
        _r.line(k + "unicode.vendor", to_utf8(cw.vendor));
        _r.line(k + "unicode.version", to_utf8(cw.version));
        _r.line(k + "unicode.sdkVersion", to_utf8(cw.sdkVersion));
        _r.line(k + "unicode.cid.same", uid_equal(cw.cid, ci.cid) ? "yes" : "no");
        // The Unicode texts replace the 8-bit ones for the summary; subCategories keeps the value
        // read above.
        vendor = to_utf8(cw.vendor);
        version = to_utf8(cw.version);
        sdk = to_utf8(cw.sdkVersion);
      }
    }
    // The first audio class wins, since chosen is no longer negative after it. With --class 2 the
    // category is not looked at, and class 2 is used whatever it is.
    if (chosen < 0 && category == Vst::kVstAudioEffectClass) chosen = i;
    if (i == chosen) {
      std::memcpy(_cid, ci.cid, sizeof(TUID));
      // The summary a scanning host keeps: class vendor when given, else the factory's.
      _r.line("info.uid", bytes);
      _r.line("info.name", cstr(ci.name, sizeof(ci.name)));
      _r.line("info.vendor", vendor.empty() ? cstr(fi.vendor, sizeof(fi.vendor)) : vendor);
      _r.line("info.category", sub);
      _r.line("info.version", version);
      _r.line("info.sdk-version", sdk);
      _r.line("info.url", cstr(fi.url, sizeof(fi.url)));
      _r.line("info.email", cstr(fi.email, sizeof(fi.email)));
    }
  }
  // Catches both a module without an audio class and a --class index past the end.
  if (chosen < 0 || chosen >= n) _r.fail("no audio module class");
  if (f2) f2->release();
  if (f3) f3->release();
}

bool Session::instantiate() {
  IPluginFactory* f = _module.factory();
  void* obj = nullptr;
  tresult res = f->createInstance(_cid, IComponent::iid, &obj);
  if (res != kResultOk || !obj) {
    _r.fail("createInstance(processor) " + hex32(res));
    return false;
  }
  _component = static_cast<IComponent*>(obj);
  res = _component->initialize(_host->unknownCast());
  _r.line("component.initialize", hex32(res));
  // The component stays stored on failure, and teardown() lets it go.
  if (res != kResultOk) return false;
  _processor = query<IAudioProcessor>(_component);
  // The run goes on without a processor, so the controller can still be listed; processAudio() and
  // bench() return at once in that case.
  if (!_processor) _r.fail("component has no IAudioProcessor");

  // When the component answers for the controller too, one object plays both parts: it is already
  // initialized, needs no connection, and must be terminated only once, which _singleComponent
  // records.
  _controller = query<IEditController>(_component);
  if (_controller) {
    _singleComponent = true;
    _r.line("controller", "same object");
  } else {
    TUID ccid{};
    // A component that names no controller class is not a failure; later steps test for a null
    // controller.
    if (_component->getControllerClassId(ccid) == kResultOk) {
      char words[33];
      FUID::fromTUID(ccid).toString(words);
      _r.line("controller.cid", words);
      obj = nullptr;
      res = f->createInstance(ccid, IEditController::iid, &obj);
      if (res == kResultOk && obj) {
        _controller = static_cast<IEditController*>(obj);
        res = _controller->initialize(_host->unknownCast());
        _r.line("controller.initialize", hex32(res));
        if (res != kResultOk) {
          // A controller that failed to initialize is dropped at once, so later steps treat it as
          // absent.
          _controller->release();
          _controller = nullptr;
        }
      } else {
        _r.fail("createInstance(controller) " + hex32(res));
      }
    }
  }
  reportBuses();
  if (!_controller) return true;
  // Set before the two halves are connected, so that calls the controller makes from then on are
  // recorded.
  _controller->setComponentHandler(_handler);
  if (!_singleComponent) {
    auto* cpA = query<IConnectionPoint>(_component);
    auto* cpB = query<IConnectionPoint>(_controller);
    if (cpA && cpB) {
      // Each proxy stands between one side and the other so that messages in that direction land
      // in its log, which reportCalls() prints.
      _toController = new ConnectionProxy(cpA, "processor->controller");
      _toProcessor = new ConnectionProxy(cpB, "controller->processor");
      bool ok = _toController->connectTo(cpB) && _toProcessor->connectTo(cpA);
      _r.line("connected", ok ? "yes" : "no");
    }
    // Gives back the references from query(), whether or not both sides had a connection point.
    if (cpA) cpA->release();
    if (cpB) cpB->release();
    // The controller learns the processor's values the way a host does on load.
    std::vector<char> bytes = componentState();
    // A new stream is filled with the bytes, so the controller reads from the start. If getState
    // failed the bytes are empty, and the controller is still called.
    auto* s = new MemoryStream;
    s->bytes = bytes;
    _r.line("controller.setComponentState", hex32(_controller->setComponentState(s)));
    s->release();
  }
  return true;
}

// Prints each bus, then totals. Audio totals add up channels, split into main and aux, while the
// MIDI totals count event buses: a stereo main input with a mono side chain gives n_inputs=2 and
// n_aux_inputs=1.
void Session::reportBuses() {
  int counts[2][2] = {};  // main/aux channels by direction
  int midi[2] = {};
  for (BusDirection dir : {kInput, kOutput}) {
    const char* d = dir == kInput ? "in" : "out";
    for (MediaType type : {kAudio, kEvent}) {
      int32 n = _component->getBusCount(type, dir);
      std::string k = std::string("bus.") + (type == kAudio ? "audio." : "event.") + d;
      _r.line(k + ".count", std::to_string(n));
      for (int32 i = 0; i < n; ++i) {
        BusInfo b{};
        if (_component->getBusInfo(type, dir, i, b) != kResultOk) continue;
        std::string kb = k + "." + std::to_string(i);
        _r.line(kb + ".name", to_utf8(b.name));
        _r.line(kb + ".channels", std::to_string(b.channelCount));
        _r.line(kb + ".type", b.busType == kMain ? "main" : "aux");
        _r.line(kb + ".flags", std::to_string(b.flags));
        if (type == kAudio) counts[dir][b.busType == kMain ? 0 : 1] += b.channelCount;
        else midi[dir] += 1;
      }
    }
  }
  _r.line("info.n_inputs", std::to_string(counts[kInput][0]));
  _r.line("info.n_outputs", std::to_string(counts[kOutput][0]));
  _r.line("info.n_aux_inputs", std::to_string(counts[kInput][1]));
  _r.line("info.n_aux_outputs", std::to_string(counts[kOutput][1]));
  _r.line("info.n_midi_inputs", std::to_string(midi[kInput]));
  _r.line("info.n_midi_outputs", std::to_string(midi[kOutput]));
}

void Session::listParameters() {
  if (!_controller) return;
  int32 n = _controller->getParameterCount();
  _r.line("params.count", std::to_string(n));
  for (int32 i = 0; i < n; ++i) {
    ParameterInfo p{};
    if (_controller->getParameterInfo(i, p) != kResultOk) {
      _r.fail("getParameterInfo(" + std::to_string(i) + ")");
      continue;
    }
    std::string k = "param." + std::to_string(i) + ".";
    _r.line(k + "id", std::to_string(p.id));
    _r.line(k + "title", to_utf8(p.title));
    _r.line(k + "shortTitle", to_utf8(p.shortTitle));
    _r.line(k + "units", to_utf8(p.units));
    _r.line(k + "stepCount", std::to_string(p.stepCount));
    _r.line(k + "default", num(p.defaultNormalizedValue));
    _r.line(k + "unitId", std::to_string(p.unitId));
    _r.line(k + "flags", hex32(p.flags));
    _r.line(k + "value", num(_controller->getParamNormalized(p.id)));
    // Shows the text at both ends and at the default. A default of 0 or 1 prints the same key
    // twice.
    for (double v : {0.0, p.defaultNormalizedValue, 1.0}) {
      String128 text{};
      if (_controller->getParamStringByValue(p.id, v, text) == kResultOk) {
        _r.line(k + "text(" + num(v, 3) + ")", to_utf8(text));
      }
    }
  }
  auto* units = query<IUnitInfo>(_controller);
  // Unit support is optional, so its absence ends the listing without a failure.
  if (!units) return;
  int32 nu = units->getUnitCount();
  _r.line("units.count", std::to_string(nu));
  for (int32 i = 0; i < nu; ++i) {
    UnitInfo u{};
    if (units->getUnitInfo(i, u) != kResultOk) continue;
    std::string k = "unit." + std::to_string(i) + ".";
    _r.line(k + "id", std::to_string(u.id));
    _r.line(k + "parent", std::to_string(u.parentUnitId));
    _r.line(k + "name", to_utf8(u.name));
    _r.line(k + "programListId", std::to_string(u.programListId));
  }
  int32 nl = units->getProgramListCount();
  _r.line("programLists.count", std::to_string(nl));
  for (int32 i = 0; i < nl; ++i) {
    ProgramListInfo l{};
    if (units->getProgramListInfo(i, l) != kResultOk) continue;
    std::string k = "programList." + std::to_string(i) + ".";
    _r.line(k + "id", std::to_string(l.id));
    _r.line(k + "name", to_utf8(l.name));
    _r.line(k + "count", std::to_string(l.programCount));
    // Names stop after the first 1000 of a list; the count above is still the full one.
    for (int32 p = 0; p < l.programCount && p < 1000; ++p) {
      String128 name{};
      if (units->getProgramName(l.id, p, name) == kResultOk) _r.line(k + "program." + std::to_string(p), to_utf8(name));
    }
  }
  units->release();
}

void Session::loadProgram(int list, int index) {
  auto* units = query<IUnitInfo>(_controller);
  if (!units) {
    _r.fail("no IUnitInfo for --program");
    return;
  }
  std::string k = "program." + std::to_string(list) + ":" + std::to_string(index);
  // No data stream is passed, so list and index alone tell the plug-in which program is meant. The
  // result is printed, not judged, so an --expect can ask for a refusal.
  _r.line(k + ".result", hex32(units->setUnitProgramData(list, index, nullptr)));
  units->release();
  reportCalls();
}

// Returns a copy of the bytes. An empty result means that getState failed or wrote nothing.
std::vector<char> Session::componentState() {
  auto* s = new MemoryStream;
  tresult res = _component->getState(s);
  std::vector<char> bytes = res == kResultOk ? s->bytes : std::vector<char>();
  s->release();
  return bytes;
}

// Prints only what is new since the last call. Handler calls stay in their list and are tracked by
// index, while message logs are emptied after printing, so a running counter keeps their numbers
// unique.
void Session::reportCalls() {
  for (; _callsReported < _handler->calls.size(); ++_callsReported) {
    _r.line("handler.call." + std::to_string(_callsReported), _handler->calls[_callsReported]);
  }
  for (ConnectionProxy* p : {_toController, _toProcessor}) {
    if (!p) continue;
    for (const std::string& m : p->log) _r.line("message." + std::to_string(_messagesReported++), m);
    p->log.clear();
  }
}

// The order matters: the logs are printed while the proxies still exist, the connections are cut
// before either side is terminated, the controller goes before the component, and the module is
// unloaded last because the objects' code lives in it.
void Session::teardown() {
  reportCalls();
  if (_toController) {
    _toController->disconnectAll();
    _toController->release();
    _toController = nullptr;
  }
  if (_toProcessor) {
    _toProcessor->disconnectAll();
    _toProcessor->release();
    _toProcessor = nullptr;
  }
  if (_controller) {
    _controller->setComponentHandler(nullptr);
    // A combined object is terminated once, through the component below.
    if (!_singleComponent) _controller->terminate();
    _controller->release();
    _controller = nullptr;
  }
  if (_processor) {
    _processor->release();
    _processor = nullptr;
  }
  if (_component) {
    _component->terminate();
    _component->release();
    _component = nullptr;
  }
  _module.unload();
}

}  // namespace vst3host
