// The process-wide pop-up panel: a top-level toolkit window of 640 x 480 logical pixels times a
// screen-dependent scale in which the message-box manager shows one box (the About box from
// INFO, error boxes, the exit confirmation). A reference-counted singleton that editors and
// controllers hold while they live; its window opens on demand and closes when no visible box
// is left. Opening, closing and every callback run on the thread that pumps the toolkit; a
// close asked from another thread is handed to that thread.
#pragma once
#include "messagebox/PC60_box_window.h"
#include <atomic>
#include <mutex>
#include <thread>

namespace DS49 {

// Open modes.
inline constexpr int kOpenAbout = 1;
inline constexpr int kOpenWarning = 2; // error box, id 160
inline constexpr int kOpenError = 3;   // error box, id 64
inline constexpr int kOpenExit = 4;    // exit confirmation, id 132 (the About box on Windows)

class UserControlPanel : public PC60::BoxWindow {
public:
    // The panel; with create, makes it (reference count 1) when there is none yet. Without
    // create, null when none exists. Lookups of an existing panel take no lock.
    static UserControlPanel* Instance(bool create);

    void init() {}
    void reset() {}
    void retain();
    // The release that takes the count to 0 destroys the panel, its window closed first (from
    // any thread: a callback of it in flight returns before); the next Instance(true) makes a new
    // one.
    void release();

    // Opens the window with the box of the mode (nothing when it is open). Caption and message
    // are shown verbatim; null means none.
    void ucxopen(int mode, const char* caption, const char* message);
    void ucxopen() { ucxopen(0, nullptr, nullptr); }
    void aboutmsg();
    // Closes the window when it is open. From a thread other than the one that opened it, the
    // close is handed to that thread's next pump step.
    void ucxclose();
    // Opens and pumps the toolkit until no visible box is left.
    void ucxmodal(int mode, const char* caption, const char* message);
    void ucxmodal() { ucxmodal(0, nullptr, nullptr); }

    bool get_visible() const { return _visible.load(std::memory_order_acquire); }
    bool is_open() const { return get_visible(); }
    int ref_count() const { return _ref; }

    // A close asked from another thread is carried out by the next expose.
    void expose_handler(int x, int y, int w, int h) override;
    bool window_close_handler() override;

    // Brings the window up to date after input: the manager's changed area, scaled, is queued.
    void redraw_mm() { refresh(); }

private:
    UserControlPanel();
    ~UserControlPanel() override;
    bool window_open() const override { return get_visible(); }
    void close_window() override { close_now(); }
    void close_now();

    int _ref = 1; // the count of creation belongs to no user
    std::atomic<bool> _visible{false};
    std::thread::id _owner;                  // the thread that opened the window
    std::atomic<bool> _close_requested{false}; // set by ucxclose from another thread

    static std::atomic<UserControlPanel*> _mInstance; // read without the lock
    static std::mutex _mLock;
};

// What the editors' INFO button calls: the About box in the pop-up panel.
void open_about_box();

// The share of the panel an editor or a controller holds while it lives: the panel retained, or
// made (its count of creation the share) when there is none yet; and given back, the window
// closed first when it is open.
UserControlPanel* hold_panel();
void let_go_of_panel();

} // namespace DS49
