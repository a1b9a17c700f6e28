// The folder browser: reading and sorting a folder, the off-screen list image, scrolling, the
// keyboard selection and the pointer and key tables.
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_helpers/ULX_strnatcmp.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_text_box.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Layout of the 640 x 480 page, logical pixels.
constexpr int kFrameX = 111, kFrameY = 80, kFrameW = 418, kFrameH = 260;
constexpr int kListX = 113, kListY = 100, kListW = 400, kListH = 224;
constexpr int kDirMode = 0x4000;
constexpr int kMaxListWidth = 1600;

// The process-wide current folder; allocated by the first browser and kept for the process.
char* g_current_dir = nullptr;

bool is_folder(mode_t m) { return (m & S_IFMT) == kDirMode; }

long elapsed_ms(timespec t0)
{
    return long(ULXEngine::diff_time(t0, ulx_monotonic_now()));
}

void style_bar_colours(auto& bar, ulx_pixbuf* background)
{
    bar.set_background_colour(48, 48, 48);
    bar.set_background_pixbuf(background);
    bar.set_select_colour(128, 0, 128);
    bar.set_radius(2);
}

} // namespace

const char* MBXDirectorySelector::current_directory() { return g_current_dir; }

void MBXDirectorySelector::forget_current_directory()
{
    std::free(g_current_dir);
    g_current_dir = nullptr;
}

MBXDirectorySelector::MBXDirectorySelector()
{
    ULXEngine* e = ULXEngine::Instance(false);
    _mOKButton = new ULXFlatButton(e);
    mbx::style_button(*_mOKButton, _background, "Ok", true);
    _mCANCELButton = new ULXFlatButton(e);
    mbx::style_button(*_mCANCELButton, _background, "Cancel", false);
    _mVersionLabel = new ULXFlatLabel(e);
    mbx::style_version_label(*_mVersionLabel);

    _mVScroller = new ULXFlatScrollBarVertical(e);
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

    if (!g_current_dir) {
        g_current_dir = static_cast<char*>(std::calloc(kPathMax, 1));
        if (const char* home = std::getenv("HOME"); home && g_current_dir) {
            change_dir(home);
        } else if (g_current_dir) {
            std::strcpy(g_current_dir, "/");
            if (!getcwd(g_current_dir, kPathMax))
                std::strcpy(g_current_dir, "/");
        }
    } else if (chdir(g_current_dir) != 0) {
        change_dir("/");
    }
    _mCurrentDirLabel->set_text(g_current_dir ? g_current_dir : "/");
    refresh_viewport();
    _drawn = false;
}

MBXDirectorySelector::~MBXDirectorySelector()
{
    free_entries();
    delete _mOKButton;
    delete _mCANCELButton;
    delete _mVersionLabel;
    delete _mVScroller;
    delete _mHScroller;
    delete _mCurrentDirLabel;
    ulx_pixbuf_destroy_with_allocation(_mViewportPixbuf);
}

void MBXDirectorySelector::free_entries()
{
    for (file_list_entry& f : file_list) {
        std::free(f.filename);
        f = file_list_entry{};
    }
}

void MBXDirectorySelector::change_dir(const char* path)
{
    if (!g_current_dir)
        return;
    if (path && chdir(path) == 0 && getcwd(g_current_dir, kPathMax)) {
        // entered
    } else {
        std::strcpy(g_current_dir, "/");
        if (chdir("/") != 0)
            g_current_dir[0] = '/';
    }
    _mCurrentDirLabel->set_text(g_current_dir);
}

void MBXDirectorySelector::update_progress()
{
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false);
    if (!mm)
        return;
    const long t = elapsed_ms(_mBusyTime0);
    if (mm->get_busy() && t > 150) {
        mm->async_update();
        _mBusyTime0 = ulx_monotonic_now();
    } else if (!mm->get_busy() && t > 100) {
        mm->set_busy(true);
        mm->async_update();
    }
}

