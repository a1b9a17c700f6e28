// The recording stand-in engine inside a test product built from the console EQ's VST3 tables.
#pragma once

#include <cstdint>

#include "tests/support/recording_console_eq_engine.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace shell_test {

using RecordingEngine = test_support::RecordingEngine;

struct TestProduct : orvt::vst3::console_eq::Tables<RecordingEngine, false> {
  static constexpr const char* code = "ORV731EA";
  static constexpr const char* category = "EQ";
  static constexpr uint32_t processor_uid[4] = {0xDDC96DE6, 0x613B4A77, 0xB159DD45, 0xFAE97B83};
  static constexpr uint32_t controller_uid[4] = {0x7E7006BE, 0x2EFD412D, 0x8DB13ADC, 0xB9E9BAA6};
};

}  // namespace shell_test
