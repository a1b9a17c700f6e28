// Protects that the step a user sees is the step that runs: when a step is about to work without
// pumping the window (the unpack writing its first bytes, the copy's program), its box is on the
// installer's window for every client of the X server, even when the server is slow to answer as
// the box goes up. The server is a private Xvfb, stopped (SIGSTOP) for a moment as a box goes up;
// the copy step's program is a stand-in that reads the window back when it starts, and the window
// is read the same way as the unpack starts writing. Built once as a plug-in installer and once
// as the application installer, whose rows run as root as in the cancel tests.
#include "installer/AD16_installer_main.h"
#include "installer/TD15_installer_gui.h"
#include "installer/installer_boxes.h"
#include "installer/installer_identity.h"
#include "installer/installer_install.h"
#include "installer/installer_payload.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_progress.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tests/installer/installer_test_controller.h"
#include "tests/installer/installer_test_files.h"
#include "tests/installer/installation_fixture.h"
#include "tests/installer/installer_under_test.h"
#include "tests/installer/privileged_scratch.h"
#include "tools/installer_payload/installer_archive.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include "tests/ULX/ulx_engine_x11/x11_test_util.h" // last: Xlib's macros
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace installer_test;
namespace boxes = orvt::installer::boxes;
namespace texts = orvt::installer::texts;


// The box whose going up finds the server stopped.
enum class Stop { unpacking_box, copy_box };

struct Row {
    const char* trace;
    Stop stop;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.trace; }

const Row kRows[] = {
    {.trace = "server stopped as the unpacking box goes up", .stop = Stop::unpacking_box},
    {.trace = "server stopped as the copy box goes up", .stop = Stop::copy_box},
};

