// Strict number parsing for the hosts' options.
#include "tools/hosts/common/host_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvt::hosts {

namespace {

// Converts option text with strtod and strtoll and accepts it only when the whole text is a number
// inside the caller's range. The form is checked before the range, so the message fits the
// mistake; a refusal fills error, returns false and leaves out as it was.
std::string range_text(double lo, double hi) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    // to_string always prints six decimals; trailing zeros say nothing here.
    if (s.find('.') != std::string::npos) {
      // "0.500000" becomes "0.5"; "10.000000" becomes "10." and then loses the point.
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
    }
    return s;
  };
  return text(lo) + " to " + text(hi);
}

bool whole_text_consumed(const char* text, const char* end) {
  // Nothing was converted, as with "" or "abc". Trailing blanks are allowed, so "12 " passes and
  // "12x" does not.
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == 0;
}

}  // namespace

bool parse_real(const char* option, const char* text, real_range range, double& out, std::string& error) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (!whole_text_consumed(text, end)) {
    error = std::string(option) + " needs a number, not \"" + text + "\"";
    return false;
  }
  // strtod also reads "nan" and "inf"; NaN would slip through both comparisons without the
  // isfinite test.
  if (!std::isfinite(v) || errno == ERANGE || v < range.lo || v > range.hi) {
    error = std::string(option) + " " + text + " is outside " + range_text(range.lo, range.hi);
    return false;
  }
  out = v;
  return true;
}

bool parse_int(const char* option, const char* text, int_range range, int& out, std::string& error) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (!whole_text_consumed(text, end)) {
    error = std::string(option) + " needs a whole number, not \"" + text + "\"";
    return false;
  }
  // Narrowed to what int can hold, so the cast below cannot change the value.
  const long long lo = std::max<long long>(range.lo, std::numeric_limits<int>::min());
  const long long hi = std::min<long long>(range.hi, std::numeric_limits<int>::max());
  if (errno == ERANGE || v < lo || v > hi) {
    error = std::string(option) + " " + text + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

}  // namespace orvt::hosts
