// The host's steps outside audio and the editor: loading, the opcode report, programs, chunks,
// raw calls and calls a careful effect must refuse.
#include "tools/hosts/vst2host/session.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "kits/vst2/erect.h"
#include "kits/vst2/opcode_names.h"
#include "kits/vst2/opcodes.h"

namespace vst2host {

// The callback is a static function with no session argument, so this pointer is how it finds
// where to record. It is null before the first load() and after the destructor of the session it
// names.
Session* Session::current = nullptr;

// Calls are only ever appended, so a position once handed to since() keeps its meaning.
void HostCalls::add(const std::string& call) {
  std::lock_guard<std::mutex> g(_lock);
  _calls.push_back(call);
}

// Returns a copy, so the caller can walk the calls without holding the lock while the effect adds
// more. A first at or past the end gives an empty list; an iterator beyond end() would be
// undefined.
std::vector<std::string> HostCalls::since(size_t first) const {
  std::lock_guard<std::mutex> g(_lock);
  return first < _calls.size() ? std::vector<std::string>(_calls.begin() + long(first), _calls.end())
                               : std::vector<std::string>{};
}

size_t HostCalls::size() const {
  std::lock_guard<std::mutex> g(_lock);
  return _calls.size();
}

// For example, 0x41424300 gives "ABC.", as the zero byte is not printable.
std::string fourcc_text(VstInt32 id) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((std::uint32_t(id) >> shift) & 0xFF);
    // Bytes from 0x80 up become '.' whether char is signed or not: as negative values they fail
    // the first test, as positive ones the second.
    s += c >= 0x20 && c < 0x7F ? c : '.';
  }
  return s;
}

// The host answers like a 2.4 host that has no time info, no events and no extras: the version,
// and 0 for everything it does not know. Every call is recorded for the report.
VstIntPtr VSTCALLBACK Session::hostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                                            float opt) {
  // Read once, so the test and the use further down see the same pointer.
  Session* s = current;
  const char* name = host_opcode_name(opcode);
  std::string call;
  switch (opcode) {
    case audioMasterVersion:
      return kVstVersion;  // asked at the entry, before the record exists; not recorded
    case audioMasterAutomate:
      call = "automate(" + std::to_string(index) + ", " + num(opt) + ")";
      break;
    case audioMasterBeginEdit:
      call = "beginEdit(" + std::to_string(index) + ")";
      break;
    case audioMasterEndEdit:
      call = "endEdit(" + std::to_string(index) + ")";
      break;
    case audioMasterSizeWindow:
      call = "sizeWindow(" + std::to_string(index) + ", " + std::to_string(value) + ")";
      break;
    case audioMasterUpdateDisplay:
      call = "updateDisplay()";
      break;
    default:
      // The number is added even when the name is known; an opcode without a name is recorded like
      // "opcode#999".
      call = std::string(name ? name : "opcode") + "#" + std::to_string(opcode);
      break;
  }
  // Without a session the effect still gets its answer; only the record is skipped.
  if (s) s->_calls.add(call);
  return opcode == audioMasterSizeWindow || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit ||
                 opcode == audioMasterUpdateDisplay
             ? 1
             : 0;
}

// close() runs while current still names this session, so calls made during effClose can be
// recorded, and before the member _module is destroyed. The test keeps the pointer of another
// session that has loaded since.
Session::~Session() {
  close();
  if (current == this) current = nullptr;
}

// Before instantiate() and after close() there is no effect: the answer is then 0 and nothing is
// called.
VstIntPtr Session::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return _effect ? _effect->dispatcher(_effect, opcode, index, value, ptr, opt) : 0;
}