// The state letter of a process or thread in /proc (R running, S sleeping, T stopped, ...).
char state_of(const std::string& proc)
{
    std::ifstream in(proc + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = stat.rfind(')'); // the command name may hold blanks and brackets
    return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

// Whether a thread of ours sleeps until a file descriptor has something (an answer of the server,
// a program's output) or a program it started ends: what the installer does once it depends on
// the server or runs a step. A poll that returns at once never sleeps and does not count.
bool waiting(pid_t tid)
{
    const std::string task = "/proc/self/task/" + std::to_string(tid);
    std::ifstream in(task + "/syscall");
    long call = -1;
    if (!(in >> call) || state_of(task) != 'S')
        return false; // "running"
    return call == SYS_poll || call == SYS_ppoll || call == SYS_select || call == SYS_pselect6 || call == SYS_wait4 ||
           call == SYS_waitid;
}

// The private server stopped once, as a box goes up, and resumed by a thread of its own only once
// the installer's thread waits: for the server, which then answers, or in the step, which runs
// without the window being pumped. However busy the machine, the window then shows what the
// installer had the server draw before it began to wait, and nothing after.
class Pause {
public:
    Pause(pid_t server, ULXEngine* engine) : _server(server), _installer(pid_t(syscall(SYS_gettid))), _engine(engine) {}
    ~Pause() { end(); }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    // First the window gets everything asked of it so far: an answer to an earlier request still
    // on its way could otherwise let a pump draw the new box after all.
    void start()
    {
        if (_resumer.joinable())
            return;
        for (int i = 0; i < 2; ++i) {
            ulx_test::sync(_engine);
            _engine->run_once();
        }
        ulx_test::sync(_engine);
        kill(_server, SIGSTOP);
        // A stop takes effect a moment after kill() returns.
        for (int i = 0; i < kPatience && state_of("/proc/" + std::to_string(_server)) != 'T'; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _resumer = std::thread([this] {
            int i = 0;
            while (!waiting(_installer) && ++i < kPatience)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            _gave_up = i >= kPatience;
            kill(_server, SIGCONT);
        });
    }
    // Waits for the resume; the server runs afterwards whatever happened. True when the server
    // was resumed because the installer waited (or was never stopped).
    bool end()
    {
        if (_resumer.joinable())
            _resumer.join();
        kill(_server, SIGCONT);
        return !_gave_up;
    }

private:
    // Looks, a millisecond apart, before the server runs again all the same: no installer of ours
    // works this long without waiting.
    static constexpr int kPatience = 20000;
    pid_t _server, _installer;
    ULXEngine* _engine;
    std::thread _resumer;
    bool _gave_up = false;
};

// A window read back by the probe: width, height and RGB bytes; empty when it could not be read.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Shot read_ppm(const std::string& path)
{
    Shot s;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> s.width >> s.height >> max) || magic != "P6" || max != 255 || s.width <= 0 || s.height <= 0)
        return {};
    in.get();
    s.rgb.resize(size_t(s.width) * size_t(s.height) * 3);
    if (!in.read(reinterpret_cast<char*>(s.rgb.data()), std::streamsize(s.rgb.size())))
        return {};
    return s;
}

// Pixels that differ; -1 when either shot is missing or their sizes differ.
long differing(const Shot& a, const Shot& b)
{
    if (a.rgb.empty() || a.width != b.width || a.height != b.height)
        return -1;
    long n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return n;
}

// Runs the probe as the stand-in does: the window as any client of the server sees it now.
bool read_window(const std::string& window, const std::string& path)
{
    return std::system(("'" + std::string(ORVT_TEST_WINDOW_PROBE) + "' " + window + " '" + path + "'").c_str()) == 0;
}

// Reads the window at the unpack's first pump, which comes right before its first bytes are
// written; stops the server at the unpack's last pump, right before the copy box goes up.
struct Watch {
    PC60::MessageboxManager* mm = nullptr;
    Pause* pause = nullptr;
    Stop stop = Stop::unpacking_box;
    std::string window, unpack_read;
    bool unpack_seen = false;

    static void hook(void* user)
    {
        auto* w = static_cast<Watch*>(user);
        if (w->mm->get_id() != boxes::kUnpacking)
            return;
        if (!w->unpack_seen) {
            w->unpack_seen = true;
            read_window(w->window, w->unpack_read);
        }
        const auto* box = static_cast<const MBXProgress*>(w->mm->top());
        if (w->stop == Stop::copy_box && box->progress_bar()->get_value() >= 1.0f)
            w->pause->start();
    }
};

class ShownStep : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        std::string why_not;
        const std::string base = installation_base(kApplication, ORVT_TEST_BINARY_DIR, &why_not);
        if (base.empty())
            GTEST_SKIP() << why_not;
        // 1280 x 720 at 96 DPI: the window is the boxes' 640 x 480 page at scale 1.
        server = std::make_unique<ulx_test::PrivateXvfb>(24, 1280, 720);
        ASSERT_TRUE(server->ok()) << "no private X server";
        setenv("ULXDPI", "96", 1);

        scratch = std::make_unique<Scratch>("orvt-shown-step-test-", base);
        ASSERT_FALSE(scratch->path.empty());
        root = scratch->path;
        tools = root + "/tools/";
        const std::string share = root + "/share";
        copy_read = root + "/window-as-the-copy-starts.ppm";
        ASSERT_EQ(::mkdir(tools.c_str(), 0755), 0);
        ASSERT_EQ(link_copy_step_tools(tools), "");
        write_tool(tools + "pkexec", "exec \"$@\"\n");
        write_menu_tools(tools, share);

        const std::string module = root + "/module";
        blob = module_payload(module, ORVT_TEST_SEED_BLOB);
        ASSERT_FALSE(blob.empty());
        if (kApplication) {
            ASSERT_EQ(::mkdir((root + "/opt").c_str(), 0755), 0);
            target = root + "/opt/orvtsoftware";
        } else {
            target = root + "/plug-ins";
            ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
        }

        ASSERT_TRUE(controller.start(root, tools, blob, fake_statvfs));
        im = controller.im;
        mm = controller.mm;
        im->set_engine(controller.engine);
        im->set_install_path(target.c_str());
        gui = TD15::InstallerGUI::Instance(true);
        ASSERT_TRUE(gui->connect(controller.engine));
        gui->open();
        ASSERT_GE(gui->get_window(), 0);
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", (unsigned long)controller.engine->get_sys_window_from_ulx_window(gui->get_window()));
        window = id;
        // The busy cursor is made on first use, with a round trip; made here, the installation
        // itself asks nothing of the server before its first box goes up.
        mm->set_busy_cursor(true);
        mm->set_busy_cursor(false);

        unpack_reference = reference(boxes::kUnpacking, texts::kUnpackingCaption, texts::kUnpackingMessage, 0.0f);
        copy_reference = reference(boxes::kCopying, texts::kCopyingCaption, texts::copying_message(), 0.25f);
        ASSERT_FALSE(unpack_reference.rgb.empty());
        ASSERT_FALSE(copy_reference.rgb.empty());
        ASSERT_GT(differing(unpack_reference, copy_reference), 0);
        // The window shows the welcome box again, as when the user answers it.
        mm->draw();
        gui->expose_handler(0, 0, gui->get_width(), gui->get_height());
        ulx_test::sync(controller.engine);
        pause = std::make_unique<Pause>(server->pid(), controller.engine);

        // The copy's tar reads the window as it starts, then does its work.
        char system_tar[4096] = {};
        ASSERT_GT(readlink((tools + "tar").c_str(), system_tar, sizeof system_tar - 1), 0);
        unlink((tools + "tar").c_str());
        write_tool(tools + "tar", "'" + std::string(ORVT_TEST_WINDOW_PROBE) + "' " + window + " '" + copy_read +
                                      "'\nexec '" + system_tar + "' \"$@\"\n");

        watch.mm = mm;
        watch.pause = pause.get();
        watch.stop = GetParam().stop;
        watch.window = window;
        watch.unpack_read = root + "/window-as-the-unpack-starts.ppm";
        im->set_pump_hook(&Watch::hook, &watch);
    }
    void TearDown() override
    {
        if (pause)
            pause->end();
        if (im)
            im->set_pump_hook(nullptr, nullptr);
        if (gui)
            gui->release();
        EXPECT_TRUE(controller.stop());
        unsetenv("ULXDPI");
    }

    // The window showing a step's box with its bar at progress, drawn as a step draws it (the
    // box, then its bar redrawn) and read once the server has surely drawn it.
    Shot reference(int id, const char* caption, const std::string& message, float progress)
    {
        auto* box = new MBXProgress(id, PC60::kAnswerCancel, "Cancel", caption, "%s", message.c_str());
        box->draw();
        box->set_progress(progress);
        mm->redraw();
        gui->expose_handler(0, 0, gui->get_width(), gui->get_height());
        ulx_test::sync(controller.engine);
        const std::string path = scratch->path + "/reference-" + std::to_string(id) + ".ppm";
        const bool read = read_window(window, path);
        delete box;
        return read ? read_ppm(path) : Shot{};
    }

    std::unique_ptr<ulx_test::PrivateXvfb> server;
    std::unique_ptr<Pause> pause;
    std::unique_ptr<Scratch> scratch;
    std::string root, tools, target, window, copy_read; // the controller keeps root and tools by address
    std::vector<uint8_t> blob;
    TestController controller;
    TD15::InstallerGUI* gui = nullptr;
    AD16::InstallerMain* im = nullptr;
    PC60::MessageboxManager* mm = nullptr;
    Shot unpack_reference, copy_reference;
    Watch watch;
};

TEST_P(ShownStep, TheWindowShowsTheStepThatRunsWhileItBlocks)
{
    if (GetParam().stop == Stop::unpacking_box)
        pause->start();
    testing::internal::CaptureStdout();
    orvt::installer::install(mm, im);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(pause->end()) << "the installer never waited while the server was stopped";

    ASSERT_EQ(mm->get_id(), boxes::kComplete) << log;
    EXPECT_EQ(differing(read_ppm(watch.unpack_read), unpack_reference), 0)
        << "pixels of the window that were not the unpacking box as it started writing (-1: not read)";
    EXPECT_EQ(differing(read_ppm(copy_read), copy_reference), 0)
        << "pixels of the window that were not the copy box as the copy's program started (-1: not read)";
    EXPECT_EQ(log.find("had not shown the step's box"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownStep, ::testing::ValuesIn(kRows), [](const auto& info) { return row_name(info.param.trace); });

} // namespace
