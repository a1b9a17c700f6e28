// FObject: the reference-counted base of the helper classes, answering FUnknown and IDependent.
#pragma once

#include <atomic>

#include "kits/vst3/fuid.h"
#include "kits/vst3/idependent.h"

namespace Steinberg {

class FObject : public IDependent {
 public:
  FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;
  virtual ~FObject() = default;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;
  // Change notifications are not used by this framework; they are accepted and dropped.
  void PLUGIN_API update(FUnknown*, int32) override {}

  uint32 getRefCount() const { return _refCount.load(std::memory_order_relaxed); }
  FUnknown* unknownCast() { return static_cast<IDependent*>(this); }

  // The class's own ID: zero, which no interface uses.
  static constexpr TUID iid = {};

 private:
  std::atomic<uint32> _refCount{1};
};

// Answers obj as I when iid names I: the building block of every queryInterface here.
template <class I, class T>
bool query_as(const TUID iid, void** obj, T* self) {
  if (!uid_equal(iid, I::iid)) return false;
  self->addRef();
  *obj = static_cast<I*>(self);
  return true;
}

}  // namespace Steinberg
