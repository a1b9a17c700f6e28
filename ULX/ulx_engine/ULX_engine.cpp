// The platform-neutral core of the engine: singleton, slots, active list, callback
// registration, idle and timer steps, time and pointer helpers.
#include "ULX/ulx_engine/ULX_engine.h"
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Creation and the reference count; the system creates the engine from one thread, but a
// plug-in host may load two of our modules' instances from different threads.
std::mutex& instance_mutex()
{
    // A function-local static is built on first use, and thread-safely, so the lock works even
    // when called during another file's static initialisation.
    static std::mutex m;
    return m;
}

} // namespace

// Splits steady time into whole seconds and a rest below one second: 2500000000 ns gives 2 s and
// 500000000 ns. Wall-clock changes do not affect it, so only differences between values mean
// anything.
timespec ulx_monotonic_now()
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1000000000);
    ts.tv_nsec = static_cast<long>(ns % 1000000000);
    return ts;
}

ULXEngine* ULXEngine::_mInstance = nullptr;

// Does not count a reference; that is retain()'s job. The constructor runs with instance_mutex
// held, so code it reaches must not call Instance() or retain() on the same thread. With create
// false the result may be null.
ULXEngine* ULXEngine::Instance(bool create)
{
    std::lock_guard<std::mutex> g(instance_mutex());
    if (!_mInstance && create)
        _mInstance = new ULXEngine();
    return _mInstance;
}

void ULXEngine::retain()
{
    std::lock_guard<std::mutex> g(instance_mutex());
    ++_ref;
}

void ULXEngine::release()
{
    {
        // The scope ends the lock before close_and_delete(), which takes the same mutex. After two
        // retains, the first release leaves 1 and returns; the second reaches 0 and destroys the
        // engine.
        std::lock_guard<std::mutex> g(instance_mutex());
        if (--_ref > 0)
            return;
    }
    close_and_delete();
}

// Destroys the engine whatever its reference count, so pointers still held elsewhere become
// invalid.
void ULXEngine::destroy_instance()
{
    if (ULXEngine* e = Instance(false))
        e->close_and_delete();
}

void ULXEngine::close_and_delete()
{
    // The engine thread is joined here, before the instance disappears, so no toolkit code
    // runs after a host unloads the module.
    platform_close();
    {
        std::lock_guard<std::mutex> g(instance_mutex());
        // The pointer is cleared before the delete, so a later Instance(true) builds a new engine
        // instead of returning this one.
        if (_mInstance == this)
            _mInstance = nullptr;
    }
    delete this;
}

ULXEngine::ULXEngine()
{
    platform_create();
    // Every list entry starts as -1, meaning free, and every slot starts unused.
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i) {
        _active_window_list[i] = -1;
        ulx_window_init(i);
    }
    init();
}

ULXEngine::~ULXEngine()
{
    for (auto& w : _window_list)
        w.UpdateRegions.shrink();
    platform_destroy();
}

void ULXEngine::init()
{
    _idle_callback_time0 = _timer_callback_time0 = ulx_monotonic_now();
    _ulx_quit.store(false, std::memory_order_release);
}

// The mutex is not recursive: between these two calls the same thread must not use
// get_active_window, a register function or others that lock it.
void ULXEngine::lock_ulx_display() { _ulx_display_mutex.lock(); }
void ULXEngine::unlock_ulx_display() { _ulx_display_mutex.unlock(); }

// Takes no lock itself, because invalidate_ulx_window calls it while holding the display mutex.
void ULXEngine::ulx_window_init(int window)
{
    if (!slot_ok(window))
        return;
    ULX_window& w = _window_list[window];
    w.used = false;
    w.window_id = 0;
    w.configure_callback = nullptr;
    w.expose_callback = nullptr;
    w.button_press_callback = nullptr;
    w.button_release_callback = nullptr;
    w.motion_notify_callback = nullptr;
    w.reparent_callback = nullptr;
    w.client_message_callback = nullptr;
    w.create_notify_callback = nullptr;
    w.double_click_callback = nullptr;
    w.window_close_callback = nullptr;
    w.keypress_callback = nullptr;
    w.keyrelease_callback = nullptr;
    w.selection_callback = nullptr;
    w.timer_callback = nullptr;
    w.ui_instance = nullptr;
    w.data = nullptr;
    w.float_scale_factor = 1.0f;
    // This is the same scale of 1 as the float above, with 65536 standing for one.
    w.fixed_scale_factor = 65536;
    w.size_x = w.size_y = 0;
    w.pos_x = w.pos_y = 0;
    w.UpdateRegions.shrink();
}

// Fills the first free entry, which is the end of the list as removal keeps it packed. There is no
// check for duplicates, and a full list is left unchanged.
void ULXEngine::ulx_add_ulx_window_to_active_list(int window)
{
    for (int& e : _active_window_list)
        if (e == -1) {
            e = window;
            return;
        }
}

