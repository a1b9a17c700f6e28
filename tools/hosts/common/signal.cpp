// Test signals.
#include "tools/hosts/common/signal.h"

#include <cmath>

namespace host_common {

// An economy pink filter (three one-pole sections) over a xorshift white source.
void pink_noise(std::vector<float>& ch, uint32_t& seed) {
  double b0 = 0, b1 = 0, b2 = 0, sum = 0;
  for (float& v : ch) {
    // The seed must not be zero: xorshift would stay at zero and give -1 for every white sample.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
    b0 = 0.99765 * b0 + white * 0.0990460;
    b1 = 0.96300 * b1 + white * 0.2965164;
    b2 = 0.57000 * b2 + white * 1.0526913;
    const double p = b0 + b1 + b2 + white * 0.1848;
    v = static_cast<float>(p);
    sum += p * p;
  }
  // An empty or all-zero channel has no level to scale from and would divide by zero below.
  if (ch.empty() || sum == 0) return;
  // Dividing by the measured RMS cancels the filter's own gain; the target factor is about 0.251.
  const double scale = std::pow(10.0, -12.0 / 20.0) / std::sqrt(sum / ch.size());
  for (float& v : ch) v = static_cast<float>(v * scale);
}

double rms_db(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  // The mean square takes 10 log10, not 20: a sine of amplitude 0.5 has mean square 0.125, about
  // -9 dB.
  return x.empty() || sum == 0 ? -999.0 : 10.0 * std::log10(sum / double(x.size()));
}

bool make_signal(const std::string& name, double rate, size_t frames, Audio& out) {
  out.rate = rate;
  out.channels.assign(2, std::vector<float>(frames, 0.0f));
  if (name == "pink") {
    // Two different fixed seeds keep the channels unlike each other yet repeatable.
    uint32_t left = 0x9E3779B9u, right = 0x7F4A7C15u;
    pink_noise(out.channels[0], left);
    pink_noise(out.channels[1], right);
  } else if (name == "sine") {
    const double w = 2.0 * 3.14159265358979323846 * 1000.0 / rate;  // 1 kHz at -6 dBFS
    for (size_t i = 0; i < frames; ++i) out.channels[0][i] = out.channels[1][i] = static_cast<float>(0.5 * std::sin(w * i));
  } else if (name == "impulse") {
    if (frames) out.channels[0][0] = out.channels[1][0] = 1.0f;
  } else if (name != "silence") {
    // By now out already holds the new rate and two zeroed channels.
    return false;
  }
  return true;
}

}  // namespace host_common
