// Protects the controller's steps over a real box manager without a display: the payload
// check before anything is written, the free-space threshold, the byte-exact unpack and its
// cancel, the copy into a writable folder with the system's tar (an old copy replaced whole, a
// failure told in tar's words), and the results of a missing program or a dismissed password.
#include "installer/AD16_installer_main.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_identity.h"
#include "installer/installer_payload.h"
#include "installer/installer_system.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/installer_test_files.h"
#include "tests/installer/installer_test_tools.h"
#include "tools/installer_payload/installer_archive.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// This defines a constant that a header declares, since a qualified name can only define what its
// namespace already declares. The id given here is repeated in SetUp's call to entries_for and in
// the literal bundle paths of the tests, so a new id has to be changed in all of them.
const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV731EA", orvt::installer::Kind::vst3,
                                                                   "console EQ", "Console EQ"};
// The extern "C" form keeps the name unmangled and gives the const array external linkage, which a
// plain const would not have. The single byte is no archive; the blob the tests unpack is built in
// SetUp.
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace {

using namespace orvt::installer_archive;

using installer_test::read_bytes;

// Counts names directly inside the folder, without going into subfolders and without names that
// start with a dot. A folder that cannot be opened gives -1, so an expected 0 also proves that the
// folder still exists.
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

// Free space reported by fake_statvfs, in units of 1 KiB; 1u << 30 of them make 1 TiB. It is
// shared by the tests, so SetUp puts it back before each one.
uint64_t g_free_kib = 1u << 30;
// Ignores the path and reports g_free_kib blocks of 1024 bytes as available to ordinary users. The
// other fields, f_bfree among them, stay zero.
int fake_statvfs(const char*, struct statvfs* v)
{
    *v = {};
    v->f_frsize = 1024;
    v->f_bavail = g_free_kib;
    return 0;
}

// SetUp builds a real payload from a small module file, then starts the controller on it with a
// private tools folder and the fake free space. The tests call the steps in installer order,
// unpack before copy_files, and steer the outcome through scripts placed in the tools folder.
class Steps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary stream closes at the end of this statement, so all 20004 bytes are on disk
        // before entries_for is given the path.
        std::ofstream(module, std::ios::binary) << std::string(20000, 'q') << "tail";
        std::vector<Entry> entries;
        ASSERT_TRUE(entries_for(Kind::vst3, "ORV731EA", module, &entries));
        gz = gzip_of(tar_of(entries));
        const std::vector<uint8_t> icon = installer_test::seed_icon(ORVT_TEST_SEED_BLOB);
        ASSERT_FALSE(icon.empty());
        blob = orvt::installer::make_payload_blob(gz, icon);

        // The trailing slash matters: tool() and the tests append program names directly to this
        // string.
        tools = dir + "/tools/";
        ::mkdir(tools.c_str(), 0755);
        g_free_kib = 1u << 30;
        ASSERT_TRUE(controller.start(dir, tools, blob, fake_statvfs));
        mm = controller.mm;
        im = controller.im;
    }
    void TearDown() override { EXPECT_TRUE(controller.stop()); }
    // Writes an executable bash script under the given name. Opening the file follows a symbolic
    // link, so an entry already there has to be unlinked first or the script could overwrite the
    // link's target.
    void tool(const char* name, const std::string& body)
    {
        const std::string p = tools + name;
        std::ofstream(p) << "#!/bin/bash\n" << body;
        chmod(p.c_str(), 0755);
    }
    // The system's own programs of the copy step.
    void system_tools() { ASSERT_EQ(installer_test::link_copy_step_tools(tools), ""); }

    // Members are built in this order and destroyed in reverse: dir and module need scratch first,
    // and the controller goes before the scratch folder does.
    installer_test::Scratch scratch{"orvt-steps-test-"};
    std::string dir = scratch.path, module = scratch / "module.so", tools;
    // gz is the compressed tar alone, which unpack must reproduce byte for byte; blob is the
    // payload made from it and the icon.
    std::vector<uint8_t> gz, blob;
    installer_test::TestController controller;
    PC60::MessageboxManager* mm = nullptr;
    AD16::InstallerMain* im = nullptr;
};

TEST_F(Steps, DamagedPayloadIsRefusedBeforeAnythingIsWritten)
{
    std::vector<uint8_t> bent = blob;
    bent[bent.size() / 2] ^= 1;
    // Two kinds of damage: the blob one byte short, and a full-length copy with a single bit
    // flipped in its middle.
    for (const auto& [data, size] : {std::pair{blob.data(), blob.size() - 1}, std::pair{bent.data(), bent.size()}}) {
        im->set_payload(data, size);
        EXPECT_EQ(im->unpack(), AD16::kWriteFailed);
        EXPECT_EQ(entries_in(im->temp_folder()), 0);
    }
}