// A text opcode into a buffer larger than the host limit: anything written past capacity is
// reported as an overrun.
std::string Session::text(VstInt32 opcode, VstInt32 index, size_t capacity, VstIntPtr value) {
  // capacity must not exceed these 512 bytes, as memchr searches that many, and must be smaller
  // for an overrun to be seen.
  char buf[512];
  // The fill marks untouched bytes: any other value found past capacity was written by the effect.
  std::memset(buf, 0x7E, sizeof buf);
  // An effect that ignores the opcode then yields an empty string instead of the fill.
  buf[0] = 0;
  dispatch(opcode, index, value, buf, 0.0f);
  // The terminator has to fit as well: with a capacity of 8, seven characters pass and eight fail.
  const char* nul = static_cast<const char*>(std::memchr(buf, 0, capacity));
  if (!nul) {
    _r.fail(std::string(effect_opcode_name(opcode)) + "(" + std::to_string(index) + ") wrote past " +
            std::to_string(capacity) + " bytes");
    // There is no terminator to stop at here, so the length is given outright.
    return std::string(buf, capacity);
  }
  // Even a text that ends in time may come with writes further on, for instance from an effect
  // that clears a larger buffer. One failure is enough, hence the break.
  for (size_t i = capacity; i < sizeof buf; ++i)
    if (buf[i] != 0x7E) {
      _r.fail(std::string(effect_opcode_name(opcode)) + " wrote past " + std::to_string(capacity) + " bytes");
      break;
    }
  return buf;
}

// current is set before the module is loaded, so a callback made from then on finds this session.
// A false return leaves nothing for instantiate() to call.
bool Session::load() {
  current = this;
  if (!_module.load(_o.module)) {
    _r.fail("load " + _o.module + ": " + _module.error());
    return false;
  }
  _r.line("module.entry", _module.entryName());
  _r.line("module.exports.VSTPluginMain", _module.exports("VSTPluginMain") ? "yes" : "no");
  _r.line("module.exports.main", _module.exports("main") ? "yes" : "no");
  return true;
}

// Needs a successful load(). The record is checked before anything is sent through it, and effOpen
// is the first opcode the effect gets from the host.
bool Session::instantiate() {
  _effect = _module.entry()(hostCallback);
  if (!_effect) {
    _r.fail("the entry returned no effect");
    return false;
  }
  _r.line("effect.magic", fourcc_text(_effect->magic));
  if (_effect->magic != kEffectMagic) {
    _r.fail("bad magic " + hex32(_effect->magic));
    // Dropping the record keeps dispatch() and close() from calling through the function pointers
    // of something that is not an effect record.
    _effect = nullptr;
    return false;
  }
  dispatch(effOpen);
  return true;
}

// Needs a successful instantiate(), as the record is read directly. The first lines come from its
// fields, the later ones from opcodes, so the two sources can be compared in the report.
void Session::reportEffect() {
  const AEffect& e = *_effect;
  _r.line("effect.uniqueID", fourcc_text(e.uniqueID));
  _r.line("effect.uniqueID.hex", hex32(e.uniqueID));
  _r.line("effect.version", std::to_string(e.version));
  _r.line("effect.numPrograms", std::to_string(e.numPrograms));
  _r.line("effect.numParams", std::to_string(e.numParams));
  _r.line("effect.numInputs", std::to_string(e.numInputs));
  _r.line("effect.numOutputs", std::to_string(e.numOutputs));
  _r.line("effect.flags", std::to_string(e.flags));
  _r.line("effect.flags.hasEditor", (e.flags & effFlagsHasEditor) ? "1" : "0");
  _r.line("effect.flags.canReplacing", (e.flags & effFlagsCanReplacing) ? "1" : "0");
  _r.line("effect.flags.programChunks", (e.flags & effFlagsProgramChunks) ? "1" : "0");
  _r.line("effect.initialDelay", std::to_string(e.initialDelay));
  _r.line("effect.processReplacing", e.processReplacing ? "yes" : "no");
  _r.line("effect.identify", fourcc_text(VstInt32(dispatch(effIdentify))));
  // Each text is held to the limit of its own opcode, so a name that is too long shows up as a
  // failure besides being printed.
  _r.line("effect.name", text(effGetEffectName, 0, kVstMaxEffectNameLen));
  _r.line("effect.vendor", text(effGetVendorString, 0, kVstMaxVendorStrLen));
  _r.line("effect.product", text(effGetProductString, 0, kVstMaxProductStrLen));
  _r.line("effect.vendorVersion", std::to_string(dispatch(effGetVendorVersion)));
  _r.line("effect.vstVersion", std::to_string(dispatch(effGetVstVersion)));
  _r.line("effect.category", std::to_string(dispatch(effGetPlugCategory)));
  _r.line("effect.tailSize", std::to_string(dispatch(effGetTailSize)));
}

