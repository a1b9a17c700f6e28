// The VST2 program records as chunks: golden bytes, round trips, the refusal of any damaged
// chunk without a change, loaded names and editor sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/vst2/common/vst2_test_effect.h"

using namespace vst2_test;

namespace {

// The chunk holds it with the low byte first, so a record begins 36 44 ac 8c.
constexpr uint32_t kTag = 0x8cac4436u;

TEST(Vst2Chunks, GoldenPresetAndBank) {
  Effect<> fx;
  const auto preset = fx.chunk(true);
  ASSERT_EQ(preset.size(), 100u);
  // These twelve bytes are the tag, the program index 0 and the first parameter, 0.5, whose float
  // bits are 0x3f000000.
  const uint8_t head[] = {0x36, 0x44, 0xac, 0x8c, 0, 0, 0, 0, 0, 0, 0, 0x3f};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), preset.begin()));
  struct Word {
    size_t at;
    float value;
  } words[] = {{8, 0.5f}, {44, 0.5f}, {48, 0.0f}, {52, 0.0f}, {56, 1.0f}, {60, 0.0f}, {64, 0.0f}, {92, 0.5f}, {96, 0.0f}};
  for (const Word& w : words) EXPECT_EQ(f32_at(preset, w.at), w.value) << w.at;
  EXPECT_STREQ(reinterpret_cast<const char*>(preset.data() + 68), "01 User Preset 1");
  // The name field covers bytes 68 to 91. This name has 16 characters, so its end mark and the
  // padding fill bytes 84 to 91, and leftover memory there would make equal programs give
  // different chunks.
  for (size_t i = 68 + 16; i < 92; ++i) EXPECT_EQ(preset[i], 0) << "bytes after the name's end " << i;

  const auto bank = fx.chunk(false);
  ASSERT_EQ(bank.size(), 1000u);
  // A bank is ten preset records of 100 bytes in a row, each with its own tag and index, so
  // program 4 starts at byte 400.
  for (uint32_t p = 0; p < 10; ++p) {
    EXPECT_EQ(u32_at(bank, p * 100), kTag);
    EXPECT_EQ(u32_at(bank, p * 100 + 4), p);
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(bank.data() + 400 + 68), "05 Acoustic");
  EXPECT_EQ(f32_at(bank, 400 + 52), 1.0f) << "Acoustic's LF Bell";
  EXPECT_EQ(std::vector<uint8_t>(bank.begin(), bank.begin() + 100), preset);
}

TEST(Vst2Chunks, PresetComesBackIntoItsSlot) {
  Effect<> fx;
  // The index travels inside the preset: loading it moves the other effect to program 7 as well as
  // filling that slot.
  fx.call(effSetProgram, 0, 7);
  fx.setParameter(6, 0.25f);
  const auto preset = fx.chunk(true);
  Effect<> other;
  EXPECT_EQ(other.load(preset, true), 1);
  EXPECT_EQ(other.call(effGetProgram), 7);
  EXPECT_EQ(other.getParameter(6), 0.25f);
  EXPECT_EQ(other.chunk(true), preset);

  Effect<> last;
  auto p9 = preset;
  // Byte 4 holds the index, and 9 is the last valid one of the ten programs.
  put_u32(p9, 4, 9);
  EXPECT_EQ(last.load(p9, true), 1);
  EXPECT_EQ(last.call(effGetProgram), 9);
}

TEST(Vst2Chunks, BankRoundTripKeepsTheCurrentProgram) {
  Effect<> fx;
  fx.call(effSetProgram, 0, 5);
  fx.setParameter(0, 0.125f);
  const auto bank = fx.chunk(false);
  Effect<> other;
  // The bank was saved with program 5 current and is loaded with program 2 current. The selection
  // must stay at 2, and the edited value is found only after switching to 5.
  other.call(effSetProgram, 0, 2);
  EXPECT_EQ(other.load(bank, false), 1);
  EXPECT_EQ(other.call(effGetProgram), 2);
  EXPECT_EQ(other.chunk(false), bank);
  other.call(effSetProgram, 0, 5);
  EXPECT_EQ(other.getParameter(0), 0.125f);
}

