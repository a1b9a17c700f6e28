// Strict numeric option values.
#include "tools/hosts/common/numeric_option.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host_common {

// Turns an option's text into a number, or passes the program's refuse handler a message with the
// option's name and range. The two option functions start from lo and call the matching parser,
// which writes its output only after its checks pass.
bool parse_number(const char* text, double lo, double hi, double& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtod reports overflow through errno but does not clear it on success, so an old ERANGE would
  // refuse a good value.
  errno = 0;
  const double v = std::strtod(text, &end);
  // "12x" leaves end at the x. NaN passes both range comparisons, so isfinite has to catch it.
  if (*end != 0 || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return false;
  value = v;
  return true;
}

bool parse_integer(const char* text, long long lo, long long hi, long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  // Base 10 reads "010" as ten and refuses "0x10", where parsing stops at the x.
  const long long v = std::strtoll(text, &end, 10);
  if (*end != 0 || errno == ERANGE || v < lo || v > hi) return false;
  value = v;
  return true;
}

std::string range_message(const std::string& option, double lo, double hi, const char* text) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s needs a number from %g to %g, got '%s'", option.c_str(), lo, hi,
                text ? text : "");
  return buf;
}

double number_option(const std::string& option, const char* text, double lo, double hi, Refuse refuse) {
  double v = lo;
  if (!parse_number(text, lo, hi, v)) refuse(range_message(option, lo, hi, text));
  return v;
}

long long integer_option(const std::string& option, const char* text, long long lo, long long hi, Refuse refuse) {
  long long v = lo;
  if (!parse_integer(text, lo, hi, v)) refuse(range_message(option, double(lo), double(hi), text));
  return v;
}

}  // namespace host_common
