// CPluginFactory.
#include "kits/vst3/plugin_factory.h"

#include <cstring>

#include "kits/vst3/ustring.h"

namespace Steinberg {

// Lists a module's classes for the host and creates instances of them. registerClass stores an
// 8-bit record, its UTF-16 twin, a creation function and a context in _classes; the getClassInfo
// calls copy a record out by index. createInstance searches the same entries by class id, calls
// the creation function and passes back the requested interface.
IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : _factoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
  // The test keeps the destruction of one factory from clearing a pointer to another.
  if (gPluginFactory == static_cast<IPluginFactory*>(this)) gPluginFactory = nullptr;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IPluginFactory>(iid, obj, this) || query_as<IPluginFactory2>(iid, obj, this) ||
      query_as<IPluginFactory3>(iid, obj, this)) {
    return kResultOk;
  }
  // FUnknown is answered through the IPluginFactory base each time, so two such queries give equal
  // pointers.
  if (uid_equal(iid, FUnknown::iid)) {
    addRef();
    *obj = static_cast<IPluginFactory*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  *info = _factoryInfo;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  if (!info) return kInvalidArgument;
  // With three classes, 0 to 2 pass while -1 and 3 are refused. The negative test has to precede
  // the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= countClasses()) return kInvalidArgument;
  const PClassInfo2& c = _classes[static_cast<size_t>(index)].info8;
  std::memcpy(info->cid, c.cid, sizeof(TUID));
  info->cardinality = c.cardinality;
  std::memcpy(info->category, c.category, sizeof(info->category));
  std::memcpy(info->name, c.name, sizeof(info->name));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  if (!info) return kInvalidArgument;
  if (index < 0 || index >= countClasses()) return kInvalidArgument;
  *info = _classes[static_cast<size_t>(index)].info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  if (!info) return kInvalidArgument;
  if (index < 0 || index >= countClasses()) return kInvalidArgument;
  *info = _classes[static_cast<size_t>(index)].info16;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  // obj is already null here, so the failures from this point on leave the caller without a stale
  // pointer.
  if (!cid || !iid) return kInvalidArgument;
  for (const ClassEntry& c : _classes) {
    if (!uid_equal(c.info8.cid, cid)) continue;
    // The creation function must return an object carrying one reference for this method to
    // release.
    FUnknown* instance = c.create ? c.create(c.context) : nullptr;
    if (!instance) return kOutOfMemory;
    tresult result = instance->queryInterface(iid, obj);
    // The instance's own reference goes; the caller holds the one queryInterface added.
    instance->release();
    // After a failed query the release above may have destroyed the instance, so no pointer may
    // get out.
    if (result != kResultOk) *obj = nullptr;
    return result == kResultOk ? kResultOk : kNoInterface;
  }
  return kNoInterface;
}

bool CPluginFactory::isClassRegistered(const TUID cid) const {
  for (const ClassEntry& c : _classes) {
    if (uid_equal(c.info8.cid, cid)) return true;
  }
  return false;
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateInstanceFunc create, void* context) {
  // Refusing a taken id keeps the search in createInstance unambiguous.
  if (!create || isClassRegistered(info.cid)) return false;
  ClassEntry e{};
  e.info8 = info;
  std::memcpy(e.info16.cid, info.cid, sizeof(TUID));
  e.info16.cardinality = info.cardinality;
  std::memcpy(e.info16.category, info.category, sizeof(info.category));
  // Only the name, vendor, version and sdkVersion are widened; the id, category and subcategories
  // keep their bytes in both records. Text too long for its field is cut with the terminator kept.
  utf8_to_utf16(info.name, e.info16.name, PClassInfo::kNameSize);
  e.info16.classFlags = info.classFlags;
  std::memcpy(e.info16.subCategories, info.subCategories, sizeof(info.subCategories));
  utf8_to_utf16(info.vendor, e.info16.vendor, PClassInfo2::kVendorSize);
  utf8_to_utf16(info.version, e.info16.version, PClassInfo2::kVersionSize);
  utf8_to_utf16(info.sdkVersion, e.info16.sdkVersion, PClassInfo2::kVersionSize);
  e.create = create;
  e.context = context;
  // The records are copied, but context is kept as a bare pointer and must stay valid for as long
  // as instances can be created.
  _classes.push_back(e);
  return true;
}

}  // namespace Steinberg
