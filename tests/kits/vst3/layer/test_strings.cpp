// UTF-8/UTF-16 conversion into the records' fixed buffers: exact text, truncation that never splits a character.
#include <gtest/gtest.h>

#include <string>

#include "kits/vst3/ustring.h"

using namespace Steinberg;

namespace {

TEST(Vst3Strings, Utf8ToUtf16Cases) {
  struct Case {
    const char* in;
    size_t max_units;
    std::u16string want;
  };
  const Case cases[] = {
      {"Gain", 128, u"Gain"},
      {"", 128, u""},
      {nullptr, 128, u""},
      {"\xC2\xB0 \xE2\x82\xAC", 128, u"\u00B0 \u20AC"},              // two- and three-byte characters
      {"\xF0\x9D\x84\x9E", 128, u"\U0001D11E"},                      // four bytes: a surrogate pair
      {"abcdef", 4, u"abc"},                                         // room for three and the zero
      {"ab\xF0\x9D\x84\x9E", 4, u"ab"},                              // a pair that does not fit is left out
      {"a\xFF" "b", 128, u"a\uFFFDb"},                               // malformed input is marked, not dropped
      {"\xC0\x80", 128, u"\uFFFD"},                                  // overlong zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in ? c.in : "(null)");
    char16 out[128];
    for (char16& u : out) u = u'#';
    size_t n = utf8_to_utf16(c.in, out, c.max_units);
    EXPECT_EQ(std::u16string(out, n), c.want);
    EXPECT_EQ(out[n], 0);
  }
}

TEST(Vst3Strings, Utf16ToUtf8Cases) {
  struct Case {
    std::u16string in;
    size_t max_bytes;
    std::string want;
  };
  const Case cases[] = {
      {u"Root", 64, "Root"},
      {u"\u00B0\u20AC", 64, "\xC2\xB0\xE2\x82\xAC"},
      {u"\U0001D11E", 64, "\xF0\x9D\x84\x9E"},
      {u"a\U0001D11E", 4, "a"},                    // the four-byte character does not fit in three
      {std::u16string(1, char16(0xD800)) + u"x", 64, "\xEF\xBF\xBDx"},  // a lone surrogate
  };
  for (const Case& c : cases) {
    char out[64];
    size_t n = utf16_to_utf8(c.in.c_str(), out, c.max_bytes);
    EXPECT_EQ(std::string(out, n), c.want);
    EXPECT_EQ(out[n], 0);
  }
}

TEST(Vst3Strings, CopyCstringTruncatesAndTerminates) {
  char out[4];
  copy_cstring(out, sizeof(out), "abcdef");
  EXPECT_STREQ(out, "abc");
  copy_cstring(out, sizeof(out), nullptr);
  EXPECT_STREQ(out, "");
}

}  // namespace
