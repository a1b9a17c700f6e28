// Protects the message-box manager: background and dimming values, blur invariants, the box
// stack (push, pop, expose), the key routing table, invalid areas and the busy state.
#include "answer_recorder.h"
#include "messagebox/PC60_key_routing.h"
#include <string>

namespace {

using mbx_test::ManagerFixture;

// A box that records what reaches it and when it is exposed or deleted.
std::vector<std::string> g_events;

// Building a ProbeBox is enough to put it on the manager's stack: the tests below call new and
// never push. Each override logs a line into the shared g_events, so a test can compare one list
// that holds input, drawing, exposure and deletion in the order they happened.
class ProbeBox : public MBXObject {
public:
    explicit ProbeBox(int id) { set_id(id); }
    // This body runs before the base destructor, which takes the box off the stack. That is why
    // "delete 2" comes before the "expose 1" of the box underneath in the expected lists.
    ~ProbeBox() override { g_events.push_back("delete " + std::to_string(get_id())); }
    // The base version runs as well, so the box's own drawn state follows the exposure; tests read
    // is_drawn() afterwards.
    void expose_notify() override
    {
        MBXObject::expose_notify();
        g_events.push_back("expose " + std::to_string(get_id()));
    }
    void draw() override
    {
        MBXObject::draw();
        g_events.push_back("draw " + std::to_string(get_id()));
    }
    // Every input override answers true through rec(), so a false from the manager in these tests
    // means that the manager itself refused the input.
    bool mouse_down(int x, int y, int b) override { return rec("down " + xy(x, y, b)); }
    bool mouse_up(int x, int y, int b) override { return rec("up " + xy(x, y, b)); }
    bool mouse_double_click(int x, int y, int b) override { return rec("double " + xy(x, y, b)); }
    bool paste(char* t) override { return rec(std::string("paste ") + t); }
// The stringised method name becomes the event text, so the routing table further down can name
// the expected operation as a plain string. A renamed operation must be renamed in that table too.
#define KEY(op) \
    bool op() override { return rec(#op); }
    KEY(keypress_tab) KEY(keypress_enter) KEY(keypress_escape) KEY(keypress_pageup) KEY(keypress_pagedown)
    KEY(keypress_cursorup) KEY(keypress_cursordown) KEY(keypress_cursor_left) KEY(keypress_cursor_right)
    KEY(keypress_home) KEY(keypress_end) KEY(keypress_backspace) KEY(keyrelease_tab) KEY(keyrelease_enter)
    KEY(keyrelease_escape) KEY(keyrelease_pageup) KEY(keyrelease_pagedown) KEY(keyrelease_cursorup)
    KEY(keyrelease_cursordown) KEY(keyrelease_cursor_left) KEY(keyrelease_cursor_right) KEY(keyrelease_home)
    KEY(keyrelease_end) KEY(keyrelease_backspace)
    KEY(keypress_shift) KEY(keypress_control) KEY(keyrelease_shift) KEY(keyrelease_control)
#undef KEY
    bool keypress(unsigned k) override { return rec("keypress " + std::to_string(k)); }
    bool keyrelease(unsigned k) override { return rec("keyrelease " + std::to_string(k)); }
    // The same rectangle is reported on every call and is not used up by reading. It spans x 10 to
    // 40 and y 20 to 60, which the union test relies on.
    void get_invalid_area(int* x, int* y, int* w, int* h) override
    {
        *x = 10, *y = 20, *w = 30, *h = 40;
    }

private:
    static std::string xy(int x, int y, int b)
    {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(b);
    }
    // Returning true marks the event as handled, which lets each override log and answer in one
    // expression.
    bool rec(const std::string& e)
    {
        g_events.push_back(e);
        return true;
    }
};

// The event list is a global that outlives a single test, so it is emptied after the base set-up.
// Events from an earlier test or from the set-up itself then can't reach a comparison.
class Manager : public ManagerFixture {
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        g_events.clear();
    }
};

TEST(ManagerImages, DimmingScalesColourBytesByTruncatedFactorAndKeepsAlpha)
{
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(4, 1);
    // The values show truncation as opposed to rounding at 0.75: 255 gives 191.25 and becomes 191,
    // 2 gives 1.5 and becomes 1, and 1 gives 0.75 and becomes 0. The fourth byte of each pixel is
    // alpha and must come back unchanged, including the 0 and the 17.
    const unsigned char in[4][4] = {{72, 255, 0, 17}, {255, 255, 255, 255}, {1, 2, 3, 0}, {100, 128, 200, 99}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            b->pixbuf_data[i * 4 + c] = in[i][c];
    PC60::MessageboxManager::dim_inplace(b, 0.75f);
    const unsigned char want[4][4] = {{54, 191, 0, 17}, {191, 191, 191, 255}, {0, 1, 2, 0}, {75, 96, 150, 99}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(b->pixbuf_data[i * 4 + c], want[i][c]) << "pixel " << i << " byte " << c;
    ulx_pixbuf_destroy_with_allocation(b);
}

TEST(ManagerImages, BlurKeepsFlatAreasAlphaAndRangeAndSpreadsSymmetrically)
{
    // Both sides are odd, so (20, 16) is the exact centre, with 20 pixels to its left and right
    // and 16 above and below. The symmetry checks need that.
    ulx_pixbuf* b = ulx_pixbuf_new_with_allocation(41, 33);
    const size_t n = size_t(b->x_size) * b->y_size;
    for (size_t i = 0; i < n; ++i) {
        b->pixbuf_data[i * 4 + 0] = 100;
        b->pixbuf_data[i * 4 + 1] = 0;
        b->pixbuf_data[i * 4 + 2] = 255;
        // Alpha changes from pixel to pixel and wraps at 256 (pixel 37 gives 259, stored as 3), so
        // a blur that also averaged alpha would be noticed. The colour bytes are flat, and
        // averaging equal values must not drift by even one level.
        b->pixbuf_data[i * 4 + 3] = (unsigned char)(i * 7);
    }
    PC60::MessageboxManager::blur_inplace(b, 4);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(b->pixbuf_data[i * 4 + 0], 100) << i;
        ASSERT_EQ(b->pixbuf_data[i * 4 + 1], 0) << i;
        ASSERT_EQ(b->pixbuf_data[i * 4 + 2], 255) << i;
        ASSERT_EQ(b->pixbuf_data[i * 4 + 3], (unsigned char)(i * 7)) << i;
    }
    // One bright green pixel in the middle spreads evenly both ways and never brightens.
    for (size_t i = 0; i < n; ++i)
        b->pixbuf_data[i * 4 + 1] = 0;
    auto g = [b](int x, int y) { return int(b->pixbuf_data[(size_t(y) * b->x_size + size_t(x)) * 4 + 1]); };
    // Byte 1 of pixel 16 * 41 + 20 = 676 is set, which is byte 2705 of the buffer.
    b->pixbuf_data[(size_t(16) * b->x_size + 20) * 4 + 1] = 255;
    PC60::MessageboxManager::blur_inplace(b, 0); // below 1: nothing
    EXPECT_EQ(g(20, 16), 255);
    PC60::MessageboxManager::blur_inplace(b, 1);
    EXPECT_LT(g(20, 16), 255);
    EXPECT_GT(g(20, 16), 0);
    // Distances the blur doesn't reach hold 0 on both sides and still satisfy the checks. The
    // falling-off test looks to the right only; the equality above it carries the result over to
    // the left.
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(g(20 - d, 16), g(20 + d, 16)) << d;
        EXPECT_EQ(g(20, 16 - d), g(20, 16 + d)) << d;
        EXPECT_LE(g(20 + d, 16), g(20 + d - 1, 16)) << d;
    }
    ulx_pixbuf_destroy_with_allocation(b);
}

TEST_F(Manager, DefaultBackgroundIsADimmedDotGridEverySixteenPixels)
{
    const ulx_pixbuf* bg = mm->get_background();
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->x_size, 640u);
    ASSERT_EQ(bg->y_size, 480u);
    auto at = [bg](int x, int y) { return bg->pixbuf_data + (size_t(y) * 640 + size_t(x)) * 4; };
    // Dots sit at 8 + 16k on both axes, so the first is at (8, 8) and the last at (632, 472). The
    // zero probes take a direct neighbour on each axis, the corner and a multiple of 16, which
    // catches a grid shifted by half a step or dots wider than one pixel. The grey 54 is what
    // dimming by 0.75 makes of 72.
    const struct {
        int x, y, grey;
    } probes[] = {{8, 8, 54}, {24, 8, 54}, {632, 472, 54}, {8, 24, 54}, {0, 0, 0}, {9, 8, 0}, {8, 9, 0}, {16, 16, 0}};
    for (const auto& p : probes) {
        const unsigned char* q = at(p.x, p.y);
        EXPECT_EQ(q[0], p.grey) << p.x << "," << p.y;
        EXPECT_EQ(q[1], p.grey) << p.x << "," << p.y;
        EXPECT_EQ(q[2], p.grey) << p.x << "," << p.y;
        EXPECT_EQ(q[3], 255) << p.x << "," << p.y;
    }
    // The probes prove where dots are; the count proves there are no others. Columns 8 to 632 give
    // 40 and rows 8 to 472 give 30, so 1200 pixels are lit.
    int dots = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            dots += at(x, y)[0] != 0;
    EXPECT_EQ(dots, 40 * 30);
}

TEST_F(Manager, EmptyStackAnswersIdZeroRefusesInputAndReportsTheWholeArea)
{
    char text[] = "t";
    EXPECT_EQ(mm->get_id(), 0);
    EXPECT_FALSE(mm->mouse_down(1, 1, 1, 0));
    EXPECT_FALSE(mm->mouse_up(1, 1, 1, 0));
    EXPECT_FALSE(mm->key_down(text, 0xFF0D, 0, 0));
    EXPECT_FALSE(mm->paste_selection(text, 0));
    // Two reads in a row must agree: without a box the answer is the full 640 by 480 area each
    // time, and the first read doesn't use it up.
    for (int i = 0; i < 2; ++i) {
        int x, y, w, h;
        mm->get_invalid_area(&x, &y, &w, &h);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
    }
    EXPECT_EQ(mm->get_window(), PC60::kNoWindow);
    // Attaching and detaching must end in the same no-window state as a manager that was never
    // attached.
    mm->attach(3);
    mm->detatch();
    EXPECT_EQ(mm->get_window(), PC60::kNoWindow);
}

TEST_F(Manager, TopBoxTakesInputAndDeletingItExposesTheOneBelow)
{
    auto* lower = new ProbeBox(1);
    auto* upper = new ProbeBox(2);
    EXPECT_EQ(mm->get_id(), 2);
    // No box has answered yet, so the last action is still 0.
    EXPECT_EQ(mm->get_action(), 0);
    EXPECT_TRUE(mm->mouse_down(5, 6, 1, 0));
    EXPECT_TRUE(mm->mouse_double_click(7, 8, 1, 0));
    char text[] = "clip";
    EXPECT_TRUE(mm->paste_selection(text, 0));
    mm->draw();
    // The box is deleted directly, with no call to the manager; its destructor has to unlink it
    // and expose the box below.
    delete upper;
    EXPECT_EQ(mm->get_id(), 1);
    EXPECT_TRUE(mm->mouse_up(9, 10, 3, 0));
    // Input and drawing before the deletion carry the upper box's events alone. The last entry
    // comes from the lower box, which shows that input moved down once the upper one had gone.
    const std::vector<std::string> want = {"down 5,6,1", "double 7,8,1", "paste clip", "draw 2",
                                           "delete 2",   "expose 1",     "up 9,10,3"};
    EXPECT_EQ(g_events, want);
    EXPECT_FALSE(lower->is_drawn());
    // A box that is not on the stack (here one that already left) changes nothing.
    int stranger = 0;
    // The address of an int stands in for a box, so the manager may compare this pointer with its
    // entries but must not use it as an object.
    mm->disconnect(&stranger);
    EXPECT_EQ(mm->depth(), 1);
    delete lower;
}

TEST_F(Manager, HidingDeletesEveryBoxTopFirst)
{
    new ProbeBox(1);
    new ProbeBox(2);
    new ProbeBox(3);
    EXPECT_EQ(mm->visible_objects(), 3);
    mm->set_visible(false);
    EXPECT_EQ(mm->depth(), 0);
    // Boxes go one at a time, and each removal exposes the next one even though that one is about
    // to be deleted as well. Box 1 has nothing beneath it, so the list ends without another
    // expose.
    const std::vector<std::string> want = {"delete 3", "expose 2", "delete 2", "expose 1", "delete 1"};
    EXPECT_EQ(g_events, want);
}

TEST_F(Manager, KeysRouteByCodeToTheirPressAndReleaseOperations)
{
    // A row gives a platform key code and the exact events wanted for its press and its release.
    // Codes without an operation of their own arrive at the general keypress and keyrelease with
    // the code, logged in decimal.
    struct Row {
        unsigned code;
        const char *press, *release;
    };
#ifdef _WIN32
    // These are Windows virtual key codes. Shift (16) and Control (17) have their own operations
    // here, unlike Shift in the other table.
    const Row rows[] = {{8, "keypress_backspace", "keyrelease_backspace"},
                        {9, "keypress_tab", "keyrelease_tab"},
                        {13, "keypress_enter", "keyrelease_enter"},
                        {27, "keypress_escape", "keyrelease_escape"},
                        {36, "keypress_home", "keyrelease_home"},
                        {37, "keypress_cursor_left", "keyrelease_cursor_left"},
                        {38, "keypress_cursorup", "keyrelease_cursorup"},
                        {39, "keypress_cursor_right", "keyrelease_cursor_right"},
                        {40, "keypress_cursordown", "keyrelease_cursordown"},
                        {33, "keypress_pageup", "keyrelease_pageup"},
                        {34, "keypress_pagedown", "keyrelease_pagedown"},
                        {35, "keypress_end", "keyrelease_end"},
                        {16, "keypress_shift", "keyrelease_shift"},
                        {17, "keypress_control", "keyrelease_control"},
                        {65, "keypress 65", "keyrelease 65"}};
#else
    // These are X11 key symbols. 0xFF8D is 65421 in decimal, so the keypad's Enter must not be
    // folded into the main Enter at 0xFF0D.
    const Row rows[] = {{0xFF08, "keypress_backspace", "keyrelease_backspace"},
                        {0xFF09, "keypress_tab", "keyrelease_tab"},
                        {0xFF0D, "keypress_enter", "keyrelease_enter"},
                        {0xFF1B, "keypress_escape", "keyrelease_escape"},
                        {0xFF50, "keypress_home", "keyrelease_home"},
                        {0xFF51, "keypress_cursor_left", "keyrelease_cursor_left"},
                        {0xFF52, "keypress_cursorup", "keyrelease_cursorup"},
                        {0xFF53, "keypress_cursor_right", "keyrelease_cursor_right"},
                        {0xFF54, "keypress_cursordown", "keyrelease_cursordown"},
                        {0xFF55, "keypress_pageup", "keyrelease_pageup"},
                        {0xFF56, "keypress_pagedown", "keyrelease_pagedown"},
                        {0xFF57, "keypress_end", "keyrelease_end"},
                        {0xFF8D, "keypress 65421", "keyrelease 65421"}, // the keypad's Enter
                        {0xFFE1, "keypress 65505", "keyrelease 65505"}, // Shift: no operation of its own
                        {'a', "keypress 97", "keyrelease 97"}};
#endif
    new ProbeBox(1);
    char text[] = "";
    for (const Row& r : rows) {
        // Clearing for each row makes the comparison exact: a key that reached both its own
        // operation and the general one would leave an extra event and fail.
        g_events.clear();
        EXPECT_TRUE(mm->key_down(text, r.code, 0, 0));
        // The release passes a null text, so routing has to depend on the code and must not read
        // the text.
        EXPECT_TRUE(mm->key_up(nullptr, r.code, 0, 0));
        const std::vector<std::string> want = {r.press, r.release};
        EXPECT_EQ(g_events, want) << "key 0x" << std::hex << r.code;
    }
}

TEST_F(Manager, InvalidAreaGrowsToTheUnionAndIsEmptiedByReading)
{
    new ProbeBox(1); // reports (10, 20, 30, 40) every time
    mm->add_update_region(100, 5, 0, 50); // zero width: nothing
    mm->add_update_region(100, 5, 50, 0); // zero height: nothing
    int x, y, w, h;
    mm->get_invalid_area(&x, &y, &w, &h);
    // Had an empty region counted, the union would have started at y 5 instead of 20.
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 20, 30, 40}));
    mm->add_update_region(100, 5, 50, 10);
    mm->get_invalid_area(&x, &y, &w, &h);
    // The added region spans x 100 to 150 and y 5 to 15; the box spans x 10 to 40 and y 20 to 60.
    // The union runs from (10, 5) to (150, 60), hence width 140 and height 55.
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 5, 140, 55}));
    // The added region was used up by the previous read, so the box's own rectangle is all that
    // remains.
    mm->get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(Manager, BusyStateRefusesInputIgnoresHidingAndDrawsTheSpinnerOnADimmedBlur)
{
    auto* box = new ProbeBox(1);
    mm->draw();
    int x, y, w, h;
    // Reading here empties what the first draw left behind, so the full area found further down
    // must come from entering the busy state.
    mm->get_invalid_area(&x, &y, &w, &h);
    mm->set_busy(true);
    // The state is a flag and not a counter: the single set_busy(false) below has to end it.
    mm->set_busy(true); // as one call
    EXPECT_TRUE(mm->get_busy());
    EXPECT_FALSE(mm->mouse_down(1, 1, 1, 0));
    char text[] = "";
    EXPECT_FALSE(mm->key_down(text, 0xFF0D, 0, 0));
    mm->set_visible(false); // ignored while busy
    EXPECT_TRUE(mm->get_visible());
    EXPECT_EQ(mm->depth(), 1);
    // The dot at (8, 8) is now blurred and dimmed; the spinner covers the centre.
    EXPECT_LT(px(8, 8)[0], 54);
    mm->get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 640, 480}));
    g_events.clear();
    mm->set_busy(false);
    // Leaving the busy state exposes the top box, because the blurred picture has replaced what it
    // drew. It counts as undrawn until its next draw.
    EXPECT_EQ(g_events, std::vector<std::string>{"expose 1"});
    EXPECT_FALSE(box->is_drawn());
    EXPECT_TRUE(mm->mouse_down(1, 1, 1, 0));
}