// Packs the remaining windows to the front in their order: 3, 1, 4, -1 without 1 becomes 3, 4, -1,
// -1. run_timers stops at the first -1, so a gap would hide the windows after it.
void ULXEngine::ulx_remove_ulx_window_from_active_list(int window)
{
    int out = 0;
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        if (_active_window_list[i] != window && _active_window_list[i] != -1)
            _active_window_list[out++] = _active_window_list[i];
    for (; out < ULX_MAX_WINDOWS; ++out)
        _active_window_list[out] = -1;
}

int ULXEngine::get_active_window(int index)
{
    if (index < 0 || index >= ULX_MAX_WINDOWS)
        return -1;
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    return _active_window_list[index];
}

int ULXEngine::get_ulx_window_idx_for_XWindow(ULXSysWindow id)
{
    // The used test keeps an id of 0 from matching a free slot, whose window_id is 0.
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        if (_window_list[i].window_id == id && _window_list[i].used)
            return i;
    return -1;
}

int ULXEngine::ulx_get_ulx_window_width(int window) { return slot_ok(window) ? _window_list[window].size_x : 0; }
int ULXEngine::ulx_get_ulx_window_height(int window) { return slot_ok(window) ? _window_list[window].size_y : 0; }

void ULXEngine::register_data_pointer(int window, void* data)
{
    if (slot_ok(window))
        _window_list[window].data = data;
}

void* ULXEngine::get_window_data_pointer(int window) { return slot_ok(window) ? _window_list[window].data : nullptr; }

// Drops the window's callbacks but keeps its id, user pointers, scale, geometry and pending
// regions, so the slot stays in use.
void ULXEngine::invalidate_ulx_window(int window)
{
    if (!slot_ok(window))
        return;
    // The event lock waits for a timer or idle callback running on another thread. It comes before
    // the display lock, as in run_timers; the reverse order could deadlock.
    ULXOwnedLock ev(_ulx_event_mutex);
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    ULX_window& w = _window_list[window];
    if (!w.used)
        return;
    void* ui = w.ui_instance;
    void* data = w.data;
    const ULXSysWindow id = w.window_id;
    const float fs = w.float_scale_factor;
    const int fx = w.fixed_scale_factor, sx = w.size_x, sy = w.size_y, px = w.pos_x, py = w.pos_y;
    ULXRegionContainer regions;
    // The regions are swapped out first because ulx_window_init shrinks the slot's own container;
    // the last swap returns them.
    regions.swap(w.UpdateRegions);
    ulx_window_init(window);
    w.used = true;
    w.window_id = id;
    w.ui_instance = ui;
    w.data = data;
    w.float_scale_factor = fs;
    w.fixed_scale_factor = fx;
    w.size_x = sx;
    w.size_y = sy;
    w.pos_x = px;
    w.pos_y = py;
    w.UpdateRegions.swap(regions);
}

// Registration writes under the display lock, where the pump reads a callback before it calls
// it, so a window can get its callbacks while the engine thread already pumps.
#define ULX_REGISTER(name, member, type)                          \
    void ULXEngine::name(int window, type fn)                     \
    {                                                             \
        if (!slot_ok(window))                                     \
            return;                                               \
        std::lock_guard<std::mutex> g(_ulx_display_mutex);        \
        _window_list[window].member = fn;                         \
    }
// Passing null removes a callback. ulx_window_init and invalidate_ulx_window clear these again, so
// registration has to follow them.
ULX_REGISTER(register_configure_callback, configure_callback, ulx_configure_callback_t)
ULX_REGISTER(register_expose_callback, expose_callback, ulx_expose_callback_t)
ULX_REGISTER(register_button_press_callback, button_press_callback, ulx_button_callback_t)
ULX_REGISTER(register_button_release_callback, button_release_callback, ulx_button_callback_t)
ULX_REGISTER(register_motion_notify_callback, motion_notify_callback, ulx_motion_callback_t)
ULX_REGISTER(register_reparent_callback, reparent_callback, ulx_reparent_callback_t)
ULX_REGISTER(register_client_message_callback, client_message_callback, ulx_client_message_callback_t)
ULX_REGISTER(register_create_callback, create_notify_callback, ulx_create_callback_t)
ULX_REGISTER(register_double_click_callback, double_click_callback, ulx_button_callback_t)
ULX_REGISTER(register_window_close_callback, window_close_callback, ulx_close_callback_t)
ULX_REGISTER(register_keypress_callback, keypress_callback, ulx_key_callback_t)
ULX_REGISTER(register_keyrelease_callback, keyrelease_callback, ulx_key_callback_t)
ULX_REGISTER(register_selection_callback, selection_callback, ulx_selection_callback_t)
#undef ULX_REGISTER
// The timer and idle registrations are the back ends' (Windows starts timers there).

void ULXEngine::wait_for_callbacks() { ULXOwnedLock ev(_ulx_event_mutex); }

// The callback stays registered while it returns true. It runs under the event lock but without
// the display lock, so it may draw.
void ULXEngine::run_idle()
{
    ULXOwnedLock ev(_ulx_event_mutex);
    if (_idle_callback && !_idle_callback())
        _idle_callback = nullptr;
}

