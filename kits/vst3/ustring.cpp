// UTF-8 and UTF-16 conversions; malformed input becomes U+FFFD rather than being dropped.
#include "kits/vst3/ustring.h"

#include <cstring>

namespace Steinberg {

namespace {
// Converts zero-terminated text between UTF-8 and UTF-16 in buffers of fixed size, with a
// truncating copy and a length count beside it. Both converters take one code point at a time and
// write it only if it fits whole together with the terminator; the first that does not fit ends
// the output. Null input converts like an empty string.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character and advances p.
char32_t next_utf8(const unsigned char*& p) {
  unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = (c >= 0xF0 && c < 0xF8) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
  if (extra < 0) return kReplacement;
  // The mask keeps the lead byte's payload bits. For E2 82 AC it leaves 2, and the loop then makes
  // 0x82 and 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so the terminator is never skipped and the next call
    // starts there: E2 41 gives U+FFFD, then "A".
    if ((*p & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0, below 0x80,
  // so no zero lands inside the output.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return kReplacement;
  return cp;
}
}  // namespace

size_t utf8_to_utf16(const char* in, char16* out, size_t max_units) {
  if (!out || max_units == 0) return 0;
  size_t n = 0;
  auto p = reinterpret_cast<const unsigned char*>(in ? in : "");
  while (*p) {
    char32_t cp = next_utf8(p);
    size_t need = cp >= 0x10000 ? 2 : 1;
    if (n + need + 1 > max_units) break;
    if (need == 2) {
      // U+1F600 becomes 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out[n++] = static_cast<char16>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16>(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = static_cast<char16>(cp);
    }
  }
  out[n] = 0;
  return n;
}

size_t utf16_to_utf8(const char16* in, char* out, size_t max_bytes) {
  if (!out || max_bytes == 0) return 0;
  size_t n = 0;
  for (const char16* p = in ? in : u""; *p;) {
    char32_t cp = *p++;
    // Reading *p after a high surrogate stays in bounds: at the end it is the terminator, which
    // fails the range test.
    if (cp >= 0xD800 && cp < 0xDC00 && *p >= 0xDC00 && *p < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = kReplacement;
    }
    char buf[4];
    size_t len;
    if (cp < 0x80) {
      buf[0] = static_cast<char>(cp);
      len = 1;
    } else if (cp < 0x800) {
      buf[0] = static_cast<char>(0xC0 | (cp >> 6));
      buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
      len = 2;
    } else if (cp < 0x10000) {
      buf[0] = static_cast<char>(0xE0 | (cp >> 12));
      buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
      len = 3;
    } else {
      buf[0] = static_cast<char>(0xF0 | (cp >> 18));
      buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
      len = 4;
    }
    if (n + len + 1 > max_bytes) break;
    std::memcpy(out + n, buf, len);
    n += len;
  }
  out[n] = 0;
  return n;
}

void copy_cstring(char* out, size_t max_bytes, const char* in) {
  if (!out || max_bytes == 0) return;
  size_t n = in ? std::strlen(in) : 0;
  // Leaves room for the terminator: "abcdef" into 4 bytes gives "abc".
  if (n >= max_bytes) n = max_bytes - 1;
  if (n) std::memcpy(out, in, n);
  out[n] = 0;
}

size_t utf16_length(const char16* s) {
  size_t n = 0;
  while (s && s[n]) ++n;
  return n;
}

}  // namespace Steinberg
