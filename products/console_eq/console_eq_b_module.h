// What a console EQ B module keeps for its whole life besides the toolkit, in every Linux
// format: the process-wide logging singleton, taken at module entry and released at exit.
#pragma once

#include "ULX/ulx_diagnostic/EH36_devuz_uzazu.h"

namespace orvt::products::console_eq {

struct BModuleHooks {
  static void on_init_module() { EH36::DevuzUzazu::Instance(true)->init(); }
  static void on_deinit_module() {
    if (EH36::DevuzUzazu* log = EH36::DevuzUzazu::Instance(false)) log->release();
  }
};

}  // namespace orvt::products::console_eq