void ULXEngine::run_timers()
{
    ULXOwnedLock ev(_ulx_event_mutex);
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i) {
        ulx_timer_callback_t fn;
        void* ui;
        int w;
        {
            // The entry is read afresh on each turn, since a callback may change the list, and
            // copied so that the display lock is free during the call.
            std::lock_guard<std::mutex> g(_ulx_display_mutex);
            w = _active_window_list[i];
            if (w < 0)
                break;
            fn = _window_list[w].timer_callback;
            ui = _window_list[w].ui_instance;
        }
        if (fn && !fn(ui)) {
            std::lock_guard<std::mutex> g(_ulx_display_mutex);
            // A callback may register a successor and then return false; the comparison leaves
            // that new one in place.
            if (_window_list[w].timer_callback == fn)
                _window_list[w].timer_callback = nullptr;
        }
    }
}

int ULXEngine::diff_time(timespec start, timespec end)
{
    // The nanosecond part may be negative and corrects the seconds: 1.9 s to 2.1 s gives 1000 -
    // 800 = 200 ms.
    const int64_t ms = int64_t(end.tv_sec - start.tv_sec) * 1000 + (int64_t(end.tv_nsec) - start.tv_nsec) / 1000000;
    return int(ms);
}

float ULXEngine::diff_timef(timespec start, timespec end)
{
    int64_t sec = int64_t(end.tv_sec) - start.tv_sec;
    int64_t nsec = int64_t(end.tv_nsec) - start.tv_nsec;
    // Borrows a second to keep the fraction positive: 1.9 s to 2.1 s is first 1 s and -0.8 s, then
    // 0 s and 0.2 s. If end precedes start, the seconds stay negative and the result is -1, a
    // marker and not a length.
    if (nsec < 0) {
        --sec;
        nsec += 1000000000;
    }
    if (sec < 0)
        return -1.0f;
    return float(sec) + float(nsec) / 1e9f;
}

bool ULXEngine::is_double_click(timespec last_press, timespec now, int button)
{
    if (button != 1)
        return false;
    const float t = diff_timef(last_press, now);
    // The lower bound rejects equal times as well as the -1 for reversed ones.
    return t > 0.0f && t < 0.3f;
}

// Half the spare space goes on the left and top: a width of 800 in 0 to 1920 starts at 560. A
// window larger than the area gets a start before its edge, so 2000 gives -40.
void ULXEngine::centre_in_work_area(int left, int top, int right, int bottom, int w, int h, int* x, int* y)
{
    if (x)
        *x = left + (right - left - w) / 2;
    if (y)
        *y = top + (bottom - top - h) / 2;
}

float ULXEngine::scale_from_logical_dpi(bool dpi_aware, int dpi_x, int dpi_y)
{
    if (!dpi_aware)
        return 1.0f;
    // The larger axis decides: 96 by 144 gives 1.5. Unlike scale_from_dpi, the result is not
    // stepped.
    const int d = dpi_x > dpi_y ? dpi_x : dpi_y;
    if (d <= 96)
        return 1.0f;
    const float s = float(d) / 96.0f;
    return s > 2.0f ? 2.0f : s;
}

float ULXEngine::scale_from_dpi(int dpi)
{
    const float s = float(dpi) / 96.0f;
    if (s < 1.0f)
        return 1.0f;
    if (s > 2.0f)
        return 2.0f;
    // Rounds down to eighths: 110 DPI is about 1.146 and becomes 1.125.
    return std::floor(s * 8.0f) / 8.0f;
}

int ULXEngine::dpi_from(const char* env_ulxdpi, int w_px, int h_px, int w_mm, int h_mm)
{
    // The setting overrides the measurement unchecked; text without a leading number gives 0,
    // which scale_from_dpi turns into 1.
    if (env_ulxdpi)
        return int(std::strtol(env_ulxdpi, nullptr, 10));
    const long long mm2 = (long long)w_mm * w_mm + (long long)h_mm * h_mm;
    if (w_mm <= 0 || h_mm <= 0 || mm2 <= 0)
        return 96; // no physical size: the nominal DPI, scale 1
    // DPI is taken along the diagonal and truncated: 1920x1080 on 509x286 mm is about 2203 pixels
    // over 22.99 inches, so 95. The squares are long long to avoid int overflow.
    const double diag_px = std::sqrt(double((long long)w_px * w_px + (long long)h_px * h_px));
    const float diag_in = float(std::sqrt(double(mm2))) / 25.4f;
    return int(diag_px / diag_in);
}

// Sets the starting point for the deltas; without it the first delta counts from whatever position
// was stored before.
void ULXEngine::init_mouse(double x, double y)
{
    _old_mouse_x = x;
    _old_mouse_y = y;
}

// Each call moves the stored x, so a second call with the same x returns 0.
float ULXEngine::get_mouse_delta_x(double x)
{
    const float d = float(x - _old_mouse_x);
    _old_mouse_x = x;
    return d;
}

float ULXEngine::get_mouse_delta_y(double y)
{
    // The sign is reversed against x: moving up from y 100 to 90 gives +10.
    const float d = float(_old_mouse_y - y);
    _old_mouse_y = y;
    return d;
}

void ULXEngine::get_last_mouse_pos(double* x, double* y)
{
    if (x)
        *x = _old_mouse_x;
    if (y)
        *y = _old_mouse_y;
}
