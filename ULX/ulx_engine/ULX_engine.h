// The toolkit engine: window slots addressed by index (-1 = none), per-window callbacks,
// dirty rectangles, the pump, idle and timer callbacks. One interface, the same on every
// platform; the X11 back end lives in the *_x11.cpp files, the Windows one (user32/gdi32, no
// locks, everything on the thread that owns the windows) in the *_win32.cpp files, the
// platform-neutral core in ULX_engine.cpp. Each back end keeps its own state in its record,
// ULXEngine::Backend (ULX_backend_x11.h, ULX_backend_win32.h), which also carries the calls only
// that platform has, for code written for that platform alone.
#pragma once
#include "ULX/ulx_engine/ULX_engine_lock.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_engine/ULX_region_container.h"
#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>

// A window of the platform's own: an X window id or the value of an HWND; 0 is none.
using ULXSysWindow = uintptr_t;

// The image a window is drawn from, in the back end's own form (an X image, a DIB section).
struct ULXWindowImage;

constexpr int ULX_MAX_WINDOWS = 255;

// Window kinds (a bit set) for create_new_ulx_window and set_ulx_window_type.
constexpr uint32_t ULX_WINDOW_NORMAL = 0x01, ULX_WINDOW_DIALOG = 0x02, ULX_WINDOW_SPLASH = 0x04,
                   ULX_WINDOW_UTILITY = 0x08, ULX_WINDOW_UNDECORATED = 0x10;

// What a new window needs beyond its place and size. Each back end reads the fields it has a use
// for and ignores the rest, so callers fill in every field and never ask which platform runs.
struct ULXWindowOptions {
    uint32_t type = ULX_WINDOW_NORMAL; // X11: window kind bits (a Windows window is always a child)
    ULXSysWindow parent = 0;           // Windows: the window it is a child of from the start (X11: embed later)
    const char* class_name = nullptr;  // X11: WM_CLASS (Windows: the class registered at module start)
    bool accept_drops = false;         // Windows: dropped files reach the selection callback
};

// A window's icon from either source: X11 shows a built-in GdkP image, Windows an icon resource.
struct ULXWindowIcon {
    const uint8_t* image = nullptr;
    int resource_id = 0;
};

// Every callback gets the slot's ui_instance last; "window" is the slot index.
using ulx_configure_callback_t = void (*)(int height, int width, int window, void* ui);
using ulx_expose_callback_t = void (*)(int x, int y, int w, int h, int window, void* ui);
using ulx_button_callback_t = void (*)(int x, int y, int button, int window, void* ui);
using ulx_motion_callback_t = void (*)(int x, int y, int window, void* ui);
using ulx_reparent_callback_t = void (*)(int x, int y, void* ui);
using ulx_client_message_callback_t = void (*)(unsigned long message, void* ui);
using ulx_create_callback_t = void (*)(int height, int width, int window, void* ui);
using ulx_close_callback_t = bool (*)(int window, void* ui);
using ulx_key_callback_t = void (*)(char* text, unsigned keysym, unsigned state, int window, void* ui);
using ulx_selection_callback_t = void (*)(unsigned char* data, int window, void* ui);
using ulx_timer_callback_t = bool (*)(void* ui);
using ulx_idle_callback_t = bool (*)();

struct ULX_window {
    ULXSysWindow window_id;
    ulx_configure_callback_t configure_callback;
    ulx_expose_callback_t expose_callback;
    ulx_button_callback_t button_press_callback;
    ulx_button_callback_t button_release_callback;
    ulx_motion_callback_t motion_notify_callback;
    ulx_reparent_callback_t reparent_callback;
    ulx_client_message_callback_t client_message_callback;
    ulx_create_callback_t create_notify_callback;
    ulx_button_callback_t double_click_callback;
    ulx_close_callback_t window_close_callback;
    ulx_key_callback_t keypress_callback;
    ulx_key_callback_t keyrelease_callback;
    ulx_selection_callback_t selection_callback;
    ulx_timer_callback_t timer_callback;
    void* ui_instance;
    void* data;
    float float_scale_factor;
    int fixed_scale_factor; // 1/scale in 16.16
    int size_x, size_y;     // window pixels
    int pos_x, pos_y;
    bool used;
    ULXRegionContainer UpdateRegions;
};

// The monotonic clock the pump and the double-click rule read.
timespec ulx_monotonic_now();

class ULXEngine {
public:
    // Singleton: created on first use with create = true (reference count 1); the last
    // release stops the engine thread, closes the display and deletes the engine.
    static ULXEngine* Instance(bool create);
    void retain();
    void release();
    // The Windows module exit: after shutdown, deletes the engine whatever its reference count.
    static void destroy_instance();
    void init(); // both callback clocks to now, quit flag cleared

