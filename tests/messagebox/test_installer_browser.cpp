// Protects the installers' folder browser and progress box: the listing and its order, the
// list image, entering folders by pointer and path line, the key table through the manager's
// key routing, scrolling limits, the start folder, and the progress box's bar and answers.
#include "answer_recorder.h"
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/MBX_progress.h"
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using mbx_test::Answer;
using mbx_test::g_answers;

// Drives the folder browser and the progress box through the manager with made-up pointer and key
// events. The Browser fixture builds a temporary folder tree, points HOME at it and clears the
// current folder, which the selector keeps in static state across boxes. A test makes its folders
// first and then creates the box, because the listing is read right after construction. Answers
// land in g_answers, and g_result decides whether a box outlives its answer. The Progress tests
// need no folders and check pixels, the redrawn area and the answers.
constexpr unsigned kReturn = 0xFF0D, kEscape = 0xFF1B, kTab = 0xFF09, kDown = 0xFF54, kUp = 0xFF52, kEnd = 0xFF57,
                   kHome = 0xFF50, kPageDown = 0xFF56;

class Browser : public mbx_test::ManagerFixture {
protected:
    void SetUp() override
    {
        // Runs first because the boxes need the manager it creates; it also empties g_answers and
        // sets g_result back to -1.
        ManagerFixture::SetUp();
        // A writable array, since mkdtemp replaces the six X characters in place.
        char t[] = "/tmp/orvt-browser-test-XXXXXX";
        root = mkdtemp(t);
        // Resolves symbolic links in the temporary path. The tests compare folders as text, and an
        // unresolved name could differ from the one the system reports for the same folder.
        char* real = realpath(root.c_str(), nullptr);
        root = real;
        std::free(real);
        getcwd(old_cwd, sizeof old_cwd);
        // With no remembered folder a new box starts in HOME; otherwise the folder left by an
        // earlier test would win.
        MBXDirectorySelector::forget_current_directory();
        setenv("HOME", root.c_str(), 1);
        mbx::set_title_line1("ORV742D1 CLAP Plug-In");
    }
    void TearDown() override
    {
        // Boxes go while the manager still exists; the base TearDown releases it.
        mm->clear();
        // Leaves the temporary tree before it is deleted, so the process does not stay in a
        // removed folder.
        chdir(old_cwd);
        std::system(("rm -rf '" + root + "'").c_str());
        MBXDirectorySelector::forget_current_directory();
        ManagerFixture::TearDown();
    }
    // Creates one level only, so a parent has to be made before its child: "sub" before
    // "sub/inner".
    void folder(const std::string& rel) { ::mkdir((root + "/" + rel).c_str(), 0755); }
    // The stream is a temporary, closed at the end of the statement, so the one-byte file is
    // complete on return.
    void file(const std::string& rel) { std::ofstream(root + "/" + rel) << "x"; }
    // Returns the names in row order, so one comparison checks both the content and the sorting.
    static std::vector<std::string> names(const MBXDirectorySelector& b)
    {
        std::vector<std::string> n;
        for (int i = 0; i < b.entry_count(); ++i)
            n.push_back(b.entry(i).filename);
        return n;
    }
    // The middle of list row i at the current scroll offset.
    static int row_y(const MBXDirectorySelector& b, int i) { return 100 + b.entry(i).display_y_pos - b.viewport_y() + 5; }
    void click(int x, int y)
    {
        mm->mouse_down(x, y, kMBXLeftButton, 0);
        mm->mouse_up(x, y, kMBXLeftButton, 0);
    }
    // Key codes are X11 keysyms, sent as a press and a release.
    void key(unsigned k)
    {
        char text[1] = {0};
        mm->key_down(text, k, 0, 0);
        mm->key_up(text, k, 0, 0);
    }

    std::string root;
    char old_cwd[4096] = {};
};

TEST_F(Browser, EmptyFolderShowsOnlyTheParentRow)
{
    folder("empty");
    setenv("HOME", (root + "/empty").c_str(), 1);
    // The test does not delete the box: it belongs to the manager once constructed, and the clear
    // in TearDown removes it.
    auto* b = new MBXLocationSelector();
    EXPECT_EQ(b->get_id(), 130);
    EXPECT_EQ(names(*b), (std::vector<std::string>{".."}));
    EXPECT_EQ(b->viewport_w(), 400);
    // The list content is never reported smaller than the 400 by 224 window, even with a single
    // row.
    EXPECT_EQ(b->viewport_h(), 224);
    EXPECT_EQ(b->get_selection(), nullptr);
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), (root + "/empty").c_str());
}

