// The host side of the VST3 interfaces.
#include "tools/hosts/vst3host/host_objects.h"

#include <cstdio>
#include <cstring>

#include "kits/vst3/ustring.h"

namespace vst3host {

// Implements the objects a plug-in receives from its host and keeps a readable trace of their use.
// The plug-in obtains messages and attribute lists through HostApplication, and a ConnectionProxy
// logs each message's text before passing it on to the other side. Parameter changes live in
// queues made in advance and reused after clear, while edits from the controller are both logged
// and kept as pending. Streams hold their bytes in memory and can be told to fail. Lifetimes
// follow reference counts, so whoever receives a new object must release it.
std::string to_utf8(const char16* s) {
  // One UTF-16 unit needs at most 3 bytes in UTF-8, and a surrogate pair needs 4 for its two
  // units, so 4 units get 13 bytes including the terminator. The resize then cuts the text to the
  // length written.
  std::string out(utf16_length(s) * 3 + 1, '\0');
  size_t n = utf16_to_utf8(s, out.data(), out.size());
  out.resize(n);
  return out;
}

tresult PLUGIN_API AttributeList::setInt(AttrID id, int64 value) {
  if (!id) return kInvalidArgument;
  // Each type has its own map, so the same id can hold an integer and a float side by side;
  // setting it again replaces only the value of that type.
  _ints[id] = value;
  return kResultOk;
}
tresult PLUGIN_API AttributeList::getInt(AttrID id, int64& value) {
  // A null id counts as not found, and on a miss the caller's value is left untouched.
  auto it = id ? _ints.find(id) : _ints.end();
  if (it == _ints.end()) return kResultFalse;
  value = it->second;
  return kResultOk;
}
tresult PLUGIN_API AttributeList::setFloat(AttrID id, double value) {
  if (!id) return kInvalidArgument;
  _floats[id] = value;
  return kResultOk;
}
tresult PLUGIN_API AttributeList::getFloat(AttrID id, double& value) {
  auto it = id ? _floats.find(id) : _floats.end();
  if (it == _floats.end()) return kResultFalse;
  value = it->second;
  return kResultOk;
}
tresult PLUGIN_API AttributeList::setString(AttrID id, const TChar* string) {
  if (!id || !string) return kInvalidArgument;
  _strings[id] = std::u16string(string, utf16_length(string));
  return kResultOk;
}
tresult PLUGIN_API AttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes) {
  auto it = id ? _strings.find(id) : _strings.end();
  if (it == _strings.end() || !string || sizeInBytes < sizeof(TChar)) return kResultFalse;
  // The size is in bytes and one unit is kept for the terminator: 10 bytes are 5 units, so at most
  // 4 are copied. A longer string is cut and the call still succeeds.
  size_t units = std::min<size_t>(it->second.size(), sizeInBytes / sizeof(TChar) - 1);
  std::memcpy(string, it->second.data(), units * sizeof(TChar));
  string[units] = 0;
  return kResultOk;
}
tresult PLUGIN_API AttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes) {
  // Null data is accepted with size zero and stores an empty entry, which getBinary then finds.
  if (!id || (!data && sizeInBytes)) return kInvalidArgument;
  auto p = static_cast<const char*>(data);
  _binaries[id] = std::vector<char>(p, p + sizeInBytes);
  return kResultOk;
}
tresult PLUGIN_API AttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes) {
  auto it = id ? _binaries.find(id) : _binaries.end();
  if (it == _binaries.end()) return kResultFalse;
  // The caller gets a pointer into the stored vector, not a copy; it holds until this id is set
  // again or the list is destroyed.
  data = it->second.data();
  sizeInBytes = static_cast<uint32>(it->second.size());
  return kResultOk;
}

// Every entry starts with a space, so the text can follow a message id directly, as in "hello
// count=3". Entries are grouped by type and sorted by id within each group, which keeps the output
// the same whatever order they were set in.
std::string AttributeList::describe() const {
  std::string s;
  char buf[64];
  for (auto& [k, v] : _ints) {
    std::snprintf(buf, sizeof(buf), "%lld", static_cast<long long>(v));
    s += " " + k + "=" + buf;
  }
  for (auto& [k, v] : _floats) {
    std::snprintf(buf, sizeof(buf), "%g", v);
    s += " " + k + "=" + buf;
  }
  for (auto& [k, v] : _strings) s += " " + k + "=\"" + to_utf8(std::u16string(v).c_str()) + "\"";
  for (auto& [k, v] : _binaries) s += " " + k + "=<" + std::to_string(v.size()) + " bytes>";
  return s;
}