    // The back end's record, for code of one platform: its header (ULX_backend_x11.h,
    // ULX_backend_win32.h) gives the calls only that platform has.
    class Backend;
    Backend& backend() { return *_backend; }

    // Display lock, for callers that make X calls of their own.
    void lock_ulx_display();
    void unlock_ulx_display();
    void ulx_lock_display() { lock_ulx_display(); }
    void ulx_unlock_display() { unlock_ulx_display(); }

    // Slots.
    void ulx_window_init(int window);
    void ulx_add_ulx_window_to_active_list(int window);
    void ulx_remove_ulx_window_from_active_list(int window);
    int get_ulx_window_idx_for_XWindow(ULXSysWindow id);
    int ulx_get_ulx_window_width(int window);
    int ulx_get_ulx_window_height(int window);
    void register_data_pointer(int window, void* data);
    void* get_window_data_pointer(int window);
    void invalidate_ulx_window(int window);
    int get_active_window(int index); // entry of the active list, -1 past the end

    void register_configure_callback(int window, ulx_configure_callback_t fn);
    void register_expose_callback(int window, ulx_expose_callback_t fn);
    void register_button_press_callback(int window, ulx_button_callback_t fn);
    void register_button_release_callback(int window, ulx_button_callback_t fn);
    void register_motion_notify_callback(int window, ulx_motion_callback_t fn);
    void register_reparent_callback(int window, ulx_reparent_callback_t fn);
    void register_client_message_callback(int window, ulx_client_message_callback_t fn);
    void register_create_callback(int window, ulx_create_callback_t fn);
    void register_double_click_callback(int window, ulx_button_callback_t fn);
    void register_window_close_callback(int window, ulx_close_callback_t fn);
    void register_keypress_callback(int window, ulx_key_callback_t fn);
    void register_keyrelease_callback(int window, ulx_key_callback_t fn);
    void register_selection_callback(int window, ulx_selection_callback_t fn);
    void register_timer_callback(int window, ulx_timer_callback_t fn);

    // Pump.
    void register_idle_callback(ulx_idle_callback_t fn);
    void set_idle_callback_interval(int ms); // Windows re-arms its idle timer
    int get_idle_callback_interval() const { return _idle_callback_interval; }
    void set_timer_callback_interval(int ms) { _timer_callback_interval = ms; }
    int get_timer_callback_interval() const { return _timer_callback_interval; }
    bool run_once(); // one pump step; the quit flag on X11, the idle callback's answer on Windows
    void run_idle();
    void run_timers();
    void post_quit() { _ulx_quit.store(true, std::memory_order_release); }
    // Returns once no callback of the pump is running (one in flight has returned); a callback
    // that starts later sees what the caller changed before the call. On Windows the callbacks
    // run on the thread that owns the windows, which makes the calls that end them.
    void wait_for_callbacks();
    // True on the thread that runs the window callbacks at this moment: on X11 inside a callback
    // of the pump, on Windows always (the windows' own thread makes every call).
    bool in_callback_thread() const;
    bool quit_requested() const { return _ulx_quit.load(std::memory_order_acquire); }

    // Button 1 presses within 0.3 s (both bounds exclusive) make a double click.
    static bool is_double_click(timespec last_press, timespec now, int button);
    static int diff_time(timespec start, timespec end);    // whole milliseconds
    static float diff_timef(timespec start, timespec end); // seconds; -1 when end is whole seconds before
    // User-interface scale of a screen DPI: 1 to 2 in steps of 1/8.
    static float scale_from_dpi(int dpi);
    // The DPI the scale is taken from: ULXDPI when set (0 when it is no number), else measured;
    // a screen reporting no physical size measures as 96.
    static int dpi_from(const char* env_ulxdpi, int w_px, int h_px, int w_mm, int h_mm);

    // Windows: centre of a w x h window on a work area (integer division), and the scale of a
    // screen DPI (no eighth steps; a process the system scales itself gets 1).
    static void centre_in_work_area(int left, int top, int right, int bottom, int w, int h, int* x, int* y);
    static float scale_from_logical_dpi(bool dpi_aware, int dpi_x, int dpi_y);

    // Pointer reference for drags; y grows upward.
    void init_mouse(double x, double y);
    float get_mouse_delta_x(double x);
    float get_mouse_delta_y(double y);
    int get_mouse_delta_x(int x) { return int(get_mouse_delta_x(double(x))); }
    int get_mouse_delta_y(int y) { return int(get_mouse_delta_y(double(y))); }
    void get_last_mouse_pos(double* x, double* y);

    // Display: X11 opens its connection here (0 when it cannot); Windows always has one.
    int open_display_connection();

