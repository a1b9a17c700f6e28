// WAV files: RIFF chunks read in order, unknown chunks skipped.
#include "tools/hosts/common/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace host_common {

namespace {
// Converts between WAV bytes and one float vector per channel. read_wav loads the whole file and
// hands it to parse_wav, which walks the chunks and returns at the first data chunk, so the format
// chunk must come before it. write_wav builds the complete file in a string before writing. The
// small helpers handle numbers byte by byte in little-endian order, so neither the machine's byte
// order nor alignment matters.
uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool read_wav(const std::string& path, Audio& audio, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened yields no bytes, so it is reported as "not a WAV file" with its
  // path.
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (parse_wav(d.data(), d.size(), audio, error)) return true;
  error += ": " + path;
  return false;
}

bool parse_wav(const unsigned char* data, size_t data_size, Audio& audio, std::string& error) {
  struct bytes {
    const unsigned char* p;
    size_t n;
    size_t size() const { return n; }
    const unsigned char* data() const { return p; }
    const unsigned char& operator[](size_t i) const { return p[i]; }
  } d{data, data_size};
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) {
    error = "not a WAV file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    uint32_t size = u32(&d[pos + 4]);
    size_t body = pos + 8;
    // A size running past the end is cut to what remains, so a truncated file still gives its
    // whole frames.
    if (size > d.size() - body) size = static_cast<uint32_t>(d.size() - body);
    if (!std::memcmp(&d[pos], "fmt ", 4) && size >= 16) {
      format = u16(&d[body]);
      channels = u16(&d[body + 2]);
      audio.rate = u32(&d[body + 4]);
      bits = u16(&d[body + 14]);
      // 0xFFFE is the extensible format: the real code is the first two bytes of the subformat at
      // offset 24, hence at least 26 bytes.
      if (format == 0xFFFE && size >= 26) format = u16(&d[body + 24]);
    } else if (!std::memcmp(&d[pos], "data", 4)) {
      // channels is still 0 when no usable format chunk came first, which also protects the
      // division below.
      if (channels <= 0 || !((format == 3 && bits == 32) || (format == 1 && (bits == 16 || bits == 24)))) {
        error = "unsupported WAV format (float 32 or PCM 16/24 only)";
        return false;
      }
      if (audio.rate < 1.0) {
        error = "WAV file without a sample rate";
        return false;
      }
      size_t bytes = static_cast<size_t>(bits / 8);
      // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
      size_t frames = size / (bytes * channels);
      audio.channels.assign(channels, std::vector<float>(frames));
      for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
          const unsigned char* p = &d[body + (i * channels + c) * bytes];
          float v;
          if (format == 3) {
            uint32_t u = u32(p);
            std::memcpy(&v, &u, 4);
          } else if (bits == 16) {
            v = static_cast<int16_t>(u16(p)) / 32768.0f;
          } else {
            // The three bytes go into the top of the word so that the shift back down extends the
            // sign: FF FF FF becomes 0xFFFFFF00, then -1.
            int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
            v = s / 8388608.0f;
          }
          audio.channels[c][i] = v;
        }
      }
      return true;
    }
    // Chunks start at even offsets: a 5-byte body is followed by one padding byte.
    pos = body + size + (size & 1);
  }
  error = "WAV file without data";
  return false;
}

bool write_wav(const std::string& path, const Audio& audio, std::string& error) {
  uint16_t channels = static_cast<uint16_t>(audio.channels.size());
  uint32_t frames = static_cast<uint32_t>(audio.frames());
  uint32_t dataBytes = frames * channels * 4;
  std::string s = "RIFF";
  // 36 is "WAVE" (4), the format chunk (8 + 16) and the data header (8).
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 3);
  put16(s, channels);
  put32(s, static_cast<uint32_t>(audio.rate));
  put32(s, static_cast<uint32_t>(audio.rate) * channels * 4);
  put16(s, static_cast<uint16_t>(channels * 4));
  put16(s, 32);
  s += "data";
  put32(s, dataBytes);
  // The frame count comes from the first channel, so the others must be at least as long.
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c) {
      uint32_t u;
      std::memcpy(&u, &audio.channels[c][i], 4);
      put32(s, u);
    }
  }
  std::ofstream f(path, std::ios::binary);
  f.write(s.data(), static_cast<std::streamsize>(s.size()));
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace host_common
