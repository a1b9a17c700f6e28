// Numeric command-line values read strictly: the whole text, finite, within the option's range.
#pragma once

#include <string>

namespace host_common {

// False (value untouched) unless text is a finite number in lo..hi with nothing after it.
bool parse_number(const char* text, double lo, double hi, double& value);
// False unless text is a decimal integer in lo..hi with nothing after it.
bool parse_integer(const char* text, long long lo, long long hi, long long& value);

// The message a refused value gets: "--rate needs a number from 1 to 384000, got '-48000'".
std::string range_message(const std::string& option, double lo, double hi, const char* text);

// A program's answer to a bad command line: prints message with its usage and ends the program.
using Refuse = void (*)(const std::string& message);
// The option's value; refuse(range_message(...)) when text is not a number or integer in lo..hi.
// Should refuse return, the value is lo.
double number_option(const std::string& option, const char* text, double lo, double hi, Refuse refuse);
long long integer_option(const std::string& option, const char* text, long long lo, long long hi, Refuse refuse);

}  // namespace host_common
