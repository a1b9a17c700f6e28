// Protects the controller's steps over a real box manager without a display: the payload
// check before anything is written, the free-space threshold, the byte-exact unpack and its
// cancel, the copy into a writable folder with the system's tar, and the results of a missing
// tar or pkexec and of a dismissed password.
#include "installer/AD16_installer_main.h"
#include "installer/installer_identity.h"
#include "installer/installer_payload.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/installer_test_files.h"
#include "tools/installer_payload/installer_archive.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV731EA", orvt::installer::Kind::vst3,
                                                                   "console EQ", "Console EQ"};
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace {

using namespace orvt::installer_archive;

using installer_test::read_bytes;

int entries_in(const std::string& folder)
{
    DIR* d = opendir(folder.c_str());
    if (!d)
        return -1;
    int n = 0;
    while (const dirent* e = readdir(d))
        n += e->d_name[0] != '.';
    closedir(d);
    return n;
}

uint64_t g_free_kib = 1u << 30;
int fake_statvfs(const char*, struct statvfs* v)
{
    *v = {};
    v->f_frsize = 1024;
    v->f_bavail = g_free_kib;
    return 0;
}

class Steps : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(module, std::ios::binary) << std::string(20000, 'q') << "tail";
        std::vector<Entry> entries;
        ASSERT_TRUE(entries_for(Kind::vst3, "ORV731EA", module, &entries));
        gz = gzip_of(tar_of(entries));
        const std::vector<uint8_t> seed = read_bytes(ORVT_TEST_SEED_BLOB);
        orvt::installer::PayloadView sv;
        ASSERT_TRUE(orvt::installer::read_payload(seed.data(), seed.size(), &sv));
        blob = orvt::installer::make_payload_blob(gz, std::vector<uint8_t>(sv.icon, sv.icon + sv.icon_size));

        tools = dir + "/tools/";
        ::mkdir(tools.c_str(), 0755);
        g_free_kib = 1u << 30;
        ASSERT_TRUE(controller.start(dir, tools, blob, fake_statvfs));
        mm = controller.mm;
        im = controller.im;
    }
    void TearDown() override { EXPECT_TRUE(controller.stop()); }
    void tool(const char* name, const std::string& body)
    {
        const std::string p = tools + name;
        std::ofstream(p) << "#!/bin/bash\n" << body;
        chmod(p.c_str(), 0755);
    }

    installer_test::Scratch scratch{"orvt-steps-test-"};
    std::string dir = scratch.path, module = scratch / "module.so", tools;
    std::vector<uint8_t> gz, blob;
    installer_test::TestController controller;
    PC60::MessageboxManager* mm = nullptr;
    AD16::InstallerMain* im = nullptr;
};

TEST_F(Steps, DamagedPayloadIsRefusedBeforeAnythingIsWritten)
{
    std::vector<uint8_t> bent = blob;
    bent[bent.size() / 2] ^= 1;
    for (const auto& [data, size] : {std::pair{blob.data(), blob.size() - 1}, std::pair{bent.data(), bent.size()}}) {
        im->set_payload(data, size);
        EXPECT_EQ(im->unpack(), AD16::kWriteFailed);
        EXPECT_EQ(entries_in(im->temp_folder()), 0);
    }
}

TEST_F(Steps, FreeSpaceThresholdAndByteExactUnpack)
{
    g_free_kib = 131071;
    EXPECT_EQ(im->unpack(), AD16::kNoSpace);
    EXPECT_EQ(entries_in(im->temp_folder()), 0);
    g_free_kib = 131072;
    EXPECT_EQ(im->unpack(), AD16::kDone);
    EXPECT_EQ(read_bytes(std::string(im->temp_folder()) + "/" + AD16::kPayloadName), gz);
    EXPECT_EQ(mm->depth(), 0); // the step's box is gone
    // A second unpack finds the payload file there and refuses to write through it.
    EXPECT_EQ(im->unpack(), AD16::kWriteFailed);
}

TEST_F(Steps, CancelEndsTheUnpackAtTheNextByte)
{
    im->cancel();
    EXPECT_EQ(im->unpack(), AD16::kCancelled);
    EXPECT_EQ(read_bytes(std::string(im->temp_folder()) + "/" + AD16::kPayloadName).size(), 0u);
    EXPECT_EQ(im->copy_files(), AD16::kCancelled);
}

TEST_F(Steps, CopyIntoAWritableFolderNeedsNoPassword)
{
    ASSERT_EQ(symlink("/usr/bin/tar", (tools + "tar").c_str()), 0);
    tool("pkexec", "touch \"$0.asked\"; exit 1\n");
    ASSERT_EQ(im->unpack(), AD16::kDone);
    const std::string target = dir + "/plug-ins with space";
    ::mkdir(target.c_str(), 0755);
    im->set_install_path(target.c_str());
    EXPECT_EQ(im->copy_files(), AD16::kDone);
    EXPECT_EQ(read_bytes(target + "/ORV731EA.vst3/Contents/x86_64-linux/ORV731EA.so"), read_bytes(module));
    EXPECT_NE(access((tools + "pkexec.asked").c_str(), F_OK), 0);
    const std::string temp = im->temp_folder();
    EXPECT_EQ(im->remove_temp_files(), AD16::kDone);
    EXPECT_NE(access(temp.c_str(), F_OK), 0);
    EXPECT_EQ(entries_in(dir), 3); // the module, the tools and the target
}

TEST_F(Steps, CopyResultsWithoutToolsOrPassword)
{
    ASSERT_EQ(im->unpack(), AD16::kDone);
    const std::string locked = dir + "/not-there"; // not writable: pkexec is needed
    struct Case {
        const char* trace;
        bool tar, bash; // bash comes with stat, which its script needs
        const char* pkexec; // body of the stand-in, null for none
        const char* path;
        int result;
    } cases[] = {
        {"no tar", false, true, "exit 0\n", locked.c_str(), AD16::kNoTar},
        {"no install path", true, true, "exit 0\n", nullptr, AD16::kInternal},
        {"no pkexec where needed", true, true, nullptr, locked.c_str(), AD16::kNoPkexec},
        {"password dismissed", true, true, "exit 126\n", locked.c_str(), AD16::kPasswordDismissed},
        {"not authorised", true, true, "exit 127\n", locked.c_str(), AD16::kPasswordDismissed},
        {"the command failed", true, true, "exit 1\n", locked.c_str(), AD16::kWriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        std::system(("rm -f '" + tools + "'*").c_str());
        if (c.tar)
            tool("tar", "exit 0\n");
        if (c.bash) {
            symlink("/bin/bash", (tools + "bash").c_str());
            symlink("/usr/bin/stat", (tools + "stat").c_str());
        }
        if (c.pkexec)
            tool("pkexec", c.pkexec);
        im->set_install_path(c.path);
        EXPECT_EQ(im->copy_files(), c.result);
        EXPECT_EQ(mm->depth(), 0);
    }
}

} // namespace