// Asks only, and sets nothing: parameters first, then the current program, then the names of all
// programs by index, which needs no program change.
void Session::listParameters() {
  const AEffect& e = *_effect;
  for (VstInt32 i = 0; i < e.numParams; ++i) {
    const std::string p = "param." + std::to_string(i);
    _r.line(p + ".name", text(effGetParamName, i, kVstMaxParamStrLen));
    _r.line(p + ".label", text(effGetParamLabel, i, kVstMaxParamStrLen));
    _r.line(p + ".display", text(effGetParamDisplay, i, kVstMaxParamStrLen));
    _r.line(p + ".value", num(e.getParameter(_effect, i)));
    _r.line(p + ".automatable", std::to_string(dispatch(effCanBeAutomated, i)));
  }
  _r.line("program.current", std::to_string(dispatch(effGetProgram)));
  _r.line("program.current.name", text(effGetProgramName, 0, kVstMaxProgNameLen));
  for (VstInt32 i = 0; i < e.numPrograms; ++i)
    _r.line("program." + std::to_string(i) + ".name", text(effGetProgramNameIndexed, i, kVstMaxProgNameLen));
  // Both spellings of bypass are asked because an effect compares these strings itself and may
  // know just one. The const_cast is needed for the void pointer; the effect may only read the
  // literal.
  for (const char* c : {"bypass", "Bypass", "supportsGainReductionInfo", "receiveVstEvents", "receiveVstMidiEvent",
                        "sendVstEvents", "offline"})
    _r.line(std::string("canDo.") + c, std::to_string(dispatch(effCanDo, 0, 0, const_cast<char*>(c))));
  reportCalls();
}

// The number is passed on unchecked and the current program is read back, so a refused change
// shows as a program.current that differs from the one asked for. The parameter values follow
// because a program change may move them.
void Session::selectProgram(int program) {
  _r.line("program.set(" + std::to_string(program) + ")", std::to_string(dispatch(effSetProgram, 0, program)));
  _r.line("program.current", std::to_string(dispatch(effGetProgram)));
  _r.line("program.current.name", text(effGetProgramName, 0, kVstMaxProgNameLen));
  for (VstInt32 i = 0; i < _effect->numParams; ++i)
    _r.line("param." + std::to_string(i) + ".value", num(_effect->getParameter(_effect, i)));
  reportCalls();
}

void Session::dispatchRaw() {
  for (size_t k = 0; k < _o.dispatches.size(); ++k) {
    const Dispatch& d = _o.dispatches[k];
    // Each call gets its own zeroed buffer, so nothing from the call before shows up in its
    // report. The alignment lets an effect store a pointer or a double there.
    alignas(8) char scratch[1024] = {};
    const std::string p = "dispatch." + std::to_string(k);
    _r.line(p + ".result", std::to_string(dispatch(d.opcode, d.index, d.value, scratch, d.opt)));
    // The same bytes are shown as a float and as text, since the host cannot know which the opcode
    // writes. A 1.0f is stored little-endian as 00 00 80 3F: ptr_float shows 1 and the text stays
    // empty, as its first byte is 0.
    float f = 0;
    std::memcpy(&f, scratch, sizeof f);
    _r.line(p + ".ptr_float", num(f, 3));
    // The effect may have filled all 1024 bytes, so the end is forced before the buffer is read as
    // text.
    scratch[sizeof scratch - 1] = 0;
    _r.line(p + ".ptr_text", scratch[0] >= 0x20 ? scratch : "");
  }
  reportCalls();
}

