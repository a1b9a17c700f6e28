// The installers' folder browser: a two-button box that lists the folders and files of the
// current folder, walks the tree by pointer, keys and the clickable path line, and answers Ok
// with the current folder or Cancel. The current folder is process-wide (and the process's
// working directory), so a browser opened again starts where the last one stopped.
//
// Its sources follow its parts: the box and its current folder (MBX_directory_selector.cpp),
// reading and sorting a folder (_listing), the off-screen list image (_list_image), the view
// and the keyboard selection (_scrolling), pointer and key input (_input), drawing (_drawing).
#pragma once
#include "messagebox/MBX_dialogue.h"
#include <sys/stat.h>
#include <sys/types.h>
#include <ctime>

class ULXFlatScrollBarVertical;
class ULXFlatScrollBarHorizontal;
class ULXFlatTextBox;

struct file_list_entry {
    char* filename = nullptr; // owned copy; null for a slot not in use
    bool hidden = false;
    bool highlight = false;
    mode_t mode = 0;
    int display_x_pos = 0;
    int display_y_pos = 0;
    int display_name_size = 0;
};

class MBXDirectorySelector : public MBXDialogue {
public:
    static constexpr int kMaxEntries = 2048;
    static constexpr int kPathMax = 4096;

    MBXDirectorySelector();
    ~MBXDirectorySelector() override;

    // The folder chosen with Ok; null until then.
    const char* get_selection() const { return _selection[0] ? _selection : nullptr; }

    // Tab, Enter and Escape presses, Escape's release and the buttons' share of the pointer
    // are the dialogue's.
    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool mouse_moved(int x, int y, float dx, float dy) override;
    bool keypress_pageup() override { file_select_pageup(); return true; }
    bool keypress_pagedown() override { file_select_pagedown(); return true; }
    bool keypress_cursorup() override { file_select_lineup(); return true; }
    bool keypress_cursordown() override { file_select_linedown(); return true; }
    bool keypress_home() override { file_select_home(); return true; }
    bool keypress_end() override { file_select_end(); return true; }
    bool keyrelease_enter() override;
    bool keyrelease_pageup() override { return false; }
    bool keyrelease_pagedown() override { return false; }
    bool keyrelease_cursorup() override { return true; }
    bool keyrelease_cursordown() override { return true; }
    bool keyrelease_home() override { return false; }
    bool keyrelease_end() override { return false; }
    void redraw() override;

    // For tests: the listing and the view.
    int entry_count() const { return _nfiles; }
    const file_list_entry& entry(int i) const { return file_list[i]; }
    int selected_index() const { return _lselect; }
    int viewport_x() const { return _viewport_x; }
    int viewport_y() const { return _viewport_y; }
    int viewport_w() const { return _viewport_w; }
    int viewport_h() const { return _viewport_h; }
    int line_height() const { return _lineheight; }
    const ULXFlatScrollBarVertical* vertical_bar() const { return _mVScroller; }
    const ULXFlatScrollBarHorizontal* horizontal_bar() const { return _mHScroller; }
    static const char* current_directory();
    // Forgets the process-wide folder, so the next browser starts from HOME again.
    static void forget_current_directory();

protected:
    void change_dir(const char* path);
    void refresh_viewport();
    int lex_sort_names(int n);
    void update_progress();
    void list();
    void draw_file(int i);
    void redraw_file(int i);
    void clear_viewport_background();
    // Rows top..bottom of the list image back to its dotted ground (clipped to the image).
    void clear_viewport_rows(int top, int bottom);
    void clear_selection();
    void realign_viewport(int i);
    void file_select_lineup();
    void file_select_linedown();
    void file_select_pageup();
    void file_select_pagedown();
    void file_select_home();
    void file_select_end();
    // Moves the view by dy pixels, kept inside the list and on whole lines.
    void scroll_vertically(int dy);
    void viewport_lineup();
    void viewport_linedown();
    void viewport_pageup();
    void viewport_pagedown();
    void viewport_page_left();
    void viewport_page_right();
    void draw_title() override;
    // The list's frame, scroll bars, path line and window, between the title and the buttons.
    void draw_content() override { draw_viewport(); }
    void draw_viewport();

private:
    // Layout of the 640 x 480 page, logical pixels.
    static constexpr int kFrameX = 111, kFrameY = 80, kFrameW = 418, kFrameH = 260;
    static constexpr int kListX = 113, kListY = 100, kListW = 400, kListH = 224;
    static constexpr int kButtonsY = 341;
    static constexpr int kMaxListWidth = 1600;
    static constexpr mode_t kDirMode = 0x4000;
    static bool is_folder(mode_t m) { return (m & S_IFMT) == kDirMode; }
    bool in_list(int x, int y) const { return x >= 114 && x <= 512 && y >= 101 && y <= 323; }

    void free_entries();
    void set_selection(int index);
    void set_vertical_value();
    void set_horizontal_value();
    void end_all_selections();
    // The Ok answer with the current folder as the selection.
    void answer_ok();

    ULXFlatScrollBarVertical* _mVScroller = nullptr;
    ULXFlatScrollBarHorizontal* _mHScroller = nullptr;
    ULXFlatTextBox* _mCurrentDirLabel = nullptr;
    ulx_pixbuf* _mViewportPixbuf = nullptr;
    timespec _mBusyTime0{};
    file_list_entry file_list[kMaxEntries];
    int _viewport_x = 0, _viewport_y = 0;
    int _viewport_h = 0, _viewport_w = 0;
    int _nfiles = 0;
    int _lineheight = 1, _baseline = 0;
    int _lselect = 0;
    char _selection[kPathMax] = {};
};

// The same box under the id the installers' answer routine expects.
class MBXLocationSelector : public MBXDirectorySelector {
public:
    static constexpr int kId = 130;
    MBXLocationSelector() { set_id(kId); }
};
