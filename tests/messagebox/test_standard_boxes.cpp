// Protects the standard boxes: each box's input table (what answers, when, and with what),
// texts formatted into buffers of their size with '%' shown literally, null captions, and pixel
// probes of the fixed geometry and colours.
#include "answer_recorder.h"
#include "messagebox/MBX_about.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"
#include <cstring>
#include <functional>
#include <string>

namespace {

using mbx_test::Answer;
using mbx_test::g_answers;
using mbx_test::g_result;
using mbx_test::ManagerFixture;

const int L = kMBXLeftButton;
#ifdef _WIN32
// The manager receives raw platform codes, so the tables below need Windows virtual keys here and
// X11 key symbols in the other branch.
constexpr unsigned kTab = 9, kEnter = 13, kEscape = 27;
#else
constexpr unsigned kTab = 0xFF09, kEnter = 0xFF0D, kEscape = 0xFF1B;
#endif

// Points inside the buttons (logical pixels).
constexpr int kOkOne[2] = {320, 316}, kOkTwo[2] = {388, 316}, kCancel[2] = {252, 316}, kCross[2] = {12, 12},
              kNowhere[2] = {600, 200};

enum class Kind { info, error, alert, about, exit };

// The new box lands on the manager's stack, so callers may drop the pointer and remove the box
// with mm->clear(). The About box takes no id and brings its own; the other kinds share id 7.
MBXObject* make(Kind k)
{
    switch (k) {
    case Kind::info: return new MBXInfoMessage(7, "Caption", "%s", "Message");
    case Kind::error: return new MBXErrorMessage(7, "Caption", "%s", "Message");
    case Kind::alert: return new MBXAlertMessage(7, "Caption", "%s", "Message");
    case Kind::about: return new MBXAboutMessage();
    case Kind::exit: return new MBXExitDialogue(7, "Caption", "%s", "Message");
    }
    return nullptr;
}

// One input event. The mouse operations read x and y, the key operations read key, and the unused
// members stay 0.
struct Step {
    enum Op { press, release, dbl, move, key_down, key_up } op;
    int x = 0, y = 0;
    unsigned key = 0;
};
Step press(const int* p) { return {Step::press, p[0], p[1]}; }
Step release(const int* p) { return {Step::release, p[0], p[1]}; }
Step dbl(const int* p) { return {Step::dbl, p[0], p[1]}; }
Step move(const int* p) { return {Step::move, p[0], p[1]}; }
Step down(unsigned k) { return {Step::key_down, 0, 0, k}; }
Step up(unsigned k) { return {Step::key_up, 0, 0, k}; }

// Answers and return value are checked apart because they can differ: releasing outside a pressed
// Ok button gives no answer, yet the release still returns true.
struct Case {
    const char* trace;
    Kind kind;
    std::vector<Step> steps;
    std::vector<int> actions; // answers in order
    bool last_returned;       // what the last step answered
};

class Boxes : public ManagerFixture {
protected:
    // Steps go through the manager and not straight to the box, so its routing to the top box is
    // tested along with the box's own table.
    bool run(const Step& s)
    {
        char text[] = "";
        switch (s.op) {
        case Step::press: return mm->mouse_down(s.x, s.y, L, 0);
        case Step::release: return mm->mouse_up(s.x, s.y, L, 0);
        case Step::dbl: return mm->mouse_double_click(s.x, s.y, L, 0);
        case Step::move: return mm->mouse_moved(s.x, s.y, 0.0f, 0.0f);
        case Step::key_down: return mm->key_down(text, s.key, 0, 0);
        case Step::key_up: return mm->key_up(text, s.key, 0, 0);
        }
        return false;
    }
};

TEST_F(Boxes, InputTablesAnswerOnReleaseWithTheActionOfThePressedButton)
{
    // These are the action numbers that the boxes report. The cross has 0, so a recorded answer of
    // 0 is not the same as an empty answer list.
    const int ok = -1, cancel = -2, cross = 0;
    // Some rows differ by kind. Releasing outside a pressed Ok cancels it in an info box but still
    // answers in the About box. Pressing Escape returns false in the one-button error box and true
    // in the two-button box, and both answer on release. Tab moves between two buttons on key
    // press: from the default Ok, one Tab reaches Cancel and a second returns to Ok.
    const std::vector<Case> cases = {
        {"Ok click", Kind::info, {press(kOkOne), release(kOkOne)}, {ok}, true},
        {"Ok double click", Kind::info, {dbl(kOkOne), release(kOkOne)}, {ok}, true},
        {"Ok pressed, released outside", Kind::info, {press(kOkOne), move(kNowhere), release(kNowhere)}, {}, true},
        {"Ok pressed, back over it", Kind::error,
         {press(kOkOne), move(kNowhere), move(kOkOne), release(kOkOne)}, {ok}, true},
        {"cross", Kind::alert, {press(kCross), release(kCross)}, {cross}, true},
        {"press elsewhere", Kind::info, {press(kNowhere)}, {}, false},
        {"motion without a press", Kind::info, {move(kOkOne)}, {}, false},
        {"Enter", Kind::info, {down(kEnter), up(kEnter)}, {ok}, true},
        {"Escape answers on release", Kind::error, {down(kEscape)}, {}, false},
        {"Escape release", Kind::error, {down(kEscape), up(kEscape)}, {ok}, true},
        {"Tab does nothing", Kind::info, {down(kTab), up(kTab)}, {}, false},
        {"About: Ok released outside", Kind::about, {press(kOkOne), move(kNowhere), release(kNowhere)}, {ok}, true},
        {"About: Escape", Kind::about, {down(kEscape), up(kEscape)}, {ok}, true},
        {"two buttons: Ok", Kind::exit, {press(kOkTwo), release(kOkTwo)}, {ok}, true},
        {"two buttons: Cancel", Kind::exit, {press(kCancel), release(kCancel)}, {cancel}, true},
        {"two buttons: cross", Kind::exit, {press(kCross), release(kCross)}, {cross}, true},
        {"two buttons: released outside", Kind::exit, {press(kCancel), move(kNowhere), release(kNowhere)}, {}, true},
        {"two buttons: Enter on the default", Kind::exit, {down(kEnter), up(kEnter)}, {ok}, true},
        {"two buttons: Tab, then Enter", Kind::exit, {down(kTab), up(kTab), down(kEnter), up(kEnter)}, {cancel}, true},
        {"two buttons: Tab twice", Kind::exit, {down(kTab), down(kTab), down(kEnter), up(kEnter)}, {ok}, true},
        {"two buttons: Escape press", Kind::exit, {down(kEscape)}, {}, true},
        {"two buttons: Escape", Kind::exit, {down(kEscape), up(kEscape)}, {cancel}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        g_answers.clear();
        g_result = 0; // keep the box, so every answer of the sequence shows
        MBXObject* box = make(c.kind);
        box->draw();
        bool last = false;
        for (const Step& s : c.steps)
            last = run(s);
        // Only the actions are compared, since the About box reports a different id from the other
        // kinds.
        std::vector<int> actions;
        for (const Answer& a : g_answers)
            actions.push_back(a.action);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(last, c.last_returned);
        // The result of 0 left the box standing, so it has to be removed before the next case puts
        // its own box on top.
        mm->clear();
    }
    // The right button of the platform is not the left one.
    MBXObject* box = make(Kind::info);
    // The box is called directly here, so the refusal is its own and not the manager's.
    EXPECT_FALSE(box->mouse_down(kOkOne[0], kOkOne[1], L + 2));
    mm->clear();
}

TEST_F(Boxes, AboutLinkAnswersOnReleaseEvenAfterThePointerLeftIt)
{
    // A result of 0 keeps the box alive after its answer, which the get_id() call at the end
    // depends on.
    g_result = 0;
    auto* about = new MBXAboutMessage();
    about->draw();
    const ULXFlatClickableArea* link = about->link();
    ASSERT_GT(link->get_width(), 40);
    ASSERT_GT(link->get_height(), 8);
    // Aiming at the middle of the link keeps the test independent of the exact text width.
    const int lx = link->get_pos_x() + link->get_width() / 2, ly = link->get_pos_y() + link->get_height() / 2;
    // Below the text block, centred, above the buttons.
    EXPECT_NEAR(lx, 320, 2);
    EXPECT_GT(ly, 200);
    EXPECT_LT(ly, 300);
    EXPECT_FALSE(mm->mouse_down(lx, ly, L, 0)); // the link is no button: nothing to redraw
    EXPECT_FALSE(mm->mouse_moved(kNowhere[0], kNowhere[1], 0, 0));
    EXPECT_TRUE(mm->mouse_up(kNowhere[0], kNowhere[1], L, 0));
    // The link answers with action -3 under id 131 although the pointer had moved to (600, 200)
    // before the release. Once pressed, it stays armed, unlike the Ok button of an info box.
    EXPECT_EQ(g_answers, (std::vector<Answer>{{131, -3}}));
    EXPECT_EQ(about->get_id(), PC60::kBoxAbout);
}

TEST_F(Boxes, AnswerOfMinusOneDeletesTheBoxAndHandsInputToTheOneBelow)
{
    // The pointer to the lower box is kept because that box survives. The upper one is not stored,
    // as its answer deletes it.
    auto* below = new MBXInfoMessage(1, "Below", "%s", "b");
    new MBXErrorMessage(2, "Above", "%s", "a");
    mm->draw();
    EXPECT_EQ(mm->get_id(), 2);
    EXPECT_TRUE(mm->mouse_down(kOkOne[0], kOkOne[1], L, 0));
    EXPECT_TRUE(mm->mouse_up(kOkOne[0], kOkOne[1], L, 0));
    EXPECT_EQ(g_answers, (std::vector<Answer>{{2, -1}}));
    EXPECT_EQ(mm->get_id(), 1);
    EXPECT_EQ(mm->get_action(), -1);
    // The lower box was covered, so after the deletion it counts as undrawn and the next redraw
    // must paint it in full.
    EXPECT_FALSE(below->is_drawn());
    mm->redraw(); // full draw of the uncovered box
    EXPECT_TRUE(below->is_drawn());
    int x, y, w, h;
    mm->get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 640, 480}));
    // An incremental redraw reports only the pressed button's area.
    EXPECT_TRUE(mm->mouse_down(kOkOne[0], kOkOne[1], L, 0));
    mm->redraw();
    mm->get_invalid_area(&x, &y, &w, &h);
    // The button covers x 272 to 368, with its centre at the click point 320. The area must
    // contain it, and a width below 120 leaves room for a small margin but not for the whole box.
    EXPECT_LE(x, 272);
    EXPECT_GE(x + w, 272 + 96);
    EXPECT_LT(w, 120);
    EXPECT_LT(h, 48);
}

