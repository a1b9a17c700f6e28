// CLAP streams over memory: the state file is read and composed whole, so the plug-in's state
// travels through these rather than through the open file.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kits/clap/stream.h"

namespace EC40 {

class MemoryIStream {
 public:
  const clap_istream_t* open(const uint8_t* data, size_t size) {
    _data = data;
    _size = data ? size : 0;
    _at = 0;
    return &_stream;
  }

 private:
  static int64_t CLAP_ABI read(const clap_istream_t* s, void* buffer, uint64_t size) {
    auto* self = static_cast<MemoryIStream*>(s->ctx);
    if (!buffer) return -1;
    const size_t n = size_t(std::min<uint64_t>(size, self->_size - self->_at));
    if (n) std::memcpy(buffer, self->_data + self->_at, n);
    self->_at += n;
    return int64_t(n);
  }
  const uint8_t* _data = nullptr;
  size_t _size = 0, _at = 0;
  clap_istream_t _stream{this, &read};
};

class MemoryOStream {
 public:
  const clap_ostream_t* stream() { return &_stream; }
  const std::vector<uint8_t>& bytes() const { return _bytes; }

 private:
  // More than any plug-in state; a plug-in writing on past it is refused.
  static constexpr size_t kMostBytes = 1 << 20;
  static int64_t CLAP_ABI write(const clap_ostream_t* s, const void* buffer, uint64_t size) {
    auto* self = static_cast<MemoryOStream*>(s->ctx);
    if (!buffer || size > kMostBytes - self->_bytes.size()) return -1;
    const auto* p = static_cast<const uint8_t*>(buffer);
    self->_bytes.insert(self->_bytes.end(), p, p + size);
    return int64_t(size);
  }
  std::vector<uint8_t> _bytes;
  clap_ostream_t _stream{this, &write};
};

}  // namespace EC40