TEST(Vst2Chunks, DamagedChunksAreRefusedAndChangeNothing) {
  Effect<> source;
  const auto good_preset = source.chunk(true);
  const auto good_bank = source.chunk(false);
  auto cut = [](std::vector<uint8_t> b, size_t n) { b.resize(n); return b; };
  auto grow = [](std::vector<uint8_t> b, size_t n) { b.resize(b.size() + n, 0); return b; };
  auto with_u32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { put_u32(b, at, v); return b; };
  // The wrong preset tag differs from the right one in a single bit. Index 10 is the first past
  // the end, and 0xFFFFFFFF is -1 when read as signed. The bad bank slices sit at bytes 300 and
  // 900, in records 3 and 9, so one bad record must refuse the whole bank, even after sound ones.
  struct Case {
    const char* trace;
    std::vector<uint8_t> bytes;
    bool preset;
  } cases[] = {
      {"preset of 7 bytes", cut(good_preset, 7), true},
      {"preset of 8 bytes", cut(good_preset, 8), true},
      {"preset one byte short", cut(good_preset, 99), true},
      {"preset one byte long", grow(good_preset, 1), true},
      {"preset without the tag", with_u32(good_preset, 0, 0x8cac4434u), true},
      {"preset index numPrograms", with_u32(good_preset, 4, 10), true},
      {"preset negative index", with_u32(good_preset, 4, 0xFFFFFFFFu), true},
      {"bank one record short", cut(good_bank, 900), false},
      {"bank of 500 bytes", cut(good_bank, 500), false},
      {"bank one byte long", grow(good_bank, 1), false},
      {"bank with a bad last slice", with_u32(good_bank, 900, 0), false},
      {"bank with a bad middle slice", with_u32(good_bank, 300, 0x12345678u), false},
      {"a preset as the bank", good_preset, false},
  };
  for (const Case& c : cases) {
    Effect<> fx;
    // Moving to program 3 and editing a value makes the state differ from a fresh effect's, so a
    // refused chunk that reset anything would show in the comparison.
    fx.call(effSetProgram, 0, 3);
    fx.setParameter(6, 0.75f);
    const auto before = fx.chunk(false);
    fx.settle();
    // The log is cleared once the set-up changes have settled, so an entry found after the load
    // can only come from the load.
    fx.engine().log.clear();
    EXPECT_EQ(fx.load(c.bytes, c.preset), 0) << c.trace;
    fx.settle();
    EXPECT_EQ(fx.call(effGetProgram), 3) << c.trace;
    EXPECT_TRUE(fx.engine().log.empty()) << c.trace;
    EXPECT_EQ(fx.chunk(false), before) << c.trace;
  }
  Effect<> fx;
  // The bytes themselves are sound here, so only the size or the null pointer can be the cause of
  // refusal.
  auto bytes = good_preset;
  EXPECT_EQ(fx.call(effSetChunk, 1, 0, bytes.data()), 0) << "size 0";
  EXPECT_EQ(fx.call(effSetChunk, 1, -100, bytes.data()), 0) << "negative size";
  EXPECT_EQ(fx.call(effSetChunk, 1, 100, nullptr), 0) << "null data";
  EXPECT_EQ(fx.setChunk(nullptr, 100, true), 0) << "null data, called directly";
}

TEST(Vst2Chunks, LoadedValuesAreClampedAndNamesTerminated) {
  Effect<> fx;
  auto preset = fx.chunk(true);
  // Parameter i of the first ones sits at byte 8 + 4 * i, while parameter 14 sits behind the name
  // at byte 92. Out-of-range values go to the nearer end, 1.5 to 1 and -0.5 to 0, and NaN becomes
  // 0; the chunk is still accepted.
  put_f32(preset, 8, 1.5f);
  put_f32(preset, 12, -0.5f);
  put_f32(preset, 16, std::numeric_limits<float>::quiet_NaN());
  put_f32(preset, 92, 7.0f);
  // All 24 bytes are filled, leaving no end mark. The effect must keep 23 characters and put a
  // zero in byte 91.
  for (size_t i = 68; i < 92; ++i) preset[i] = 'N';
  EXPECT_EQ(fx.load(preset, true), 1);
  EXPECT_EQ(fx.getParameter(0), 1.0f);
  EXPECT_EQ(fx.getParameter(1), 0.0f);
  EXPECT_EQ(fx.getParameter(2), 0.0f);
  EXPECT_EQ(fx.getParameter(14), 1.0f);
  char name[kVstMaxProgNameLen + 8] = {};
  fx.call(effGetProgramName, 0, 0, name);
  EXPECT_EQ(std::string(name), std::string(23, 'N'));
  EXPECT_EQ(fx.chunk(true)[91], 0) << "the stored name's last byte";
}

TEST(Vst2Chunks, EditorSizeOnlyWhenSoundAndEarly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* trace;
    uint32_t at_ms;
    float width, height;
    float want_width, want_height;
  } cases[] = {
      {"sound at 0 ms", 0, 400.0f, 600.0f, 400.0f, 600.0f},
      {"sound at 1999 ms", 1999, 400.0f, 600.0f, 400.0f, 600.0f},
      {"at 2000 ms", 2000, 400.0f, 600.0f, 0.0f, 0.0f},
      {"not finite", 10, nan, inf, 0.0f, 0.0f},
      {"too small", 10, 10.0f, 600.0f, 0.0f, 600.0f},
      {"too large", 10, 400.0f, 1e9f, 400.0f, 0.0f},
      {"negative", 10, -400.0f, 600.0f, 0.0f, 600.0f},
  };
  for (const Case& c : cases) {
    // The clock is set before the effect is made, so at_ms is the effect's age at the load. At
    // 1999 ms the size is still taken, at 2000 ms no longer.
    g_now_ms = 1000;
    Effect<> fx;
    auto preset = fx.chunk(true);
    // Width at byte 60 and height at byte 64 are judged separately: 10 by 600 gives 0 and 600.
    put_f32(preset, 60, c.width);
    put_f32(preset, 64, c.height);
    // Byte 32 is parameter 6, which shows that a refused size doesn't hold back the rest of the
    // preset.
    put_f32(preset, 32, 0.9f);
    g_now_ms = 1000 + c.at_ms;
    EXPECT_EQ(fx.load(preset, true), 1) << c.trace;
    EXPECT_EQ(fx.getParameter(98), c.want_width) << c.trace;
    EXPECT_EQ(fx.getParameter(99), c.want_height) << c.trace;
    EXPECT_EQ(fx.getParameter(6), 0.9f) << c.trace << ": the values take effect whenever the chunk comes";
    // A NaN width that was loaded must not come back out in the next saved chunk.
    EXPECT_TRUE(std::isfinite(f32_at(fx.chunk(true), 60))) << c.trace;
  }
  // The clock is shared by the tests, so it goes back to 0.
  g_now_ms = 0;
}

}  // namespace
