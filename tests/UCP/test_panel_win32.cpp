// Protects the Windows pop-up panel: it opens as a frameless dialog window of its scaled size,
// shows the About box (also for mode 4), closes on Ok and on ucxclose, and leaves no window.
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "messagebox/PC60_messagebox_manager.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using DS49::UserControlPanel;

class PanelWin32 : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = ULXEngine::Instance(true);
        e->backend().init_ulx_window_classes("0123456789AB");
        panel = UserControlPanel::Instance(true);
    }
    void TearDown() override
    {
        panel->ucxclose();
        panel->release();
        e->shutdown();
        ULXEngine::destroy_instance();
    }
    ULXEngine* e = nullptr;
    UserControlPanel* panel = nullptr;
};

std::string class_of(HWND h)
{
    char name[256] = {};
    GetClassNameA(h, name, sizeof name);
    return name;
}

TEST_F(PanelWin32, OpensAsADialogWindowAndCloses)
{
    panel->ucxopen(DS49::kOpenExit, "Quit?", "50% sure"); // the About box on Windows
    ASSERT_TRUE(panel->is_open());
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(panel->get_window()));
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(class_of(hwnd), "0123456789AB-SPLASH");
    EXPECT_EQ(GetParent(hwnd), nullptr);
    RECT c;
    GetClientRect(hwnd, &c);
    EXPECT_EQ(c.right, panel->get_width());
    EXPECT_EQ(c.bottom, panel->get_height());
    EXPECT_EQ(panel->get_width(), int(640.0f * panel->get_scale() + 0.5f));
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "ORV731EA VST3 Plug-In");
    EXPECT_EQ(PC60::MessageboxManager::Instance(false)->get_id(), PC60::kBoxAbout);
    UpdateWindow(hwnd); // a first paint through the expose path
    panel->ucxclose();
    EXPECT_FALSE(panel->is_open());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(panel->get_window(), -1);

    // Ok pressed and released (window pixels, left button 0) closes the panel.
    panel->ucxopen(DS49::kOpenAbout, nullptr, nullptr);
    hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(panel->get_window()));
    const float s = panel->get_scale();
    const int x = int(320.0f * s), y = int(316.0f * s);
    UserControlPanel::static_buttonpress_callback(x, y, 0, panel->get_window(), panel);
    UserControlPanel::static_buttonrelease_callback(x, y, 0, panel->get_window(), panel);
    EXPECT_FALSE(panel->is_open());
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
