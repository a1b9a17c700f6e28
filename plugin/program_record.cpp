// Byte access of the program records: little-endian whatever the machine.
#include "plugin/program_record.h"

#include <cstring>

namespace orvt::plugin::record_bytes {

void put_u32(uint8_t* at, uint32_t v) noexcept {
  // Shifts, not a memory copy, fix the byte order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get_u32(const uint8_t* at) noexcept {
  uint32_t v = 0;
  // Without the cast the byte would promote to signed int, and 0x80 or more shifted by 24 would
  // overflow it.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return v;
}

void put_f32(uint8_t* at, float v) noexcept {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  put_u32(at, bits);
}

float get_f32(const uint8_t* at) noexcept {
  const uint32_t bits = get_u32(at);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

void put_name(uint8_t* at, const char* name) noexcept {
  std::memset(at, 0, kRecordNameBytes);
  // Stops at index 22, so byte 23 stays zero; a null name leaves the field all zero.
  for (size_t i = 0; name && i + 1 < kRecordNameBytes && name[i]; ++i) at[i] = static_cast<uint8_t>(name[i]);
}

void get_name(const uint8_t* at, char* out) noexcept {
  size_t i = 0;
  for (; i < kRecordNameBytes && at[i]; ++i) out[i] = static_cast<char>(at[i]);
  // With no zero among the 24 bytes i is 24 here, so out needs 25 bytes.
  out[i] = 0;
}

}  // namespace orvt::plugin::record_bytes
