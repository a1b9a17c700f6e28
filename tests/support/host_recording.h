// A host run whose recording a test reads back, and where two recordings part: what the
// end-to-end audio tests of every format share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

namespace test_support {

using host_common::Audio;

// Runs a host command that writes wav, reads the recording back and removes the file.
inline Audio run_host(const std::string& cmd, const std::string& wav) {
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Audio a;
  std::string error;
  EXPECT_TRUE(host_common::read_wav(wav, a, error)) << error;
  std::remove(wav.c_str());
  return a;
}

// The first sample where two recordings differ in any bit; the common length when none does and
// the lengths agree, else 0.
inline size_t first_difference(const Audio& a, const Audio& b, int ch) {
  const size_t n = std::min(a.frames(), b.frames());
  for (size_t i = 0; i < n; ++i)
    if (std::memcmp(&a.channels[size_t(ch)][i], &b.channels[size_t(ch)][i], 4) != 0) return i;
  return a.frames() == b.frames() ? n : 0;
}

// The first sample that differs in either channel of two stereo recordings; 0 where either is
// not stereo or the lengths differ.
inline size_t first_stereo_difference(const Audio& a, const Audio& b) {
  if (a.channels.size() != 2 || b.channels.size() != 2 || a.frames() != b.frames()) return 0;
  return std::min(first_difference(a, b, 0), first_difference(a, b, 1));
}

}  // namespace test_support
