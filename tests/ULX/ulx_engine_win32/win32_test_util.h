// Shared pieces of the Windows back-end tests: an engine with a prefix, a host window to
// embed into, and a recorder of callbacks.
#pragma once
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ulx_win32_test {

// SetUp hands this to init_ulx_window_classes before the host window exists, so it is already in
// use when a test body starts.
constexpr const char* kPrefix = "0123456789AB";

// Every callback appends a line such as "press 10 20 0".
struct Recorder {
    std::vector<std::string> events;
    bool close_answer = false;
    void add(const std::string& s) { events.push_back(s); }

    // The callbacks are static and have no object of their own, so ui must point to a Recorder
    // that outlives the window it was registered with.
    static Recorder& of(void* ui) { return *static_cast<Recorder*>(ui); }
    static void press(int x, int y, int b, int, void* ui) { of(ui).add("press " + xy(x, y) + " " + std::to_string(b)); }
    static void release(int x, int y, int b, int, void* ui)
    {
        of(ui).add("release " + xy(x, y) + " " + std::to_string(b));
    }
    static void dbl(int x, int y, int b, int, void* ui) { of(ui).add("double " + xy(x, y) + " " + std::to_string(b)); }
    static void motion(int x, int y, int, void* ui) { of(ui).add("motion " + xy(x, y)); }
    static void keypress(char* text, unsigned k, unsigned st, int, void* ui)
    {
        // Only the presence of text is recorded, not its content: keysym 65 with state 0 gives
        // "keypress text 65 0" with text and "keypress 65 0" without.
        of(ui).add(std::string("keypress ") + (text ? "text " : "") + std::to_string(k) + " " + std::to_string(st));
    }
    static void keyrelease(char* text, unsigned k, unsigned st, int, void* ui)
    {
        of(ui).add(std::string("keyrelease ") + (text ? "text " : "") + std::to_string(k) + " " +
                   std::to_string(st));
    }
    static bool close(int, void* ui)
    {
        of(ui).add("close");
        return of(ui).close_answer;
    }
    static void selection(unsigned char* data, int, void* ui)
    {
        of(ui).add(std::string("selection ") + reinterpret_cast<char*>(data));
    }
    static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

class Win32Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = ULXEngine::Instance(true);
        e->backend().init_ulx_window_classes(kPrefix);
        host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        // The engine goes before the host, because DestroyWindow on a parent also destroys its
        // children, which would take embedded windows away while the engine still runs.
        e->shutdown();
        ULXEngine::destroy_instance();
        if (host)
            DestroyWindow(host);
    }
    // Lets queued messages and timers run for about ms milliseconds.
    void pump(int ms)
    {
        // The tick count wraps at 32 bits, so the loop tests the signed difference: from
        // 0xFFFFFFF0 with ms 32, end is 0x10, and at 0xFFFFFFF8 the difference is -24, so it goes
        // on. One step runs even for ms 0.
        const DWORD end = GetTickCount() + DWORD(ms);
        do {
            e->run_once();
            Sleep(2);
        } while (int(GetTickCount() - end) < 0);
    }
    static bool class_exists(const char* name)
    {
        WNDCLASSEXA wc{};
        // The structure size has to be filled in before the call, as the Ex functions use it to
        // tell the structure's version.
        wc.cbSize = sizeof(wc);
        return GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc) != FALSE;
    }
    ULXEngine* e = nullptr;
    HWND host = nullptr;
};

} // namespace ulx_win32_test
