// The Windows back end's record: the window classes, the idle timer, the replaced cursor and each
// slot's device contexts and flags, and the calls only Windows has (the module whose classes and
// resources the back end uses, the class names, the frameless top-level window). Included by the
// back end and by code written for Windows alone.
#pragma once
#include "ULX/ulx_engine/ULX_engine.h"

struct HWND__;
struct HDC__;
struct HBITMAP__;
struct HINSTANCE__;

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

// The toolkit's window handle and the system's are the same value.
inline HWND__* ulx_hwnd(ULXSysWindow window) { return reinterpret_cast<HWND__*>(window); }
inline ULXSysWindow ulx_sys_window(HWND__* hwnd) { return reinterpret_cast<ULXSysWindow>(hwnd); }

class ULXEngine::Backend {
public:
    explicit Backend(ULXEngine& engine) : _e(engine) {}
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Window classes "%s-UI" and "%s-SPLASH" (prefix of at most 128 characters).
    void init_ulx_window_classes(const char* prefix);
    const char* ui_class_name() const { return _ui_class_name; }
    const char* splash_class_name() const { return _splash_class_name; }
    // A frameless top-level window centred on the desktop's work area (the pop-up panel's).
    int create_new_ulx_dialog_window(int w, int h, float scale, void* ui_instance);

private:
    friend class ULXEngine;

    // A slot's device contexts and flags beside the engine's slot of the same index.
    struct Slot {
        HDC__* window_dc = nullptr;  // the class keeps one DC per window
        HDC__* memory_dc = nullptr;  // window images are selected into it for blits
        bool splash = false;         // frameless top-level window
        bool erase_once = false;     // the first WM_ERASEBKGND paints the black class brush
        bool pointer_motion = false; // motion reported with no button held
    };

    // The window procedure of both classes and the idle timer's procedure.
    static intptr_t __stdcall window_proc_entry(HWND__* hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    static void __stdcall idle_timer_entry(HWND__* hwnd, unsigned msg, uintptr_t id, unsigned long time);
    intptr_t dispatch_message(int window, HWND__* hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    int take_slot(HWND__* hwnd, int w, int h, int x, int y, float scale, void* ui_instance);
    void release_slot(int window); // kills the window timer, frees the DCs, resets the slot
    void destroy_on_this_thread(int window);
    void set_cursor(const char* id, bool on);
    HWND__* hwnd_of(int window) const; // null for a slot out of range or not in use

    ULXEngine& _e;
    Slot _slots[ULX_MAX_WINDOWS]{};
    uintptr_t _idle_timer = 0; // id of the running idle timer, 0 = none
    char _ui_class_name[256] = {}, _splash_class_name[256] = {};
    void* _saved_cursor = nullptr; // the cursor a busy, hand or sizing cursor replaced
};
