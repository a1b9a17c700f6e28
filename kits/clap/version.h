// clap_version: the ABI version a module, descriptor or host was built against.
#pragma once

#include "kits/clap/abi.h"

struct clap_version {
  uint32_t major;
  uint32_t minor;
  uint32_t revision;
};
typedef clap_version clap_version_t;
static_assert(sizeof(clap_version_t) == 12 && offsetof(clap_version_t, revision) == 8);

// The version our modules and test host announce.
inline constexpr uint32_t CLAP_VERSION_MAJOR = 1;
inline constexpr uint32_t CLAP_VERSION_MINOR = 1;
inline constexpr uint32_t CLAP_VERSION_REVISION = 0;
inline constexpr clap_version_t CLAP_VERSION = {CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION};

// Versions 0.x were drafts with another ABI; every 1.x is compatible with every other.
constexpr bool clap_version_is_compatible(const clap_version_t v) { return v.major >= 1; }