TEST_F(Browser, FoldersFirstInNaturalOrderHiddenNamesIncluded)
{
    for (const char* d : {"beta", "alpha10", "alpha2"})
        folder(d);
    for (const char* f : {"zeta", "gamma", ".hidden"})
        file(f);
    // A link to a folder is listed among the folders, by its target; the dangling link below has
    // no target and sorts with the files.
    ASSERT_EQ(symlink((root + "/beta").c_str(), (root + "/link-to-folder").c_str()), 0);
    ASSERT_EQ(symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str()), 0);
    auto* b = new MBXLocationSelector();
    // Digit runs compare as numbers, so alpha2 precedes alpha10; plain text order would reverse
    // them.
    EXPECT_EQ(names(*b), (std::vector<std::string>{"..", "alpha2", "alpha10", "beta", "link-to-folder", ".hidden",
                                                   "dangling", "gamma", "zeta"}));
    for (int i = 0; i < b->entry_count(); ++i)
        EXPECT_EQ(b->entry(i).display_y_pos, i * b->line_height()); // positions stay with the slots
    // Nine rows plus one spare, with 224 as the floor: a line height of 23 gives 230, while 22
    // gives 220 and so 224.
    EXPECT_EQ(b->viewport_h(), std::max(10 * b->line_height(), 224));
    b->draw();
    EXPECT_TRUE(b->is_drawn());
}

TEST_F(Browser, PointerEntersFoldersButNotFiles)
{
    folder("sub");
    folder("sub/inner");
    file("plain");
    auto* b = new MBXLocationSelector();
    b->draw();
    // The clicks below address rows by index, so a different listing must stop the test here.
    ASSERT_EQ(names(*b), (std::vector<std::string>{"..", "sub", "plain"}));
    click(200, row_y(*b, 2)); // a file row: nothing happens
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), root.c_str());
    click(200, row_y(*b, 1));
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), (root + "/sub").c_str());
    EXPECT_EQ(names(*b), (std::vector<std::string>{"..", "inner"}));
    click(200, row_y(*b, 0)); // ".." goes up
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), root.c_str());
    EXPECT_TRUE(g_answers.empty());
}

TEST_F(Browser, PathLineEntersAnAncestor)
{
    folder("a");
    folder("a/b");
    setenv("HOME", (root + "/a/b").c_str(), 1);
    auto* b = new MBXLocationSelector();
    b->draw();
    // The path is right-aligned in the line: its last component ends near the right edge and
    // the one before lies left of it; a press there selects the path up to that component.
    bool went_up = false;
    // Text width depends on the font, so the sweep tries up to 67 points from right to left. It
    // stops at the first change to the parent, because a press further left could climb higher.
    for (int x = 520; x > 120 && !went_up; x -= 6) {
        mm->mouse_down(x, 88, kMBXLeftButton, 0);
        mm->mouse_up(x, 88, kMBXLeftButton, 0);
        went_up = std::string(MBXDirectorySelector::current_directory()) == root + "/a";
    }
    EXPECT_TRUE(went_up);
    EXPECT_TRUE(g_answers.empty());
}

