// The X11 back end's record: the display connection, the engine thread, the monitor cache, the
// cursors and each slot's X resources, and the calls only X11 has (the connection itself, the
// engine thread, window-manager hints, host windows, grabs and the clipboard). Included by the
// back end and by code written for X11 alone.
#pragma once
#include "ULX/ulx_engine/ULX_engine.h"
#include <mutex>
#include <thread>
#include <vector>

struct _XDisplay;
union _XEvent;
struct _XImage;

// A window image in the server's pixel format.
struct ULXWindowImage {
    _XImage* ximage;
};

struct ULXCrtcRect {
    int x, y, w, h;
    bool operator==(const ULXCrtcRect&) const = default;
};

class ULXEngine::Backend {
public:
    explicit Backend(ULXEngine& engine) : _e(engine) {}
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Display.
    int get_connection_number();
    void close_display_connection();
    _XDisplay* get_xdisplay() { return _display; }
    int num_events();
    void dispatch_events(_XEvent* event);
    int run_ulx(); // starts the engine thread; 0 when it runs
    // Errors of the engine's connection never reach the process's handler; these reset and
    // read the code of the last one (read after an XSync, so the server has answered).
    int trap_errors();
    int untrap_errors();

    // Windows.
    void set_ulx_window_type(int window, uint32_t type);
    void set_ulx_window_transient_for(int window, int parent_window);
    void set_ulx_window_on_top(int window);
    void remove_window_decoration(ULXSysWindow id);
    void set_ulx_window_class(const char* class_name, int window);
    void set_ulx_window_wm_protocols(int window, unsigned long* atom);
    void set_ulx_window_size_policy(int min_w, int min_h, int max_w, int max_h, int x_aspect, int y_aspect, int x,
                                    int y, int window);
    void ulx_get_ulx_window_position(int* x, int* y, int window);
    void ulx_window_focus(int window);
    void ulx_vertical_scroll(int window, int x, int y, int w, int h, int delta);

    // Host windows.
    int sys_window_valid(ULXSysWindow id);
    void ulx_sys_window_resize(ULXSysWindow id, int w, int h);
    void ulx_get_sys_window_size(ULXSysWindow id, int* w, int* h);

    // Input.
    void ulx_kbd_grab(int window);
    void ulx_grab_kbd_on_key(int window);
    void ulx_ungrab_kbd_on_key(int window);
    void convert_ulx_clipboard_data(int window);
    static void free_clipboard_data(unsigned char* data);

    static void set_root_cursor(_XDisplay* display, bool busy);
    int get_dpi(int* x_dpi, int* y_dpi);

private:
    friend class ULXEngine;

    // A slot's X resources beside the engine's slot of the same index.
    struct Slot {
        unsigned long icon_pixmap = 0; // icon of set_ulx_window_icon, freed with the window
        unsigned long delete_atom = 0; // WM_DELETE_WINDOW, interned at creation
    };

    void reset_slot(int window);       // the engine's slot and this one's, as when free
    // A marker of ulx_wait_until_drawn came back (display lock held): its number is the latest seen.
    void note_drawn(unsigned serial);
    void free_slot_locked(int window); // display lock held: X window gone, slot reset, unlisted
    void stop_engine_thread();
    bool next_event(void* event); // takes the next queued event under the display lock
    void ulx_thread();
    void handle_button_press(int window, int x, int y, int button);
    void handle_close_request(int window);
    void handle_selection_notify(int window, ULXSysWindow requestor, unsigned long property);
    void fill_crtc_cache_locked();
    void load_xrandr();
    void unload_xrandr();
    unsigned long ensure_cursor(unsigned long& cursor, unsigned shape);

    ULXEngine& _e;
    Slot _slots[ULX_MAX_WINDOWS]{};
    _XDisplay* _display = nullptr;
    void* _visual = nullptr;
    int _depth = 0;
    // Held by the engine thread for its whole life: shutdown and the display's close take it
    // after the quit request, and so wait for the thread's current step to end.
    ULXOwnedMutex _ulx_main_mutex;
    std::mutex _ulx_thread_control; // run_ulx against shutdown and release
    std::thread _mULXThreadID;
    int _ulx_thread_status = -1;
    timespec _last_button_press_timestamp{};
    char _last_key_string[32] = {};
    void* _compose_status = nullptr;
    std::vector<ULXCrtcRect> _crtcRects;
    void* _hXRandR = nullptr;
    bool _xRandR = false;
    void* _pfnXRRGetScreenResourcesCurrent = nullptr;
    void* _pfnXRRGetCrtcInfo = nullptr;
    void* _pfnXRRFreeScreenResources = nullptr;
    void* _pfnXRRFreeCrtcInfo = nullptr;
    unsigned long _busy_cursor = 0, _hand_cursor = 0, _sizing_cursor = 0;
    // ulx_wait_until_drawn's markers: their atom (interned with the connection, as interning is a
    // round trip of its own) and the numbers of the last one sent and the last one back, both
    // under the display lock; they wrap.
    unsigned long _drawn_atom = 0;
    unsigned _drawn_sent = 0, _drawn_seen = 0;
};
