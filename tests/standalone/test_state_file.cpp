// The state file's place, its header, and a write that never costs the previous file.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "standalone/shell/state_file.h"
#include "test_scaffolding.h"

namespace fs = std::filesystem;
using namespace EC40;

namespace {

using orvt_test::Scratch;

// Reads through a plain stream, not read_state_file, so the write tests check the bytes on disk
// without relying on the reader. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST(StandaloneStatePath, ConfigFolderFromTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  } cases[] = {
      {"/x/cfg", "/home/u", "/x/cfg"},
      {"", "/home/u", "/home/u/.config"},  // set but empty
      {nullptr, "/home/u", "/home/u/.config"},
      {"rel/cfg", "/home/u", "/home/u/.config"},  // a relative folder would follow the working directory
      {nullptr, "", ""},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(config_folder(c.xdg, c.home), c.want);
  }
}

// The second argument names the folder and the third the file, which the -01 case shows by making
// them differ. A client name that is empty, a dot name or holds a slash gives no path; "../x"
// could otherwise lead out of the folder.
TEST(StandaloneStatePath, FileNamedAfterTheClient) {
  EXPECT_EQ(state_path("/c", "ORV764R1", "ORV764R1"), "/c/Orvanta/ORV764R1/plugin/state-ORV764R1.bin");
  EXPECT_EQ(state_path("/c", "ORV764R1", "ORV764R1-01"), "/c/Orvanta/ORV764R1/plugin/state-ORV764R1-01.bin");
  for (const char* bad : {"", ".", "..", "a/b", "../x"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(state_path("/c", "ORV731EA", bad), "");
  }
  // An empty folder, which config_folder gives when neither variable is usable, must yield no
  // path; otherwise the path would start at the root as /Orvanta.
  EXPECT_EQ(state_path("", "ORV731EA", "ORV731EA"), "");
  // The folder's 4081 characters fit by themselves; the 43 added for subfolders and file name
  // bring the path to 4124.
  EXPECT_EQ(state_path("/" + std::string(4080, 'a'), "ORV731EA", "ORV731EA"), "");  // past 4095 characters
}

TEST(StandaloneStatePath, MakesEveryFolderAndAcceptsExistingOnes) {
  Scratch s;
  const std::string deep = (s.dir / "a/b/c").string();
  EXPECT_EQ(host_mkdp(deep), 0);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(host_mkdp(deep), 0);
  errno = 0;
  EXPECT_EQ(host_mkdp("/" + std::string(4096, 'a')), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
  std::ofstream(s.dir / "file") << "x";
  EXPECT_EQ(host_mkdp((s.dir / "file/sub").string()), -1);
}

TEST(StandaloneStateBytes, HeaderRoundTrip) {
  const uint8_t record[3] = {7, 8, 9};
  const auto bytes = compose_state({424, 598}, record, 3);
  ASSERT_EQ(bytes.size(), 19u);
  // Written out byte by byte because a change made alike in compose_state and parse_state would
  // still pass the round trip. After eight zero bytes come width and height as 32-bit
  // little-endian numbers: 424 is 0x1A8, stored A8 01 00 00, and 598 is 0x256, stored 56 02 00 00.
  const uint8_t golden[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xA8, 0x01, 0, 0, 0x56, 0x02, 0, 0};
  EXPECT_TRUE(std::equal(golden, golden + 16, bytes.begin()));
  EditorSize size;
  const uint8_t* rest = nullptr;
  size_t n = 0;
  ASSERT_TRUE(parse_state(bytes.data(), bytes.size(), &size, &rest, &n));
  EXPECT_EQ(size.width, 424u);
  EXPECT_EQ(size.height, 598u);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(rest[2], 9);
}

TEST(StandaloneStateBytes, RefusesWhatIsNotOurFile) {
  std::vector<uint8_t> good = compose_state({364, 538}, nullptr, 0);
  for (size_t len = 0; len < kStateHeaderBytes; ++len) {
    SCOPED_TRACE(len);
    EXPECT_FALSE(parse_state(good.data(), len, nullptr, nullptr, nullptr));
  }
  EXPECT_TRUE(parse_state(good.data(), good.size(), nullptr, nullptr, nullptr));
  // All zeros, so the leading eight bytes are as required and only the length can cause the
  // refusal.
  std::vector<uint8_t> huge(kStateFileMaxBytes + 1, 0);
  EXPECT_FALSE(parse_state(huge.data(), huge.size(), nullptr, nullptr, nullptr));
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    auto bad = good;
    bad[i] = 1;
    EXPECT_FALSE(parse_state(bad.data(), bad.size(), nullptr, nullptr, nullptr));
  }
  EXPECT_FALSE(parse_state(nullptr, 16, nullptr, nullptr, nullptr));
}

TEST(StandaloneStateWrite, ReplacesTheFileWhole) {
  Scratch s;
  const std::string path = (s.dir / "state-X.bin").string();
  // The second content is shorter: written over the first without truncation, it would leave 80
  // old bytes at the end.
  std::vector<uint8_t> first(120, 1), second(40, 2);
  ASSERT_TRUE(write_state_file(path, first));
  ASSERT_TRUE(write_state_file(path, second));
  EXPECT_EQ(slurp(path), second);
  std::vector<uint8_t> back;
  ASSERT_TRUE(read_state_file(path, &back));
  EXPECT_EQ(back, second);
  EXPECT_EQ(std::distance(fs::directory_iterator(s.dir), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(StandaloneStateWrite, ReadsAtMostOneByteMoreThanTheLargestFile) {
  Scratch s;
  const std::string path = (s.dir / "big.bin").string();
  // The writer accepts more than the maximum. The reader stops one byte past it, which bounds the
  // memory used yet still gives parse_state a length it refuses.
  ASSERT_TRUE(write_state_file(path, std::vector<uint8_t>(kStateFileMaxBytes + 500, 0)));
  std::vector<uint8_t> back;
  ASSERT_TRUE(read_state_file(path, &back));
  EXPECT_EQ(back.size(), kStateFileMaxBytes + 1);
  EXPECT_FALSE(read_state_file((s.dir / "missing.bin").string(), &back));
}

// A write cut short (here by the file size limit, as a full disk would) reports the failure,
// leaves the old file as it was and no temporary behind.
TEST(StandaloneStateWrite, FailedWriteKeepsTheOldFile) {
  Scratch s;
  const std::string path = (s.dir / "state-X.bin").string();
  const std::vector<uint8_t> old(136, 5);
  ASSERT_TRUE(write_state_file(path, old));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; once it is ignored, a write past the limit fails with an
  // error code instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so it can be raised again without privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  errno = 0;
  const bool ok = write_state_file(path, std::vector<uint8_t>(4096, 9));
  const int err = errno;
  // Restored before the first check, because the limit holds for every file the process writes, a
  // test report included.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(ok);
  EXPECT_NE(err, 0);
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(s.dir), fs::directory_iterator()), 1);

  // A folder where the file should be: the rename fails, the folder stays.
  fs::create_directories(s.dir / "state-D.bin" / "inside");
  EXPECT_FALSE(write_state_file((s.dir / "state-D.bin").string(), old));
  EXPECT_TRUE(fs::is_directory(s.dir / "state-D.bin" / "inside"));
  // Missing parent folders are not created by the write; host_mkdp has to come first.
  EXPECT_FALSE(write_state_file((s.dir / "no/such/folder/f.bin").string(), old));
}
