// Numeric command-line options of our test hosts: a value is taken only when the whole text is
// a number within the option's range, so a typo or a hostile value ends the run with a message
// and exit code 2 instead of an exception or an allocation the size of the number.
#pragma once

#include <string>

namespace orvt::hosts {

// The accepted range of one option, both ends included.
struct real_range {
  double lo, hi;
};
struct int_range {
  long long lo, hi;
};

// True and `out` set when `text` is a finite number within `range`; otherwise false and
// `error` says what was wrong, naming `option`. `out` is left as it was on failure.
bool parse_real(const char* option, const char* text, real_range range, double& out, std::string& error);
bool parse_int(const char* option, const char* text, int_range range, int& out, std::string& error);

}  // namespace orvt::hosts
