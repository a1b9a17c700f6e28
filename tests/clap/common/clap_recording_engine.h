// The recording stand-in engine inside test products built from the console EQ's CLAP tables.
#pragma once

#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "tests/support/recording_console_eq_engine.h"

namespace clap_test {

using RecordingEngine = test_support::RecordingEngine;

struct ProductA : orvt::clap::console_eq::Tables<RecordingEngine, false>, orvt::clap::NoModuleHooks {};
struct ProductB : orvt::clap::console_eq::Tables<RecordingEngine, true>, orvt::clap::NoModuleHooks {};

}  // namespace clap_test
