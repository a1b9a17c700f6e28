// clap_window: a native window handed to a plug-in's editor, tagged with its window api.
#pragma once

#include "kits/clap/abi.h"

inline constexpr const char CLAP_WINDOW_API_X11[] = "x11";
inline constexpr const char CLAP_WINDOW_API_WIN32[] = "win32";
inline constexpr const char CLAP_WINDOW_API_COCOA[] = "cocoa";
inline constexpr const char CLAP_WINDOW_API_WAYLAND[] = "wayland";

typedef void* clap_hwnd;           // HWND
typedef void* clap_nsview;         // NSView*
typedef unsigned long clap_xwnd;   // X11 Window (an XID); 64 bits on Linux x86-64

struct clap_window {
  const char* api;  // one of the CLAP_WINDOW_API_ strings
  union {
    clap_nsview cocoa;
    clap_xwnd x11;
    clap_hwnd win32;
    void* ptr;  // the wayland surface
  };
};
typedef clap_window clap_window_t;
static_assert(sizeof(clap_window_t) == 16 && offsetof(clap_window_t, x11) == 8 &&
              offsetof(clap_window_t, win32) == 8);
