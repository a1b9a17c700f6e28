// FUID: words to bytes and back in this platform's byte order.
#include "kits/vst3/fuid.h"

#include <cstdio>
#include <cstring>

namespace Steinberg {

namespace {
// The cast through unsigned char matters where char is signed: a byte of 0xC3 would otherwise
// widen to 0xFFFFFFC3 and overwrite the higher bytes in the OR.
uint32 be32(const char* p) {
  auto b = [&](int i) { return static_cast<uint32>(static_cast<unsigned char>(p[i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}
uint32 le32(const char* p) {
  auto b = [&](int i) { return static_cast<uint32>(static_cast<unsigned char>(p[i])); };
  return (b(3) << 24) | (b(2) << 16) | (b(1) << 8) | b(0);
}
uint32 le16(const char* p) {
  return static_cast<uint32>(static_cast<unsigned char>(p[0])) |
         (static_cast<uint32>(static_cast<unsigned char>(p[1])) << 8);
}
}  // namespace

FUID FUID::fromTUID(const TUID uid) {
  FUID f;
  // sizeof must name the type, because the array parameter uid is really a pointer; the caller
  // supplies 16 readable bytes.
  std::memcpy(f._data, uid, sizeof(TUID));
  return f;
}

// A default-constructed FUID is all zeros and so invalid; one nonzero byte is enough to pass.
bool FUID::isValid() const {
  for (char c : _data) {
    if (c != 0) return true;
  }
  return false;
}

void FUID::toTUID(TUID out) const { std::memcpy(out, _data, sizeof(TUID)); }

#if ORVT_VST3_COM_UIDS
uint32 FUID::getLong1() const { return le32(_data); }
// This word is stored as two little-endian halves, high half first: bytes 6E 15 AE 45 give 0x156E
// and 0x45AE, so 0x156E45AE.
uint32 FUID::getLong2() const { return (le16(_data + 4) << 16) | le16(_data + 6); }
#else
uint32 FUID::getLong1() const { return be32(_data); }
uint32 FUID::getLong2() const { return be32(_data + 4); }
#endif
uint32 FUID::getLong3() const { return be32(_data + 8); }
uint32 FUID::getLong4() const { return be32(_data + 12); }

void FUID::toString(char* out) const {
  // Prints words, not stored bytes: a first word of 0x22888DDB gives 22888DDB here, but DB8D8822
  // from uid_to_hex_bytes when that word is stored little-endian.
  std::snprintf(out, 33, "%08X%08X%08X%08X", static_cast<unsigned>(getLong1()),
                static_cast<unsigned>(getLong2()), static_cast<unsigned>(getLong3()),
                static_cast<unsigned>(getLong4()));
}

void uid_to_hex_bytes(const TUID uid, char* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    // Unsigned keeps both table indexes within 0 to 15: 0xC3 gives C, then 3.
    auto b = static_cast<unsigned char>(uid[i]);
    out[2 * i] = kHex[b >> 4];
    out[2 * i + 1] = kHex[b & 0xF];
  }
  out[32] = 0;
  (void)le32;
  (void)le16;
}

}  // namespace Steinberg
