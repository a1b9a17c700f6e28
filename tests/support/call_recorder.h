// The common part of the stand-in engines that record every call a format's shell makes: the
// log of calls, the block loop's own calls, and how setters write their values into the log.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

class Recorder {
 public:
  std::vector<std::string> log;
  int prc_calls = 0;

  void lx_clear() { log.push_back("clear"); }
  void lx_recalc(int n) { log.push_back("recalc " + std::to_string(n)); }
  // The last value a setter received, as text ("" when never called).
  std::string last(const std::string& name) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
    return "";
  }
  // The calls other than the block loop's, from index from on.
  std::vector<std::string> setup_calls(size_t from = 0) const {
    std::vector<std::string> out;
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].rfind("recalc", 0) != 0) out.push_back(log[i]);
    return out;
  }

 protected:
  void num(const char* name, double v) {
    char b[64];
    std::snprintf(b, sizeof(b), "%s %g", name, v);
    log.push_back(b);
  }
  void flag(const char* name, bool v) { log.push_back(std::string(name) + (v ? " on" : " off")); }
  void thru(float l, float r, float* ol, float* orr) {
    ++prc_calls;
    *ol = l;
    *orr = r;
  }
};

}  // namespace test_support
