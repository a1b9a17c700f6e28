// Protects the wait for drawing on a live display: it ends once another client can see what was drawn, and never while the server has not come to it; it leaves input and other client messages queued for the pump, in their order, and its markers reach no callback, a late one included.
#include "x11_test_util.h"
#include <X11/Xutil.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using ulx_test::pump_until;

namespace {

constexpr int kW = 64, kH = 32;

struct Seen {
    std::vector<std::string> events;
    bool exposed = false;
};

Seen* seen_of(void* ui) { return static_cast<Seen*>(ui); }
void on_press(int x, int y, int button, int, void* ui)
{
    seen_of(ui)->events.push_back("press " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
}
void on_message(unsigned long message, void* ui) { seen_of(ui)->events.push_back("message " + std::to_string(message)); }
void on_expose(int, int, int, int, int, void* ui) { seen_of(ui)->exposed = true; }

// A server of its own: holding it (XGrabServer) would stall every test on the shared one.
class DrawnWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<ulx_test::PrivateXvfb>(24);
        ASSERT_TRUE(server->ok()) << "no private X server";
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
        w = e->create_new_ulx_window(0, 0, kW, kH, 1.0f, &seen, {.type = 0x11});
        ASSERT_GE(w, 0);
        e->register_button_press_callback(w, on_press);
        e->register_client_message_callback(w, on_message);
        e->register_expose_callback(w, on_expose);
        e->select_ulx_input_events(w);
        e->show_ulx_window(w);
        ASSERT_TRUE(pump_until(e, [&] { return seen.exposed; }));
        xw = e->get_sys_window_from_ulx_window(w);
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr);
        // Noise, so that no pixel of the drawing matches the black window it lands on by chance.
        image = e->ulx_pixmap_create(kW, kH, w);
        ASSERT_NE(image, nullptr);
        ulx_pixbuf* noise = ulx_pixbuf_new_with_allocation(kW, kH);
        std::mt19937 rng(7);
        for (int i = 0; i < kW * kH; ++i)
            ulxline_copy_pixel_to_pixbuf(noise, i % kW, i / kW, 1 + int(rng() % 255), 1 + int(rng() % 255),
                                         1 + int(rng() % 255), 255);
        e->ulx_blit_pixbuf(noise, image, 0, 0, 0, 0, kW, kH);
        ulx_pixbuf_destroy_with_allocation(noise);
    }
    void TearDown() override
    {
        if (host) {
            XUngrabServer(host);
            XCloseDisplay(host);
        }
        if (e) {
            e->ulx_pixmap_destroy(image);
            e->shutdown();
            e->release();
        }
        server.reset();
    }

    // While another client holds the server, it carries out no request of the engine's.
    void hold_server()
    {
        XGrabServer(host);
        XSync(host, False);
    }
    void release_server()
    {
        XUngrabServer(host);
        XSync(host, False);
    }
    // The window as another client reads it, asking nothing of the engine's connection.
    std::vector<unsigned long> window_pixels()
    {
        XImage* shot = XGetImage(host, xw, 0, 0, kW, kH, AllPlanes, ZPixmap);
        std::vector<unsigned long> px;
        for (int y = 0; shot && y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px.push_back(XGetPixel(shot, x, y));
        if (shot)
            XDestroyImage(shot);
        return px;
    }
    std::vector<unsigned long> image_pixels()
    {
        std::vector<unsigned long> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px.push_back(XGetPixel(image->ximage, x, y));
        return px;
    }

    std::unique_ptr<ulx_test::PrivateXvfb> server;
    ULXEngine* e = nullptr;
    Seen seen;
    int w = -1;
    Window xw = 0;
    Display* host = nullptr;
    ULXWindowImage* image = nullptr;
};

} // namespace

TEST_F(DrawnWait, EndsOnceAnotherClientSeesTheDrawingAndNeverBefore)
{
    hold_server();
    e->ulx_draw_ulx_drawable(w, image, 0, 0, 0, 0, kW, kH);
    EXPECT_FALSE(e->ulx_wait_until_drawn(w, 100)) << "the wait ended before the server could have drawn";
    release_server();
    ASSERT_TRUE(e->ulx_wait_until_drawn(w, 10000));
    EXPECT_EQ(window_pixels(), image_pixels()) << "the wait ended, yet another client read the window undrawn";

    // Nothing left to wait for on a window that is gone.
    const int gone = e->create_new_ulx_window(0, 0, 8, 8, 1.0f, nullptr, {.type = 0x11});
    ASSERT_GE(gone, 0);
    e->destroy_ulx_window(gone, false);
    hold_server();
    EXPECT_TRUE(e->ulx_wait_until_drawn(gone, 0));
    release_server();
}

TEST_F(DrawnWait, LeavesOtherEventsToThePumpAndItsMarkersToNoCallback)
{
    // Another client's press and message, queued ahead of the wait's marker.
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.window = xw;
    press.xbutton.x = 5;
    press.xbutton.y = 6;
    press.xbutton.button = Button1;
    XSendEvent(host, xw, False, ButtonPressMask, &press);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = xw;
    message.xclient.message_type = XInternAtom(host, "ORVT_TEST_MESSAGE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = 4242;
    XSendEvent(host, xw, False, NoEventMask, &message);
    XSync(host, False);

    e->ulx_draw_ulx_drawable(w, image, 0, 0, 0, 0, kW, kH);
    ASSERT_TRUE(e->ulx_wait_until_drawn(w, 10000));
    EXPECT_TRUE(seen.events.empty()) << "the wait handed events to callbacks itself";
    // A wait that gives up leaves its marker to come later, where the pump takes it.
    hold_server();
    EXPECT_FALSE(e->ulx_wait_until_drawn(w, 0));
    release_server();
    ulx_test::sync(e); // the late marker is in the engine's queue now
    for (int i = 0; i < 5; ++i)
        e->run_once();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"press 5 6 1", "message 4242"}));
}