TEST_F(Steps, FreeSpaceThresholdAndByteExactUnpack)
{
    // 131072 KiB is 128 MiB. One KiB less is refused and exactly that much is accepted, so the
    // limit itself counts as enough.
    g_free_kib = 131071;
    EXPECT_EQ(im->unpack(), AD16::kNoSpace);
    EXPECT_EQ(entries_in(im->temp_folder()), 0);
    g_free_kib = 131072;
    EXPECT_EQ(im->unpack(), AD16::kDone);
    // The unpacked file is still the compressed archive; its contents are extracted only in
    // copy_files.
    EXPECT_EQ(read_bytes(std::string(im->temp_folder()) + "/" + AD16::kPayloadName), gz);
    EXPECT_EQ(mm->depth(), 0); // the step's box is gone
    // A second unpack finds the payload file there and refuses to write through it.
    EXPECT_EQ(im->unpack(), AD16::kWriteFailed);
}

TEST_F(Steps, CancelEndsTheUnpackAtTheNextByte)
{
    // Cancelling before the step starts shows that the request is remembered, and the copy_files
    // call below shows that unpack does not clear it.
    im->cancel();
    EXPECT_EQ(im->unpack(), AD16::kCancelled);
    EXPECT_EQ(read_bytes(std::string(im->temp_folder()) + "/" + AD16::kPayloadName).size(), 0u);
    EXPECT_EQ(im->copy_files(), AD16::kCancelled);
}

TEST_F(Steps, CopyIntoAWritableFolderNeedsNoPassword)
{
    system_tools();
    // In the script $0 is its own path, so a call would leave pkexec.asked in the tools folder.
    // The test looks for that marker at the end of the copy.
    tool("pkexec", "touch \"$0.asked\"; exit 1\n");
    ASSERT_EQ(im->unpack(), AD16::kDone);
    // The spaces in the name catch a path that is passed to a shell without quotes.
    const std::string target = dir + "/plug-ins with space";
    ::mkdir(target.c_str(), 0755);
    im->set_install_path(target.c_str());
    EXPECT_EQ(im->copy_files(), AD16::kDone);
    EXPECT_EQ(read_bytes(target + "/ORV731EA.vst3/Contents/x86_64-linux/ORV731EA.so"), read_bytes(module));
    EXPECT_NE(access((tools + "pkexec.asked").c_str(), F_OK), 0);
    // The path is copied into a string first, because it is still needed after the step that
    // removes the folder.
    const std::string temp = im->temp_folder();
    EXPECT_EQ(im->remove_temp_files(), AD16::kDone);
    EXPECT_NE(access(temp.c_str(), F_OK), 0);
    EXPECT_EQ(entries_in(dir), 3); // the module, the tools and the target
}