TEST_F(Boxes, TextsAreFormattedOnceAndPercentSignsShowLiterally)
{
    // The text is passed as the caption and as an argument of "%s", not as the format. Both must
    // keep each percent sign, and "%n" or "%s" in them must not be interpreted.
    const char outside[] = "100% of %s and %n %d %%";
    auto* e = new MBXErrorMessage(64, outside, "%s", outside);
    EXPECT_STREQ(e->message(), outside);
    EXPECT_STREQ(e->caption(), outside);
    e->draw();
    auto* i = new MBXInfoMessage(1, "Count", "%d boxes, %s", 3, "done");
    EXPECT_STREQ(i->message(), "3 boxes, done");
    // A null format gives a null message and not an empty string, and drawing has to cope with
    // both texts missing.
    auto* none = new MBXErrorMessage(5, nullptr, nullptr);
    EXPECT_EQ(none->caption(), nullptr);
    EXPECT_EQ(none->message(), nullptr);
    none->draw();
    auto* info_none = new MBXInfoMessage(6, nullptr, "%s", "no caption");
    EXPECT_EQ(info_none->caption(), nullptr);
    info_none->draw();
    // At 5000 characters the text would be cut by a small fixed buffer; the length check proves
    // that it is stored whole, whatever part of it can be shown.
    std::string long_text(5000, 'x');
    auto* x = new MBXExitDialogue(132, "Quit?", "%s", long_text.c_str());
    EXPECT_EQ(std::strlen(x->message()), long_text.size());
    x->draw(); // wraps inside half the page; the box does not grow
    mm->clear();
}

