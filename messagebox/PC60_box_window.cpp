// The box window host: the scale law, the composition shown in the window, and input passed to
// the manager in logical pixels.
#include "messagebox/PC60_box_window.h"
#include "messagebox/PC60_messagebox_manager.h"
#include <algorithm>
#include <mutex>

namespace PC60 {

namespace {

MessageboxManager* manager() { return MessageboxManager::Instance(false); }

// Logical pixels to window pixels, rounded to the nearest.
int to_window(int v, float scale) { return int(float(v) * scale + 0.5f); }

// The live box windows, so that events for a window whose owner has gone are dropped. Owners
// come and go on any thread (the panel's last release), events arrive on the pumping one.
std::mutex g_live_lock;
// Head of a list linked through _next_live; the head and the links are read and changed only under
// g_live_lock.
BoxWindow* g_first_live = nullptr;

enum ButtonEvent { kPress, kRelease, kDoubleClick };

} // namespace

float box_window_base_scale(int screen_w, int screen_h)
{
    const int w = std::min(screen_w, kBoxScreenMaxWidth), h = std::min(screen_h, kBoxScreenMaxHeight);
    const int shorter = h < w ? h : w;
    // A 1280 x 720 monitor gives 1.0 and 1920 x 1080 gives 1 + 360 / 360 * 0.25 = 1.25. 3840 x
    // 2160 is capped first and also gives 1.25, while a height of 600 gives about 0.92.
    return 1.0f + float(shorter - 720) / 360.0f * 0.25f;
}

BoxWindowSize box_window_size(float scale)
{
    // Each side is rounded to the nearest pixel: scale 1.25 gives 800 x 600.
    return {scale, int(640.0f * scale + 0.5f), int(480.0f * scale + 0.5f)};
}

BoxWindow::BoxWindow(void* ui, bool grab_pointer) : _ui(ui), _grab_pointer(grab_pointer)
{
    // The window joins the list at its head, and from here on live() can find it by its user
    // pointer.
    std::lock_guard<std::mutex> lock(g_live_lock);
    _next_live = g_first_live;
    g_first_live = this;
}

BoxWindow::~BoxWindow()
{
    // Harmless after an earlier withdraw(): the search then finds no entry and changes nothing.
    withdraw();
}

void BoxWindow::withdraw()
{
    std::lock_guard<std::mutex> lock(g_live_lock);
    // p points at the link that leads to a window, not at the window itself, so removing the first
    // entry and a later one is the same assignment.
    for (BoxWindow** p = &g_first_live; *p; p = &(*p)->_next_live)
        if (*p == this) {
            *p = _next_live;
            break;
        }
}

BoxWindow* BoxWindow::live(void* ui)
{
    // A null user pointer never matches, not even a window constructed with a null ui.
    if (!ui)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_live_lock);
    for (BoxWindow* w = g_first_live; w; w = w->_next_live)
        if (w->_ui == ui)
            return w;
    return nullptr;
}

void BoxWindow::set_size(const BoxWindowSize& size)
{
    _mUIScale = size.scale;
    _mUIWidth = size.width;
    _mUIHeight = size.height;
    // The composition starts at the window's corner, so the offsets used by refresh() and
    // to_logical() are zero after a resize.
    _mUIx = _mUIy = 0;
}

void BoxWindow::make_image()
{
    // The old image is released before its pointer is overwritten. The new one takes its size from
    // set_size() and needs _window, so both must be in place before this call.
    destroy_image();
    _mUIPixmap = _mUIEngine->ulx_pixmap_create(_mUIWidth, _mUIHeight, _window);
}

void BoxWindow::destroy_image()
{
    if (_mUIPixmap && _mUIEngine)
        _mUIEngine->ulx_pixmap_destroy(_mUIPixmap);
    // Clearing the pointer makes a second call do nothing, and expose_handler() and
    // redraw_changes() take null as nothing to draw on.
    _mUIPixmap = nullptr;
}

