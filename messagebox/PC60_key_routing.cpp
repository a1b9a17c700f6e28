// Key codes to box operations. The keypad's Enter is not Return: it goes to keypress().
#include "messagebox/PC60_key_routing.h"
#include "ULX/ulx_engine/ULX_keyboard_map.h"
#include "messagebox/MBX_object.h"

namespace PC60 {

namespace {
// Pairs one back-end key code with the box operation it stands for.
struct KeyRow {
    unsigned int code;
    BoxKey key;
};
// The named keys in the back end's codes (X keysyms, Win32 virtual-key codes).
constexpr KeyRow kKeys[] = {{ULX_KSYM_BACKSPACE, BoxKey::backspace}, {ULX_KSYM_TAB, BoxKey::tab},
                            {ULX_KSYM_RETURN, BoxKey::enter},        {ULX_KSYM_ESCAPE, BoxKey::escape},
                            {ULX_KSYM_HOME, BoxKey::home},           {ULX_KSYM_LEFT, BoxKey::left},
                            {ULX_KSYM_UP, BoxKey::up},               {ULX_KSYM_RIGHT, BoxKey::right},
                            {ULX_KSYM_DOWN, BoxKey::down},           {ULX_KSYM_PRIOR, BoxKey::pageup},
                            {ULX_KSYM_NEXT, BoxKey::pagedown},       {ULX_KSYM_END, BoxKey::end}};
} // namespace

// Looks the code up in the table, then asks the platform's modifier_key_of(). Shift and Control
// become keys of their own on Windows; on X11 they come back as BoxKey::other.
BoxKey box_key_of(unsigned int code)
{
    // The first matching row wins, so a second row with the same code would have no effect.
    for (const KeyRow& r : kKeys)
        if (r.code == code)
            return r.key;
    return modifier_key_of(code);
}

// Calls the one box method that belongs to the key and passes its result on unchanged. b is used
// without a check, so it must not be null.
bool route_key_press(MBXObject* b, unsigned int code)
{
    switch (box_key_of(code)) {
    case BoxKey::backspace: return b->keypress_backspace();
    case BoxKey::tab: return b->keypress_tab();
    case BoxKey::enter: return b->keypress_enter();
    case BoxKey::escape: return b->keypress_escape();
    case BoxKey::home: return b->keypress_home();
    case BoxKey::left: return b->keypress_cursor_left();
    case BoxKey::up: return b->keypress_cursorup();
    case BoxKey::right: return b->keypress_cursor_right();
    case BoxKey::down: return b->keypress_cursordown();
    case BoxKey::pageup: return b->keypress_pageup();
    case BoxKey::pagedown: return b->keypress_pagedown();
    case BoxKey::end: return b->keypress_end();
    case BoxKey::shift: return b->keypress_shift();
    case BoxKey::control: return b->keypress_control();
    // Keys without a case arrive here with their original code, not the BoxKey, so the box can
    // still tell them apart. A new BoxKey value needs a case in both switches, or it ends up here
    // as well.
    default: return b->keypress(code);
    }
}

// Mirrors route_key_press() case by case, and the two must stay in step. The release matters in
// its own right: MBXProgress gives its answers in keyrelease_enter() and keyrelease_escape(), so
// those keys take effect when let go.
bool route_key_release(MBXObject* b, unsigned int code)
{
    switch (box_key_of(code)) {
    case BoxKey::backspace: return b->keyrelease_backspace();
    case BoxKey::tab: return b->keyrelease_tab();
    case BoxKey::enter: return b->keyrelease_enter();
    case BoxKey::escape: return b->keyrelease_escape();
    case BoxKey::home: return b->keyrelease_home();
    case BoxKey::left: return b->keyrelease_cursor_left();
    case BoxKey::up: return b->keyrelease_cursorup();
    case BoxKey::right: return b->keyrelease_cursor_right();
    case BoxKey::down: return b->keyrelease_cursordown();
    case BoxKey::pageup: return b->keyrelease_pageup();
    case BoxKey::pagedown: return b->keyrelease_pagedown();
    case BoxKey::end: return b->keyrelease_end();
    case BoxKey::shift: return b->keyrelease_shift();
    case BoxKey::control: return b->keyrelease_control();
    // On X11 the release of Shift or Control ends here, while on Windows it reaches the two cases
    // above.
    default: return b->keyrelease(code);
    }
}

} // namespace PC60
