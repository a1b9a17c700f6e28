// Protects the plug-ins' answer routine and the URL opener: the address reaches the opener as
// one argument whatever it holds, the opener runs without LD_LIBRARY_PATH while the host's
// environment stays as it was, and a failing opener leaves the error box up with its text.
#include "messagebox/MBX_about.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "messagebox/PC60_open_url.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A stand-in xdg-open first on PATH: it writes its argument count, each argument on a line of
// its own and what it sees of LD_LIBRARY_PATH, then exits with $FAKE_OPENER_STATUS.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/orvt-opener-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        out = dir + "/seen";
        std::ofstream s(dir + "/xdg-open");
        s << "#!/bin/sh\n"
             "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done;\n"
             "  echo \"ld=${LD_LIBRARY_PATH-unset}\"; } > \"$FAKE_OPENER_OUT\"\n"
             "exit \"${FAKE_OPENER_STATUS:-0}\"\n";
        s.close();
        chmod((dir + "/xdg-open").c_str(), 0755);
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir + ":" + old_path).c_str(), 1);
        setenv("FAKE_OPENER_OUT", out.c_str(), 1);
        engine = ULXEngine::Instance(true);
    }
    void TearDown() override
    {
        setenv("PATH", old_path.c_str(), 1);
        unsetenv("FAKE_OPENER_OUT");
        unsetenv("FAKE_OPENER_STATUS");
        unsetenv("LD_LIBRARY_PATH");
        std::remove(out.c_str());
        std::remove((dir + "/xdg-open").c_str());
        rmdir(dir.c_str());
        if (PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(false))
            m->release();
        engine->release();
    }
    std::string dir, out, old_path;
    ULXEngine* engine = nullptr;
};

TEST_F(FakeOpener, AddressArrivesAsOneArgumentWithoutLdLibraryPathAndTheHostKeepsItsEnvironment)
{
    const char* hostile = "https://example.invalid/a b;c='d' $(touch /tmp/orvt-pwned) `id` \"e\" | f & g";
    const struct {
        const char* ld; // null: unset in the host
    } rows[] = {{"/opt/host/lib:/usr/lib/host"}, {nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ld ? r.ld : "unset");
        if (r.ld)
            setenv("LD_LIBRARY_PATH", r.ld, 1);
        else
            unsetenv("LD_LIBRARY_PATH");
        PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(true);
        testing::internal::CaptureStdout();
        EXPECT_EQ(mm->open_url(hostile), 0);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("PC60:Messagebox Manager - Attempting to launch default browser using xdg-open...\n"),
                  std::string::npos);
        EXPECT_EQ(slurp(out), std::string("argc=1\narg=") + hostile + "\nld=unset\n");
        EXPECT_NE(access("/tmp/orvt-pwned", F_OK), 0);
        const char* now = std::getenv("LD_LIBRARY_PATH");
        if (r.ld)
            EXPECT_STREQ(now, r.ld);
        else
            EXPECT_EQ(now, nullptr);
    }
}

TEST_F(FakeOpener, ExitStatusIsTheResultAndAMissingOpenerFails)
{
    setenv("FAKE_OPENER_STATUS", "3", 1);
    EXPECT_EQ(PC60::run_url_opener("xdg-open", "x"), 3);
    EXPECT_EQ(PC60::run_url_opener("orvt-no-such-opener", "x"), 127);
    char a[] = "A=1", b[] = "LD_LIBRARY_PATH=/x", c[] = "LD_LIBRARY_PATHX=kept", d[] = "B=2";
    char* env[] = {a, b, c, d, nullptr};
    const std::vector<char*> got = PC60::opener_environment(env);
    EXPECT_EQ(got, (std::vector<char*>{a, c, d, nullptr}));
}

TEST_F(FakeOpener, AboutLinkWithAFailingOpenerLeavesTheErrorBoxWithItsExactText)
{
    setenv("FAKE_OPENER_STATUS", "1", 1);
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(true);
    mm->setup(1.0f, 1.0f);
    mm->set_visible(true);
    auto* about = new MBXAboutMessage();
    mm->draw();
    const ULXFlatClickableArea* link = about->link();
    const int x = link->get_pos_x() + 2, y = link->get_pos_y() + 2;
    testing::internal::CaptureStdout();
    mm->mouse_down(x, y, kMBXLeftButton, 0);
    EXPECT_TRUE(mm->mouse_up(x, y, kMBXLeftButton, 0));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[ORV731EA-VST3] ERROR: Failed starting xdg-open\n"), std::string::npos) << log;
    EXPECT_EQ(slurp(out), std::string("argc=1\narg=") + mbx::link_address() + "\nld=unset\n");
    ASSERT_EQ(mm->depth(), 1); // the About box went, the error box stays
    EXPECT_EQ(mm->get_id(), 64);
    EXPECT_EQ(mm->get_action(), 0); // the error box's push reset the last action
    auto* error = dynamic_cast<MBXErrorMessage*>(mm->top());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->caption(), "Error opening web browser");
    EXPECT_STREQ(error->message(), "An error occurred while attempting to open the\ndefault web browser. \n\n"
                                   "[ORV731EA-VST3] Failed starting xdg-open");
    EXPECT_FALSE(error->is_drawn()); // uncovered when the About box went: redrawn in full next
    mm->redraw();
    EXPECT_TRUE(error->is_drawn());
    // Its Ok answers like every box: it goes.
    mm->key_down(nullptr, 0xFF0D, 0, 0);
    mm->key_up(nullptr, 0xFF0D, 0, 0);
    EXPECT_EQ(mm->depth(), 0);
}

TEST_F(FakeOpener, AboutLinkWithAWorkingOpenerClosesTheBox)
{
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(true);
    mm->setup(1.0f, 1.0f);
    mm->set_visible(true);
    auto* about = new MBXAboutMessage();
    about->draw();
    const ULXFlatClickableArea* link = about->link();
    mm->mouse_down(link->get_pos_x() + 2, link->get_pos_y() + 2, kMBXLeftButton, 0);
    mm->mouse_up(0, 0, kMBXLeftButton, 0);
    EXPECT_EQ(mm->depth(), 0);
    EXPECT_EQ(mm->visible_objects(), 0);
}

} // namespace
