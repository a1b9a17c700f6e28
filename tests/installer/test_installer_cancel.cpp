// Protects what Cancel means during an installation, through the real answer routine: pressed
// before the copy starts it cancels with nothing written; pressed while the copy runs (the
// window is not pumped then, so the press waits until the copy ends) or on the removal box, it
// comes too late to undo anything, and the installation ends on the box that says what was
// installed. Built once as a plug-in installer and once as the application installer; the
// application's rows run as root, its privileged step over a scratch tree only root can write.
#include "installer/AD16_installer_main.h"
#include "installer/TD15_installer_gui.h"
#include "installer/installer_boxes.h"
#include "installer/installer_identity.h"
#include "installer/installer_install.h"
#include "installer/installer_payload.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/installer_test_files.h"
#include "tests/installer/installation_fixture.h"
#include "tests/installer/installer_under_test.h"
#include "tests/installer/privileged_scratch.h"
#include "tools/installer_payload/installer_archive.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include <gtest/gtest.h>
#include <cctype>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace installer_test;
namespace boxes = orvt::installer::boxes;

constexpr const char* kCancelledLine = "AD16:Installer Main - User cancelled installation\n";
constexpr const char* kLateLine = "AD16:Installer Main - Cancel came after the files were copied; they stay installed\n";

// When the user's Cancel reaches the installer, and by which way.
enum class When {
    never,
    copy_box_up, // while the copy box comes up, before the copy program starts
    queued,      // pressed while the copy ran; delivered by the first pump after it
    removal_box, // on the box of the removal step
};
enum class How { cancel_button, window_close };

struct Row {
    const char* trace;
    When when;
    How how = How::cancel_button;
    bool tar_fails = false;
    bool menu_tools = true; // the application's icon and menu tools are there
    bool installed = true;
    int final_box = boxes::kComplete;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.trace; }

const Row kRows[] = {
    {.trace = "no cancel", .when = When::never},
    {.trace = "cancel before the copy starts", .when = When::copy_box_up, .installed = false,
     .final_box = boxes::kCancelled},
    {.trace = "cancel queued during the copy", .when = When::queued},
    {.trace = "cancel on the removal box", .when = When::removal_box},
    {.trace = "cancel queued during a copy that failed", .when = When::queued, .tar_fails = true, .installed = false,
     .final_box = boxes::kCancelled},
    // Closing the window then quits without the exit box's "not complete"; the steps end first.
    {.trace = "window closed during the copy", .when = When::queued, .how = How::window_close},
#if ORVT_TEST_APPLICATION
    {.trace = "cancel queued during a copy without the menu tools", .when = When::queued, .menu_tools = false,
     .final_box = boxes::kPartialInstall},
#endif
};

// Presses Cancel on the top box once, at the moment the row names: as the box's button does,
// through the answer routine; or closes the window as its close button does.
struct Press {
    When when = When::never;
    How how = How::cancel_button;
    std::string marker; // made by the copy step's tar when it runs
    PC60::MessageboxManager* mm = nullptr;
    bool done = false;

    static void hook(void* user)
    {
        auto* p = static_cast<Press*>(user);
        if (p->done)
            return;
        const int top = p->mm->get_id();
        const bool copied = access(p->marker.c_str(), F_OK) == 0;
        const bool now = (p->when == When::copy_box_up && top == boxes::kCopying && !copied) ||
                         (p->when == When::queued && top == boxes::kCopying && copied) ||
                         (p->when == When::removal_box && top == boxes::kRemoving);
        if (!now)
            return;
        p->done = true;
        if (p->how == How::window_close)
            TD15::InstallerGUI::Instance(false)->window_close_handler();
        else
            p->mm->handler_proc(p->mm->top(), PC60::kAnswerCancel);
    }
};

