// The folder browser: its widgets, and the process-wide current folder it starts in and walks.
#include "messagebox/MBX_directory_selector.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The process-wide current folder; allocated by the first browser and kept for the process.
char* g_current_dir = nullptr;

// The parameter is auto because the vertical and horizontal bars are separate classes that share
// these setters.
void style_bar_colours(auto& bar, ulx_pixbuf* background)
{
    bar.set_background_colour(48, 48, 48);
    bar.set_background_pixbuf(background);
    bar.set_select_colour(128, 0, 128);
    bar.set_radius(2);
}

} // namespace

const char* MBXDirectorySelector::current_directory() { return g_current_dir; }

// Pointers obtained from current_directory() become invalid here. The null makes the next browser
// allocate the buffer anew.
void MBXDirectorySelector::forget_current_directory()
{
    std::free(g_current_dir);
    g_current_dir = nullptr;
}

MBXDirectorySelector::MBXDirectorySelector()
{
    // Lower than the plain dialogue's row at 300: the list's frame ends at 80 + 260 = 340, so the
    // buttons start just below it.
    _buttons_y = kButtonsY;
    ULXEngine* e = ULXEngine::Instance(false);
    _mVScroller = new ULXFlatScrollBarVertical(e);
    // The list covers x 113 to 513 and y 100 to 324, so this bar stands one pixel to its right and
    // the horizontal one, at 325, one pixel below.
    _mVScroller->set_pos_x(514);
    _mVScroller->set_pos_y(kListY);
    _mVScroller->set_width(12);
    _mVScroller->set_height(222);
    style_bar_colours(*_mVScroller, _background);
    _mHScroller = new ULXFlatScrollBarHorizontal(e);
    _mHScroller->set_pos_x(kListX);
    _mHScroller->set_pos_y(325);
    _mHScroller->set_width(398);
    _mHScroller->set_height(12);
    style_bar_colours(*_mHScroller, _background);

    _mCurrentDirLabel = new ULXFlatTextBox(e);
    _mCurrentDirLabel->set_pos_x(113);
    _mCurrentDirLabel->set_pos_y(80);
    _mCurrentDirLabel->set_width(413);
    _mCurrentDirLabel->set_height(18);
    _mCurrentDirLabel->set_colour(32, 32, 32);
    _mCurrentDirLabel->set_text_colour(255, 255, 255);
    _mCurrentDirLabel->set_text_highlight_colour(255, 255, 255);
    _mCurrentDirLabel->set_background_colour(48, 48, 48);
    _mCurrentDirLabel->set_background_pixbuf(_background);
    _mCurrentDirLabel->set_justify(2);
    _mCurrentDirLabel->set_radius(2);

    // Has to follow the creation of the path line, since change_dir() writes to it. The first
    // browser starts in HOME, or in the working directory when HOME is not set; later ones return
    // to the remembered folder, or to the root if it can no longer be entered.
    if (!g_current_dir) {
        g_current_dir = static_cast<char*>(std::calloc(kPathMax, 1));
        if (const char* home = std::getenv("HOME"); home && g_current_dir) {
            change_dir(home);
        } else if (g_current_dir) {
            std::strcpy(g_current_dir, "/");
            // A failed getcwd may leave the buffer undefined, hence the second copy of "/".
            if (!getcwd(g_current_dir, kPathMax))
                std::strcpy(g_current_dir, "/");
        }
    } else if (chdir(g_current_dir) != 0) {
        change_dir("/");
    }
    // Needed even after change_dir(): returning to the remembered folder sets no text, and a
    // failed allocation leaves no path to show.
    _mCurrentDirLabel->set_text(g_current_dir ? g_current_dir : "/");
    refresh_viewport();
    _drawn = false;
}

MBXDirectorySelector::~MBXDirectorySelector()
{
    free_entries();
    delete _mVScroller;
    delete _mHScroller;
    delete _mCurrentDirLabel;
    ulx_pixbuf_destroy_with_allocation(_mViewportPixbuf);
}

// Changes the folder and the path line but not the listing, so a caller has to follow it with
// refresh_viewport(), as the constructor does.
void MBXDirectorySelector::change_dir(const char* path)
{
    if (!g_current_dir)
        return;
    // The path is read back with getcwd, so the stored one is absolute: ".." entered from /usr/lib
    // is kept as /usr. If either call fails the browser goes to the root.
    if (path && chdir(path) == 0 && getcwd(g_current_dir, kPathMax)) {
        // entered
    } else {
        std::strcpy(g_current_dir, "/");
        if (chdir("/") != 0)
            g_current_dir[0] = '/';
    }
    _mCurrentDirLabel->set_text(g_current_dir);
}
