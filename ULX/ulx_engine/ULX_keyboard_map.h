// X keysyms to the toolkit's key codes, and the named keys widgets compare key callbacks with.
#pragma once

struct ULXKeysymPair {
    int keysym;
    int code;
};
// 136 pairs, then the terminator {0, 0}.
extern const ULXKeysymPair ulx_keysyms_map[137];

class ULXKeyboardMap {
public:
    // The code of the first pair with this keysym; 0 when there is none.
    static int mapXKeysymToASCII(int keysym);
};

#ifdef _WIN32
// The key callbacks of the Windows back end pass virtual-key codes.
constexpr unsigned ULX_KSYM_DELETE = 0x2e, ULX_KSYM_BACKSPACE = 8, ULX_KSYM_RETURN = 13, ULX_KSYM_ESCAPE = 27,
                   ULX_KSYM_TAB = 9;
constexpr unsigned ULX_KSYM_F1 = 0x70, ULX_KSYM_F2 = 0x71, ULX_KSYM_F3 = 0x72, ULX_KSYM_F4 = 0x73,
                   ULX_KSYM_F5 = 0x74, ULX_KSYM_F6 = 0x75, ULX_KSYM_F7 = 0x76, ULX_KSYM_F8 = 0x77,
                   ULX_KSYM_F9 = 0x78, ULX_KSYM_F10 = 0x79, ULX_KSYM_F11 = 0x7a, ULX_KSYM_F12 = 0x7b;
constexpr unsigned ULX_KSYM_UP = 38, ULX_KSYM_DOWN = 40, ULX_KSYM_LEFT = 37, ULX_KSYM_RIGHT = 39,
                   ULX_KSYM_NEXT = 34, ULX_KSYM_PRIOR = 33, ULX_KSYM_MENU = 0x5d, ULX_KSYM_PAUSE = 0x13,
                   ULX_KSYM_CANCEL = 3, ULX_KSYM_HOME = 36, ULX_KSYM_END = 35;
constexpr unsigned ULX_KSYM_SHIFT = 16, ULX_KSYM_CONTROL = 17;
#else
constexpr unsigned ULX_KSYM_DELETE = 0xffff, ULX_KSYM_BACKSPACE = 0xff08, ULX_KSYM_RETURN = 0xff0d,
                   ULX_KSYM_ESCAPE = 0xff1b, ULX_KSYM_TAB = 0xff09;
constexpr unsigned ULX_KSYM_F1 = 0xffbe, ULX_KSYM_F2 = 0xffbf, ULX_KSYM_F3 = 0xffc0, ULX_KSYM_F4 = 0xffc1,
                   ULX_KSYM_F5 = 0xffc2, ULX_KSYM_F6 = 0xffc3, ULX_KSYM_F7 = 0xffc4, ULX_KSYM_F8 = 0xffc5,
                   ULX_KSYM_F9 = 0xffc6, ULX_KSYM_F10 = 0xffc7, ULX_KSYM_F11 = 0xffc8, ULX_KSYM_F12 = 0xffc9;
constexpr unsigned ULX_KSYM_UP = 0xff52, ULX_KSYM_DOWN = 0xff54, ULX_KSYM_LEFT = 0xff51, ULX_KSYM_RIGHT = 0xff53,
                   ULX_KSYM_NEXT = 0xff56, ULX_KSYM_PRIOR = 0xff55, ULX_KSYM_MENU = 0xff67,
                   ULX_KSYM_PAUSE = 0xff13, ULX_KSYM_CANCEL = 0xff6b, ULX_KSYM_HOME = 0xff50,
                   ULX_KSYM_END = 0xff57;
#endif