TEST_F(Browser, KeysThroughTheManager)
{
    folder("x");
    file("y");
    auto* b = new MBXLocationSelector();
    b->draw();
    // The rows are 0 "..", 1 "x" and 2 "y".
    key(kDown);
    EXPECT_EQ(b->selected_index(), 1);
    key(kEnd);
    EXPECT_EQ(b->selected_index(), 2);
    key(kDown); // clamped
    EXPECT_EQ(b->selected_index(), 2);
    EXPECT_TRUE(b->entry(2).highlight); // files too, from the keyboard
    key(kHome);
    EXPECT_EQ(b->selected_index(), 0);
    key(kUp);
    EXPECT_EQ(b->selected_index(), 0);
    key(kDown);
    // Enter answers Ok with the current folder, whichever row is highlighted.
    key(kReturn);
    EXPECT_EQ(g_answers, (std::vector<Answer>{{130, -1}}));
    EXPECT_EQ(mm->depth(), 0);

    // Tab moves between two buttons, starting from Ok: one Tab reaches Cancel and a second wraps
    // back to Ok.
    struct Case {
        const char* trace;
        std::vector<unsigned> keys;
        int answer;
    } cases[] = {
        {"Tab then Enter answers Cancel", {kTab, kReturn}, -2},
        {"Escape answers Cancel", {kEscape}, -2},
        {"Tab twice then Enter answers Ok", {kTab, kTab, kReturn}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        g_answers.clear();
        // Each case needs a new box, since the previous one was deleted by its answer.
        auto* box = new MBXLocationSelector();
        box->draw();
        for (unsigned k : c.keys)
            key(k);
        // Guards the index below: with no answer recorded, g_answers[0] would read past the end.
        ASSERT_EQ(g_answers.size(), 1u);
        EXPECT_EQ(g_answers[0].action, c.answer);
    }
}

TEST_F(Browser, OkByPointerKeepsTheFolderForTheAnswerRoutine)
{
    folder("chosen");
    setenv("HOME", (root + "/chosen").c_str(), 1);
    mbx_test::g_result = 0; // the routine keeps the box, so its selection can be read
    auto* b = new MBXLocationSelector();
    b->draw();
    mm->mouse_down(380, 357, kMBXLeftButton, 0);
    mm->mouse_up(380, 357, kMBXLeftButton, 0);
    EXPECT_EQ(g_answers, (std::vector<Answer>{{130, -1}}));
    ASSERT_NE(b->get_selection(), nullptr);
    EXPECT_STREQ(b->get_selection(), (root + "/chosen").c_str());
    // Cancel by pointer.
    g_answers.clear();
    // The same box answers again, because a result of 0 left it open after Ok.
    mm->mouse_down(250, 357, kMBXLeftButton, 0);
    mm->mouse_up(250, 357, kMBXLeftButton, 0);
    EXPECT_EQ(g_answers, (std::vector<Answer>{{130, -2}}));
}

TEST_F(Browser, ScrollingStaysInsideTheList)
{
    // Sixty folders and the ".." row give indexes 0 to 60.
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%d", i);
        folder(name);
    }
    auto* b = new MBXLocationSelector();
    b->draw();
    const int L = b->line_height();
    // Page right on a list no wider than 400 keeps offset and bar at 0.
    const ULXFlatScrollBarHorizontal* h = b->horizontal_bar();
    int hx, hy, hw, hh;
    h->get_handle_rect(&hx, &hy, &hw, &hh);
    // Presses three pixels right of the handle, capped at x = 509 for a handle that reaches the
    // end: one ending at 507 would give 510, so 509 is used.
    mm->mouse_down(hx + hw + 3 < 510 ? hx + hw + 3 : 509, 330, kMBXLeftButton, 0);
    mm->mouse_up(0, 0, kMBXLeftButton, 0);
    EXPECT_EQ(b->viewport_x(), 0);
    EXPECT_FLOAT_EQ(h->get_value(), 0.0f);
    // Wheel down in the list moves one row; never past the end.
    mm->mouse_down(200, 200, 5, 0);
    EXPECT_EQ(b->viewport_y(), L);
    // Button 5 is wheel down and 4 wheel up. Two hundred steps are far more than the 61 rows, so
    // the limit is surely reached.
    for (int i = 0; i < 200; ++i)
        mm->mouse_down(200, 200, 5, 0);
    // The spare row matters here. With a line height of 20 the content is 62 * 20 = 1240, so
    // offsets go up to 1016 and the last whole-row one is 1000, which shows row 60 in full.
    // Without it the limit would be 996, the last whole-row offset 980, and row 60 would be cut.
    EXPECT_LE(b->viewport_y(), b->viewport_h() - 224);
    EXPECT_EQ(b->viewport_y() % L, 0);
    for (int i = 0; i < 200; ++i)
        mm->mouse_down(200, 200, 4, 0);
    EXPECT_EQ(b->viewport_y(), 0);
    // Page Down selects the last whole row in view, then a page further, scrolling along.
    key(kPageDown);
    // With a line height of 20, eleven whole rows fit in 224 pixels, so the first Page Down
    // selects row 10 and the second row 21.
    EXPECT_EQ(b->selected_index(), 224 / L - 1);
    key(kPageDown);
    EXPECT_EQ(b->selected_index(), 2 * (224 / L) - 1);
    EXPECT_GT(b->viewport_y(), 0);
    key(kEnd);
    EXPECT_EQ(b->selected_index(), 60);
    const int last = b->entry(60).display_y_pos; // the last row in full view, on a row boundary
    EXPECT_LE(b->viewport_y(), last);
    EXPECT_GE(b->viewport_y() + 224, last + L);
    EXPECT_EQ(b->viewport_y() % L, 0);
}

