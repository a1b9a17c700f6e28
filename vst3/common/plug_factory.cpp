// Factory information and class records.
#include "vst3/common/plug_factory.h"

#include <cstdio>

#include "kits/vst3/ustring.h"
#include "plugin/version.h"

#ifndef ORVT_MAKER_URL
#define ORVT_MAKER_URL ""
#endif
#ifndef ORVT_MAKER_EMAIL
#define ORVT_MAKER_EMAIL ""
#endif

namespace orvt::vst3 {

using namespace Steinberg;

// Each word is first written most significant byte first, so 0x12345678 becomes 12 34 56 78; the
// swaps below start from that order. The caller's buffer must hold all 16 bytes.
void uid_from_words(Platform platform, const uint32_t w[4], TUID out) {
  auto put_be = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  put_be(0, w[0]);
  put_be(4, w[1]);
  put_be(8, w[2]);
  put_be(12, w[3]);
  if (platform_facts(platform).com_uid_order) {
    // COM GUID: the first word is little-endian, the second is two little-endian halves.
    std::swap(out[0], out[3]);
    // With the swap above this reverses the whole first word: 12 34 56 78 becomes 78 56 34 12.
    std::swap(out[1], out[2]);
    // Each half is reversed on its own, 9A BC DE F0 becoming BC 9A F0 DE; bytes 8 to 15 keep their
    // order.
    std::swap(out[4], out[5]);
    std::swap(out[6], out[7]);
  }
}

PFactoryInfo factory_info() {
  PFactoryInfo i{};
  copy_cstring(i.vendor, sizeof(i.vendor), "Orvanta Ltd");
  copy_cstring(i.url, sizeof(i.url), ORVT_MAKER_URL);
  char mail[sizeof(i.email)];
  // Bounded by the email field's own size, so an overlong address is cut but still terminated.
  std::snprintf(mail, sizeof(mail), "mailto:%s", ORVT_MAKER_EMAIL);
  copy_cstring(i.email, sizeof(i.email), mail);
  i.flags = PFactoryInfo::kUnicode;
  return i;
}

namespace {
PClassInfo2 record(Platform platform, const uint32_t uid[4], const char* category, const char* name,
                   uint32 flags, const char* sub) {
  // Zeroed first, because the vendor field is not filled in here.
  PClassInfo2 c{};
  uid_from_words(platform, uid, c.cid);
  c.cardinality = PClassInfo::kManyInstances;
  copy_cstring(c.category, sizeof(c.category), category);
  copy_cstring(c.name, sizeof(c.name), name);
  c.classFlags = flags;
  copy_cstring(c.subCategories, sizeof(c.subCategories), sub);
  copy_cstring(c.version, sizeof(c.version), plugin::kVersionFourPart);
  copy_cstring(c.sdkVersion, sizeof(c.sdkVersion), platform_facts(platform).sdk_version);
  return c;
}
}  // namespace

PClassInfo2 processor_class(Platform platform, const char* code, const char* category, const uint32_t uid[4]) {
  char sub[64];
  // The prefix and terminator leave 60 characters for the category; "EQ" gives "Fx|EQ".
  std::snprintf(sub, sizeof(sub), "Fx|%s", category);
  return record(platform, uid, "Audio Module Class", code, 1, sub);
}

PClassInfo2 controller_class(Platform platform, const char* code, const uint32_t uid[4]) {
  char name[64];
  // The suffix and terminator leave 53 characters for the code.
  std::snprintf(name, sizeof(name), "%sController", code);
  return record(platform, uid, "Component Controller Class", name, 0, "");
}

}  // namespace orvt::vst3