void MBXDirectorySelector::refresh_viewport()
{
    _viewport_x = _viewport_y = 0;
    _mVScroller->set_value(0.0f);
    _mHScroller->set_value(0.0f);
    free_entries();

    DIR* dir = g_current_dir ? opendir(g_current_dir) : nullptr;
    _mFontContext.set_colour(255, 255, 255, 255);
    _mFontContext.set_size(12.0f);
    const int L = std::max(1, int(_mFontContext.get_cap_height()) + 3);
    _baseline = int(_mFontContext.get_baseline());

    file_list[0].filename = strdup("..");
    file_list[0].mode = kDirMode;
    file_list[0].display_y_pos = 0;
    _mBusyTime0 = ulx_monotonic_now();

    int width = kListW, count = 1;
    if (dir) {
        int y = L;
        while (count <= kMaxEntries - 1) {
            const dirent* d = readdir(dir);
            if (!d)
                break;
            if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
                continue;
            struct stat st {};
            // An entry whose status cannot be read (a dangling link) stays listed as a file.
            const mode_t mode = fstatat(dirfd(dir), d->d_name, &st, 0) == 0 ? st.st_mode : mode_t(0);
            width = std::max(width, int(_mFontContext.get_string_advance(d->d_name)) + 32);
            file_list[count].filename = strdup(d->d_name);
            file_list[count].mode = mode;
            file_list[count].display_y_pos = y;
            ++count;
            y += L;
            update_progress();
        }
        closedir(dir);
        width = std::min(width, kMaxListWidth);
    }
    const int height = std::max((count + 1) * L, kListH);

    ulx_pixbuf_destroy_with_allocation(_mViewportPixbuf);
    _mViewportPixbuf = ulx_pixbuf_new_with_allocation(width, height);
    _viewport_w = width;
    _viewport_h = height;
    _nfiles = count;
    _lineheight = L;

    for (file_list_entry& f : file_list)
        f.highlight = false;
    _lselect = 0;
    _mBusyTime0 = ulx_monotonic_now();
    for (int n = kMaxEntries; n != 0;) {
        n = lex_sort_names(n);
        update_progress();
    }
    file_list[_lselect].highlight = true;
    list();
    if (PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false))
        mm->set_busy(false);
}

int MBXDirectorySelector::lex_sort_names(int n)
{
    int last = 0;
    for (int i = 1; i < n && i < kMaxEntries; ++i) {
        file_list_entry& p = file_list[i - 1];
        file_list_entry& q = file_list[i];
        if (!p.filename || !q.filename)
            continue;
        const bool pf = is_folder(p.mode), qf = is_folder(q.mode);
        const bool swap = strnatcmp(p.filename, q.filename) <= 0 ? (qf && !pf) : !(pf && !qf);
        if (!swap)
            continue;
        std::swap(p.filename, q.filename);
        std::swap(p.mode, q.mode);
        std::swap(p.hidden, q.hidden);
        last = i;
    }
    return last;
}

void MBXDirectorySelector::clear_viewport_rows(int top, int bottom)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    if (!pb)
        return;
    const int L = _lineheight, half = L / 2;
    for (int y = std::max(0, top); y < std::min(int(pb->y_size), bottom); ++y) {
        unsigned char* row = pb->pixbuf_data + size_t(y) * (size_t(pb->x_size) * 4);
        const bool dot_row = (y + half) % L == 0;
        for (unsigned x = 0; x < pb->x_size; ++x) {
            unsigned char* p = row + size_t(x) * 4;
            p[0] = p[1] = p[2] = dot_row && (int(x) + half) % L == 0 ? 72 : 0;
            p[3] = 192;
        }
    }
}

void MBXDirectorySelector::clear_viewport_background()
{
    if (_mViewportPixbuf)
        clear_viewport_rows(0, int(_mViewportPixbuf->y_size));
}

void MBXDirectorySelector::draw_file(int i)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    const file_list_entry& f = file_list[i];
    if (!pb || !f.filename)
        return;
    int b = (i == 0 || is_folder(f.mode)) ? 255 : 192;
    if (f.highlight) {
        const int top = std::max(0, f.display_y_pos);
        const int bottom = std::min(int(pb->y_size), f.display_y_pos + _lineheight);
        for (int y = top; y < bottom; ++y) {
            unsigned char* row = pb->pixbuf_data + size_t(y) * (size_t(pb->x_size) * 4);
            for (unsigned x = 0; x < pb->x_size; ++x) {
                unsigned char* p = row + size_t(x) * 4;
                p[0] = 134, p[1] = 63, p[2] = 131, p[3] = 192;
            }
        }
        b = 255;
    }
    _mFontContext.set_pos(float(f.display_x_pos), float(_baseline + f.display_y_pos));
    if (is_folder(f.mode) || i == 0) {
        _mFontContext.set_colour(255, 255, 255, 255);
        _mFontContext.draw_string("[");
        _mFontContext.tab(0);
        _mFontContext.draw_string(f.filename);
        _mFontContext.tab(0);
        _mFontContext.draw_string("]");
    } else {
        _mFontContext.set_colour(b, b, b, 255);
        _mFontContext.draw_string(f.filename);
    }
}

