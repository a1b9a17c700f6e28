// Protects the box window host that the pop-up panel and the installer's window share: the scale
// law, and window events reaching the manager in logical pixels only while their owner lives.
#include "answer_recorder.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_box_window.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include <optional>

namespace {

using mbx_test::Answer;
using mbx_test::g_answers;

TEST(BoxWindowSize, ScaleLawOnTheCappedShorterSide)
{
    const struct {
        int sw, sh;
        float dpi, scale;
        int w, h;
    } rows[] = {
        {1920, 1080, 1.0f, 1.25f, 800, 600},
        {1280, 1024, 1.0f, 1.2111111f, 775, 581},
        {900, 1600, 1.0f, 1.125f, 720, 540}, // portrait: the width is the shorter side
        {1280, 720, 1.0f, 1.0f, 640, 480},
        {800, 600, 1.0f, 0.9166667f, 587, 440}, // lower than 720: smaller than the design
        {2560, 1440, 1.0f, 1.25f, 800, 600},    // larger monitors count as 1920 x 1080
        {1920, 1080, 1.5f, 1.875f, 1200, 900},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.sw << "x" << r.sh << " at DPI scale " << r.dpi);
        const PC60::BoxWindowSize s = PC60::box_window_size(PC60::box_window_base_scale(r.sw, r.sh) * r.dpi);
        EXPECT_FLOAT_EQ(s.scale, r.scale);
        EXPECT_EQ(s.width, r.w);
        EXPECT_EQ(s.height, r.h);
    }
}

// An owner without a real window: it counts how often the host asks it to close.
class Owner : public PC60::BoxWindow {
public:
    explicit Owner(float scale) : BoxWindow(this, false)
    {
        _mUIEngine = ULXEngine::Instance(false);
        set_size(PC60::box_window_size(scale));
        _window = 0;
    }
    bool window_close_handler() override
    {
        ++close_requests;
        return false;
    }
    int closes = 0, close_requests = 0;

private:
    bool window_open() const override { return _window >= 0; }
    void close_window() override
    {
        ++closes;
        _window = -1;
    }
};

class BoxWindowEvents : public mbx_test::ManagerFixture {};

TEST_F(BoxWindowEvents, ReachTheManagerInLogicalPixelsWhileTheOwnerLives)
{
    auto* box = new MBXInfoMessage(32, "Caption", "%s", "Message");
    box->draw();
    std::optional<Owner> owner(std::in_place, 2.0f); // its storage outlives it, so its address stays usable
    void* ui = &*owner;
    int stranger = 0;

    // (600, 620) lies on Ok only once divided by the window's scale of 2.
    PC60::BoxWindow::static_buttonpress_callback(600, 620, kMBXLeftButton, 0, &stranger);
    EXPECT_FALSE(box->ok_button()->get_state());
    PC60::BoxWindow::static_buttonpress_callback(600, 620, kMBXLeftButton, 0, ui);
    EXPECT_TRUE(box->ok_button()->get_state());
    EXPECT_EQ(owner->closes, 0);

    // The release answers Ok; the box goes, no visible box is left and the owner is told to close.
    PC60::BoxWindow::static_buttonrelease_callback(600, 620, kMBXLeftButton, 0, ui);
    EXPECT_EQ(g_answers, (std::vector<Answer>{{32, -1}}));
    EXPECT_EQ(mm->depth(), 0);
    EXPECT_EQ(owner->closes, 1);

    EXPECT_FALSE(PC60::BoxWindow::static_window_close_callback(0, ui));
    EXPECT_EQ(owner->close_requests, 1);
    EXPECT_TRUE(PC60::BoxWindow::static_window_close_callback(0, &stranger));

    // Once the owner has gone, its window's events are dropped and a close request lets the
    // toolkit close the window.
    owner.reset();
    auto* next = new MBXInfoMessage(32, "Caption", "%s", "Message");
    next->draw();
    PC60::BoxWindow::static_buttonpress_callback(600, 620, kMBXLeftButton, 0, ui);
    EXPECT_FALSE(next->ok_button()->get_state());
    EXPECT_TRUE(PC60::BoxWindow::static_window_close_callback(0, ui));
}

} // namespace
