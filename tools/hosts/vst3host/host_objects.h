// The host side of the VST3 interfaces: application context, messages, streams, parameter
// changes and the component handler, each recording what the plug-in did with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kits/vst3/fobject.h"
#include "kits/vst3/ibstream.h"
#include "kits/vst3/iconnectionpoint.h"
#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/ihostapplication.h"
#include "kits/vst3/iparameterchanges.h"
#include "kits/vst3/iunitinfo.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A plain FUnknown implementation: one interface I plus FUnknown, atomic count.
template <class I>
class HostObject : public FObject, public I {
 public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
    if (!obj) return kInvalidArgument;
    if (query_as<I>(iid, obj, this)) return kResultOk;
    if (uid_equal(iid, FUnknown::iid)) {
      addRef();
      *obj = static_cast<I*>(this);
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
};

class AttributeList : public HostObject<IAttributeList> {
 public:
  tresult PLUGIN_API setInt(AttrID id, int64 value) override;
  tresult PLUGIN_API getInt(AttrID id, int64& value) override;
  tresult PLUGIN_API setFloat(AttrID id, double value) override;
  tresult PLUGIN_API getFloat(AttrID id, double& value) override;
  tresult PLUGIN_API setString(AttrID id, const TChar* string) override;
  tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) override;
  tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
  tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;
  std::string describe() const;

 private:
  std::map<std::string, int64> _ints;
  std::map<std::string, double> _floats;
  std::map<std::string, std::u16string> _strings;
  std::map<std::string, std::vector<char>> _binaries;
};

class Message : public HostObject<IMessage> {
 public:
  Message();
  ~Message() override;
  FIDString PLUGIN_API getMessageID() override { return _id.c_str(); }
  void PLUGIN_API setMessageID(FIDString id) override { _id = id ? id : ""; }
  IAttributeList* PLUGIN_API getAttributes() override { return _attributes; }
  std::string describe() const;

 private:
  std::string _id;
  AttributeList* _attributes;
};

class HostApplication : public HostObject<IHostApplication> {
 public:
  tresult PLUGIN_API getName(String128 name) override;
  tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;
};

// A memory stream. Like the streams of most hosts, a read past the end succeeds and delivers
// fewer bytes (possibly none). For tests of the plug-in's error paths it can stop after a
// number of bytes, report reads it cannot fill as failures, or fail every call.
class MemoryStream : public HostObject<IBStream> {
 public:
  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
  tresult PLUGIN_API tell(int64* pos) override;

  std::vector<char> bytes;
  int64 position = 0;
  int64 limit = -1;             // bytes readable; -1: all
  bool shortReadFails = false;  // a read that cannot be filled reports kResultFalse
  bool failEverything = false;  // every call fails
};

class ParamValueQueue : public HostObject<IParamValueQueue> {
 public:
  static constexpr int kMaxPoints = 64;
  ParamID PLUGIN_API getParameterId() override { return id; }
  int32 PLUGIN_API getPointCount() override { return count; }
  tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
  tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

  ParamID id = 0;
  int32 count = 0;
  int32 offsets[kMaxPoints] = {};
  ParamValue values[kMaxPoints] = {};
};

// Fixed capacity: process() never makes the host allocate.
class ParameterChanges : public HostObject<IParameterChanges> {
 public:
  static constexpr int kMaxQueues = 64;
  ParameterChanges();
  ~ParameterChanges() override;
  int32 PLUGIN_API getParameterCount() override { return _used; }
  IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
  IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;
  void clear();
  ParamValueQueue* queue(int32 i) { return _queues[i]; }

 private:
  ParamValueQueue* _queues[kMaxQueues];
  int32 _used = 0;
};

// The host's IComponentHandler and IUnitHandler; every call becomes one line of the log.
class ComponentHandler : public FObject, public IComponentHandler, public IUnitHandler {
 public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  tresult PLUGIN_API beginEdit(ParamID id) override;
  tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) override;
  tresult PLUGIN_API endEdit(ParamID id) override;
  tresult PLUGIN_API restartComponent(int32 flags) override;
  tresult PLUGIN_API notifyUnitSelection(UnitID unitId) override;
  tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) override;

  std::vector<std::string> calls;
  // Edits not yet delivered to the processor; the next block carries them, as in a real host.
  std::vector<std::pair<ParamID, ParamValue>> pendingEdits;
};

// Stands between processor and controller as real hosts do, logging each message it forwards.
class ConnectionProxy : public HostObject<IConnectionPoint> {
 public:
  ConnectionProxy(IConnectionPoint* source, const char* label);
  ~ConnectionProxy() override;
  tresult PLUGIN_API connect(IConnectionPoint* other) override;
  tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
  tresult PLUGIN_API notify(IMessage* message) override;
  bool connectTo(IConnectionPoint* destination);
  void disconnectAll();

  std::vector<std::string> log;

 private:
  IConnectionPoint* _source;
  IConnectionPoint* _destination = nullptr;
  std::string _label;
};

std::string to_utf8(const char16* s);

}  // namespace vst3host
