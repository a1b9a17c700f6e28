// The folder browser's pointer and key input: the list, the scroll bars and the path line;
// the dialogue handles the buttons' presses and Tab, Enter and Escape.
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include <cstdio>

// Turns pointer presses, drags and releases into changes of the view, the highlighted row or the
// current folder. A press picks one target in a fixed order: wheel, dialogue buttons, scroll bars,
// path line, list. It leaves its mark in that target's select flag or in a row's highlight. Moves
// and the release read those marks instead of testing the position afresh, except that a release
// must still lie in the list to enter a folder. Changing folder takes change_dir and then
// refresh_viewport, which rebuilds the listing; an answer can delete the box, so it comes last on
// its path.
bool MBXDirectorySelector::mouse_down(int x, int y, int button)
{
    if (button == 4 || button == 5) {
        // The wheel also works over the vertical bar; anywhere else it is refused, so the view
        // stays put.
        if (!in_list(x, y) && !_mVScroller->focus(x, y))
            return false;
        if (button == 4)
            viewport_lineup();
        else
            viewport_linedown();
        return true;
    }
    if (button != kMBXLeftButton)
        return false;
    if (MBXDialogue::mouse_down(x, y, button))
        return true; // on Ok or Cancel
    // On a bar's handle a press starts its drag; on its tray the view moves a page that way.
    using Page = void (MBXDirectorySelector::*)();
    // Both page tests are arguments, so they are worked out before begin_update runs. The result
    // is true even when neither handle nor tray was hit, which keeps a press on a bar from
    // reaching the list below.
    auto press_bar = [&](auto& bar, bool before, bool after, Page page_before, Page page_after) {
        if (bar.begin_update(x, y))
            bar.set_select(true);
        else if (before)
            (this->*page_before)();
        else if (after)
            (this->*page_after)();
        return true;
    };
    if (_mVScroller->focus(x, y))
        return press_bar(*_mVScroller, _mVScroller->pageup(x, y), _mVScroller->pagedown(x, y),
                         &MBXDirectorySelector::viewport_pageup, &MBXDirectorySelector::viewport_pagedown);
    if (_mHScroller->focus(x, y))
        return press_bar(*_mHScroller, _mHScroller->page_left(x, y), _mHScroller->page_right(x, y),
                         &MBXDirectorySelector::viewport_page_left, &MBXDirectorySelector::viewport_page_right);
    if (_mCurrentDirLabel->begin_update(x, y)) {
        _mCurrentDirLabel->set_select(true);
        _mCurrentDirLabel->select_path(x, y);
        return true;
    }
    // In the list a press highlights a folder row; the release enters it.
    clear_selection();
    // The press has already cleared the old highlight, so one that misses the rows simply leaves
    // nothing selected.
    if (in_list(x, y)) {
        const int Y = y - kListY;
        for (int i = 0; i < _nfiles; ++i) {
            // Rows are stored in image coordinates; taking off _viewport_y gives the place in the
            // window. A row at 48 with the view at 36 is hit for Y from 12 to 23.
            const int d = file_list[i].display_y_pos - _viewport_y;
            if (d <= Y && Y <= d + 11) {
                // A plain file becomes the starting point for the cursor keys but gets no
                // highlight, so the release has nothing to enter.
                _lselect = i;
                if (is_folder(file_list[i].mode))
                    file_list[i].highlight = true;
                break;
            }
        }
    }
    list();
    return true;
}

bool MBXDirectorySelector::mouse_moved(int x, int y, float dx, float dy)
{
    if (MBXDialogue::mouse_moved(x, y, dx, dy))
        return true; // a held button follows the pointer
    if (_mVScroller->get_select()) {
        _mVScroller->update_value(dy);
        // The bar's value is a percentage of the hidden height, the reverse of set_vertical_value:
        // 50 with 300 hidden pixels gives 150. A drag is not rounded to whole lines, unlike the
        // wheel and page steps.
        _viewport_y = int(_mVScroller->get_value() * 0.01f * float(_viewport_h - kListH));
    } else if (_mHScroller->get_select()) {
        _mHScroller->update_value(dx);
        _viewport_x = int(_mHScroller->get_value() * 0.01f * float(_viewport_w - kListW));
    } else {
        return false;
    }
    return true;
}

void MBXDirectorySelector::end_all_selections()
{
    end_updates();
    _mVScroller->end_update();
    _mHScroller->end_update();
}

void MBXDirectorySelector::answer_ok()
{
    end_all_selections();
    // Filled in before answer(), since the handler is given this box and the box may be gone
    // afterwards. Without a current directory the root is reported.
    std::snprintf(_selection, sizeof _selection, "%s", current_directory() ? current_directory() : "/");
    answer(PC60::kAnswerOk);
}

bool MBXDirectorySelector::mouse_up(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    // State and select must both be set for the release to count as a click on the button.
    if (_mOKButton->get_state() && _mOKButton->get_select()) {
        _mOKButton->set_state(false);
        _mOKButton->set_drty(true);
        answer_ok();
        // Leaves at once, because the lines at the end touch the buttons and the box may no longer
        // exist.
        return true;
    }
    if (_mCANCELButton->get_state() && _mCANCELButton->get_select()) {
        _mCANCELButton->set_state(false);
        _mCANCELButton->set_drty(true);
        end_all_selections();
        answer(PC60::kAnswerCancel);
        return true;
    }
    if (_mCurrentDirLabel->get_select()) {
        if (const char* prefix = _mCurrentDirLabel->get_selected_path(); prefix && prefix[0]) {
            char path[kPathMax];
            // The path is copied so that change_dir does not work from text held by the label.
            std::snprintf(path, sizeof path, "%s", prefix);
            change_dir(path);
            refresh_viewport();
        }
        _mCurrentDirLabel->end_update();
    } else if (_mVScroller->get_select() || _mHScroller->get_select()) {
        _mVScroller->end_update();
        _mHScroller->end_update();
    } else if (in_list(x, y)) {
        for (int i = 0; i < _nfiles; ++i) {
            // Looks for the highlighted folder, not for the row under the pointer: a press on one
            // row released over another still enters the first.
            if (!file_list[i].highlight || !is_folder(file_list[i].mode) || !file_list[i].filename)
                continue;
            char name[kPathMax];
            std::snprintf(name, sizeof name, "%s", file_list[i].filename);
            change_dir(name);
            refresh_viewport();
            // refresh_viewport has replaced the entries, so the index no longer belongs to the
            // list being walked.
            break;
        }
        end_all_selections();
    }
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::keyrelease_enter()
{
    if (_mOKButton->get_state()) {
        // Released before the answer, so that Ok does not stay down if the handler keeps the box.
        _mOKButton->set_state(false);
        answer_ok();
    } else if (_mCANCELButton->get_state()) {
        answer(PC60::kAnswerCancel);
    }
    return true;
}
