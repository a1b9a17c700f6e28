// The host window on Win32: a plain top-level window of a class of our own.
#include <windows.h>

#include "tools/hosts/claphost/host_window.h"

namespace claphost {

// Creates a top-level Win32 window for an editor to be embedded in and looks up its child windows
// by asking the system each time. open must succeed before the other calls mean anything, and pump
// has to run on the thread that opened the window, since Win32 queues messages per thread.
const char* const HostWindow::kApi = CLAP_WINDOW_API_WIN32;

namespace {
const wchar_t kClass[] = L"claphost-window";
}

bool HostWindow::open(uint32_t width, uint32_t height) {
  // A class name can be registered only once, so the static does it on the first open; a failure
  // is remembered and later opens return false.
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    return RegisterClassW(&wc);
  }();
  if (!atom) return false;
  HWND w = CreateWindowExW(0, kClass, L"claphost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, int(width ? width : 1),
                           int(height ? height : 1), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!w) return false;
  ShowWindow(w, SW_SHOW);
  _handle = reinterpret_cast<uintptr_t>(w);
  return true;
}

void HostWindow::close() {
  // Destroys the embedded child windows as well.
  if (_handle) DestroyWindow(reinterpret_cast<HWND>(_handle));
  _handle = 0;
}

clap_window_t HostWindow::parent() const {
  clap_window_t w{};
  w.api = kApi;
  w.win32 = reinterpret_cast<HWND>(_handle);
  return w;
}

clap_window_t HostWindow::invalid() const {
  clap_window_t w{};
  w.api = kApi;
  w.win32 = reinterpret_cast<HWND>(uintptr_t(0x7ffffff0));
  return w;
}

void HostWindow::pump() {
  MSG m;
  // The null window filter takes messages for any window of this thread, an editor's included, and
  // returns without waiting when none are left.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

int HostWindow::children() const {
  int n = 0;
  for (HWND c = GetWindow(reinterpret_cast<HWND>(_handle), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
  return n;
}

bool HostWindow::child_visible() const {
  HWND c = GetWindow(reinterpret_cast<HWND>(_handle), GW_CHILD);
  // IsWindowVisible also needs the parents to be visible.
  return c && IsWindowVisible(c);
}

unsigned long long HostWindow::child() const {
  return reinterpret_cast<uintptr_t>(GetWindow(reinterpret_cast<HWND>(_handle), GW_CHILD));
}

void HostWindow::resize(uint32_t width, uint32_t height) {
  SetWindowPos(reinterpret_cast<HWND>(_handle), nullptr, 0, 0, int(width ? width : 1), int(height ? height : 1),
               SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace claphost
