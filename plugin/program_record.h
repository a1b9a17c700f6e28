// Fixed binary program records: the programs and state of the CLAP plug-ins, the VST2 chunks
// and the standalone application's state file. Every record is, in little-endian order:
//
//   tag (u32) | index (u32) | leading floats | fixed words | name (24 bytes) | trailing floats
//
// A constexpr ProgramLayout says which value slot each float comes from (a format's parameter
// id or index, or its editor width and height) and what each fixed word is; one codec writes
// and reads them all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvt::plugin {

inline constexpr size_t kRecordNameBytes = 24;
inline constexpr size_t kRecordSlots = 100;  // value slots a record may name: 0..99

// A fixed word: a float from a slot, or a constant 32-bit word.
struct RecordWord {
  bool constant;
  uint32_t slot_or_word;
};
inline constexpr RecordWord float_word(uint32_t slot) { return {false, slot}; }
inline constexpr RecordWord constant_word(uint32_t word) { return {true, word}; }

template <size_t Leading, size_t Words, size_t Trailing>
struct ProgramLayout {
  uint32_t tag;
  std::array<uint32_t, Leading> leading;  // slots
  std::array<RecordWord, Words> words;
  std::array<uint32_t, Trailing> trailing;  // slots

  static constexpr size_t kNameOffset = 8 + 4 * (Leading + Words);
  static constexpr size_t kSize = kNameOffset + kRecordNameBytes + 4 * Trailing;
};

// The record's values by slot, its index and its name (always NUL-terminated here).
struct ProgramValues {
  uint32_t index = 0;
  std::array<float, kRecordSlots> slots{};
  char name[kRecordNameBytes + 1] = {};
};

namespace record_bytes {
void put_u32(uint8_t* at, uint32_t v) noexcept;
uint32_t get_u32(const uint8_t* at) noexcept;
void put_f32(uint8_t* at, float v) noexcept;
float get_f32(const uint8_t* at) noexcept;
// Writes name into the 24-byte field: at most 23 characters, the rest zero.
void put_name(uint8_t* at, const char* name) noexcept;
// Reads the 24-byte field; a name without a terminator is cut at 24 characters.
void get_name(const uint8_t* at, char* out) noexcept;
}  // namespace record_bytes

// Writes the record for values into out, which holds L::kSize bytes.
template <class L>
void encode_program(const L& layout, const ProgramValues& values, uint8_t* out) noexcept {
  using namespace record_bytes;
  put_u32(out, layout.tag);
  put_u32(out + 4, values.index);
  uint8_t* at = out + 8;
  for (uint32_t s : layout.leading) put_f32(at, values.slots[s]), at += 4;
  for (const RecordWord& w : layout.words) {
    if (w.constant)
      put_u32(at, w.slot_or_word);
    else
      put_f32(at, values.slots[w.slot_or_word]);
    at += 4;
  }
  put_name(at, values.name);
  at += kRecordNameBytes;
  for (uint32_t s : layout.trailing) put_f32(at, values.slots[s]), at += 4;
}

// Reads a record of exactly L::kSize bytes with the layout's tag; anything else gives nothing.
// Slots the layout does not name keep the values of start. Floats come back as stored: the
// caller clamps what it restores.
template <class L>
std::optional<ProgramValues> decode_program(const L& layout, const uint8_t* in, size_t size,
                                            const ProgramValues& start = {}) noexcept {
  using namespace record_bytes;
  if (!in || size != L::kSize || get_u32(in) != layout.tag) return std::nullopt;
  ProgramValues v = start;
  v.index = get_u32(in + 4);
  const uint8_t* at = in + 8;
  for (uint32_t s : layout.leading) v.slots[s] = get_f32(at), at += 4;
  for (const RecordWord& w : layout.words) {
    if (!w.constant) v.slots[w.slot_or_word] = get_f32(at);
    at += 4;
  }
  get_name(at, v.name);
  at += kRecordNameBytes;
  for (uint32_t s : layout.trailing) v.slots[s] = get_f32(at), at += 4;
  return v;
}

// Every slot a layout names lies within the record's slots.
template <class L>
constexpr bool layout_is_sound(const L& layout) {
  for (uint32_t s : layout.leading)
    if (s >= kRecordSlots) return false;
  for (const RecordWord& w : layout.words)
    if (!w.constant && w.slot_or_word >= kRecordSlots) return false;
  for (uint32_t s : layout.trailing)
    if (s >= kRecordSlots) return false;
  return true;
}

}  // namespace orvt::plugin
