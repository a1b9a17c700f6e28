// Protects the program record codec: the bytes of the layouts the CLAP and VST2 records use,
// round trips, and refusal of records of the wrong size or tag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugin/program_record.h"

namespace {

using orvt::plugin::constant_word;
using orvt::plugin::decode_program;
using orvt::plugin::encode_program;
using orvt::plugin::float_word;
using orvt::plugin::ProgramLayout;
using orvt::plugin::ProgramValues;

// A VST2 record: five leading parameters, Effect and the editor size as fixed words, then
// three trailing parameters of which the last two are stored out of index order.
constexpr ProgramLayout<5, 3, 3> kVst2Bus{0x8CAC4436u,
                                          {0, 1, 2, 3, 4},
                                          {float_word(5), float_word(98), float_word(99)},
                                          {6, 8, 7}};
// A CLAP record: ten leading parameters, Effect, Host Bypass and two zero words, two trailing.
constexpr ProgramLayout<10, 4, 2> kClapDynamics{0x8CAC4434u,
                                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                {float_word(10), float_word(13), constant_word(0), constant_word(0)},
                                                {11, 12}};
// A CLAP record without trailing fields.
constexpr ProgramLayout<9, 4, 0> kClapReverb{0x8CAC4434u,
                                             {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                             {float_word(9), float_word(10), constant_word(0), constant_word(0)},
                                             {}};
// A size is 8 bytes of tag and index, 4 for each leading, fixed and trailing field, and 24 for the
// name: 8 + 20 + 12 + 24 + 12 = 76, 8 + 40 + 16 + 24 + 8 = 96 and 8 + 36 + 16 + 24 = 84.
static_assert(kVst2Bus.kSize == 76 && kClapDynamics.kSize == 96 && kClapReverb.kSize == 84);
static_assert(orvt::plugin::layout_is_sound(kVst2Bus) && orvt::plugin::layout_is_sound(kClapDynamics));
// Slot 100 is just out of range, while kVst2Bus above uses 99 and is sound.
static_assert(!orvt::plugin::layout_is_sound(ProgramLayout<1, 0, 0>{0, {100}, {}, {}}));

// Takes ints so that hex numbers, characters and plain zeros can stand in one list without casts.
// The range constructor narrows each to a byte.
std::vector<uint8_t> bytes(std::initializer_list<int> b) { return {b.begin(), b.end()}; }

template <class L>
std::vector<uint8_t> encode(const L& layout, const ProgramValues& v) {
  // Filled with 0xEE, not zero, so a byte that encode_program fails to write shows up where a zero
  // is expected, such as in the padding after a short name.
  std::vector<uint8_t> out(L::kSize, 0xEE);
  encode_program(layout, v, out.data());
  return out;
}

TEST(ProgramRecord, Vst2RecordHasItsGoldenBytes) {
  ProgramValues v;
  v.index = 3;
  v.slots[0] = 0.5f, v.slots[1] = 0.25f, v.slots[2] = 1.0f, v.slots[5] = 1.0f;
  v.slots[98] = 328.0f, v.slots[99] = 538.0f;
  // The values tell the stored order 6, 8, 7 (0.5, 1, 0) from index order (0.5, 0, 1).
  v.slots[6] = 0.5f, v.slots[8] = 1.0f, v.slots[7] = 0.0f;
  std::strcpy(v.name, "Default");
  // Words are little-endian: the tag 0x8CAC4436 starts with 0x36, and 328.0f, which is 0x43A40000,
  // becomes 00 00 A4 43. Slots 3 and 4 were not set and must be stored as 0.
  const std::vector<uint8_t> expected = bytes({
      0x36, 0x44, 0xAC, 0x8C, 0x03, 0x00, 0x00, 0x00,  // tag, index
      0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00,                          // five leading parameters
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0xA4, 0x43, 0x00, 0x80, 0x06, 0x44,  // Effect, 328, 538
      'D', 'e', 'f', 'a', 'u', 'l', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,  // slots 6, 8, 7
  });
  EXPECT_EQ(encode(kVst2Bus, v), expected);
}

TEST(ProgramRecord, ClapRecordPlacesEveryFieldAtItsOffset) {
  ProgramValues v;
  // Fills all 14 slots the layout names with different nonzero values, so a field at the wrong
  // offset cannot match by chance.
  for (uint32_t s = 0; s < 14; ++s) v.slots[s] = 0.01f * float(s + 1);
  const std::vector<uint8_t> out = encode(kClapDynamics, v);
  auto f32_at = [&](size_t at) {
    float f;
    std::memcpy(&f, &out[at], 4);  // the test machines are little-endian
    return f;
  };
  // Leading slot 9 sits at 8 + 4 x 9 = 44. The fixed words follow from 48, where slot 13 comes
  // before 11 and 12, and the trailing pair starts after the name, at 88.
  struct Case { size_t offset; uint32_t slot; } cases[] = {{8, 0}, {44, 9}, {48, 10}, {52, 13}, {88, 11}, {92, 12}};
  for (const Case& c : cases) EXPECT_EQ(f32_at(c.offset), v.slots[c.slot]) << "offset " << c.offset;
  // Bytes 56 to 63 are the two constant words and 64 to 87 the name.
  for (size_t at = 56; at < 88; ++at) EXPECT_EQ(out[at], 0) << "zero words and empty name, byte " << at;
  EXPECT_EQ(out.size(), 96u);
}

TEST(ProgramRecord, RoundTripKeepsValuesIndexAndName) {
  ProgramValues v;
  v.index = 6;
  // The layout names slots 0 to 10. Values such as 1/3 have no short exact form, so any rounding
  // on the way would break the exact comparison.
  for (uint32_t s = 0; s < 11; ++s) v.slots[s] = 1.0f / float(s + 3);
  std::strcpy(v.name, "06 Wide");
  const std::vector<uint8_t> out = encode(kClapReverb, v);
  const auto back = decode_program(kClapReverb, out.data(), out.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->index, 6u);
  EXPECT_STREQ(back->name, "06 Wide");
  for (uint32_t s = 0; s < 11; ++s) EXPECT_EQ(back->slots[s], v.slots[s]) << "slot " << s;
  // Encoding again also checks what the decoded values do not show: tag, constant words and name
  // padding.
  EXPECT_EQ(encode(kClapReverb, *back), out);
}

TEST(ProgramRecord, UnnamedSlotsKeepTheStartValues) {
  ProgramValues start;
  // kVst2Bus names slots 0 to 8, 98 and 99, so 97 is not in the record and can only come from
  // start.
  start.slots[97] = 0.75f;
  const std::vector<uint8_t> out = encode(kVst2Bus, ProgramValues{});
  const auto back = decode_program(kVst2Bus, out.data(), out.size(), start);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->slots[97], 0.75f);
}

// Both checks are needed: the two CLAP layouts share one tag and differ only in size, while a
// record of the right size may carry a foreign tag.
TEST(ProgramRecord, WrongSizeOrTagIsRefused) {
  std::vector<uint8_t> out = encode(kVst2Bus, ProgramValues{});
  EXPECT_FALSE(decode_program(kVst2Bus, out.data(), out.size() - 1));
  EXPECT_FALSE(decode_program(kVst2Bus, nullptr, out.size()));
  std::vector<uint8_t> longer = out;
  longer.push_back(0);
  EXPECT_FALSE(decode_program(kVst2Bus, longer.data(), longer.size()));
  EXPECT_FALSE(decode_program(kClapDynamics, out.data(), out.size()));  // another product's size
  // Flips the lowest bit of the tag's first byte, 0x36 to 0x37. The size is right again, so only
  // the tag can cause the refusal.
  out[0] ^= 1;
  EXPECT_FALSE(decode_program(kVst2Bus, out.data(), out.size()));
}

TEST(ProgramRecord, NamesAreBoundedBothWays) {
  ProgramValues v;
  // With its terminator this takes 25 bytes, one more than the 24 of the stored field. The encoder
  // therefore keeps 23 letters and a terminator, dropping the X.
  std::strcpy(v.name, "ABCDEFGHIJKLMNOPQRSTUVWX");  // 24 characters
  std::vector<uint8_t> out = encode(kClapReverb, v);
  const size_t name_at = kClapReverb.kNameOffset;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[name_at])), "ABCDEFGHIJKLMNOPQRSTUVW");
  // Overwrites the terminator too. The name is the last field here (bytes 60 to 83), so a decoder
  // looking for a zero would run past the record. It must stop at 24 characters and add its own
  // terminator.
  for (size_t i = 0; i < 24; ++i) out[name_at + i] = 'z';  // a stored name without its terminator
  const auto back = decode_program(kClapReverb, out.data(), out.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->name), std::string(24, 'z'));
}

}  // namespace
