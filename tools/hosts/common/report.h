// The host's output: "key=value" lines, remembered so --expect can compare them at the end.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace host_common {

class Report {
 public:
  void line(const std::string& key, const std::string& value);
  void note(const std::string& text);  // a free-form line, "# text"
  // Records a failed check; the program's exit code reports it.
  void fail(const std::string& what);
  void expect(const std::string& key, const std::string& value) { _expected.emplace_back(key, value); }
  // Compares every expectation with the last value printed under its key.
  void checkExpectations();
  bool failed() const { return !_failures.empty(); }
  const std::string* value(const std::string& key) const;

 private:
  std::map<std::string, std::string> _values;
  std::vector<std::pair<std::string, std::string>> _expected;
  std::vector<std::string> _failures;
};

std::string hex32(long long v);
std::string num(double v, int decimals = 6);
// Adds item to a comma-separated list.
void append_item(std::string& list, const std::string& item);

}  // namespace host_common
