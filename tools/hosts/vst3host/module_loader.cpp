// Where a bundle keeps this platform's binary.
#include "tools/hosts/vst3host/module_loader.h"

#include <filesystem>

namespace vst3host {

namespace {
namespace fs = std::filesystem;
// Paths travel as UTF-8 in std::string; the file system takes them as UTF-8 explicitly, so
// Windows does not read them in the ANSI code page.
fs::path from_utf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }
std::string to_utf8(const fs::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}
}  // namespace

std::string bundle_binary(const std::string& path) {
  std::error_code ec;
  fs::path p = from_utf8(path);
  if (!fs::is_directory(p, ec)) return path;
  if (!p.has_filename()) p = p.parent_path();  // a trailing separator
  std::string stem = to_utf8(p.stem());
#if defined(_WIN32)
  return to_utf8(p / "Contents" / "x86_64-win" / from_utf8(stem + ".vst3"));
#else
  return to_utf8(p / "Contents" / "x86_64-linux" / from_utf8(stem + ".so"));
#endif
}

}  // namespace vst3host