// Index 1 asks for the preset and 0 for the bank. The memory belongs to the effect, which may
// reuse it on the next request, so the bytes are copied at once. No data, or a size of zero or
// less, gives an empty vector, which the callers take as no chunk.
std::vector<char> Session::chunk(bool preset) {
  void* data = nullptr;
  const VstIntPtr size = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
  if (size <= 0 || !data) return {};
  const char* bytes = static_cast<const char*>(data);
  return std::vector<char>(bytes, bytes + size);
}

namespace {
std::string hex_bytes(const std::vector<char>& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (char c : b) {
    // Without the cast a byte such as 0xF0 could be a negative char and index before the table.
    s += digits[(unsigned char)c >> 4];
    s += digits[(unsigned char)c & 15];
  }
  return s;
}

// An empty file counts as read and leaves out empty; the caller tests for that itself.
bool read_file(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool write_file(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Also false when the file could not be opened, as a write to a failed stream leaves it failed.
  return bool(out);
}
}  // namespace

// The preset goes in first and the bank second, so with both given the effect sees the bank last.
// A file that cannot be read is reported and the other is still tried.
void Session::loadChunkFiles() {
  for (auto [path, preset] : {std::pair{_o.loadPreset, true}, std::pair{_o.loadBank, false}}) {
    if (path.empty()) continue;
    std::vector<char> bytes;
    if (!read_file(path, bytes) || bytes.empty()) {
      _r.fail("cannot read " + path);
      continue;
    }
    const std::string k = preset ? "chunk.load.preset" : "chunk.load.bank";
    // bytes lives only until the end of this pass, so the effect has to copy what it wants to keep
    // during the call.
    _r.line(k, std::to_string(dispatch(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data())));
  }
  reportCalls();
}

void Session::saveChunkFiles() {
  for (auto [path, preset] : {std::pair{_o.savePreset, true}, std::pair{_o.saveBank, false}}) {
    if (path.empty()) continue;
    const std::vector<char> bytes = chunk(preset);
    // An empty chunk counts as a failure, and the test comes first so that no empty file is
    // created for it.
    if (bytes.empty() || !write_file(path, bytes)) _r.fail("cannot save a chunk to " + path);
  }
}

// Preset and bank out and back in; then chunks a careful effect refuses, each of which must
// leave what the effect hands out unchanged.
void Session::roundTripChunks() {
  if (!(_effect->flags & effFlagsProgramChunks)) {
    _r.line("chunk", "none");
    return;
  }
  for (bool preset : {true, false}) {
    const std::string k = preset ? "chunk.preset" : "chunk.bank";
    std::vector<char> saved = chunk(preset);
    _r.line(k + ".bytes", std::to_string(saved.size()));
    // The spoiled copies below take saved[0] and end() - 1, which need at least one byte.
    if (saved.empty()) continue;
    if (saved.size() <= 4096) _r.line(k + ".hex", hex_bytes(saved));  // golden bytes for tests
    // The effect gets a copy, so saved stays the reference even if the effect writes into the
    // buffer.
    std::vector<char> copy = saved;
    _r.line(k + ".set", std::to_string(dispatch(effSetChunk, preset ? 1 : 0, VstIntPtr(copy.size()), copy.data())));
    _r.line(k + ".after", chunk(preset) == saved ? "same" : "changed");

    struct Bad {
      const char* name;
      std::vector<char> bytes;
    };
    // One byte too many and one too few: a chunk of 100 bytes is offered as 101 and as 99, which
    // tests a size check from both sides.
    std::vector<char> longer = saved;
    longer.push_back(0);
    std::vector<char> shorter(saved.begin(), saved.end() - 1);
    std::vector<char> untagged = saved;
    // Inverting a byte always changes it, so the start cannot match by chance while the size stays
    // right.
    for (size_t i = 0; i < 4 && i < untagged.size(); ++i) untagged[i] = char(~untagged[i]);
    std::vector<char> lastSliceUntagged = saved;  // a bank whose last record is spoiled
    if (!preset && _effect->numPrograms > 1) {
      // Treats the bank as equal records, counted from the end: 800 bytes for 8 programs give a
      // slice of 100, and bytes 700 to 703 are altered. An effect that checks only the first
      // record, or applies records as it goes, is caught by this.
      const size_t slice = saved.size() / size_t(_effect->numPrograms);
      for (size_t i = 0; i < 4 && i < slice; ++i) lastSliceUntagged[saved.size() - slice + i] ^= 0x5A;
    }
    std::vector<Bad> bad = {{"longer", longer}, {"shorter", shorter}, {"untagged", untagged}, {"tiny", {saved[0]}}};
    // With a single program the slice would be the whole bank and its start the same four bytes
    // that untagged already spoils.
    if (!preset && _effect->numPrograms > 1) bad.push_back({"last_untagged", lastSliceUntagged});
    for (Bad& b : bad) {
      _r.line(k + "." + b.name + ".set",
              std::to_string(dispatch(effSetChunk, preset ? 1 : 0, VstIntPtr(b.bytes.size()), b.bytes.data())));
      // All are compared with the same saved bytes, so a bad chunk that gets through can also show
      // as changed in the cases after it.
      _r.line(k + "." + b.name + ".after", chunk(preset) == saved ? "same" : "changed");
    }
  }
  reportCalls();
}

// Calls with null pointers, rates and sizes that make no sense, and indices out of range: the
// answers are reported, and the effect must still process afterwards.
void Session::checkBadCalls() {
  struct NullCall {
    const char* name;
    VstInt32 opcode;
    VstInt32 index;
  };
  // Index 1 makes the two chunk calls ask for the preset; the other calls use index 0.
  const NullCall nulls[] = {{"setProgramName", effSetProgramName, 0},  {"getProgramName", effGetProgramName, 0},
                            {"getParamLabel", effGetParamLabel, 0},    {"getParamDisplay", effGetParamDisplay, 0},
                            {"getParamName", effGetParamName, 0},      {"editGetRect", effEditGetRect, 0},
                            {"editOpen", effEditOpen, 0},              {"getChunk", effGetChunk, 1},
                            {"setChunk", effSetChunk, 1},              {"processEvents", effProcessEvents, 0},
                            {"getProgramNameIndexed", effGetProgramNameIndexed, 0},
                            {"getEffectName", effGetEffectName, 0},    {"getVendorString", effGetVendorString, 0},
                            {"getProductString", effGetProductString, 0}, {"canDo", effCanDo, 0}};
  // The value 32 gives setChunk a believable size, so an effect that checks only the size still
  // meets the null pointer.
  for (const NullCall& c : nulls)
    _r.line(std::string("check.null.") + c.name, std::to_string(dispatch(c.opcode, c.index, 32, nullptr)));

  std::vector<char> saved = chunk(false);
  std::vector<char> copy = saved;
  // On a 64-bit build the last size is 2^32, which becomes 0 when cut to 32 bits and is far larger
  // than the buffer when taken at its word.
  for (VstIntPtr size : {VstIntPtr(0), VstIntPtr(-1), VstIntPtr(0x100000000LL)})
    _r.line("check.setChunk.size(" + std::to_string(size) + ")",
            std::to_string(dispatch(effSetChunk, 0, size, copy.empty() ? nullptr : copy.data())));
  _r.line("check.setChunk.after", chunk(false) == saved ? "same" : "changed");

  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // NaN is the hard one: every ordered comparison with it is false, so a test like rate <= 0 lets
  // it pass.
  const std::pair<const char*, float> rates[] = {{"nan", nan}, {"inf", inf}, {"zero", 0.0f}, {"negative", -48000.0f}};
  for (auto [name, rate] : rates)
    _r.line(std::string("check.setSampleRate.") + name, std::to_string(dispatch(effSetSampleRate, 0, 0, nullptr, rate)));
  // The last value is one above the largest 32-bit int and turns negative when cut to 32 bits.
  for (VstIntPtr b : {VstIntPtr(0), VstIntPtr(-512), VstIntPtr(0x80000000LL)})
    _r.line("check.setBlockSize(" + std::to_string(b) + ")", std::to_string(dispatch(effSetBlockSize, 0, b)));

  const VstInt32 before = VstInt32(dispatch(effGetProgram));
  // Just outside the range on either side: programs run from 0 to numPrograms - 1.
  for (VstIntPtr p : {VstIntPtr(-1), VstIntPtr(_effect->numPrograms)})
    dispatch(effSetProgram, 0, p);
  _r.line("check.setProgram.out_of_range.current",
          dispatch(effGetProgram) == before ? "unchanged" : std::to_string(dispatch(effGetProgram)));
  // The buffer is a valid one, so the index is the only thing wrong with the call.
  char name[64] = "untouched";
  _r.line("check.getProgramNameIndexed.out_of_range",
          std::to_string(dispatch(effGetProgramNameIndexed, _effect->numPrograms, 0, name)));
  _r.line("check.canBeAutomated.out_of_range", std::to_string(dispatch(effCanBeAutomated, _effect->numParams)));
  _r.line("check.getParameter.out_of_range", num(_effect->getParameter(_effect, _effect->numParams)));
  _effect->setParameter(_effect, _effect->numParams, 0.75f);  // must be ignored
  _effect->setParameter(_effect, -1, 0.75f);

  // Audio still runs with the effect's own rate and block size after all that.
  float in[2][64] = {}, out[2][64];
  for (int i = 0; i < 64; ++i) in[0][i] = in[1][i] = 0.5f;
  float* ins[2] = {in[0], in[1]};
  float* outs[2] = {out[0], out[1]};
  // startAudio() is not used here, as it would send a good rate and block size and hide what the
  // bad ones left behind.
  dispatch(effMainsChanged, 0, 1);
  _effect->processReplacing(_effect, ins, outs, 64);
  _effect->processReplacing(_effect, ins, outs, 0);  // nothing to do
  dispatch(effMainsChanged, 0, 0);
  // A single NaN or infinity in either channel turns this false for good.
  bool finite = true;
  for (auto& ch : out)
    for (float v : ch) finite = finite && std::isfinite(v);
  _r.line("check.process.after_bad_calls", finite ? "finite" : "not finite");
  reportCalls();
}

// since() is evaluated once, so raising the counter inside the loop does not disturb it, and calls
// that arrive meanwhile wait for the next report. Numbers run on across reports: after three
// reported calls the next two are host.call.3 and host.call.4.
void Session::reportCalls() {
  for (const std::string& c : _calls.since(_callsReported))
    _r.line("host.call." + std::to_string(_callsReported++), c);
}

// A knob mode of -1, the default, means none was asked for and nothing is sent.
void Session::editorRect(int* w, int* h) {
  if (_o.knobMode >= 0) _r.line("editor.knobMode", std::to_string(dispatch(effSetEditKnobMode, 0, _o.knobMode)));
  // Stays null if the effect sets no rectangle, which gives 0 x 0 below. The rectangle belongs to
  // the effect and is only read here.
  ERect* rect = nullptr;
  _r.line("editor.getRect", std::to_string(dispatch(effEditGetRect, 0, 0, &rect)));
  *w = rect ? rect->right - rect->left : 0;
  *h = rect ? rect->bottom - rect->top : 0;
  _r.line("editor.rect", std::to_string(*w) + "x" + std::to_string(*h));
}

// May be called again, as the destructor does: the second time there is no effect left. Calls are
// reported first, and the pointer is cleared because the record must not be used after effClose.
void Session::close() {
  if (!_effect) return;
  reportCalls();
  _r.line("effect.close", std::to_string(dispatch(effClose)));
  _effect = nullptr;
}

}  // namespace vst2host