// The rows of a rectangle that hold non-background pixels.
int first_changed_row(const ulx_pixbuf* a, const ulx_pixbuf* b, int x0, int x1, int y0, int y1)
{
    // Rows are scanned from the top and the first one with a difference is returned, or -1 if
    // there is none. The end coordinates are excluded and alpha is ignored. Both pictures are
    // indexed with the width of the first, so they must be the same size.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (size_t(y) * a->x_size + size_t(x)) * 4;
            if (std::memcmp(a->pixbuf_data + i, b->pixbuf_data + i, 3) != 0)
                return y;
        }
    return -1;
}

TEST_F(Boxes, NullCaptionLeavesTheMessageWhereItStandsWithACaption)
{
    new MBXErrorMessage(64, "Caption", "%s", "The same message");
    mm->draw();
    // Rows 130 to 289 start below the caption, so the first difference from the background is the
    // top of the message text.
    const int with = first_changed_row(mm->get_pixbuf(), mm->get_background(), 160, 480, 130, 290);
    mm->clear();
    new MBXErrorMessage(64, nullptr, "%s", "The same message");
    mm->draw();
    const int caption_row = first_changed_row(mm->get_pixbuf(), mm->get_background(), 160, 480, 100, 125);
    const int without = first_changed_row(mm->get_pixbuf(), mm->get_background(), 160, 480, 130, 290);
    EXPECT_EQ(caption_row, -1);
    // Without this check the comparison below would also pass if neither message had been drawn,
    // as both would be -1.
    ASSERT_GT(with, 0);
    EXPECT_EQ(without, with);
}

