// The folder browser's listing: a folder read into the entry slots, folders first in natural
// order, with the busy overlay stepped while a long listing runs.
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_helpers/ULX_strnatcmp.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

long elapsed_ms(timespec t0)
{
    return long(ULXEngine::diff_time(t0, ulx_monotonic_now()));
}

} // namespace

void MBXDirectorySelector::free_entries()
{
    for (file_list_entry& f : file_list) {
        std::free(f.filename);
        // The null name left here marks the slot as empty, which the sort and draw_file both skip.
        f = file_list_entry{};
    }
}

// The overlay appears once 100 ms have passed and is then stepped at intervals of over 150 ms.
// Showing it does not restart the clock: calls at 101 and 151 ms show it and then step it, and the
// next step waits for another 150.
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

// Rebuilds everything that depends on the current folder: entries, image, measures, order and
// selection. Call it after the directory has changed; the old names and the old image are released
// here.
void MBXDirectorySelector::refresh_viewport()
{
    _viewport_x = _viewport_y = 0;
    _mVScroller->set_value(0.0f);
    _mHScroller->set_value(0.0f);
    free_entries();

    // If the folder cannot be opened, the list holds just the \"..\" row, so there is still a way
    // out.
    DIR* dir = current_directory() ? opendir(current_directory()) : nullptr;
    _mFontContext.set_colour(255, 255, 255, 255);
    _mFontContext.set_size(12.0f);
    // The line height is a divisor in drawing and scrolling, so it must not reach zero.
    const int L = std::max(1, int(_mFontContext.get_cap_height()) + 3);
    _baseline = int(_mFontContext.get_baseline());

    file_list[0].filename = strdup("..");
    file_list[0].mode = kDirMode;
    file_list[0].display_y_pos = 0;
    _mBusyTime0 = ulx_monotonic_now();

    int width = kListW, count = 1;
    if (dir) {
        int y = L;
        // Slot 0 is taken, and reading stops when the slots are full; further entries are not
        // listed.
        while (count <= kMaxEntries - 1) {
            const dirent* d = readdir(dir);
            if (!d)
                break;
            if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
                continue;
            struct stat st {};
            // An entry whose status cannot be read (a dangling link) stays listed as a file.
            const mode_t mode = fstatat(dirfd(dir), d->d_name, &st, 0) == 0 ? st.st_mode : mode_t(0);
            // The 32 pixels leave room beside the name, as folders are drawn with brackets round
            // it.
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
    // The spare line matters when scrolling rounds the view down to a whole line: less than one
    // line is lost, so the last entry still shows in full. The minimum of kListH keeps the scroll
    // range from going negative.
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
    // Passes repeat until one makes no swap and returns 0. Starting from kMaxEntries is harmless,
    // since pairs with an empty slot are skipped.
    for (int n = kMaxEntries; n != 0;) {
        n = lex_sort_names(n);
        update_progress();
    }
    // Set after sorting, because the highlight belongs to the slot and does not travel with the
    // name.
    file_list[_lselect].highlight = true;
    list();
    if (PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false))
        mm->set_busy(false);
}

// One bubble pass over the first n slots. It returns the position of the last swap, beyond which
// the order is settled, so the next pass can stop there.
int MBXDirectorySelector::lex_sort_names(int n)
{
    int last = 0;
    for (int i = 1; i < n && i < kMaxEntries; ++i) {
        file_list_entry& p = file_list[i - 1];
        file_list_entry& q = file_list[i];
        if (!p.filename || !q.filename)
            continue;
        const bool pf = is_folder(p.mode), qf = is_folder(q.mode);
        // Folders go first whatever their names: file \"a\" before folder \"b\" is swapped, folder
        // \"b\" before file \"a\" is kept. Within one kind the natural order decides, \"file2\"
        // before \"file10\"; equal names are not swapped, or the passes would never end.
        const bool swap = strnatcmp(p.filename, q.filename) <= 0 ? (qf && !pf) : !(pf && !qf);
        if (!swap)
            continue;
        // display_y_pos stays with the slot, so sorting moves names between rows that are already
        // laid out.
        std::swap(p.filename, q.filename);
        std::swap(p.mode, q.mode);
        std::swap(p.hidden, q.hidden);
        last = i;
    }
    return last;
}
