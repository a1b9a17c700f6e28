// Protects the hosts' numeric options: only a whole, finite number within the option's range
// is taken; anything else leaves the value alone and says why.
#include "tools/hosts/common/host_options.h"

#include <gtest/gtest.h>

namespace {

using namespace orvt::hosts;

// The text "1e999" overflows a double to infinity, while "1e12" is finite and fails on the range
// alone. Trailing space is allowed but trailing letters are not, as "48000 " and "48k" show.
TEST(HostOptions, RealsAreTakenOnlyWhenFiniteAndInRange) {
  const real_range rate{1.0, 1e7};
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"48000", true, 48000.0}, {"44100.5", true, 44100.5}, {"1", true, 1.0},   {"1e7", true, 1e7},
      {"-48000", false, 0},     {"0", false, 0},            {"nan", false, 0},  {"inf", false, 0},
      {"-inf", false, 0},       {"1e12", false, 0},         {"1e999", false, 0}, {"", false, 0},
      {"48k", false, 0},        {"abc", false, 0},          {"48000 ", true, 48000.0},
  };
  for (const Case& c : cases) {
    // This start value lies outside the range and matches no expected result, so a refused text
    // that still wrote to out would show.
    double out = -7.0;
    std::string error;
    EXPECT_EQ(parse_real("--rate", c.text, rate, out, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
    } else {
      EXPECT_EQ(out, -7.0) << c.text;
      EXPECT_NE(error.find("--rate"), std::string::npos) << error;
    }
  }
}

TEST(HostOptions, IntegersAreTakenOnlyWhenWholeAndInRange) {
  // The upper end is 1048576 and belongs to the range. "2147483647" fits an int but lies above it,
  // and the twenty-digit text fits no 64-bit integer either.
  const int_range block{1, 1 << 20};
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"512", true, 512},      {"1", true, 1},          {"1048576", true, 1 << 20}, {"0", false, 0},
      {"-1", false, 0},        {"2147483647", false, 0}, {"99999999999999999999", false, 0},
      {"1.5", false, 0},       {"nan", false, 0},        {"", false, 0},            {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int out = -7;
    std::string error;
    EXPECT_EQ(parse_int("--block", c.text, block, out, error), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -7) << c.text;
  }
  int out = 0;
  std::string error;
  // With the whole int range allowed, only the type's own limits are left to refuse a number.
  EXPECT_TRUE(parse_int("--class", "-2147483648", {INT_MIN, INT_MAX}, out, error));
  EXPECT_EQ(out, INT_MIN);
  // One above INT_MAX must be refused, not wrapped round to INT_MIN.
  EXPECT_FALSE(parse_int("--class", "2147483648", {INT_MIN, INT_MAX}, out, error));
}

}  // namespace