class CancelFlow : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        std::string why_not;
        const std::string base = installation_base(kApplication, ORVT_TEST_BINARY_DIR, &why_not);
        if (base.empty())
            GTEST_SKIP() << why_not;
        scratch = std::make_unique<Scratch>("orvt-cancel-test-", base);
        ASSERT_FALSE(scratch->path.empty());
        root = scratch->path;
        tools = root + "/tools/";
        share = root + "/share";
        marker = root + "/tar-ran";
        ASSERT_EQ(::mkdir(tools.c_str(), 0755), 0);
        ASSERT_EQ(link_copy_step_tools(tools), "");
        // tar marks that the copy ran, then does it (or fails as a full disk makes it fail).
        char system_tar[4096] = {};
        ASSERT_GT(readlink((tools + "tar").c_str(), system_tar, sizeof system_tar - 1), 0);
        unlink((tools + "tar").c_str());
        std::string tar_body = ": >'" + marker + "'\n";
        if (GetParam().tar_fails)
            tar_body += "echo 'tar: No space left on device' >&2\nexit 2\n";
        else
            tar_body.append("exec '").append(system_tar).append("' \"$@\"\n");
        write_tool(tools + "tar", tar_body);
        write_tool(tools + "pkexec", "exec \"$@\"\n");
        if (GetParam().menu_tools)
            write_menu_tools(tools, share);

        const std::string code = orvt::installer::kThisInstaller.code;
        const std::string module = root + "/module";
        blob = module_payload(module, ORVT_TEST_SEED_BLOB);
        ASSERT_FALSE(blob.empty());
        module_bytes = read_bytes(module);

        if (kApplication) {
            ASSERT_EQ(::mkdir((root + "/opt").c_str(), 0755), 0);
            target = root + "/opt/orvtsoftware";
            installed = target + "/" + code + "-amd64";
        } else {
            target = root + "/plug-ins";
            ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
            installed = target + "/" + code + ".vst3/Contents/x86_64-linux/" + code + ".so";
        }
        ASSERT_TRUE(controller.start(root, tools, blob, fake_statvfs));
        // The window's close request works without a display, as long as the copy has ended.
        gui = TD15::InstallerGUI::Instance(true);
        gui->connect(controller.engine);
        im = controller.im;
        mm = controller.mm;
        temp = im->temp_folder();
        im->set_install_path(target.c_str());
        press.when = GetParam().when;
        press.how = GetParam().how;
        press.marker = marker;
        press.mm = mm;
        im->set_pump_hook(&Press::hook, &press);
    }
    void TearDown() override
    {
        if (im)
            im->set_pump_hook(nullptr, nullptr);
        if (gui)
            gui->release();
        EXPECT_TRUE(controller.stop());
    }

    std::unique_ptr<Scratch> scratch;
    std::string root, tools, share, marker, target, installed, temp;
    std::vector<uint8_t> module_bytes, blob;
    TestController controller;
    TD15::InstallerGUI* gui = nullptr;
    AD16::InstallerMain* im = nullptr;
    PC60::MessageboxManager* mm = nullptr;
    Press press;
};

TEST_P(CancelFlow, AFinishedCopyIsNeverReportedAsCancelled)
{
    const Row& row = GetParam();
    testing::internal::CaptureStdout();
    orvt::installer::install(mm, im);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(press.done, row.when != When::never) << "the press came at its moment";
    EXPECT_EQ(mm->depth(), 1) << "the last box alone";
    EXPECT_EQ(mm->get_id(), row.final_box);
    if (row.installed) {
        EXPECT_EQ(read_bytes(installed), module_bytes);
        EXPECT_NE(access(temp.c_str(), F_OK), 0) << "the temporary files are removed";
        EXPECT_EQ(log.find(kCancelledLine), std::string::npos) << log;
    } else {
        EXPECT_NE(access(installed.c_str(), F_OK), 0);
        EXPECT_NE(log.find(kCancelledLine), std::string::npos) << log;
    }
    EXPECT_EQ(access(marker.c_str(), F_OK) == 0, row.when != When::copy_box_up) << "whether tar ran";
    // A press the copy had already made too late is said once, and the run goes on as without it.
    const bool late = row.installed && row.when != When::never && row.how == How::cancel_button;
    EXPECT_EQ(log.find(kLateLine) != std::string::npos, late) << log;
    EXPECT_EQ(log.find(kLateLine), log.rfind(kLateLine)) << log;
    if (row.final_box == boxes::kComplete) {
        EXPECT_EQ(im->get_state(), AD16::kStateFinished);
    }
    EXPECT_EQ(log.find("Exit installer"), std::string::npos) << log;
    EXPECT_EQ(controller.engine->run_once(), row.how == How::window_close) << "the window's close ends the program";
    if (kApplication && row.installed) {
        const std::string code = orvt::installer::kThisInstaller.code;
        EXPECT_EQ(access((share + "/orvt-" + code + ".desktop").c_str(), F_OK) == 0, row.menu_tools);
        EXPECT_EQ(access((share + "/orvt-" + code + ".png").c_str(), F_OK) == 0, row.menu_tools);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CancelFlow, ::testing::ValuesIn(kRows), [](const auto& info) { return row_name(info.param.trace); });

} // namespace
