// The toolkit engine: window slots addressed by index (-1 = none), per-window callbacks,
// dirty rectangles, the pump, idle and timer callbacks. One interface; the X11 back end lives
// in the *_x11.cpp files, the Windows one (user32/gdi32, no locks, everything on the thread
// that owns the windows) in the *_win32.cpp files, the platform-neutral core in ULX_engine.cpp.
#pragma once
#include "ULX/ulx_engine/ULX_engine_lock.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_engine/ULX_region_container.h"
#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
struct HWND__;
struct HDC__;
struct HBITMAP__;
struct HINSTANCE__;
using ULXSysWindow = HWND__*;
// A 24-bit top-down DIB section: bytes B, G, R per pixel, rows padded to 4 bytes.
struct ULXWindowImage {
    HBITMAP__* bitmap;
    uint8_t* bits;
    int stride; // bytes per row
    int width, height;
};
// The module whose window classes and "BINARY" resources the back end uses; the module entry
// hands it over before anything else. Null means the process's executable.
void ulx_set_module_handle(HINSTANCE__* module);
HINSTANCE__* ulx_module_handle();
#else
struct _XDisplay;
union _XEvent;
struct _XImage;
using ULXSysWindow = unsigned long; // X window id
using ULXWindowImage = _XImage;
#endif

constexpr int ULX_MAX_WINDOWS = 255;

// Window kinds (a bit set) for create_new_ulx_window and set_ulx_window_type.
constexpr uint32_t ULX_WINDOW_NORMAL = 0x01, ULX_WINDOW_DIALOG = 0x02, ULX_WINDOW_SPLASH = 0x04,
                   ULX_WINDOW_UTILITY = 0x08, ULX_WINDOW_UNDECORATED = 0x10;

// What a new window needs beyond its place and size. Each back end reads the fields it has a use
// for and ignores the rest, so callers fill in every field and never ask which platform runs.
struct ULXWindowOptions {
    uint32_t type = ULX_WINDOW_NORMAL; // X11: window kind bits (a Windows window is always a child)
    ULXSysWindow parent{};             // Windows: the window it is a child of from the start (X11: embed later)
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
using ulx_redraw_callback_t = void (*)(int, int, int, int, int, void* ui);
using ulx_close_callback_t = bool (*)(int window, void* ui);
using ulx_key_callback_t = void (*)(char* text, unsigned keysym, unsigned state, int window, void* ui);
using ulx_selection_callback_t = void (*)(unsigned char* data, int window, void* ui);
using ulx_timer_callback_t = bool (*)(void* ui);
using ulx_idle_callback_t = bool (*)();
using ulx_destroy_callback_t = void (*)(int, int, int, void* ui);

struct ULX_window {
    ULXSysWindow window_id;
    unsigned long icon_pixmap; // X pixmap of the icon, freed with the window
    ulx_configure_callback_t configure_callback;
    ulx_expose_callback_t expose_callback;
    ulx_button_callback_t button_press_callback;
    ulx_button_callback_t button_release_callback;
    ulx_motion_callback_t motion_notify_callback;
    ulx_reparent_callback_t reparent_callback;
    ulx_client_message_callback_t client_message_callback;
    ulx_create_callback_t create_notify_callback;
    ulx_redraw_callback_t redraw_callback; // stored only; no event calls it
    ulx_button_callback_t double_click_callback;
#ifdef _WIN32
    ulx_destroy_callback_t window_destroy_callback = nullptr; // stored only; the editors' window-gone hook
#endif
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
    unsigned long delete_atom;
    ULXRegionContainer UpdateRegions;
#ifdef _WIN32
    HDC__* window_dc = nullptr; // the class keeps one DC per window
    HDC__* memory_dc = nullptr; // window images are selected into it for blits
    bool splash = false;        // frameless top-level window
    bool erase_once = false;    // the first WM_ERASEBKGND paints the black class brush
    bool pointer_motion = false; // motion reported with no button held
#endif
};

// The monotonic clock the pump and the double-click rule read.
timespec ulx_monotonic_now();

struct ULXCrtcRect {
    int x, y, w, h;
    bool operator==(const ULXCrtcRect&) const = default;
};

class ULXEngine {
public:
    // Singleton: created on first use with create = true (reference count 1); the last
    // release stops the engine thread, closes the display and deletes the engine.
    static ULXEngine* Instance(bool create);
    void retain();
    void release();
    void init(); // both callback clocks to now, quit flag cleared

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
    void register_redraw_callback(int window, ulx_redraw_callback_t fn);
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