TEST_F(Boxes, PixelProbesOfTheFixedGeometryAndColours)
{
    new MBXInfoMessage(1, "Caption", "%s", "Message");
    mm->draw();
    // The Ok probe at x 280 is 8 pixels inside the button's left edge, away from its centred
    // label, so it reads the plain face colour.
    struct Probe {
        const char* what;
        int x, y, r, g, b;
    } probes[] = {
        {"Ok face (default)", 280, 316, 128, 0, 128},
        {"version label fill", 545, 466, 48, 48, 48},
        {"background dot", 632, 8, 54, 54, 54},
        {"background", 601, 200, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        // A fill blended at full alpha may land one level below its colour.
        const unsigned char* q = px(p.x, p.y);
        EXPECT_NEAR(q[0], p.r, 1) << p.what;
        EXPECT_NEAR(q[1], p.g, 1) << p.what;
        EXPECT_NEAR(q[2], p.b, 1) << p.what;
    }
    // The cross is drawn at the top-left corner; title and maker lines are white text.
    int cross = 0, title = 0, maker = 0, caption_amber = 0;
    // Text and line edges are blended, so these loops count pixels above a brightness threshold
    // within a rectangle instead of comparing exact positions.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            cross += px(x, y)[0] > 60;
    for (int y = 48; y < 66; ++y)
        for (int x = 200; x < 440; ++x)
            title += px(x, y)[0] > 200 && px(x, y)[1] > 200;
    for (int y = 444; y < 460; ++y)
        for (int x = 260; x < 380; ++x)
            maker += px(x, y)[0] > 200;
    EXPECT_GT(cross, 20);
    EXPECT_GT(title, 50);
    EXPECT_GT(maker, 20);
    mm->clear();
    // An error caption is amber.
    new MBXErrorMessage(64, "Caption", "%s", "Message");
    mm->draw();
    // Amber means strong red, medium green and almost no blue. White text fails the green and blue
    // limits, so a caption in the ordinary text colour would not be counted.
    for (int y = 100; y < 130; ++y)
        for (int x = 260; x < 380; ++x)
            caption_amber += px(x, y)[0] > 200 && px(x, y)[1] > 120 && px(x, y)[1] < 200 && px(x, y)[2] < 40;
    EXPECT_GT(caption_amber, 10);
    // Pressing Ok shows the pressed colour.
    EXPECT_TRUE(mm->mouse_down(kOkOne[0], kOkOne[1], L, 0));
    mm->redraw();
    // This is the same point as the Ok face probe above, so the change from about 128 to about 183
    // in red and blue comes from the press alone.
    const unsigned char* q = px(280, 316);
    EXPECT_NEAR(q[0], 183, 2);
    EXPECT_EQ(q[1], 0);
    EXPECT_NEAR(q[2], 183, 2);
}

TEST(BoxTexts, TitleLineFollowsTheBuildTag)
{
    // The part before the hyphen is the product and the part after it the plug-in format, so
    // "ORV742D1-VST" becomes "ORV742D1 VST Plug-In". A tag without a hyphen is titled as a JACK
    // application.
    const struct {
        const char* tag;
        const char* title;
    } rows[] = {{"ORV731EA-VST3", "ORV731EA VST3 Plug-In"},
                {"ORV731EB-CLAP", "ORV731EB CLAP Plug-In"},
                {"ORV742D1-VST", "ORV742D1 VST Plug-In"},
                {"ORV764R1", "ORV764R1 JACK Application"}};
    for (const auto& r : rows) {
        char out[64];
        mbx::title_of_build_tag(r.tag, out, sizeof out);
        EXPECT_STREQ(out, r.title) << r.tag;
    }
    // The title line and the window title must both match the first row, which ties them to this
    // build's own tag.
    EXPECT_STREQ(mbx::title_line1(), "ORV731EA VST3 Plug-In");
    EXPECT_STREQ(mbx::window_title(), "ORV731EA VST3 Plug-In");
    EXPECT_STREQ(mbx::title_line2(), "Console EQ");
    EXPECT_STREQ(mbx::version_text(), "Version 3.1.4");
    EXPECT_STREQ(mbx::maker_line(), "Orvanta Ltd");
}

} // namespace
