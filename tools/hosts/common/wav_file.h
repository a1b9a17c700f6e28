// Reading and writing WAV files: 32-bit float or 16/24-bit PCM in, 32-bit float out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host_common {

struct Audio {
  double rate = 48000.0;
  std::vector<std::vector<float>> channels;
  size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

bool read_wav(const std::string& path, Audio& audio, std::string& error);
// The same from bytes in memory. On failure `audio` may hold part of what was read.
bool parse_wav(const unsigned char* data, size_t size, Audio& audio, std::string& error);
bool write_wav(const std::string& path, const Audio& audio, std::string& error);

}  // namespace host_common
