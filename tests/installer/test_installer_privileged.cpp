// Protects the privileged step, run as root against a scratch tree: the application's menu entry
// and icon are installed readable by everyone while the temporary folder stays private; a
// failing icon or menu tool is reported as the partial install it is; a folder that is not the
// one confirmed, or that someone other than root and the asking user could change, is refused
// with nothing written; without the menu tools the installer says in its log why there is no
// menu entry.
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_identity.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/privileged_scratch.h"
#include <gtest/gtest.h>
#include <string>

const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV764R1", orvt::installer::Kind::application,
                                                                   "plate reverb", "Plate Reverb"};
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace {

using namespace installer_test;
using namespace orvt::installer;
using W = StepOutcome::What;

constexpr const char* kProgram = "/ORV764R1-amd64";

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
        if (IsSkipped() || HasFatalFailure())
            return;
        blob = make_payload_blob(gz, icon);
        ASSERT_TRUE(controller.start(root, tools, blob, fake_statvfs));
        im = controller.im;
        ASSERT_EQ(im->unpack(), AD16::kDone);
    }
    void TearDown() override
    {
        controller.stop();
        RootScratch::TearDown();
    }

    std::vector<uint8_t> blob;
    TestController controller;
    AD16::InstallerMain* im = nullptr;
};

TEST_F(PrivilegedCopy, MenuEntryAndIconAreReadableByEveryoneWhileTheTempFolderStaysPrivate)
{
    EXPECT_EQ(mode_of(im->temp_folder()), 0700u);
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
    const std::string text = desktop_entry("ORV764R1", AD16::kApplicationFolder, "ORV764R1-amd64", "Plate Reverb");
    EXPECT_EQ(read_bytes(entry), std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(read_bytes(png), icon);
    std::printf("figure.installed_modes entry=%04o icon=%04o\n", unsigned(mode_of(entry)), unsigned(mode_of(png)));
}

TEST_F(PrivilegedCopy, WithoutTheMenuToolsTheApplicationIsInstalledAndTheSkipIsLogged)
{
    unlink((tools + "xdg-icon-resource").c_str());
    make_dir(root + "/opt", 0755);
    const std::string target = root + "/opt/orvtsoftware";
    im->set_install_path(target.c_str());
    testing::internal::CaptureStdout();
    const int result = im->copy_files();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, AD16::kDone);
    EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
    EXPECT_NE(access(share.c_str(), F_OK), 0); // neither tool ran
    const std::string line = "[Installer] AD16:Installer Main - Menu entry and icon skipped, missing tools: "
                             "'xdg-icon-resource'\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find("skipped"), log.rfind("skipped")) << "one line";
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
        if (c.parent == Parent::swapped_link)
            ASSERT_EQ(symlink((r + "/victim").c_str(), (r + "/opt").c_str()), 0);
        else
            make_dir(r + "/opt", 0755, c.parent == Parent::another_user ? kMallory : 0);
        const std::string target = r + "/opt/orvtsoftware";
        im->set_install_path(target.c_str());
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
             make_dir(r + "/plugins", 0555, kAsker);
             return r + "/plugins";
         },
         W::done, W::done},
        {"a name with blanks, quotes, $( ), backticks, ; and a line feed",
         [](const std::string& r) {
             const std::string p = r + "/a 'b\" $(touch orvt-canary) `touch orvt-canary`; -C x\nz";
             make_dir(p, 0755);
             return p;
         },
         W::done, W::done},
        {"not there yet: the application makes it",
         [](const std::string& r) { return r + "/new/plugins"; }, W::folder_moved, W::done},
        {"swapped for a link to a folder of root's, as /etc",
         [](const std::string& r) {
             make_dir(r + "/etc", 0755);
             make_dir(r + "/mallory", 0755, kMallory);
             symlink((r + "/etc").c_str(), (r + "/mallory/plugins").c_str());
             return r + "/mallory/plugins";
         },
         W::folder_moved, W::folder_moved},
        {"swapped for a link into a third user's private folder",
         [](const std::string& r) {
             make_dir(r + "/carol", 0700, kCarol);
             make_dir(r + "/carol/private", 0700, kCarol);
             make_dir(r + "/mallory", 0755, kMallory);
             symlink((r + "/carol/private").c_str(), (r + "/mallory/plugins").c_str());
             return r + "/mallory/plugins";
         },
         W::folder_moved, W::folder_moved},
        {"a link of root's in the path",
         [](const std::string& r) {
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
             make_dir(r + "/carol", 0755, kCarol);
             make_dir(r + "/carol/plugins", 0755);
             return r + "/carol/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
        {"not there yet, inside another user's folder",
         [](const std::string& r) {
             make_dir(r + "/carol", 0755, kCarol);
             return r + "/carol/new/plugins";
         },
         W::folder_moved, W::folder_unsafe},
        {"a folder its group may write",
         [](const std::string& r) {
             make_dir(r + "/plugins", 0775);
             return r + "/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
        {"the user's folder in one everyone may write, sticky as /tmp",
         [](const std::string& r) {
             make_dir(r + "/tmp", 01777);
             make_dir(r + "/tmp/plugins", 0755, kAsker);
             return r + "/tmp/plugins";
         },
         W::folder_unsafe, W::folder_unsafe},
    };
    int row = 0;
    for (const Case& c : cases) {
        for (const bool application : {false, true}) {
            SCOPED_TRACE(std::string(c.trace) + (application ? " (application)" : " (plug-in)"));
            const std::string r = root + "/case" + std::to_string(row++);
            make_dir(r, 0755);
            const std::string target = c.build(r);
            const W expected = application ? c.application : c.plugin;
            const std::set<std::string> before = snapshot(root);
            const Argv argv = application ? pkexec_application_argv(tools + "pkexec", tools + "bash", tools + "stat",
                                                                    tools + "mkdir", tools + "tar", "", "", gz_path,
                                                                    target, "", "")
                                          : pkexec_tar_argv(tools + "pkexec", tools + "bash", tools + "stat",
                                                            tools + "tar", gz_path, target);
            int status = -1;
            const RunResult result = run_and_wait(argv, true, &status);
            EXPECT_EQ(privileged_outcome(result, status).what, expected) << "wait status " << status;
            if (expected == W::done) {
                EXPECT_EQ(read_bytes(target + kProgram), program_bytes);
                EXPECT_EQ(owner_of(target + kProgram), 0u);
                EXPECT_EQ(mode_of(target + kProgram), 0755u);
            } else {
                EXPECT_EQ(snapshot(root), before);
            }
            for (const std::string& entry : snapshot(root))
                EXPECT_EQ(entry.find(std::string("/") + canary + " "), std::string::npos) << entry;
        }
    }
}

} // namespace
