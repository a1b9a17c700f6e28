/*
 * Both loops call the host's stream callback again from where the last partial transfer stopped.
 */
#include "clap/common/state_stream.h"

namespace orvt::clap {

bool write_all(const clap_ostream_t* stream, const uint8_t* data, size_t size) noexcept {
  if (!stream || !stream->write) return false;
  for (size_t done = 0; done < size;) {
    const int64_t n = stream->write(stream, data + done, size - done);
    // With 6 bytes left, a reported 10 is refused, since done would pass size and size - done
    // would wrap.
    if (n <= 0 || uint64_t(n) > size - done) return false;
    done += size_t(n);
  }
  return true;
}

size_t read_up_to(const clap_istream_t* stream, uint8_t* data, size_t size) noexcept {
  if (!stream || !stream->read) return 0;
  size_t done = 0;
  while (done < size) {
    const int64_t n = stream->read(stream, data + done, size - done);
    // End of stream (0) and an error (negative) look alike to the caller: either way it gets the
    // count so far.
    if (n <= 0 || uint64_t(n) > size - done) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace orvt::clap
