// Protects the privileged step, run as root against a scratch tree: the application's menu entry
// and icon are installed readable by everyone while the temporary folder stays private; a
// failing or missing icon or menu tool is reported as the partial install it is; a folder that
// is not the one confirmed, or that someone other than root and the asking user could change, is
// refused with nothing written; an old copy in the folder is replaced whole, whoever owns it,
// without anything in it being written through; a failing tar is reported in its own words.
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_identity.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/privileged_scratch.h"
#include <gtest/gtest.h>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The identity these tests run under. Its code and names come back in the expected program name,
// menu entry and icon paths below.
const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV764R1", orvt::installer::Kind::application,
                                                                   "plate reverb", "Plate Reverb"};
// One-byte definitions of the payload's symbols; the tests hand the controller a blob of their own
// through start().
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace {

using namespace installer_test;
using namespace orvt::installer;
using W = StepOutcome::What;

// Starts with a slash so that it can be appended to a folder and also compared with the relative
// paths from entries_under.
constexpr const char* kProgram = "/ORV764R1-amd64";

// Reports 2^30 free blocks of 1024 bytes, 1 TiB, for whatever path is asked about, so the outcome
// does not depend on the space left on the machine running the tests.
int fake_statvfs(const char*, struct statvfs* v)
{
    *v = {};
    v->f_frsize = 1024;
    v->f_bavail = 1u << 30;
    return 0;
}

// The controller over the scratch tree, its payload unpacked into a temporary folder there.
class PrivilegedCopy : public RootScratch {
protected:
    void SetUp() override
    {
        RootScratch::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here. gtest then leaves out the test body, which would otherwise use a
        // null im.
        if (IsSkipped() || HasFatalFailure())
            return;
        blob = make_payload_blob(gz, icon);
        ASSERT_TRUE(controller.start(root, tools, blob, fake_statvfs));
        im = controller.im;
        // Every test of this fixture begins with the payload already unpacked, the state
        // copy_files starts from.
        ASSERT_EQ(im->unpack(), AD16::kDone);
    }
    void TearDown() override
    {
        // The controller is stopped before the base class takes the scratch tree down. gtest also
        // calls TearDown after a SetUp that skipped or failed, so stop() has to cope with a
        // controller that was never started.
        controller.stop();
        RootScratch::TearDown();
    }

    // Declared before the controller, so it is destroyed after it.
    std::vector<uint8_t> blob;
    TestController controller;
    // Taken from the controller and not deleted here; null until SetUp has started the controller.
    AD16::InstallerMain* im = nullptr;
};

TEST_F(PrivilegedCopy, MenuEntryAndIconAreReadableByEveryoneWhileTheTempFolderStaysPrivate)
{
    EXPECT_EQ(mode_of(im->temp_folder()), 0700u);
    // Only the parent is made here. The install folder itself is left to copy_files, so its mode
    // and owner in the table below are the installer's doing.
    make_dir(root + "/opt", 0755);
    const std::string target = root + "/opt/orvtsoftware";
    im->set_install_path(target.c_str());
    ASSERT_EQ(im->copy_files(), AD16::kDone);
    const std::string entry = share + "/applications/orvt-ORV764R1.desktop";
    const std::string png = share + "/icons/hicolor/64x64/apps/orvt-ORV764R1.png";
    struct {
        std::string path;
        mode_t mode;
    } installed[] = {
        {target, 0755}, {target + kProgram, 0755}, {entry, 0644}, {png, 0644},
    };
    for (const auto& f : installed) {
        SCOPED_TRACE(f.path);
        EXPECT_EQ(mode_of(f.path), f.mode);
        EXPECT_EQ(owner_of(f.path), 0u);
    }
    EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
    // The expected text comes from the same desktop_entry function, so this shows that the entry
    // arrives unaltered, not that its wording is right. It is built with kApplicationFolder, not
    // with the scratch target.
    const std::string text = desktop_entry("ORV764R1", AD16::kApplicationFolder, "ORV764R1-amd64", "Plate Reverb");
    EXPECT_EQ(read_bytes(entry), std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(read_bytes(png), icon);
    std::printf("figure.installed_modes entry=%04o icon=%04o\n", unsigned(mode_of(entry)), unsigned(mode_of(png)));
}

TEST_F(PrivilegedCopy, WithoutTheMenuToolsTheApplicationIsInstalledAndReportedIncomplete)
{
    // log_tools begins with a blank because it is appended straight after the colon of the log
    // line. In each row the program is still installed, but a single missing tool is enough to
    // skip both the icon and the menu entry.
    struct Case {
        const char* trace;
        std::vector<const char*> missing;
        std::string log_tools, message_end;
    } cases[] = {
        {"no icon tool", {"xdg-icon-resource"}, " 'xdg-icon-resource'",
         "'xdg-icon-resource' could not be found\non the system."},
        {"no menu tool", {"xdg-desktop-menu"}, " 'xdg-desktop-menu'",
         "'xdg-desktop-menu' could not be found\non the system."},
        {"neither (no xdg-utils)", {"xdg-icon-resource", "xdg-desktop-menu"},
         " 'xdg-icon-resource' 'xdg-desktop-menu'",
         "'xdg-icon-resource' and 'xdg-desktop-menu'\ncould not be found on the system."},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        icon_tool();
        menu_tool();
        for (const char* tool : c.missing)
            unlink((tools + tool).c_str());
        // The same controller serves all rows, so each gets a tree of its own; otherwise the
        // program left by one row could pass for the next row's install.
        const std::string r = root + "/case" + std::to_string(row++);
        make_dir(r, 0755);
        make_dir(r + "/opt", 0755);
        const std::string target = r + "/opt/orvtsoftware";
        im->set_install_path(target.c_str());
        // Captured around copy_files alone, so the log checked below holds nothing from the
        // set-up.
        testing::internal::CaptureStdout();
        const int result = im->copy_files();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, AD16::kMenuFailed);
        EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
        EXPECT_NE(access(share.c_str(), F_OK), 0); // neither tool ran
        const std::string line =
            "[Installer] AD16:Installer Main - Menu entry and icon skipped, missing tools:" + c.log_tools + "\n";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        // The first and last occurrence are the same, so the word is there once. The check before
        // it rules out that both searches found nothing.
        EXPECT_EQ(log.find("skipped"), log.rfind("skipped")) << "one line";
        const ErrorBox box = copy_error_box(result, im->copy_outcome(), im->get_install_path());
        EXPECT_EQ(box.id, boxes::kPartialInstall);
        EXPECT_STREQ(box.caption, "Installation incomplete");
        EXPECT_EQ(box.message, "The application was installed in\n" + target +
                                   ",\nbut no icon or menu entry was added:\n" + c.message_end);
    }
}

TEST_F(PrivilegedCopy, ATarFailureIsShownInTarsOwnWordsAndChangesNothing)
{
    // The unpacked payload spoilt after its check: the system's tar refuses it.
    std::ofstream(std::string(im->temp_folder()) + "/" + AD16::kPayloadName, std::ios::trunc) << "not gzip";
    make_dir(root + "/opt", 0755);
    const std::string target = root + "/opt/orvtsoftware";
    make_dir(target, 0755);
    // An old program is put in place so that the comparison below also shows that a failed install
    // leaves an existing copy as it was.
    std::ofstream(target + kProgram) << "old";
    im->set_install_path(target.c_str());
    // Taken once the folder is complete, so any difference afterwards comes from copy_files.
    const std::set<std::string> before = snapshot(root + "/opt");
    const int result = im->copy_files();
    EXPECT_EQ(result, AD16::kWriteFailed);
    EXPECT_EQ(snapshot(root + "/opt"), before);
    const ErrorBox box = copy_error_box(result, im->copy_outcome(), im->get_install_path());
    EXPECT_EQ(box.id, boxes::kCopyError);
    EXPECT_STREQ(box.caption, "Installation error");
    // rfind with position 0 tests for a prefix. The rest of the message is tar's own text, so only
    // its beginning is fixed here.
    EXPECT_EQ(box.message.rfind("The installer encountered a problem while\nattempting to copy files:\n"
                                "gzip: stdin: not in gzip format\n",
                                0),
              0u)
        << box.message;
    EXPECT_NE(box.message.find("\n" + tools + "tar: "), std::string::npos) << box.message; // tar's own next line
}

// Each row's folder: under a parent of root's, of another user's, or of a link swapped in.
enum class Parent { root, another_user, swapped_link };

TEST_F(PrivilegedCopy, FailuresAreReportedAsWhatHappened)
{
    const std::string moved_end = "\nis not the folder that was chosen: its path\nleads through a symbolic link, or "
                                  "the folder\nwas moved or removed.";
    const std::string unsafe_end = "\nor a folder above it belongs to another user\nor can be changed by other users.";
    struct Case {
        const char* trace;
        const char* icon_tool; // body of the stand-in; null: copies like the real one
        const char* menu_tool;
        Parent parent;
        int result;
        int box;
        const char* caption;
        std::string before_path, after_path; // the message around the install folder
        // Decides what is checked on disk: true compares the installed program, false demands that
        // the whole scratch tree is unchanged.
        bool installed;
    } cases[] = {
        {"no system menu folder: the menu tool exits 3", nullptr, "exit 3\n", Parent::root, AD16::kMenuFailed,
         boxes::kPartialInstall, "Installation incomplete", "The application was installed in\n",
         "\nand its icon was added, but no menu entry:\n'xdg-desktop-menu' ended with status 3\n(the operation is "
         "not possible on this system).",
         true},
        {"the icon tool cannot read the icon", "exit 5\n", nullptr, Parent::root, AD16::kMenuFailed,
         boxes::kPartialInstall, "Installation incomplete", "The application was installed in\n",
         ",\nbut no icon or menu entry was added:\n'xdg-icon-resource' ended with status 5\n(a file it was given "
         "could not be read).",
         true},
        {"the menu tool is killed", nullptr, "kill -9 $$\n", Parent::root, AD16::kMenuFailed, boxes::kPartialInstall,
         "Installation incomplete", "The application was installed in\n",
         "\nand its icon was added, but no menu entry:\n'xdg-desktop-menu' ended abnormally.", true},
        {"the parent is another user's", nullptr, nullptr, Parent::another_user, AD16::kFolderRefused,
         boxes::kFolderRefused, "Install location refused", "Nothing was installed. The install location\n",
         unsafe_end, false},
        {"the parent was swapped for a link", nullptr, nullptr, Parent::swapped_link, AD16::kFolderRefused,
         boxes::kFolderRefused, "Install location refused", "Nothing was installed. The install location\n",
         moved_end, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        icon_tool(c.icon_tool ? c.icon_tool : "");
        menu_tool(c.menu_tool ? c.menu_tool : "");
        const std::string r = root + "/case" + std::to_string(row++);
        make_dir(r, 0755);
        make_dir(r + "/victim", 0755);
        // The link leads to a folder of root's, so ownership alone would not refuse it; what
        // counts is that the path leads through a link. In the other refused row the parent itself
        // belongs to another user.
        if (c.parent == Parent::swapped_link)
            ASSERT_EQ(symlink((r + "/victim").c_str(), (r + "/opt").c_str()), 0);
        else
            make_dir(r + "/opt", 0755, c.parent == Parent::another_user ? kMallory : 0);
        const std::string target = r + "/opt/orvtsoftware";
        im->set_install_path(target.c_str());
        // Taken after the tools and folders are laid out, so a refusal can be held to having
        // changed nothing at all.
        const std::set<std::string> before = snapshot(root);
        const int result = im->copy_files();
        EXPECT_EQ(result, c.result);
        const ErrorBox box = copy_error_box(result, im->copy_outcome(), im->get_install_path());
        EXPECT_EQ(box.id, c.box);
        EXPECT_STREQ(box.caption, c.caption);
        EXPECT_EQ(box.message, c.before_path + target + c.after_path);
        if (c.installed)
            EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
        else
            EXPECT_EQ(snapshot(root), before);
    }
}

// The scripts themselves, for both kinds, against folders laid out in a fresh tree r; the
// path the user confirmed is what build returns. A refusal leaves the whole scratch tree as it
// was; an accepted folder gets the program, root's.
TEST_F(RootScratch, FoldersOthersCouldChangeAreRefusedAndNothingIsWritten)
{
    // A command in a name that ran would leave this file in the script's folder or ours (root).
    constexpr const char* canary = "orvt-canary";
    struct Case {
        const char* trace;
        std::string (*build)(const std::string& r);
        // The two kinds differ only where the folder does not exist yet. The plug-in script
        // reports a missing folder as moved, while the application script makes it, unless the
        // folder above belongs to another user, which is then the reason given.
        W plugin, application;
    } cases[] = {
        {"root's folder",
         [](const std::string& r) {
             make_dir(r + "/plugins", 0755);
             return r + "/plugins";
         },
         W::done, W::done},
        {"the asking user's own folder",
         [](const std::string& r) {
             // No write bit is set, even for the owner. Root is not held by mode bits, so the
             // install still goes through, and the asking user's ownership is accepted.
             make_dir(r + "/plugins", 0555, kAsker);
             return r + "/plugins";
         },
         W::done, W::done},
        {"a name with blanks, quotes, $( ), backticks, ; and a line feed",
         [](const std::string& r) {
             // If a shell evaluated this name anywhere, one of the touch commands would leave the
             // canary behind; if it split the name at blanks, tar would see a second -C.
             const std::string p = r + "/a 'b\" $(touch orvt-canary) `touch orvt-canary`; -C x\nz";
             make_dir(p, 0755);
             return p;
         },
         W::done, W::done},
        {"a name ending in a line feed",
         [](const std::string& r) {
             // Shell command substitution drops trailing line feeds, so a script that captured
             // this path without care would end up with the name of a different folder.
             const std::string p = r + "/plugins\n";
             make_dir(p, 0755);
             return p;
         },
         W::done, W::done},
        {"not there yet: the application makes it",
         [](const std::string& r) { return r + "/new/plugins"; }, W::folder_moved, W::done},
        {"swapped for a link to a folder of root's, as /etc",
         [](const std::string& r) {
             // Followed, the link ends in a folder of root's that would pass the ownership check.
             // The expected result is folder_moved although the link lies in another user's
             // folder, so the link is what gets reported.
             make_dir(r + "/etc", 0755);
             make_dir(r + "/mallory", 0755, kMallory);
             symlink((r + "/etc").c_str(), (r + "/mallory/plugins").c_str());
             return r + "/mallory/plugins";
         },
         W::folder_moved, W::folder_moved},
        {"swapped for a link into a third user's private folder",
         [](const std::string& r) {
             // Root could write here in spite of mode 0700, so the permissions would not stop an
             // install that followed the link.
             make_dir(r + "/carol", 0700, kCarol);
             make_dir(r + "/carol/private", 0700, kCarol);
             make_dir(r + "/mallory", 0755, kMallory);
             symlink((r + "/carol/private").c_str(), (r + "/mallory/plugins").c_str());
             return r + "/mallory/plugins";
         },
         W::folder_moved, W::folder_moved},
        {"a link of root's in the path",
         [](const std::string& r) {
             // Every part of this path is root's, and it is refused all the same: a confirmed path
             // may not lead through a link, whoever owns it.
             make_dir(r + "/real", 0755);
             make_dir(r + "/real/plugins", 0755);
             symlink((r + "/real").c_str(), (r + "/alias").c_str());
             return r + "/alias/plugins";
         },
         W::folder_moved, W::folder_moved},
        {"a relative path",
         [](const std::string&) { return std::string("relative/plugins"); }, W::folder_moved,
         W::folder_moved},
        {"another user's folder",
         [](const std::string& r) {
             make_dir(r + "/carol", 0755, kCarol);
             make_dir(r + "/carol/plugins", 0755, kCarol);
             return r + "/carol/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
        {"root's folder inside another user's",
         [](const std::string& r) {
             // The folder itself is root's, but the owner of the folder above could rename it and
             // put another in its place.
             make_dir(r + "/carol", 0755, kCarol);
             make_dir(r + "/carol/plugins", 0755);
             return r + "/carol/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
        {"not there yet, inside another user's folder",
         [](const std::string& r) {
             // The application script would have to create folders inside another user's, so it
             // reports the place as unsafe; the plug-in script stops earlier, at the missing
             // folder.
             make_dir(r + "/carol", 0755, kCarol);
             return r + "/carol/new/plugins";
         },
         W::folder_moved, W::folder_unsafe},
        {"a folder its group may write",
         [](const std::string& r) {
             // Owned by root throughout; the group's write bit alone is enough for a refusal.
             make_dir(r + "/plugins", 0775);
             return r + "/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
        {"the user's folder in one everyone may write, sticky as /tmp",
         [](const std::string& r) {
             // The sticky bit keeps others from renaming the user's folder, yet a parent that
             // everyone may write is refused even so.
             make_dir(r + "/tmp", 01777);
             make_dir(r + "/tmp/plugins", 0755, kAsker);
             return r + "/tmp/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
    };
    int row = 0;
    for (const Case& c : cases) {
        // The row number advances inside this loop, so each kind works on a tree of its own and
        // the second run does not find what the first one left.
        for (const bool application : {false, true}) {
            SCOPED_TRACE(std::string(c.trace) + (application ? " (application)" : " (plug-in)"));
            const std::string r = root + "/case" + std::to_string(row++);
            make_dir(r, 0755);
            const std::string target = c.build(r);
            const W expected = application ? c.application : c.plugin;
            // Covers the whole scratch tree and not just the target, so a write that went through
            // a link to somewhere else would show too.
            const std::set<std::string> before = snapshot(root);
            const Argv argv = application ? pkexec_application_argv(tools + "pkexec", script_tools, "", "", gz_path,
                                                                    target, "", "")
                                          : pkexec_plugin_argv(tools + "pkexec", script_tools, gz_path, target);
            // Starts as -1 so that a status never filled in cannot be taken for exit 0.
            int status = -1;
            const RunResult result = run_and_wait(argv, true, &status);
            EXPECT_EQ(script_outcome(result, status).what, expected) << "wait status " << status;
            if (expected == W::done) {
                // Both scripts are given the same archive here, so the program has the same name
                // in the folder for either kind.
                EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
                EXPECT_EQ(owner_of(target + kProgram), 0u);
                EXPECT_EQ(mode_of(target + kProgram), 0755u);
            } else {
                EXPECT_EQ(snapshot(root), before);
            }
            // The slash in front is needed because the folder with the odd name has the canary's
            // name in its own; there a blank precedes it, so only an entry really called that
            // matches. The search runs after accepted installs as well as refusals.
            for (const std::string& entry : snapshot(root))
                EXPECT_EQ(entry.find(std::string("/") + canary + " "), std::string::npos) << entry;
        }
    }
}

// Every entry under folder by its path relative to it, with its lstat.
std::map<std::string, struct stat> entries_under(const std::string& folder, const std::string& prefix = "")
{
    std::map<std::string, struct stat> out;
    DIR* d = opendir((folder + prefix).c_str());
    // A folder that cannot be opened gives an empty map, since the loop then ends at once.
    while (const dirent* e = d ? readdir(d) : nullptr) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (lstat((folder + prefix + "/" + name).c_str(), &st) != 0)
            continue;
        out[prefix + "/" + name] = st;
        // The mode comes from lstat, so a link to a folder is listed as a link and not entered;
        // what lies behind it never appears. The recursion passes the longer prefix down, so keys
        // from different levels cannot clash, as in "/ORV742DA.vst3/Contents".
        if (S_ISDIR(st.st_mode))
            out.merge(entries_under(folder, prefix + "/" + name));
    }
    if (d)
        closedir(d);
    return out;
}

void write_owned(const std::string& path, const std::string& text, uid_t owner)
{
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the owner changes.
    std::ofstream(path) << text;
    ASSERT_EQ(chown(path.c_str(), owner, 0), 0) << path;
}

void link_owned(const std::string& target, const std::string& path, uid_t owner)
{
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
    // lchown changes the link itself. chown would follow it and give the folder or file of root's
    // behind it to another user, which would undo the layout being tested.
    ASSERT_EQ(lchown(path.c_str(), owner, 0), 0) << path;
}

// An install over what the folder already holds, as root: whoever owns the old copy and whatever
// lies in it, the old copy is gone afterwards and the new one is root's throughout, nothing
// outside the folder changed (links in the old copy lead to a folder of root's), and tar wrote
// into a folder of root's that no one else could enter, inside the install folder, never into
// the install folder itself.
TEST_F(RootScratch, AnOldCopyIsReplacedWholeAndNothingInItIsWrittenThrough)
{
    namespace ar = orvt::installer_archive;
    std::vector<ar::Entry> entries;
    ASSERT_TRUE(ar::entries_for(Kind::vst3, "ORV742DA", root + "/program", &entries));
    const std::vector<uint8_t> vst3 = ar::gzip_of(ar::tar_of(entries));
    const std::string vst3_gz = root + "/vst3.tar.gz";
    std::ofstream(vst3_gz, std::ios::binary).write(reinterpret_cast<const char*>(vst3.data()), std::streamsize(vst3.size()));
    const std::string bundle = "/ORV742DA.vst3";
    const std::string module = bundle + "/Contents/x86_64-linux/ORV742DA.so";
    // Written without trailing slashes, as entries_under spells paths, and not as the tar entries
    // do.
    const std::set<std::string> new_bundle = {bundle, bundle + "/Contents", bundle + "/Contents/Resources",
                                              bundle + "/Contents/x86_64-linux", module};

    // tar records where it writes: the folders from there up to the install folder, owner and mode.
    const std::string record = root + "/tar-record";
    const char* system_tar = find_executable("tar", kToolFolders, int(std::size(kToolFolders)));
    ASSERT_NE(system_tar, nullptr);
    // Removed first, so that if it is a link the new script is not written through it.
    unlink((tools + "tar").c_str());
    // The loop remembers the argument after -C, and cd with pwd -P turns it into a path without
    // links, the record's first line. Then each folder upwards gets a line with owner and mode,
    // stopping before the install folder or at the root. Finally exec runs the system's tar with
    // the arguments unchanged, so the install goes on as usual.
    write_tool(tools + "tar", std::string("c=; p=\nfor a in \"$@\"; do [ \"$p\" = -C ] && c=$a; p=$a; done\n") +
                                  "d=$(cd -P -- \"$c\" && pwd -P)\n"
                                  "{ printf '%s\\n' \"$d\"\n"
                                  "  while [ \"$d\" != \"$ORVT_TEST_DEST\" ] && [ \"$d\" != / ]; do\n"
                                  "    stat -c '%u %a' -- \"$d\"; d=${d%/*}; done; } > '" + record + "'\n" +
                                  "exec " + system_tar + "tar \"$@\"\n");

    struct Case {
        const char* trace;
        bool application;
        // Puts the old copy into dest. victim is a folder of root's outside it, which the links
        // lead to and which has to come through unchanged.
        void (*lay_out)(const std::string& dest, const std::string& victim);
        std::set<std::string> kept; // entries of the folder that are no part of the payload
    } cases[] = {
        {"another user's bundle whose module folder is a link to a folder of root's", false,
         [](const std::string& d, const std::string& v) {
             make_dir(d + "/ORV742DA.vst3", 0755, kMallory);
             make_dir(d + "/ORV742DA.vst3/Contents", 0755, kMallory);
             make_dir(d + "/ORV742DA.vst3/Contents/Resources", 0755, kMallory);
             write_owned(d + "/ORV742DA.vst3/Contents/Resources/mallory", "x", kMallory);
             // Unpacking over this bundle would send the module through the link into victim.
             link_owned(v, d + "/ORV742DA.vst3/Contents/x86_64-linux", kMallory);
         },
         {}},
        {"root's older bundle holding a file the new one lacks", false,
         [](const std::string& d, const std::string&) {
             make_dir(d + "/ORV742DA.vst3", 0755);
             make_dir(d + "/ORV742DA.vst3/Contents", 0755);
             make_dir(d + "/ORV742DA.vst3/Contents/x86_64-linux", 0755);
             write_owned(d + "/ORV742DA.vst3/Contents/x86_64-linux/ORV742DA.so", "old", 0);
             // Unpacking over the old bundle would leave this file behind; the exact comparison of
             // entries below would then find one too many.
             write_owned(d + "/ORV742DA.vst3/Contents/x86_64-linux/stale.so", "old", 0);
         },
         {}},
        {"another user's link in the bundle's place, to a folder of root's", false,
         [](const std::string& d, const std::string& v) { link_owned(v, d + "/ORV742DA.vst3", kMallory); }, {}},
        {"the application's program, another user's link to a file of root's", true,
         [](const std::string& d, const std::string& v) { link_owned(v + "/keep", d + "/ORV764R1-amd64", kMallory); },
         {}},
        {"the application beside another product's program", true,
         [](const std::string& d, const std::string&) { write_owned(d + "/ORV731EA-amd64", "other", 0); },
         {"/ORV731EA-amd64"}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const std::string r = root + "/replace" + std::to_string(row++);
        const std::string dest = r + "/plugins", victim = r + "/victim";
        make_dir(r, 0755);
        make_dir(dest, 0755);
        make_dir(victim, 0755);
        // Gives victim a file with known content; one of the rows links the program's name
        // straight to it.
        write_owned(victim + "/keep", "keep", 0);
        c.lay_out(dest, victim);
        const std::set<std::string> victim_before = snapshot(victim);
        setenv("ORVT_TEST_DEST", dest.c_str(), 1);
        // Without this, a run in which tar was never called would be judged by the record of the
        // row before.
        unlink(record.c_str());
        const Argv argv = c.application
                              ? pkexec_application_argv(tools + "pkexec", script_tools, "", "", gz_path, dest, "", "")
                              : pkexec_plugin_argv(tools + "pkexec", script_tools, vst3_gz, dest);
        int status = -1;
        const RunResult result = run_and_wait(argv, true, &status);
        unsetenv("ORVT_TEST_DEST");
        ASSERT_EQ(script_outcome(result, status).what, W::done) << "wait status " << status;

        // The folder has to hold exactly the payload's entries and those kept, so remains of the
        // old copy or of tar's working folder count as failures just as missing files do.
        std::set<std::string> want = c.kept;
        if (c.application)
            want.insert(kProgram);
        else
            want.insert(new_bundle.begin(), new_bundle.end());
        std::set<std::string> got;
        for (const auto& [path, st] : entries_under(dest)) {
            got.insert(path);
            // Entries beside the payload are only required to be still there; the checks on owner
            // and links are for the new copy.
            if (c.kept.count(path))
                continue;
            EXPECT_EQ(st.st_uid, 0u) << path;
            // A link from the old copy that survived anywhere in the new one would be caught here,
            // since entries_under does not follow links.
            EXPECT_FALSE(S_ISLNK(st.st_mode)) << path;
        }
        EXPECT_EQ(got, want);
        // The module in the bundle and the application's program are expected to hold the same
        // bytes, whichever archive was installed.
        EXPECT_EQ(read_bytes(dest + (c.application ? std::string(kProgram) : module)), program_bytes);
        EXPECT_EQ(snapshot(victim), victim_before);
        EXPECT_EQ(read_bytes(victim + "/keep"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));

        // tar's folder: inside the install folder, with a folder of root's closed to others on the way.
        std::ifstream in(record);
        std::string where, line;
        std::getline(in, where);
        // The prefix includes the slash, so the install folder itself does not count: tar has to
        // have worked in a folder below it.
        EXPECT_EQ(where.rfind(dest + "/", 0), 0u) << where;
        bool closed = false;
        // One line of root's with mode 700 is enough, at whatever level: a folder closed to others
        // also bars them from everything beneath it. If tar worked two levels down, there are two
        // such lines to look through.
        while (std::getline(in, line))
            closed |= line == "0 700";
        EXPECT_TRUE(closed) << where;
    }
}

} // namespace
