// CPluginFactory: the module's IPluginFactory3 with its class records and creation functions.
#pragma once

#include <vector>

#include "kits/vst3/fobject.h"
#include "kits/vst3/ipluginfactory.h"

namespace Steinberg {

using CreateInstanceFunc = FUnknown* (*)(void* context);

class CPluginFactory : public FObject, public IPluginFactory3 {
 public:
  explicit CPluginFactory(const PFactoryInfo& info);
  ~CPluginFactory() override;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override { return static_cast<int32>(_classes.size()); }
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  // Creates the class cid and answers its interface iid; kNoInterface (and null) otherwise.
  tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult PLUGIN_API setHostContext(FUnknown*) override { return kNotImplemented; }

  // Registers a class from its 8-bit record; the UTF-16 record is derived from it.
  bool registerClass(const PClassInfo2& info, CreateInstanceFunc create, void* context = nullptr);
  bool isClassRegistered(const TUID cid) const;

 private:
  struct ClassEntry {
    PClassInfo2 info8;
    PClassInfoW info16;
    CreateInstanceFunc create;
    void* context;
  };
  PFactoryInfo _factoryInfo;
  std::vector<ClassEntry> _classes;
};

// The module's one factory; the factory clears it when it is destroyed.
extern IPluginFactory* gPluginFactory;

}  // namespace Steinberg