    // Windows of the toolkit, one signature on every back end.
    int create_new_ulx_window(int x, int y, int w, int h, float scale, void* ui_instance,
                              const ULXWindowOptions& options);
    // discard: X11 drops the window's pending events (Windows has none queued for it).
    int destroy_ulx_window(int window, bool discard);
    void show_ulx_window(int window);
    void hide_ulx_window(int window);
    // Embeds the window into a host window at (x, y); 0 on success. Windows turns a window made
    // without a parent into a child and leaves one already inside that parent alone.
    int reparent_ulx_window_to_sys_window(int window, ULXSysWindow parent, int x, int y);
    ULXSysWindow get_sys_window_from_ulx_window(int window);
    void set_ulx_window_title(int window, const char* title);
    void set_ulx_window_icon(const ULXWindowIcon& icon, int window);
    void select_ulx_input_events(int window); // pointer motion only while a button is held
    void select_ulx_input_events(int window, bool pointer_motion);
    void ulx_window_resize(int window, int w, int h);
    void ulx_window_grab(int window);
    void ulx_window_ungrab();
    void ulx_kbd_ungrab();
    void ulx_queue_ulx_draw_area(int window, int x, int y, int w, int h);

    // Cursors (the window argument is not used on Windows, where cursors are the thread's).
    void ulx_reset_cursor(int window);
    void ulx_set_sizing_cursor(int window, bool on);
    void ulx_set_hand_cursor(int window, bool on);
    void ulx_set_busy_cursor(int window, bool on);

    // Screen. Mode 0 = monitor under the pointer, 1 = first monitor, 2 = whole root window (X11);
    // Windows answers the desktop window's rectangle for every mode.
    void ulx_get_screen_geometry(int* x, int* y, int* w, int* h, int mode);
    float get_dpi_scale();
    // Destroys every window (Windows: on the thread that owns it, then unregisters the classes;
    // X11: stops the engine thread and closes the display).
    void shutdown();

    // Window images (X11: server-format images; Windows: DIB sections on the window's DC, so
    // window names the window they are put on) and blits.
    ULXWindowImage* ulx_pixmap_create(int w, int h, int window);
    ULXWindowImage* ulx_pixmap_create(int w, int h, int r, int g, int b, int handleSize, int handleMargin,
                                      int gridSize, int dotSize, int window);
    void ulx_pixmap_destroy(ULXWindowImage* image);
    void ulx_blit_pixbuf(const ulx_pixbuf* pixbuf, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                         int h);
    void ulx_stretch_blit_pixbuf_CATROM3(const ulx_pixbuf* src, ULXWindowImage* dest, int dest_x, int dest_y,
                                         int dest_w, int dest_h, int offset_x, int offset_y, float magnification);
    void ulx_draw_ulx_drawable(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w, int h);
    void ulx_draw_ulx_drawable_dim(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                   int h);
    void ulx_draw_ulx_drawable_mono(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                    int h, float stripeSize);
    // True once the window system has carried out everything asked of the window so far (what was
    // drawn on it is on the screen, for every other client too), false after timeout_ms without
    // that: the drawing may still come. True for a window that is gone. Events the wait meets stay
    // queued for the pump. X11: an event the server sends back to the window once it has come to
    // it; Windows: the thread's GDI batch is flushed and there is nothing to wait for.
    bool ulx_wait_until_drawn(int window, int timeout_ms);

private:
    ULXEngine();
    ~ULXEngine();
    // The back end's share of construction, of the last release and of destruction.
    void platform_create();
    void platform_close();
    void platform_destroy();
    void close_and_delete(); // the back end closed, the singleton cleared, the engine deleted
    bool slot_ok(int window) const { return window >= 0 && window < ULX_MAX_WINDOWS; }

    static ULXEngine* _mInstance;
    Backend* _backend = nullptr;
    int _ref = 1;
    ulx_idle_callback_t _idle_callback = nullptr;
    ULX_window _window_list[ULX_MAX_WINDOWS];
    int _active_window_list[ULX_MAX_WINDOWS];
    // Locks, always taken in the order main -> event -> display (main is the X11 engine thread's,
    // in its back end's record). Display: every X call and every read or write of a slot by
    // another thread than the pump; never held while a callback runs. Event: held while any
    // callback runs (input, expose, idle, timer, close), so no other thread destroys or
    // invalidates its window meanwhile: such a thread waits for the callback to return, and no
    // later event reaches it. Its takers give it back only if they took it (a callback may call
    // back in).
    std::mutex _ulx_display_mutex;
    ULXOwnedMutex _ulx_event_mutex;
    timespec _idle_callback_time0{}, _timer_callback_time0{};
    int _idle_callback_interval = 0, _timer_callback_interval = 0;
    std::atomic<bool> _ulx_quit{false};
    std::atomic<float> _scale_factor{0.0f};
    double _old_mouse_x = 0, _old_mouse_y = 0;
};
