// Protects the factory information and the two class records of both platforms, including
// the byte order of class IDs that Windows hosts compare as COM GUIDs.
#include <gtest/gtest.h>

#include <cstring>

#include "kits/vst3/fuid.h"
#include "vst3/common/plug_factory.h"

namespace {

using namespace Steinberg;
using orvt::vst3::Platform;

// Builds the factory and class records for Linux and Windows in the same run and compares them
// field by field with fixed values. Class IDs start as four 32-bit words; the platform passed in
// decides how they are laid out as 16 bytes. One test also ties the build platform's layout to the
// SDK layer's own FUID, since both must yield the same ID.
constexpr uint32_t kProcessor[4] = {0xDDC96DE6, 0x613B4A77, 0xB159DD45, 0xFAE97B83};
constexpr uint32_t kController[4] = {0x7E7006BE, 0x2EFD412D, 0x8DB13ADC, 0xB9E9BAA6};

std::string hex(const TUID id) {
  char out[33];
  uid_to_hex_bytes(id, out);
  return out;
}

// On Windows the first word is byte-reversed, DDC96DE6 to E66DC9DD, and each half of the second is
// swapped, 613B4A77 to 3B61774A. The last eight bytes are equal on both platforms.
TEST(FactoryRecords, ClassRecordsOfBothPlatforms) {
  struct Case {
    Platform platform;
    const char* sdk;
    const char* processor_bytes;
  } cases[] = {
      {Platform::linux_x11, "VST 3.6.9", "DDC96DE6613B4A77B159DD45FAE97B83"},
      {Platform::windows, "VST 3.5.2", "E66DC9DD3B61774AB159DD45FAE97B83"},
  };
  for (const Case& c : cases) {
    PClassInfo2 p = orvt::vst3::processor_class(c.platform, "ORV731EA", "EQ", kProcessor);
    EXPECT_EQ(hex(p.cid), c.processor_bytes);
    EXPECT_EQ(p.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(p.category, "Audio Module Class");
    EXPECT_STREQ(p.name, "ORV731EA");
    EXPECT_EQ(p.classFlags, 1u);
    EXPECT_STREQ(p.subCategories, "Fx|EQ");
    EXPECT_STREQ(p.vendor, "");
    EXPECT_STREQ(p.version, "3.1.4.0");
    EXPECT_STREQ(p.sdkVersion, c.sdk);
    PClassInfo2 k = orvt::vst3::controller_class(c.platform, "ORV731EA", kController);
    EXPECT_STREQ(k.category, "Component Controller Class");
    EXPECT_STREQ(k.name, "ORV731EAController");
    EXPECT_EQ(k.classFlags, 0u);
    EXPECT_STREQ(k.subCategories, "");
    EXPECT_STREQ(k.sdkVersion, c.sdk);
  }
}

TEST(FactoryRecords, BuildPlatformIdsMatchTheLayersFuid) {
  TUID ours{};
  orvt::vst3::uid_from_words(orvt::vst3::kBuildPlatform, kController, ours);
  FUID fuid(kController[0], kController[1], kController[2], kController[3]);
  EXPECT_EQ(std::memcmp(ours, fuid.toTUID(), 16), 0);
}

TEST(FactoryRecords, FactoryInformation) {
  PFactoryInfo info = orvt::vst3::factory_info();
  EXPECT_STREQ(info.vendor, "Orvanta Ltd");
  EXPECT_EQ(std::strncmp(info.email, "mailto:", 7), 0);
  // 16 is VST3's Unicode flag.
  EXPECT_EQ(info.flags, 16);
}

}  // namespace
