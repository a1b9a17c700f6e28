// Scaffolding of the tests that run the privileged step as root: a scratch tree the step can
// accept, folders given to other owners, stand-ins for pkexec and the menu tools, and a
// snapshot of a tree that shows whether anything was written.
#pragma once
#include "installer/installer_commands.h"
#include "installer/installer_payload.h"
#include "installer/installer_system.h"
#include "tests/installer/installer_test_files.h"
#include "tests/installer/installer_test_tools.h"
#include "tools/installer_payload/installer_archive.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace installer_test {

// Owners by number: the user who asked, and two others.
inline constexpr uid_t kAsker = 61001, kMallory = 61002, kCarol = 61003;

// True when path and every folder above it are folders of root that no one else may write:
// the privileged step accepts a scratch tree only under such a chain.
inline bool root_only_chain(std::string path)
{
    while (true) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != 0 || (st.st_mode & 022))
            return false;
        if (path == "/")
            return true;
        // The parent: everything before the last slash, or "/" itself.
        path.resize(std::max<size_t>(path.rfind('/'), 1));
    }
}

// Where a scratch tree of the privileged step can lie: the test's build folder or /root, the first
// on a chain of root's folders; empty when neither is.
inline std::string root_only_base(const std::string& binary_dir)
{
    for (const std::string& base : {binary_dir, std::string("/root")})
        if (root_only_chain(base))
            return base;
    return {};
}

inline void make_dir(const std::string& path, mode_t mode, uid_t owner = 0)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(chown(path.c_str(), owner, 0), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

inline void write_tool(const std::string& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/bash\n" << body;
    chmod(path.c_str(), 0755);
}

// Every entry under root: path, type and mode bits, owner and size.
inline std::set<std::string> snapshot(const std::string& root)
{
    std::set<std::string> out;
    DIR* d = opendir(root.c_str());
    if (!d)
        return out;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string p = root + "/" + name;
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0)
            continue;
        out.insert(p + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                   std::to_string(st.st_size));
        if (S_ISDIR(st.st_mode))
            out.merge(snapshot(p));
    }
    closedir(d);
    return out;
}

inline mode_t mode_of(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

inline uid_t owner_of(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// A scratch tree for the privileged step, run as root: the application's payload (program,
// archive, icon), the system's programs of the copy step (bash, stat, mkdir, mktemp, mv, rm, tar), a pkexec stand-in that runs its
// command as root with PKEXEC_UID set as pkexec sets it, and menu and icon tools that copy the
// file they are given the way the real ones do (cp, so the copy keeps the file's mode) into
// share/ of the tree.
class RootScratch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "the privileged step runs as root and the cases give folders to other owners";
        if (const std::string base = root_only_base(ORVT_TEST_BINARY_DIR); !base.empty())
            scratch = std::make_unique<Scratch>("orvt-privileged-", base);
        if (!scratch || scratch->path.empty())
            GTEST_SKIP() << "neither " << ORVT_TEST_BINARY_DIR << " nor /root lies on folders only root can write, "
                         << "so the privileged step would refuse every scratch tree";
        root = scratch->path;
        tools = root + "/tools/";
        share = root + "/share";
        make_dir(tools, 0755);
        ASSERT_EQ(link_copy_step_tools(tools), "");
        const char* tool_folders[] = {tools.c_str()};
        ASSERT_EQ(orvt::installer::find_script_tools(tool_folders, 1, &script_tools), nullptr);
        write_tool(tools + "pkexec", "exec \"$@\"\n");
        namespace ar = orvt::installer_archive;
        const std::string program = root + "/program";
        std::ofstream(program, std::ios::binary) << "#!/bin/sh\necho the plate reverb\n";
        std::vector<ar::Entry> entries;
        ASSERT_TRUE(ar::entries_for(orvt::installer::Kind::application, "ORV764R1", program, &entries));
        program_bytes = read_bytes(program);
        gz = ar::gzip_of(ar::tar_of(entries));
        gz_path = root + "/payload.tar.gz";
        std::ofstream(gz_path, std::ios::binary).write(reinterpret_cast<const char*>(gz.data()), std::streamsize(gz.size()));
        icon = seed_icon(ORVT_TEST_SEED_BLOB);
        ASSERT_FALSE(icon.empty());
        icon_tool();
        menu_tool();
        setenv("PKEXEC_UID", std::to_string(kAsker).c_str(), 1);
        // The scripts start here: whatever a broken one wrote by a relative path stays in the tree.
        ASSERT_TRUE(getcwd(_cwd, sizeof _cwd));
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override
    {
        unsetenv("PKEXEC_UID");
        if (_cwd[0]) {
            EXPECT_EQ(chdir(_cwd), 0);
        }
    }

    // The icon and menu tools: copy like the real ones, or run body instead.
    void icon_tool(const std::string& body = "")
    {
        write_tool(tools + "xdg-icon-resource",
                   body.empty() ? "d='" + share + "/icons/hicolor/64x64/apps'\nmkdir -p \"$d\" && cp \"${@: -1}\" \"$d/\"\n"
                                : body);
    }
    void menu_tool(const std::string& body = "")
    {
        write_tool(tools + "xdg-desktop-menu",
                   body.empty() ? "d='" + share + "/applications'\nmkdir -p \"$d\" && cp \"${@: -1}\" \"$d/\"\n" : body);
    }

    std::unique_ptr<Scratch> scratch;
    std::string root, tools, share, gz_path;
    orvt::installer::ScriptTools script_tools; // the system's, by their links in tools
    std::vector<uint8_t> program_bytes, gz, icon;

private:
    char _cwd[4096] = {};
};

} // namespace installer_test