void MBXDirectorySelector::redraw_file(int i)
{
    ulx_pixbuf* pb = _mViewportPixbuf;
    if (!pb || i < 0 || i >= _nfiles)
        return;
    const int top = std::max(0, file_list[i].display_y_pos);
    clear_viewport_rows(top, top + _lineheight);
    _mFontContext.set_pixbuf(pb);
    _mFontContext.set_clipping_rect(0.0f, 0.0f, float(pb->x_size), float(pb->y_size));
    _mFontContext.set_size(12.0f);
    draw_file(i);
}

void MBXDirectorySelector::list()
{
    clear_viewport_background();
    if (!_mViewportPixbuf)
        return;
    _mFontContext.set_pixbuf(_mViewportPixbuf);
    _mFontContext.set_clipping_rect(0.0f, 0.0f, float(_viewport_w), float(_viewport_h));
    _mFontContext.set_size(12.0f);
    for (int i = 0; i < _nfiles; ++i)
        draw_file(i);
    _mVScroller->set_span(float(kListH) / float(_viewport_h) * 100.0f);
    _mHScroller->set_span(float(kListW) / float(_viewport_w) * 100.0f);
}

void MBXDirectorySelector::clear_selection()
{
    for (int i = 0; i < _nfiles; ++i)
        file_list[i].highlight = false;
    _lselect = 0;
}

void MBXDirectorySelector::set_vertical_value()
{
    const int range = _viewport_h - kListH;
    _mVScroller->set_value(range > 0 ? float(_viewport_y) / float(range) * 100.0f : 0.0f);
}

void MBXDirectorySelector::set_horizontal_value()
{
    const int range = _viewport_w - kListW;
    _mHScroller->set_value(range > 0 ? float(_viewport_x) / float(range) * 100.0f : 0.0f);
}

void MBXDirectorySelector::realign_viewport(int i)
{
    if (i < 0 || i >= _nfiles)
        return;
    const int L = _lineheight;
    const int y = file_list[i].display_y_pos;
    if (y < _viewport_y)
        _viewport_y = y;
    if (y > _viewport_y + 223)
        _viewport_y = y + L - kListH;
    _viewport_y = L * int(std::ceil(float(_viewport_y) / float(L)));
    if (_viewport_y < 0)
        _viewport_y = 0;
    if (_viewport_y > _viewport_h - kListH)
        _viewport_y = _viewport_h - kListH;
    set_vertical_value();
}

void MBXDirectorySelector::set_selection(int index)
{
    file_list[_lselect].highlight = false;
    redraw_file(_lselect);
    _lselect = std::clamp(index, 0, std::max(0, _nfiles - 1));
    file_list[_lselect].highlight = true;
    redraw_file(_lselect);
}

