// Key codes to box operations. The keypad's Enter is not Return: it goes to keypress().
#include "messagebox/PC60_key_routing.h"
#include "messagebox/MBX_object.h"

namespace PC60 {

namespace {
struct KeyRow {
    unsigned int code;
    BoxKey key;
};
#ifdef _WIN32
constexpr KeyRow kKeys[] = {{8, BoxKey::backspace}, {9, BoxKey::tab},     {13, BoxKey::enter},
                            {27, BoxKey::escape},   {36, BoxKey::home},   {37, BoxKey::left},
                            {38, BoxKey::up},       {39, BoxKey::right},  {40, BoxKey::down},
                            {33, BoxKey::pageup},   {34, BoxKey::pagedown}, {35, BoxKey::end},
                            {16, BoxKey::shift},    {17, BoxKey::control}};
#else
constexpr KeyRow kKeys[] = {{0xFF08, BoxKey::backspace}, {0xFF09, BoxKey::tab},      {0xFF0D, BoxKey::enter},
                            {0xFF1B, BoxKey::escape},    {0xFF50, BoxKey::home},     {0xFF51, BoxKey::left},
                            {0xFF52, BoxKey::up},        {0xFF53, BoxKey::right},    {0xFF54, BoxKey::down},
                            {0xFF55, BoxKey::pageup},    {0xFF56, BoxKey::pagedown}, {0xFF57, BoxKey::end}};
#endif
} // namespace

BoxKey box_key_of(unsigned int code)
{
    for (const KeyRow& r : kKeys)
        if (r.code == code)
            return r.key;
    return BoxKey::other;
}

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
#ifdef _WIN32
    case BoxKey::shift: return b->keypress_shift();
    case BoxKey::control: return b->keypress_control();
#endif
    default: return b->keypress(code);
    }
}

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
#ifdef _WIN32
    case BoxKey::shift: return b->keyrelease_shift();
    case BoxKey::control: return b->keyrelease_control();
#endif
    default: return b->keyrelease(code);
    }
}

} // namespace PC60