    // Platform extras: calls only one back end has.
#ifdef _WIN32
    // Window classes "%s-UI" and "%s-SPLASH" (prefix of at most 128 characters).
    void init_ulx_window_classes(const char* prefix);
    // The Windows module exit: kills the idle timer and deletes the engine whatever its
    // reference count (after shutdown).
    static void destroy_instance();
    const char* ui_class_name() const { return _ui_class_name; }
    const char* splash_class_name() const { return _splash_class_name; }
    // The window procedure of both classes and the idle timer's procedure.
    static intptr_t __stdcall window_proc_entry(HWND__* hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    static void __stdcall idle_timer_entry(HWND__* hwnd, unsigned msg, uintptr_t id, unsigned long time);

    int create_new_ulx_dialog_window(int w, int h, float scale, void* ui_instance);
    void register_window_destroy_callback(int window, ulx_destroy_callback_t fn);
#else
    // Display (X11).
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
#endif

private:
    ULXEngine();
    ~ULXEngine();
    void platform_close(); // back end's share of the last release
    bool slot_ok(int window) const { return window >= 0 && window < ULX_MAX_WINDOWS; }
#ifdef _WIN32
    intptr_t dispatch_message(int window, HWND__* hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    int take_slot(HWND__* hwnd, int w, int h, int x, int y, float scale, void* ui_instance);
    void release_slot(int window); // kills the window timer, frees the DCs, resets the slot
    void destroy_on_this_thread(int window);
    void set_cursor(const char* id, bool on);
#else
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
#endif

    static ULXEngine* _mInstance;
    int _ref = 1;
    ulx_idle_callback_t _idle_callback = nullptr;
    ULX_window _window_list[ULX_MAX_WINDOWS];
    int _active_window_list[ULX_MAX_WINDOWS];
    // Locks, always taken in the order main -> event -> display. Display: every X call and every
    // read or write of a slot by another thread than the pump; never held while a callback runs.
    // Event: held while any callback runs (input, expose, idle, timer, close), so no other thread
    // destroys or invalidates its window meanwhile: such a thread waits for the callback to return,
    // and no later event reaches it. Its takers give it back only if they took it (a callback may
    // call back in). Main: held by the engine thread for its life; shutdown joins that thread.
    std::mutex _ulx_display_mutex;
    ULXOwnedMutex _ulx_main_mutex;
    ULXOwnedMutex _ulx_event_mutex;
    timespec _idle_callback_time0{}, _timer_callback_time0{};
    int _idle_callback_interval = 0, _timer_callback_interval = 0;
    timespec _last_button_press_timestamp{};
    std::atomic<bool> _ulx_quit{false};
    std::atomic<float> _scale_factor{0.0f};
    double _old_mouse_x = 0, _old_mouse_y = 0;
    char _last_key_string[32] = {};

#ifdef _WIN32
    uintptr_t _idle_timer = 0; // id of the running idle timer, 0 = none
    char _ui_class_name[256] = {}, _splash_class_name[256] = {};
    void* _saved_cursor = nullptr; // the cursor a busy, hand or sizing cursor replaced
#else
    _XDisplay* _display = nullptr;
    void* _visual = nullptr;
    int _depth = 0;
    std::mutex _ulx_thread_control; // run_ulx against shutdown and release
    std::thread _mULXThreadID;
    int _ulx_thread_status = -1;
    void* _compose_status = nullptr;
    std::vector<ULXCrtcRect> _crtcRects;
    void* _hXRandR = nullptr;
    bool _xRandR = false;
    void* _pfnXRRGetScreenResourcesCurrent = nullptr;
    void* _pfnXRRGetCrtcInfo = nullptr;
    void* _pfnXRRFreeScreenResources = nullptr;
    void* _pfnXRRFreeCrtcInfo = nullptr;
    unsigned long _busy_cursor = 0, _hand_cursor = 0, _sizing_cursor = 0;
#endif
};