Message::Message() : _attributes(new AttributeList) {}
// The list's own count decides when it goes: a plug-in that took a reference keeps it alive beyond
// the message. getAttributes itself adds none.
Message::~Message() { _attributes->release(); }
std::string Message::describe() const { return _id + _attributes->describe(); }

tresult PLUGIN_API HostApplication::getName(String128 name) {
  if (!name) return kInvalidArgument;
  utf8_to_utf16("vst3host", name, 128);
  return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID cid, TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  // Class and interface id must both match. The cast to the interface comes before the pointer
  // becomes a void*, because the interface is not the object's only base and may lie at another
  // address.
  if (uid_equal(cid, IMessage::iid) && uid_equal(iid, IMessage::iid)) {
    *obj = static_cast<IMessage*>(new Message);
    return kResultOk;
  }
  if (uid_equal(cid, IAttributeList::iid) && uid_equal(iid, IAttributeList::iid)) {
    *obj = static_cast<IAttributeList*>(new AttributeList);
    return kResultOk;
  }
  return kResultFalse;
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  if (numBytesRead) *numBytesRead = 0;
  if (failEverything || numBytes < 0 || (!buffer && numBytes)) return kResultFalse;
  // The end is the smaller of limit and the real size. With 10 bytes, position 8 and a request for
  // 4, n is 2; a position beyond the end gives 0 rather than a negative count.
  int64 end = limit < 0 ? static_cast<int64>(bytes.size()) : std::min<int64>(limit, bytes.size());
  int64 available = std::max<int64>(0, end - position);
  int32 n = static_cast<int32>(std::min<int64>(available, numBytes));
  if (n) std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
  position += n;
  if (numBytesRead) *numBytesRead = n;
  // Even when a short read is reported as a failure, its bytes have been copied, the position has
  // moved and numBytesRead holds the count.
  return (n < numBytes && shortReadFails) ? kResultFalse : kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (failEverything || numBytes < 0 || (!buffer && numBytes)) return kResultFalse;
  // The stream grows only when the write passes its end. After a seek beyond the end, the gap is
  // filled with zeros. The read limit plays no part here.
  if (static_cast<int64>(bytes.size()) < position + numBytes) bytes.resize(static_cast<size_t>(position + numBytes));
  if (numBytes) std::memcpy(bytes.data() + position, buffer, static_cast<size_t>(numBytes));
  position += numBytes;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  if (failEverything) return kResultFalse;
  int64 base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : static_cast<int64>(bytes.size());
  // An unknown mode has taken the end as its base above, but is turned away here before position
  // changes. A target beyond the end is allowed, one before the start is not.
  if (mode < kIBSeekSet || mode > kIBSeekEnd || base + pos < 0) return kInvalidArgument;
  position = base + pos;
  if (result) *result = position;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos) {
  if (failEverything || !pos) return kResultFalse;
  *pos = position;
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
  if (index < 0 || index >= count) return kResultFalse;
  sampleOffset = offsets[index];
  value = values[index];
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
  // Points stay in offset order; a point at an offset already taken replaces it.
  int32 i = 0;
  while (i < count && offsets[i] < sampleOffset) ++i;
  if (i < count && offsets[i] == sampleOffset) {
    values[i] = value;
    index = i;
    return kResultOk;
  }
  // Tested after the replacement above, so a full queue still accepts a new value at an offset it
  // already holds.
  if (count == kMaxPoints) return kResultFalse;
  // Moves from the back so that no point is overwritten before it is copied. With offsets 0 and
  // 32, adding 16 gives i = 1: 32 goes to slot 2 and index returns 1.
  for (int32 k = count; k > i; --k) {
    offsets[k] = offsets[k - 1];
    values[k] = values[k - 1];
  }
  offsets[i] = sampleOffset;
  values[i] = value;
  ++count;
  index = i;
  return kResultOk;
}

ParameterChanges::ParameterChanges() {
  for (auto& q : _queues) q = new ParamValueQueue;
}
ParameterChanges::~ParameterChanges() {
  for (auto* q : _queues) q->release();
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index) {
  // Queues from _used on exist but belong to no parameter at the moment, so they are not handed
  // out.
  if (index < 0 || index >= _used) return nullptr;
  return _queues[index];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index) {
  for (int32 i = 0; i < _used; ++i) {
    // A parameter has one queue per round: asking again returns the same one with its points
    // intact.
    if (_queues[i]->id == id) {
      index = i;
      return _queues[i];
    }
  }
  if (_used == kMaxQueues) return nullptr;
  ParamValueQueue* q = _queues[_used];
  q->id = id;
  // The queue may have served another parameter before; resetting the count is enough, as points
  // beyond it are never read.
  q->count = 0;
  index = _used++;
  return q;
}

