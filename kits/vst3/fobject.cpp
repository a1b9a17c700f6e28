// FObject: atomic reference counting; the last release deletes.
#include "kits/vst3/fobject.h"

namespace Steinberg {

tresult PLUGIN_API FObject::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (uid_equal(iid, FUnknown::iid) || uid_equal(iid, IDependent::iid)) {
    addRef();
    *obj = static_cast<IDependent*>(this);
    return kResultOk;
  }
  if (uid_equal(iid, FObject::iid)) {
    addRef();
    *obj = this;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API FObject::addRef() { return _refCount.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32 PLUGIN_API FObject::release() {
  // acq_rel: whatever the other owners wrote must be visible to the thread that deletes.
  uint32 left = _refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

}  // namespace Steinberg
