// The host's output lines and expectations.
#include "tools/hosts/common/report.h"

namespace host_common {

// Prints results as key=value lines and keeps the latest value per key for checkExpectations,
// which must therefore run after the last call to line. Mismatches go through fail, so they count
// in the closing result line and in failed(). The printing calls line, note and fail flush at
// once, so their output survives a later crash.
void Report::line(const std::string& key, const std::string& value) {
  _values[key] = value;
  std::printf("%s=%s\n", key.c_str(), value.c_str());
  std::fflush(stdout);
}

void Report::note(const std::string& text) {
  std::printf("# %s\n", text.c_str());
  std::fflush(stdout);
}

void Report::fail(const std::string& what) {
  _failures.push_back(what);
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
}

const std::string* Report::value(const std::string& key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

void Report::checkExpectations() {
  for (auto& [key, want] : _expected) {
    const std::string* got = value(key);
    if (!got) {
      fail("expected " + key + "=" + want + ", but nothing was printed under " + key);
    } else if (*got != want) {
      fail("expected " + key + "=" + want + ", got " + *got);
    }
  }
  std::printf("result=%s\n", _failures.empty() ? "ok" : "failed");
}

std::string hex32(long long v) {
  char buf[16];
  // The cast keeps the low 32 bits: -1 prints as 0xFFFFFFFF.
  std::snprintf(buf, sizeof(buf), "0x%08X", static_cast<unsigned>(v));
  return buf;
}

std::string num(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.*f", decimals, v);
  std::string s = buf;
  // A tiny negative value rounds to text such as "-0.000000"; with nothing but zeros left the sign
  // is dropped, so expectations can compare plain "0.000000".
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) s = s[0] == '-' ? s.substr(1) : s;
  return s;
}

void append_item(std::string& list, const std::string& item) {
  if (!list.empty()) list += ',';
  list += item;
}

}  // namespace host_common