TEST_F(Browser, ReopenedBrowserStartsWhereTheLastStopped)
{
    folder("deep");
    auto* b = new MBXLocationSelector();
    b->draw();
    click(200, row_y(*b, 1));
    ASSERT_STREQ(MBXDirectorySelector::current_directory(), (root + "/deep").c_str());
    // Destroys the first box, so the folder the next one opens in can only come from the static
    // state.
    mm->clear();
    auto* again = new MBXLocationSelector();
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), (root + "/deep").c_str());
    EXPECT_EQ(names(*again), (std::vector<std::string>{".."}));
}

TEST_F(Browser, AFolderThatCannotBeEnteredLeadsToTheRoot)
{
    // This folder is never created, so entering it fails.
    setenv("HOME", (root + "/missing").c_str(), 1);
    new MBXLocationSelector();
    EXPECT_STREQ(MBXDirectorySelector::current_directory(), "/");
}

class Progress : public mbx_test::ManagerFixture {};

TEST_F(Progress, BarHalfFullUntilSetAndFullAtOne)
{
    auto* p = new MBXProgress(34, -2, "Cancel", "Copying files", "%s", "To <a>/opt/x</a>.");
    EXPECT_FLOAT_EQ(p->progress_bar()->get_value(), 0.5f);
    p->draw();
    // Samples one pixel in the bar's row: strong first and third channels with almost no green
    // count as filled.
    auto bar_purple = [&](int x) {
        const unsigned char* c = px(x, 429);
        return c[0] > 100 && c[1] < 30 && c[2] > 100;
    };
    // The bar runs roughly from x = 24 to 616, so half full ends near 320: 30 is filled and 600 is
    // not.
    EXPECT_TRUE(bar_purple(30));
    EXPECT_FALSE(bar_purple(600));
    // Amber path inside the message.
    int amber = 0;
    // Only the message area is scanned, above the bar and away from the title.
    for (int y = 150; y < 300; ++y)
        for (int x = 0; x < 640; ++x) {
            const unsigned char* c = px(x, y);
            amber += c[0] > 200 && c[1] > 120 && c[1] < 200 && c[2] < 40;
        }
    EXPECT_GT(amber, 10);
    p->set_progress(1.0f);
    p->redraw();
    int x, y, w, h;
    p->get_invalid_area(&x, &y, &w, &h);
    // Bounds rather than exact values: the redrawn area may be larger, but must cover the whole
    // bar or part of it would stay stale on screen.
    EXPECT_LE(x, 24);
    EXPECT_GE(x + w, 616);
    EXPECT_TRUE(bar_purple(30));
    EXPECT_TRUE(bar_purple(612));
}

TEST_F(Progress, AnswersOfTheOneButton)
{
    struct Case {
        const char* trace;
        int action;
        int event; // 0 click on the button, 1 press on it and release elsewhere, 2 Enter, 3 Escape
        std::vector<Answer> answers;
    } cases[] = {
        {"click answers the action", -1, 0, {{36, -1}}},
        {"release elsewhere gives nothing", -2, 1, {}},
        {"Enter answers the action", -2, 2, {{36, -2}}},
        {"Escape answers Cancel even on an Ok box", -1, 3, {{36, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        g_answers.clear();
        // The label is "Ok" in every case, so the answer is seen to follow the action number and
        // not the text.
        auto* p = new MBXProgress(36, c.action, "Ok", "Installation complete", "%s", "Done.");
        p->draw();
        char text[1] = {0};
        switch (c.event) {
        case 0:
            mm->mouse_down(320, 316, kMBXLeftButton, 0);
            mm->mouse_up(320, 316, kMBXLeftButton, 0);
            break;
        case 1:
            mm->mouse_down(320, 316, kMBXLeftButton, 0);
            // The press landed on the button but the release did not, so no answer is given and
            // the box stays open.
            mm->mouse_up(100, 100, kMBXLeftButton, 0);
            break;
        case 2:
            mm->key_down(text, kReturn, 0, 0);
            mm->key_up(text, kReturn, 0, 0);
            break;
        case 3:
            EXPECT_FALSE(mm->key_down(text, kEscape, 0, 0));
            mm->key_up(text, kEscape, 0, 0);
            break;
        }
        EXPECT_EQ(g_answers, c.answers);
        // Removes the box left open by the release elsewhere; after the other cases the answer has
        // already deleted it.
        mm->clear();
    }
}

} // namespace