// A folder the user can write is filled the same way as one that needs root: the old copy goes
// whole, links in it are not followed, and tar writes elsewhere until the new copy is complete.
TEST_F(Steps, CopyIntoAWritableFolderReplacesTheOldCopyWhole)
{
    system_tools();
    ASSERT_EQ(im->unpack(), AD16::kDone);
    const std::string target = dir + "/plug-ins", victim = dir + "/victim";
    const std::string bundle = target + "/ORV731EA.vst3";
    // mkdir creates one level only, so each parent comes before its children in this list.
    for (const std::string& d : {target, victim, bundle, bundle + "/Contents", bundle + "/Contents/x86_64-linux"})
        ASSERT_EQ(::mkdir(d.c_str(), 0755), 0) << d;
    std::ofstream(victim + "/keep") << "keep";
    std::ofstream(bundle + "/Contents/x86_64-linux/ORV731EA.so") << "old";
    std::ofstream(bundle + "/Contents/x86_64-linux/stale.so") << "old";
    // The old copy holds a link to a folder outside the target. Deleting or extracting through it
    // would touch victim, whose file is checked below.
    ASSERT_EQ(symlink(victim.c_str(), (bundle + "/Contents/Resources").c_str()), 0);
    im->set_install_path(target.c_str());
    EXPECT_EQ(im->copy_files(), AD16::kDone);
    EXPECT_EQ(read_bytes(bundle + "/Contents/x86_64-linux/ORV731EA.so"), read_bytes(module));
    EXPECT_NE(access((bundle + "/Contents/x86_64-linux/stale.so").c_str(), F_OK), 0);
    struct stat st {};
    // lstat describes the entry itself. With stat, a surviving link to victim would also pass as a
    // directory.
    ASSERT_EQ(lstat((bundle + "/Contents/Resources").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(entries_in(bundle + "/Contents/Resources"), 0);
    EXPECT_EQ(read_bytes(victim + "/keep"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(entries_in(target), 1); // the bundle alone: nothing of the step is left beside it
    DIR* d = opendir(target.c_str());
    // entries_in skips dot names, so a hidden working folder left in the target has to be counted
    // separately.
    int hidden = 0;
    while (const dirent* e = readdir(d))
        hidden += e->d_name[0] == '.' && std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..");
    closedir(d);
    EXPECT_EQ(hidden, 0);
}

// A failed extraction is reported with tar's own words, and leaves the folder as it was.
TEST_F(Steps, AFailedCopyShowsWhatTarSaid)
{
    system_tools();
    ASSERT_EQ(im->unpack(), AD16::kDone);
    const std::string target = dir + "/plug-ins";
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    struct Case {
        const char* trace;
        // The doubled backslashes leave the escapes for bash's printf to expand. There \303\251\t
        // becomes the bytes C3 A9 09, and %0100d without an argument prints 100 zeros, which the
        // box shows as 93 zeros and three dots, 96 characters in all.
        const char* said; // printf text of the tar stand-in on its standard error
        std::string shown;
    } cases[] = {
        {"a full disk",
         "tar: ORV731EA.vst3/Contents/x86_64-linux/ORV731EA.so: Cannot write: No space left on device\\n"
         "tar: Exiting with failure status due to previous errors\\n",
         "tar: ORV731EA.vst3/Contents/x86_64-linux/ORV731EA.so: Cannot write: No space left on device\n"
         "tar: Exiting with failure status due to previous errors"},
        {"bytes the box cannot draw", "tar: caf\\303\\251\\tx: Cannot open\\n",
         "tar: caf\\xC3\\xA9\\x09x: Cannot open"},
        {"empty lines left out, a long line cut short, three lines at most",
         "\\n%0100d\\n\\ntwo\\nthree\\nfour\\n", std::string(93, '0') + "...\ntwo\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // Removing the entry first makes tool() create a new file instead of writing through a
        // possible link.
        unlink((tools + "tar").c_str());
        tool("tar", std::string("printf '") + c.said + "' >&2\nexit 2\n");
        im->set_install_path(target.c_str());
        const int result = im->copy_files();
        EXPECT_EQ(result, AD16::kWriteFailed);
        const orvt::installer::ErrorBox box =
            orvt::installer::copy_error_box(result, im->copy_outcome(), im->get_install_path());
        EXPECT_EQ(box.id, 66);
        EXPECT_STREQ(box.caption, "Installation error");
        EXPECT_EQ(box.message, "The installer encountered a problem while\nattempting to copy files:\n" + c.shown);
        DIR* d = opendir(target.c_str());
        // Hidden names count here too, so only a target that is still completely empty gives 0.
        int left = 0;
        while (const dirent* e = readdir(d))
            left += std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..");
        closedir(d);
        EXPECT_EQ(left, 0);
    }
}

TEST_F(Steps, CopyResultsWithoutToolsOrPassword)
{
    // One unpack serves all the cases, since a second one would fail on the file already there.
    ASSERT_EQ(im->unpack(), AD16::kDone);
    const std::string locked = dir + "/not-there"; // not writable: pkexec is needed
    const std::string open = dir + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    struct Case {
        const char* trace;
        bool tar;
        const char* absent; // another of the copy step's programs taken away
        // pkexec itself exits with 126 when the dialog is dismissed and 127 when authorisation is
        // not obtained. Both become kPasswordDismissed, while exit 1 is an ordinary kWriteFailed.
        const char* pkexec; // body of the stand-in, null for none
        const char* path;
        int result;
        // Needed because kNoPkexec also stands for a missing mktemp or mv; the message must name
        // the program that is really absent.
        const char* named; // the program the error box names
    } cases[] = {
        {"no tar", false, nullptr, "exit 0\n", locked.c_str(), AD16::kNoTar, "tar"},
        {"no install path", true, nullptr, "exit 0\n", nullptr, AD16::kInternal, nullptr},
        {"no pkexec where needed", true, nullptr, nullptr, locked.c_str(), AD16::kNoPkexec, "pkexec"},
        {"no mktemp, for a folder the user can write", true, "mktemp", nullptr, open.c_str(), AD16::kNoPkexec,
         "mktemp"},
        {"no mv, where pkexec is needed", true, "mv", "exit 0\n", locked.c_str(), AD16::kNoPkexec, "mv"},
        {"password dismissed", true, nullptr, "exit 126\n", locked.c_str(), AD16::kPasswordDismissed, nullptr},
        {"not authorised", true, nullptr, "exit 127\n", locked.c_str(), AD16::kPasswordDismissed, nullptr},
        {"the command failed", true, nullptr, "exit 1\n", locked.c_str(), AD16::kWriteFailed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // The quotes protect the path and end before the star, so the shell still expands it. Each
        // case thus starts without the previous case's scripts.
        std::system(("rm -f '" + tools + "'*").c_str());
        system_tools();
        unlink((tools + "tar").c_str());
        if (c.tar)
            tool("tar", "exit 0\n");
        // This has to follow system_tools(), which would otherwise put the program back.
        if (c.absent)
            unlink((tools + c.absent).c_str());
        if (c.pkexec)
            tool("pkexec", c.pkexec);
        im->set_install_path(c.path);
        const int result = im->copy_files();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(mm->depth(), 0);
        if (c.named) {
            EXPECT_EQ(orvt::installer::copy_error_box(result, im->copy_outcome(), c.path).message,
                      std::string("The installer requires executable command '") + c.named +
                          "'\nwhich could not be found on the system.\nInstallation halted.");
        }
    }
}

} // namespace
