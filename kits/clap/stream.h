// clap_istream and clap_ostream: the host's byte streams for state.
#pragma once

#include "kits/clap/abi.h"

// Both may move fewer bytes than asked for; callers loop until done, and a result of 0 (end) or
// below (error) ends the transfer.

struct clap_istream {
  void* ctx;
  // Reads up to size bytes; the count read, 0 at the end, -1 on error. [main-thread]
  int64_t(CLAP_ABI* read)(const struct clap_istream* stream, void* buffer, uint64_t size);
};
typedef clap_istream clap_istream_t;
static_assert(sizeof(clap_istream_t) == 16 && offsetof(clap_istream_t, read) == 8);

struct clap_ostream {
  void* ctx;
  // Writes up to size bytes; the count written, -1 on error. [main-thread]
  int64_t(CLAP_ABI* write)(const struct clap_ostream* stream, const void* buffer, uint64_t size);
};
typedef clap_ostream clap_ostream_t;
static_assert(sizeof(clap_ostream_t) == 16 && offsetof(clap_ostream_t, write) == 8);