void ParameterChanges::clear() {
  // The queues stay allocated for the next round, and one that is still held from before now reads
  // as empty.
  for (int32 i = 0; i < _used; ++i) _queues[i]->count = 0;
  _used = 0;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IComponentHandler>(iid, obj, this) || query_as<IUnitHandler>(iid, obj, this)) return kResultOk;
  // Both interfaces bring their own FUnknown base, so one path has to be chosen; always going
  // through IComponentHandler gives the same pointer for each such query.
  if (uid_equal(iid, FUnknown::iid)) {
    addRef();
    *obj = static_cast<IComponentHandler*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

namespace {
// Values arrive as doubles, so the formats must use floating-point conversions; a 32-bit id fits
// exactly. A format with one conversion ignores b.
std::string fmt(const char* f, double a, double b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof(buf), f, a, b);
  return buf;
}
}  // namespace

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id) {
  calls.push_back(fmt("beginEdit(%.0f)", id));
  return kResultOk;
}
tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue v) {
  calls.push_back(fmt("performEdit(%.0f, %.6f)", id, v));
  // Besides the log line, the edit is queued in call order, and repeated edits of one parameter
  // are all kept.
  pendingEdits.emplace_back(id, v);
  return kResultOk;
}
tresult PLUGIN_API ComponentHandler::endEdit(ParamID id) {
  calls.push_back(fmt("endEdit(%.0f)", id));
  return kResultOk;
}
tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags) {
  calls.push_back(fmt("restartComponent(0x%.0f)", flags));
  return kResultOk;
}
tresult PLUGIN_API ComponentHandler::notifyUnitSelection(UnitID unitId) {
  calls.push_back(fmt("notifyUnitSelection(%.0f)", unitId));
  return kResultOk;
}
tresult PLUGIN_API ComponentHandler::notifyProgramListChange(ProgramListID listId, int32 programIndex) {
  calls.push_back(fmt("notifyProgramListChange(%.0f, %.0f)", listId, programIndex));
  return kResultOk;
}

ConnectionProxy::ConnectionProxy(IConnectionPoint* source, const char* label) : _source(source), _label(label) {
  _source->addRef();
}
ConnectionProxy::~ConnectionProxy() {
  // Must come before the release below, since it still calls the source.
  disconnectAll();
  _source->release();
}

bool ConnectionProxy::connectTo(IConnectionPoint* destination) {
  if (_destination || !destination) return false;
  _destination = destination;
  // The destination is set before the source learns of the proxy, so a message sent from within
  // connect is already forwarded. If the source refuses, the reference is given back and connectTo
  // can be tried again.
  _destination->addRef();
  if (_source->connect(this) != kResultOk) {
    _destination->release();
    _destination = nullptr;
    return false;
  }
  return true;
}

void ConnectionProxy::disconnectAll() {
  if (!_destination) return;
  _source->disconnect(this);
  _destination->release();
  _destination = nullptr;
}

// Connections are made through connectTo alone; a direct request is refused.
tresult PLUGIN_API ConnectionProxy::connect(IConnectionPoint*) { return kResultFalse; }
tresult PLUGIN_API ConnectionProxy::disconnect(IConnectionPoint* other) {
  // The plug-in's terminate may disconnect us itself.
  if (other != _source || !_destination) return kResultFalse;
  // With the destination cleared, a later disconnectAll returns at once and does not call the
  // source again.
  _destination->release();
  _destination = nullptr;
  return kResultOk;
}

tresult PLUGIN_API ConnectionProxy::notify(IMessage* message) {
  if (!message) return kInvalidArgument;
  std::string text = message->getMessageID() ? message->getMessageID() : "";
  // The host's own messages are logged with their attributes, a plug-in's own implementation by id
  // only. The line is written even when there is no destination and the message goes nowhere.
  if (auto* m = dynamic_cast<Message*>(message)) text = m->describe();
  log.push_back(_label + ": " + text);
  return _destination ? _destination->notify(message) : kResultFalse;
}

}  // namespace vst3host
