// FUID: a class or interface ID built from four words, in this platform's byte order.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg {

// True when two IDs name the same interface or class.
inline bool uid_equal(const TUID a, const TUID b) {
  for (int i = 0; i < 16; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

class FUID {
 public:
  constexpr FUID() = default;
  constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) : _data ORVT_VST3_UID(l1, l2, l3, l4) {}
  static FUID fromTUID(const TUID uid);

  bool isValid() const;
  bool operator==(const FUID& other) const { return uid_equal(_data, other._data); }
  bool operator==(const TUID uid) const { return uid_equal(_data, uid); }
  void toTUID(TUID out) const;
  const char* toTUID() const { return _data; }
  operator const char*() const { return _data; }
  // The four words of the FUID constructor, whatever the byte order.
  uint32 getLong1() const;
  uint32 getLong2() const;
  uint32 getLong3() const;
  uint32 getLong4() const;
  // 32 upper-case hex digits of the four words; out holds at least 33 characters.
  void toString(char* out) const;

 private:
  TUID _data{};
};

// 32 upper-case hex digits of the ID's bytes as stored (what hosts write into their caches).
void uid_to_hex_bytes(const TUID uid, char* out);

}  // namespace Steinberg
