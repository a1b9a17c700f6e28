// The state file's paths, bytes and its replace-by-rename write.
#include "standalone/shell/state_file.h"

#include "plugin/program_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EC40 {
namespace {

using orvt::plugin::record_bytes::get_u32;
using orvt::plugin::record_bytes::put_u32;

// An empty string counts as not absolute, the same as null.
bool absolute(const char* s) { return s && s[0] == '/'; }

}  // namespace

std::string home_config_folder(const char* home) {
  return absolute(home) ? std::string(home) + "/.config" : std::string();
}

std::string config_folder(const char* xdg, const char* home) {
  // A relative first value is passed over, not joined to anything, and the home folder then
  // decides.
  return absolute(xdg) ? std::string(xdg) : home_config_folder(home);
}

bool ucn_is_file_safe(const char* ucn) {
  if (!ucn || !*ucn || std::strchr(ucn, '/')) return false;
  return std::strcmp(ucn, ".") != 0 && std::strcmp(ucn, "..") != 0;
}

std::string state_folder(const std::string& config, const char* product) {
  if (config.empty() || !ucn_is_file_safe(product)) return {};
  std::string folder = config + "/Orvanta/" + product + "/plugin";
  return folder.size() > kMaxPathChars ? std::string() : folder;
}

std::string state_path(const std::string& config, const char* product, const char* ucn) {
  const std::string folder = state_folder(config, product);
  // An empty folder already stands for an empty config, an unsafe product name or a path too long,
  // so only the client name is left to check.
  if (folder.empty() || !ucn_is_file_safe(ucn)) return {};
  std::string path = folder + "/state-" + ucn + ".bin";
  return path.size() > kMaxPathChars ? std::string() : path;
}

int host_mkdp(const std::string& path) {
  if (path.size() > kMaxPathChars) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Each prefix ending before a '/' (a leading '/' makes no empty component), then the whole.
  for (size_t i = 1; i <= path.size(); ++i) {
    // For "/a/b" this makes "/a" at i = 2 and "/a/b" at i = 4. Parents come first, as mkdir
    // creates one level only.
    if (i < path.size() && path[i] != '/') continue;
    const std::string prefix = path.substr(0, i);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  }
  return 0;
}

bool parse_state(const uint8_t* data, size_t size, EditorSize* editor, const uint8_t** plugin_state,
                 size_t* plugin_bytes) {
  if (!data || size < kStateHeaderBytes || size > kStateFileMaxBytes) return false;
  for (size_t i = 0; i < 8; ++i)
    if (data[i] != 0) return false;
  // The outputs are written only after every check has passed, and each may be null when the
  // caller has no use for it.
  if (editor) *editor = {get_u32(data + 8), get_u32(data + 12)};
  // Points into data without copying, so it is valid only as long as the caller's buffer. A file
  // of exactly 16 bytes gives a length of 0.
  if (plugin_state) *plugin_state = data + kStateHeaderBytes;
  if (plugin_bytes) *plugin_bytes = size - kStateHeaderBytes;
  return true;
}

std::vector<uint8_t> compose_state(EditorSize editor, const uint8_t* plugin_state, size_t plugin_bytes) {
  const size_t body = plugin_state ? plugin_bytes : 0;
  // The zero fill supplies the 8 leading zero bytes that parse_state insists on. A null state
  // gives the header alone; 100 bytes of state give 116.
  std::vector<uint8_t> out(kStateHeaderBytes + body, 0);
  put_u32(out.data() + 8, editor.width);
  put_u32(out.data() + 12, editor.height);
  if (body) std::memcpy(out.data() + kStateHeaderBytes, plugin_state, body);
  return out;
}

bool read_state_file(const std::string& path, std::vector<uint8_t>* bytes) {
  if (path.empty() || !bytes) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // A file of 70000 bytes comes back as 65537, one past the limit, which parse_state then refuses.
  bytes->assign(kStateFileMaxBytes + 1, 0);
  const size_t got = std::fread(bytes->data(), 1, bytes->size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  bytes->resize(got);
  return !failed;
}

bool write_state_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The suffix below adds 7 characters, so the longest path accepted, 4087, grows to 4094 and
  // stays within the limit.
  if (path.empty() || path.size() + 8 > kMaxPathChars) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::string tmp = path + ".XXXXXX";
  // mkstemp puts the chosen name into tmp, which the rename and the unlink below rely on.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is tried again, and a short one continues from done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // The data must be on the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  bool ok = done == bytes.size() && ::fsync(fd) == 0;
  // Kept now because close and unlink may overwrite errno.
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    // EIO covers a failure that left no error number, such as a write that returned 0.
    errno = saved ? saved : EIO;
  }
  return ok;
}

}  // namespace EC40
