// Whole records through the host's streams, which may move fewer bytes than asked for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kits/clap/stream.h"

namespace orvt::clap {

// Writes all size bytes; false when the stream stops taking them.
bool write_all(const clap_ostream_t* stream, const uint8_t* data, size_t size) noexcept;
// Reads up to size bytes; returns how many arrived before the stream ended.
size_t read_up_to(const clap_istream_t* stream, uint8_t* data, size_t size) noexcept;

}  // namespace orvt::clap