void MBXDirectorySelector::file_select_lineup()
{
    set_selection(_lselect - 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_linedown()
{
    set_selection(_lselect + 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_home()
{
    set_selection(0);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_end()
{
    set_selection(_nfiles - 1);
    realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_pageup()
{
    const int L = _lineheight;
    const int top = int(std::ceil(float(_viewport_y) / float(L)));
    const int target = _lselect == top ? top - kListH / L : top;
    set_selection(target);
    if (target != top)
        realign_viewport(_lselect);
}

void MBXDirectorySelector::file_select_pagedown()
{
    const int L = _lineheight;
    const int first = int(std::floor(float(_viewport_y) / float(L)));
    const int page = kListH / L;
    const int bottom = first + page - 1;
    const int target = _lselect == bottom ? first + 2 * page - 1 : bottom;
    set_selection(target);
    if (target != bottom)
        realign_viewport(_lselect);
}

void MBXDirectorySelector::scroll_vertically(int dy)
{
    // The view stops on whole lines: rounded away from the edge it moves towards.
    const float L = float(_lineheight);
    if (dy < 0)
        _viewport_y = int(L * std::ceil(float(std::max(_viewport_y + dy, 0)) / L));
    else
        _viewport_y = int(L * std::floor(float(std::min(_viewport_y + dy, _viewport_h - kListH)) / L));
    set_vertical_value();
}

void MBXDirectorySelector::viewport_lineup() { scroll_vertically(-_lineheight); }

void MBXDirectorySelector::viewport_linedown() { scroll_vertically(_lineheight); }

void MBXDirectorySelector::viewport_pageup() { scroll_vertically(-kListH); }

void MBXDirectorySelector::viewport_pagedown() { scroll_vertically(kListH); }

void MBXDirectorySelector::viewport_page_left()
{
    _viewport_x = std::max(_viewport_x - kListW, 0);
    set_horizontal_value();
}

void MBXDirectorySelector::viewport_page_right()
{
    _viewport_x = std::max(0, std::min(_viewport_x + kListW, _viewport_w - kListW));
    set_horizontal_value();
}

void MBXDirectorySelector::draw_title()
{
    ULXFontContext& fc = _mFontContext;
    fc.set_pixbuf(_pixbuf);
    fc.set_clipping_rect(0.0f, 0.0f, float(_width), float(_height));
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(18.0f);
    const float cap = fc.get_cap_height();
    fc.set_pos(0.0f, 25.0f);
    mbx::draw_centred(fc, mbx::title_line1(), _width);
    fc.set_size(12.0f);
    fc.set_pos(0.0f, 25.0f + cap);
    mbx::draw_centred(fc, mbx::title_line2(), _width);
    fc.set_pos(0.0f, 25.0f + 2.5f * cap);
    mbx::draw_centred(fc, mbx::folder_prompt(), _width);
}

void MBXDirectorySelector::draw_buttons()
{
    mbx::place_and_draw(*_mOKButton, _pixbuf, _width / 2 + 20, 341);
    mbx::place_and_draw(*_mCANCELButton, _pixbuf, _width / 2 - 116, 341);
}

void MBXDirectorySelector::draw_viewport()
{
    if (!_mViewportPixbuf || !_pixbuf)
        return;
    ulxline_block_fill_to_pixbuf(_pixbuf, kFrameX, kFrameY, kFrameW, kFrameH, 27, 27, 27);
    for (const auto& [x, y] : {std::pair{kFrameX, kFrameY}, std::pair{kFrameX, kFrameY + kFrameH - 1},
                              std::pair{kFrameX + kFrameW - 1, kFrameY},
                              std::pair{kFrameX + kFrameW - 1, kFrameY + kFrameH - 1}})
        ulxline_copy_pixel_to_pixbuf(_pixbuf, x, y, 0, 0, 0, 255);
    _mVScroller->draw(_pixbuf);
    _mHScroller->draw(_pixbuf);
    _mCurrentDirLabel->draw(_pixbuf);
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, kListX, kListY, kListX, kListY, kListW, kListH);
    const int w = _viewport_w < _viewport_x + kListW ? _viewport_w - _viewport_x - 1 : kListW - 1;
    const int h = _viewport_h < _viewport_y + kListH ? _viewport_h - _viewport_y - 1 : kListH - 1;
    if (w > 0 && h > 0)
        ulx_pixbuf_combine(_mViewportPixbuf, _pixbuf, _viewport_x, _viewport_y, kListX, kListY, w, h);
    if (_background)
        for (const auto& [x, y] : {std::pair{kListX, kListY}, std::pair{kListX + kListW - 1, kListY},
                                  std::pair{kListX, kListY + kListH - 1},
                                  std::pair{kListX + kListW - 1, kListY + kListH - 1}})
            ulx_pixbuf_copy(_background, _pixbuf, x, y, x, y, 1, 1);
}

void MBXDirectorySelector::draw()
{
    if (!_visible || !_pixbuf)
        return;
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
    draw_title();
    _mVersionLabel->set_pos_x(540);
    _mVersionLabel->set_pos_y(456);
    _mVersionLabel->draw(_pixbuf);
    mbx::draw_maker_line(_mFontContext, _pixbuf, _width, _height);
    draw_buttons();
    draw_viewport();
    _invalid = {};
    merge_rects(0, 0, _width, _height);
    _drawn = true;
}

void MBXDirectorySelector::redraw()
{
    if (!_visible || !_pixbuf)
        return;
    if (!_drawn) {
        draw();
        return;
    }
    int x, y, w, h;
    _mVScroller->redraw(_pixbuf);
    _mVScroller->get_invalid_area(&x, &y, &w, &h);
    merge_rects(x, y, w, h);
    _mHScroller->redraw(_pixbuf);
    _mHScroller->get_invalid_area(&x, &y, &w, &h);
    merge_rects(x, y, w, h);
    _mCurrentDirLabel->redraw(_pixbuf);
    _mCurrentDirLabel->get_invalid_area(&x, &y, &w, &h);
    merge_rects(x, y, w, h);
    for (ULXFlatButton* b : {_mOKButton, _mCANCELButton}) {
        if (!b->get_drty())
            continue;
        b->redraw(_pixbuf);
        b->get_invalid_area(&x, &y, &w, &h);
        merge_rects(x, y, w, h);
        b->set_drty(false);
    }
    draw_viewport();
    if (_invalid.w != 0 || _invalid.h != 0) {
        const int right = std::max(_invalid.x + _invalid.w, 513), bottom = std::max(_invalid.y + _invalid.h, 324);
        _invalid.x = std::min(_invalid.x, kListX);
        _invalid.y = std::min(_invalid.y, kListY);
        _invalid.w = right - _invalid.x;
        _invalid.h = bottom - _invalid.y;
    } else {
        _invalid = {kListX, kListY, kListW, kListH};
    }
}

void MBXDirectorySelector::get_invalid_area(int* x, int* y, int* w, int* h)
{
    _invalid.take(x, y, w, h);
}

bool MBXDirectorySelector::mouse_down(int x, int y, int button)
{
    if (button == 4 || button == 5) {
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
    if (_mOKButton->focus(x, y)) {
        mbx::press(*_mOKButton, _mCANCELButton);
    } else if (_mCANCELButton->focus(x, y)) {
        mbx::press(*_mCANCELButton, _mOKButton);
    } else if (_mVScroller->focus(x, y)) {
        if (_mVScroller->begin_update(x, y))
            _mVScroller->set_select(true);
        else if (_mVScroller->pageup(x, y))
            viewport_pageup();
        else if (_mVScroller->pagedown(x, y))
            viewport_pagedown();
        return true;
    } else if (_mHScroller->focus(x, y)) {
        if (_mHScroller->begin_update(x, y))
            _mHScroller->set_select(true);
        else if (_mHScroller->page_left(x, y))
            viewport_page_left();
        else if (_mHScroller->page_right(x, y))
            viewport_page_right();
        return true;
    } else if (_mCurrentDirLabel->begin_update(x, y)) {
        _mCurrentDirLabel->set_select(true);
        _mCurrentDirLabel->select_path(x, y);
        return true;
    } else {
        clear_selection();
        if (in_list(x, y)) {
            const int Y = y - kListY;
            for (int i = 0; i < _nfiles; ++i) {
                const int d = file_list[i].display_y_pos - _viewport_y;
                if (d <= Y && Y <= d + 11) {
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
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::mouse_moved(int x, int y, float dx, float dy)
{
    if (_mOKButton->get_select()) {
        _mOKButton->set_state(_mOKButton->focus(x, y));
        _mOKButton->set_drty(true);
    } else if (_mCANCELButton->get_select()) {
        _mCANCELButton->set_state(_mCANCELButton->focus(x, y));
        _mCANCELButton->set_drty(true);
    } else if (_mVScroller->get_select()) {
        _mVScroller->update_value(dy);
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
    _mOKButton->end_update();
    _mCANCELButton->end_update();
    _mVScroller->end_update();
    _mHScroller->end_update();
}

bool MBXDirectorySelector::mouse_up(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    if (_mOKButton->get_state() && _mOKButton->get_select()) {
        _mOKButton->set_state(false);
        _mOKButton->set_drty(true);
        end_all_selections();
        std::snprintf(_selection, sizeof _selection, "%s", g_current_dir ? g_current_dir : "/");
        answer(PC60::kAnswerOk);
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
            if (!file_list[i].highlight || !is_folder(file_list[i].mode) || !file_list[i].filename)
                continue;
            char name[kPathMax];
            std::snprintf(name, sizeof name, "%s", file_list[i].filename);
            change_dir(name);
            refresh_viewport();
            break;
        }
        end_all_selections();
    }
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::keypress_tab()
{
    mbx::move_default(*_mOKButton, *_mCANCELButton);
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::keypress_enter()
{
    mbx::press_default(*_mOKButton, *_mCANCELButton);
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::keyrelease_enter()
{
    if (_mOKButton->get_state()) {
        _mOKButton->set_state(false);
        end_all_selections();
        std::snprintf(_selection, sizeof _selection, "%s", g_current_dir ? g_current_dir : "/");
        answer(PC60::kAnswerOk);
    } else if (_mCANCELButton->get_state()) {
        answer(PC60::kAnswerCancel);
    }
    return true;
}

bool MBXDirectorySelector::keypress_escape()
{
    mbx::press_cancel(*_mOKButton, *_mCANCELButton);
    _mOKButton->set_drty(true);
    _mCANCELButton->set_drty(true);
    return true;
}

bool MBXDirectorySelector::keyrelease_escape()
{
    answer(PC60::kAnswerCancel);
    return true;
}