void BoxWindow::show_manager()
{
    MessageboxManager* mm = MessageboxManager::Instance(true);
    mm->attach(_window);
    mm->setup(_mUIScale, _mUIScale);
    ULXEngine* e = _mUIEngine;
    // The callbacks are registered before the window is shown, so its first events already find
    // their handlers. Each one goes through live(), which needs the window made with the owner's
    // address as its user pointer.
    e->register_expose_callback(_window, static_expose_handler);
    e->register_configure_callback(_window, static_config_notify_callback);
    e->register_keypress_callback(_window, static_keypress_callback);
    e->register_keyrelease_callback(_window, static_keyrelease_callback);
    e->register_button_press_callback(_window, static_buttonpress_callback);
    e->register_button_release_callback(_window, static_buttonrelease_callback);
    e->register_double_click_callback(_window, static_doubleclick_callback);
    e->register_motion_notify_callback(_window, static_motion_notify_callback);
    e->register_window_close_callback(_window, static_window_close_callback);
    e->show_ulx_window(_window);
    // Until the manager is visible, expose_handler() returns without drawing.
    mm->set_visible(true);
}

void BoxWindow::destroy_window()
{
    if (ULXEngine* e = _mUIEngine; e && _window >= 0) {
        e->ulx_reset_cursor(_window);
        if (_grab_pointer)
            e->ulx_window_ungrab();
        e->ulx_kbd_ungrab();
        e->destroy_ulx_window(_window, true);
    }
    // The index is reset even when there was nothing to destroy; a later call then skips the block
    // above, and redraw_changes() refuses to draw.
    _window = -1;
}

int BoxWindow::to_logical(int p, int offset) const
{
    // The inverse of to_window() once the offset is removed: at scale 1.25 and offset 0, window
    // pixel 100 becomes logical 80.
    return int(float(p - offset) / _mUIScale + 0.5f);
}

void BoxWindow::close_if_no_box_left()
{
    MessageboxManager* mm = manager();
    // A missing manager counts as having no boxes. window_open() comes first so that a window
    // already closed is not closed again.
    if (window_open() && (!mm || mm->visible_objects() == 0))
        close_window();
}

bool BoxWindow::redraw_changes(int* x, int* y, int* w, int* h)
{
    MessageboxManager* mm = manager();
    if (!mm)
        return false;
    // The mark is cleared even if nothing can be shown. The four outputs are written only when
    // true is returned, so callers must test the result before using them.
    mm->set_drty(false);
    if (!mm->get_visible() || !_mUIPixmap || !_mUIEngine || _window < 0)
        return false;
    mm->redraw();
    mm->get_invalid_area(x, y, w, h);
    return true;
}

void BoxWindow::refresh()
{
    int x, y, w, h;
    // The offset shifts the position but not the size. At scale 1.25 and offset 0, x = 10 becomes
    // 13 (12.5 rounded up) and w = 101 becomes 126.
    if (redraw_changes(&x, &y, &w, &h))
        _mUIEngine->ulx_queue_ulx_draw_area(_window, to_window(x, _mUIScale) + _mUIx,
                                            to_window(y, _mUIScale) + _mUIy, to_window(w, _mUIScale),
                                            to_window(h, _mUIScale));
}

bool BoxWindow::show_now(int timeout_ms)
{
    // The whole window goes up, so the area the boxes changed is shown with it.
    int x, y, w, h;
    if (!redraw_changes(&x, &y, &w, &h))
        return true;
    // The handler is called directly rather than waiting for an expose event, which needs the
    // pumping thread that the owner may be about to block.
    expose_handler(0, 0, _mUIWidth, _mUIHeight);
    return _mUIEngine->ulx_wait_until_drawn(_window, timeout_ms);
}

