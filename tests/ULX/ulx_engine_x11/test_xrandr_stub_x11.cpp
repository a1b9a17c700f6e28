// Protects the monitor geometry: XRandR loaded at run time (here a stand-in library) with two monitors, and the fallback to the root window when the library lacks a function.
#include "x11_test_util.h"
#include <dlfcn.h>
#include <string>

namespace {

struct Geometry {
    int x, y, w, h;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Geometry& g) { return o << g.w << "x" << g.h << "+" << g.x << "+" << g.y; }

class StubXRandR : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded first, the stand-in answers the engine's dlopen by its soname.
        stub = dlopen(ORVT_STUB_XRANDR, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(stub, nullptr) << dlerror();
        ASSERT_TRUE(server.ok());
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
    }
    void TearDown() override
    {
        if (e)
            e->release();
    }
    Geometry at_pointer(int px, int py, int mode)
    {
        Display* d = ulx_x11::open_display();
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, px, py);
        XSync(d, False);
        XCloseDisplay(d);
        Geometry g{-1, -1, -1, -1};
        e->ulx_get_screen_geometry(&g.x, &g.y, &g.w, &g.h, mode);
        return g;
    }
    void* stub = nullptr;
    ulx_test::PrivateXvfb server{24, 4480, 1440};
    ULXEngine* e = nullptr;
};

} // namespace

#if ORVT_STUB_COMPLETE
TEST_F(StubXRandR, TwoMonitorsFollowThePointer)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(at_pointer(2000, 100, 0), (Geometry{1920, 0, 2560, 1440}));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("VE15:ULX-UI - Getting screen geometry - XRandR\n"), std::string::npos) << log;
    EXPECT_NE(log.find("VE15:ULX-UI - Primary crtc [follow pointer]: 2560x1440+1920+0\n"), std::string::npos) << log;
    // On the shared edge neither monitor strictly contains the pointer: the first monitor.
    EXPECT_EQ(at_pointer(1920, 100, 0), (Geometry{0, 0, 1920, 1080}));
    EXPECT_EQ(at_pointer(100, 100, 0), (Geometry{0, 0, 1920, 1080}));
    EXPECT_EQ(at_pointer(3000, 500, 1), (Geometry{0, 0, 1920, 1080}));
    EXPECT_EQ(at_pointer(3000, 500, 2), (Geometry{0, 0, 4480, 1440}));
}
#else
TEST_F(StubXRandR, MissingFunctionFallsBackToTheRootWindow)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(at_pointer(2000, 100, 0), (Geometry{0, 0, 4480, 1440}));
    EXPECT_EQ(at_pointer(2000, 100, 1), (Geometry{0, 0, 4480, 1440}));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("XRandR"), std::string::npos) << log;
    EXPECT_NE(log.find("VE15:ULX-UI - Getting screen geometry - X11\n"), std::string::npos) << log;
}
#endif
