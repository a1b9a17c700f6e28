// Protects the test set-up itself: label x11 runs with a live private display.
#include <gtest/gtest.h> // before Xlib, whose None and Bool macros clash with it
#include <X11/Xlib.h>
#include <cstdlib>

#include "tests/support/x11_display.h"

TEST(XvfbFixture, DisplayIsLiveAndPrivate)
{
    const char* name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr);
    Display* dpy = orvt_test::open_display();
    ASSERT_NE(dpy, nullptr);
    EXPECT_EQ(DefaultDepth(dpy, DefaultScreen(dpy)), 24);
    EXPECT_EQ(DisplayWidth(dpy, DefaultScreen(dpy)), 1920);
    XCloseDisplay(dpy);
}