TEST_F(Manager, AsyncUpdateStepsTheSpinnerOnlyInsideItsSquare)
{
    new ProbeBox(1);
    mm->draw();
    mm->set_busy(true);
    int x, y, w, h;
    mm->get_invalid_area(&x, &y, &w, &h);
    // A copy is needed because the manager keeps drawing into the same buffer.
    std::vector<unsigned char> before(mm->get_pixbuf()->pixbuf_data, mm->get_pixbuf()->pixbuf_data + 640 * 480 * 4);
    mm->async_update(); // no window: nothing queued, the area still consumed
    const unsigned char* after = mm->get_pixbuf()->pixbuf_data;
    int changed_outside = 0, changed_inside = 0;
    for (int py = 0; py < 480; ++py)
        for (int px_ = 0; px_ < 640; ++px_) {
            const size_t i = (size_t(py) * 640 + size_t(px_)) * 4;
            const bool diff = before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
            // The spinner's square is 32 pixels wide and centred on the 640 by 480 page: 320 and
            // 240, minus and plus 16, with the far edges excluded.
            const bool inside = px_ >= 304 && px_ < 336 && py >= 224 && py < 256;
            (inside ? changed_inside : changed_outside) += diff;
        }
    // Both counts matter: zero outside shows that the blurred page is left alone, and more than
    // zero inside shows that the spinner really moved on.
    EXPECT_EQ(changed_outside, 0);
    EXPECT_GT(changed_inside, 0);
    mm->set_busy(false);
}

} // namespace
