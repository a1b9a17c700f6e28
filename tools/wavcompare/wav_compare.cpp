// wav_compare A.wav B.wav TOLERANCE: prints the largest sample difference; exits 0 when both
// files have the same shape and no sample differs by more than the tolerance.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/hosts/common/wav_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s A.wav B.wav TOLERANCE\n", argv[0]);
    return 2;
  }
  host_common::Audio a, b;
  std::string error;
  if (!host_common::read_wav(argv[1], a, error) || !host_common::read_wav(argv[2], b, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (a.channels.size() != b.channels.size() || a.frames() != b.frames() || a.frames() == 0) {
    std::printf("shape differs: %zu x %zu against %zu x %zu\n", a.channels.size(), a.frames(), b.channels.size(),
                b.frames());
    return 1;
  }
  double worst = 0.0;
  size_t worst_at = 0;
  bool finite = true;
  for (size_t c = 0; c < a.channels.size(); ++c)
    for (size_t i = 0; i < a.frames(); ++i) {
      const double x = a.channels[c][i], y = b.channels[c][i];
      finite = finite && std::isfinite(x) && std::isfinite(y);
      const double d = std::fabs(x - y);
      if (d > worst) {
        worst = d;
        worst_at = i;
      }
    }
  std::printf("max_abs_diff=%.3g at frame %zu\n", worst, worst_at);
  return finite && worst <= std::atof(argv[3]) ? 0 : 1;
}
