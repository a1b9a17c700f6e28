// What the standalone tests share around their cases: waiting for a condition another thread or
// process brings about, and a scratch folder of the test's own.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "ULX/ulx_time/ULX_sys_time.h"

namespace orvt_test {

// Polls done() every 10 ms for up to `seconds`; true as soon as it holds.
template <class F>
bool wait_for(F done, int seconds = 60) {
  ULXSysTime clock;
  for (int i = 0; i < seconds * 100; ++i) {
    if (done()) return true;
    clock.wait_ms(10);
  }
  return done();
}

// A fresh folder under /tmp, removed with everything in it when the case ends.
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    char tmpl[] = "/tmp/orvt_standalone_XXXXXX";
    dir = ::mkdtemp(tmpl);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace orvt_test
