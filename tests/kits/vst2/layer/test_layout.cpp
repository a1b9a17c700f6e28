// The effect record and editor rectangle as a host reads them: sizes, field offsets and packed
// four-character IDs; and bounded copies into the host's text buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "kits/vst2/aeffect.h"
#include "kits/vst2/erect.h"
#include "kits/vst2/opcodes.h"
#include "kits/vst2/string_copy.h"

namespace {

// Checks the data side of the VST2 layer without loading a plug-in: where record fields lie in
// memory, how four characters pack into one integer, and how text goes into fixed buffers. The
// expected numbers are literals, so a changed declaration cannot move both sides of a comparison.
// The offsets assume 8-byte pointers: dispatcher at 8 follows a 4-byte magic and its padding.
TEST(Vst2Layout, RecordFieldsSitWhereHostsReadThem) {
  struct Field {
    const char* name;
    size_t offset, want;
  } fields[] = {{"magic", offsetof(AEffect, magic), 0},
                {"dispatcher", offsetof(AEffect, dispatcher), 8},
                {"setParameter", offsetof(AEffect, setParameter), 24},
                {"numPrograms", offsetof(AEffect, numPrograms), 40},
                {"flags", offsetof(AEffect, flags), 56},
                {"initialDelay", offsetof(AEffect, initialDelay), 80},
                {"object", offsetof(AEffect, object), 96},
                {"uniqueID", offsetof(AEffect, uniqueID), 112},
                {"processReplacing", offsetof(AEffect, processReplacing), 120},
                {"processDoubleReplacing", offsetof(AEffect, processDoubleReplacing), 128},
                {"ERect.bottom", offsetof(ERect, bottom), 4}};
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.want) << f.name;
  EXPECT_EQ(sizeof(AEffect), 192u);
  EXPECT_EQ(sizeof(ERect), 8u);
}

TEST(Vst2Layout, FourCharacterCodesPutTheFirstCharacterInTheTopByte) {
  EXPECT_EQ(std::uint32_t(kEffectMagic), 0x56737450u);          // 'VstP'
  EXPECT_EQ(std::uint32_t(kVstIdentify), 0x4E764566u);          // 'NvEf'
  EXPECT_EQ(std::uint32_t(vst2_fourcc('G', 'R', 'd', 'B')), 0x47526442u);
  // Where char is signed, '\x80' widens to 0xFFFFFF80 and would overwrite the three bytes above
  // it, so each character has to be packed as an unsigned byte.
  EXPECT_EQ(std::uint32_t(vst2_fourcc('\xFF', 0, 0, '\x80')), 0xFF000080u);  // no sign spill
  EXPECT_EQ(effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks, 49);
}

TEST(Vst2Strings, CopiesStayWithinTheHostBuffer) {
  // The capacity includes the terminator: 8 leaves seven characters, so "1234567" just fits and
  // "Frequency" loses its last two.
  struct Case {
    const char* src;
    size_t capacity;
    const char* want;
  } cases[] = {{"Gain", 8, "Gain"},       {"Frequency", 8, "Frequen"}, {"1234567", 8, "1234567"},
               {nullptr, 8, ""},          {"x", 1, ""},                {"30 characters of program name", 24,
                                                                        "30 characters of progra"}};
  for (const Case& c : cases) {
    char buf[40];
    // The fill marks untouched bytes. buf is longer than the largest capacity, 24, so
    // buf[c.capacity] can be read in each case.
    std::memset(buf, '#', sizeof buf);
    vst2_copy_string(buf, c.src, c.capacity);
    EXPECT_STREQ(buf, c.want);
    EXPECT_EQ(buf[c.capacity], '#') << "wrote past the capacity";
  }
  char untouched = '#';
  vst2_copy_string(&untouched, "abc", 0);
  EXPECT_EQ(untouched, '#');
}

}  // namespace