void BoxWindow::expose_handler(int x, int y, int w, int h)
{
    MessageboxManager* mm = manager();
    if (!_mUIPixmap || !mm || !mm->get_visible() || !_mUIEngine)
        return;
    // Only the exposed rectangle, in window pixels, is stretched into the window image, and the
    // same rectangle is then copied to the window. Without a pixbuf the image is shown as it last
    // was.
    if (ulx_pixbuf* pb = mm->get_pixbuf())
        _mUIEngine->ulx_stretch_blit_pixbuf_CATROM3(pb, _mUIPixmap, x, y, w, h, 0, 0, _mUIScale);
    _mUIEngine->ulx_draw_ulx_drawable(_window, _mUIPixmap, x, y, x, y, w, h);
}

void BoxWindow::mouse_button(int kind, int x, int y, int button)
{
    MessageboxManager* mm = manager();
    if (!mm || !_mUIEngine)
        return;
    // The grab is taken or given back before the manager sees the event, so it does not depend on
    // what a box does with it. A double click leaves the grab alone.
    if (_grab_pointer && kind == kPress)
        _mUIEngine->ulx_window_grab(_window);
    else if (_grab_pointer && kind == kRelease)
        _mUIEngine->ulx_window_ungrab();
    const int lx = to_logical(x, _mUIx), ly = to_logical(y, _mUIy);
    const bool changed = kind == kPress     ? mm->mouse_down(lx, ly, button, _window)
                         : kind == kRelease ? mm->mouse_up(lx, ly, button, _window)
                                            : mm->mouse_double_click(lx, ly, button, _window);
    // Refreshing comes before the close check, because close_window() may take away the window
    // that refresh() draws to. The check runs even if nothing changed, since the event may have
    // left no visible box.
    if (changed)
        refresh();
    close_if_no_box_left();
}

void BoxWindow::buttonpress_callback(int x, int y, int button) { mouse_button(kPress, x, y, button); }

void BoxWindow::buttonrelease_callback(int x, int y, int button) { mouse_button(kRelease, x, y, button); }

void BoxWindow::doubleclick_callback(int x, int y, int button) { mouse_button(kDoubleClick, x, y, button); }

void BoxWindow::motion_notify_callback(int x, int y)
{
    MessageboxManager* mm = manager();
    if (!mm || !_mUIEngine)
        return;
    // The toolkit's deltas are in window pixels; the boxes drag in logical ones.
    const float dx = _mUIEngine->get_mouse_delta_x(double(x)) / _mUIScale;
    // A delta is a difference, so only the scale applies and not the offset: at 1.25, a move of 5
    // window pixels is 4 logical ones.
    const float dy = _mUIEngine->get_mouse_delta_y(double(y)) / _mUIScale;
    if (mm->mouse_moved(to_logical(x, _mUIx), to_logical(y, _mUIy), dx, dy))
        refresh();
}

void BoxWindow::key(bool press, char* text, unsigned key, unsigned state)
{
    MessageboxManager* mm = manager();
    if (!mm)
        return;
    // Presses and releases differ only in the manager call; both redraw on true and then check
    // whether a box is left, as an answer may be given on the release.
    if (press ? mm->key_down(text, key, state, _window) : mm->key_up(text, key, state, _window))
        refresh();
    close_if_no_box_left();
}

void BoxWindow::keypress_callback(char* text, unsigned k, unsigned state) { key(true, text, k, state); }

void BoxWindow::keyrelease_callback(char* text, unsigned k, unsigned state) { key(false, text, k, state); }

void BoxWindow::selection_callback(unsigned char* text)
{
    MessageboxManager* mm = manager();
    if (!mm || !text)
        return;
    mm->paste_selection(reinterpret_cast<char*>(text), _window);
    // The paste's outcome is not consulted, so the redraw is requested every time.
    refresh();
}

void BoxWindow::static_config_notify_callback(int height, int width, int, void* ui)
{
    if (BoxWindow* b = live(ui))
        b->config_notify_callback(width, height);
}

bool BoxWindow::static_window_close_callback(int, void* ui)
{
    BoxWindow* b = live(ui);
    return b ? b->window_close_handler() : true;
}

} // namespace PC60
