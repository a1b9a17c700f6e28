// The manager's life cycle, stack, composition, input routing and busy overlay.
#include "messagebox/PC60_messagebox_manager.h"
#include "messagebox/MBX_object.h"
#include "messagebox/PC60_key_routing.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_objects/flat/ULX_flat_spinner.h"
#include <algorithm>

namespace PC60 {

// Holds the one manager, or null before the first creating call and again after the destructor.
// The release store in Instance pairs with its acquire load, so a thread that sees the pointer
// also sees the finished object behind it.
std::atomic<MessageboxManager*> MessageboxManager::_mInstance{nullptr};

// Finding an existing manager leaves its reference count alone, so a further owner has to call
// retain itself. Without create the result may be null.
MessageboxManager* MessageboxManager::Instance(bool create)
{
    MessageboxManager* m = _mInstance.load(std::memory_order_acquire);
    if (m || !create)
        return m;
    m = new MessageboxManager();
    _mInstance.store(m, std::memory_order_release);
    return m;
}

MessageboxManager::MessageboxManager()
{
    diagnostic_msg("PC60:Messagebox Manager - Starting\n");
}

MessageboxManager::~MessageboxManager()
{
    diagnostic_msg("PC60:Messagebox Manager - Stopping\n");
    // Nothing is popped here: the loop relies on each deleted box taking itself off the stack
    // through disconnect.
    while (!_mMBXObjects.empty())
        delete _mMBXObjects.back();
    // The spinner was handed _busypb and the inline image in setup, so it goes before those
    // buffers do.
    delete _mBusySpinner;
    // Buffers the toolkit made go back to it only while it still exists.
    if (ULXEngine::Instance(false)) {
        ulx_pixbuf_destroy_with_allocation(_background);
        ulx_pixbuf_destroy_with_allocation(_pixbuf);
        ulx_pixbuf_destroy_with_allocation(_busypb);
        // This image came from ulx_builtin_image and not from ulx_pixbuf_new_with_allocation,
        // hence the different destroy call.
        ulx_pixbuf_destroy(_spinner_pixbuf_inline);
    }
    if (_mInstance.load(std::memory_order_acquire) == this)
        _mInstance.store(nullptr, std::memory_order_release);
}

// The count starts at 1, so a single release without a retain already deletes the manager; the
// caller must not use its pointer afterwards.
void MessageboxManager::release()
{
    if (--_ref <= 0)
        delete this;
}

void MessageboxManager::init()
{
    diagnostic_msg("PC60:Messagebox Manager - Init\n");
}

void MessageboxManager::reset()
{
    diagnostic_msg("PC60:Messagebox Manager - Reset\n");
    _mMBXObjects.clear();
}

void MessageboxManager::connect(void* box)
{
    // Clears the last answer, so get_action does not report an earlier box's answer for the new
    // one.
    _objectAction = 0;
    _mMBXObjects.push_back(static_cast<MBXObject*>(box));
}

void MessageboxManager::disconnect(void* box)
{
    auto it = std::find(_mMBXObjects.begin(), _mMBXObjects.end(), static_cast<MBXObject*>(box));
    // A box that is no longer stacked, for instance after reset, is ignored.
    if (it == _mMBXObjects.end())
        return;
    _mMBXObjects.erase(it);
    // The box now on top is told to expose itself, because only the top box is composed.
    if (!_mMBXObjects.empty())
        _mMBXObjects.back()->expose_notify();
}

void MessageboxManager::setup(float scale_x, float scale_y)
{
    _scaleX = scale_x;
    _scaleY = scale_y;
    // Buffers are made once, at the size set by then; a repeated setup keeps them and renews only
    // the scale, background and spinner settings. Width and height therefore have to be set before
    // the first call.
    if (!_pixbuf)
        _pixbuf = ulx_pixbuf_new_with_allocation(_width, _height);
    if (!_background)
        _background = ulx_pixbuf_new_with_allocation(_width, _height);
    if (!_busypb)
        _busypb = ulx_pixbuf_new_with_allocation(_width, _height);
    set_default_background();
    if (!_spinner_pixbuf_inline)
        _spinner_pixbuf_inline = ulx_builtin_image(ulx_spinner);
    if (!_mBusySpinner)
        _mBusySpinner = new ULXFlatSpinner(ULXEngine::Instance(false));
    _mBusySpinner->set_background_pixbuf(_busypb);
    if (_spinner_pixbuf_inline)
        _mBusySpinner->set_pixbuf(_spinner_pixbuf_inline);
    _mBusySpinner->set_value(0.0f);
    _mBusySpinner->set_width(32);
    _mBusySpinner->set_height(32);
    _mBusySpinner->set_pos_x(_width / 2);
    _mBusySpinner->set_pos_y(_height / 2);
    _mBusySpinner->set_nframes(8);
}

// Ignored while busy. Hiding is final for the boxes: clear deletes them, so showing again starts
// with an empty stack.
void MessageboxManager::set_visible(bool v)
{
    if (_busy)
        return;
    _visible = v;
    for (MBXObject* b : _mMBXObjects)
        b->set_visible(v);
    if (!v)
        clear();
}

void MessageboxManager::clear()
{
    while (!_mMBXObjects.empty())
        delete _mMBXObjects.back();
    // Wipes the last box's picture from the composition; before setup there are no buffers to
    // copy.
    if (_background && _pixbuf)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
}

int MessageboxManager::visible_objects()
{
    int n = 0;
    for (MBXObject* b : _mMBXObjects)
        n += b->get_visible() ? 1 : 0;
    return n;
}

int MessageboxManager::get_id() const
{
    return _mMBXObjects.empty() ? 0 : _mMBXObjects.back()->get_id();
}

void MessageboxManager::draw()
{
    if (!_visible)
        return;
    if (_background && _pixbuf)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
    if (!_mMBXObjects.empty())
        _mMBXObjects.back()->draw();
}

void MessageboxManager::redraw()
{
    if (_visible && !_mMBXObjects.empty())
        _mMBXObjects.back()->redraw();
}

void MessageboxManager::add_update_region(int x, int y, int w, int h)
{
    if (w == 0 || h == 0)
        return;
    // Four zero edges stand for "nothing pending". Otherwise the region grows to the bounding box:
    // 10,20 sized 30 x 40 joined with 0,50 sized 20 x 30 gives edges 0,20,40,80.
    if (_mUpdateLeft == 0 && _mUpdateTop == 0 && _mUpdateRight == 0 && _mUpdateBottom == 0) {
        _mUpdateLeft = x;
        _mUpdateTop = y;
        _mUpdateRight = x + w;
        _mUpdateBottom = y + h;
        return;
    }
    _mUpdateLeft = std::min(_mUpdateLeft, x);
    _mUpdateTop = std::min(_mUpdateTop, y);
    _mUpdateRight = std::max(_mUpdateRight, x + w);
    _mUpdateBottom = std::max(_mUpdateBottom, y + h);
}

void MessageboxManager::get_invalid_area(int* x, int* y, int* w, int* h)
{
    // With an empty stack the whole buffer counts as invalid.
    int bx = 0, by = 0, bw = _width, bh = _height;
    if (!_mMBXObjects.empty())
        _mMBXObjects.back()->get_invalid_area(&bx, &by, &bw, &bh);
    add_update_region(bx, by, bw, bh);
    *x = _mUpdateLeft;
    *y = _mUpdateTop;
    *w = _mUpdateRight - _mUpdateLeft;
    *h = _mUpdateBottom - _mUpdateTop;
    // Reading consumes the region, so each change is reported once.
    _mUpdateLeft = _mUpdateTop = _mUpdateRight = _mUpdateBottom = 0;
}

void MessageboxManager::async_update()
{
    // The spinner's area must join the region before get_invalid_area collects and empties it.
    if (_busy && _mBusySpinner && _pixbuf) {
        _mBusySpinner->step_value(1);
        _mBusySpinner->redraw(_pixbuf);
        int sx, sy, sw, sh;
        _mBusySpinner->get_invalid_area(&sx, &sy, &sw, &sh);
        add_update_region(sx, sy, sw, sh);
    }
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    if (ULXEngine* e = ULXEngine::Instance(false)) {
        // Logical pixels become window pixels, rounded to nearest: 101 at scale 1.5 is 151.5 and
        // gives 152.
        e->ulx_queue_ulx_draw_area(_ulx_window, int(float(x) * _scaleX + 0.5f), int(float(y) * _scaleY + 0.5f),
                                   int(float(w) * _scaleX + 0.5f), int(float(h) * _scaleY + 0.5f));
        e->run_once();
    }
}

bool MessageboxManager::mouse_down(int x, int y, int button, int)
{
    // accepts_input comes first because back() is invalid on an empty stack; the other input
    // methods keep the same order.
    return accepts_input() && _mMBXObjects.back()->mouse_down(x, y, button);
}

bool MessageboxManager::mouse_up(int x, int y, int button, int)
{
    return accepts_input() && _mMBXObjects.back()->mouse_up(x, y, button);
}

bool MessageboxManager::mouse_double_click(int x, int y, int button, int)
{
    return accepts_input() && _mMBXObjects.back()->mouse_double_click(x, y, button);
}

bool MessageboxManager::mouse_moved(int x, int y, float dx, float dy)
{
    return accepts_input() && _mMBXObjects.back()->mouse_moved(x, y, dx, dy);
}

bool MessageboxManager::key_down(char*, unsigned int key, unsigned int, int)
{
    // The box may delete itself inside the call, so nothing touches it afterwards.
    return accepts_input() && route_key_press(_mMBXObjects.back(), key);
}

bool MessageboxManager::key_up(char*, unsigned int key, unsigned int, int)
{
    return accepts_input() && route_key_release(_mMBXObjects.back(), key);
}

bool MessageboxManager::paste_selection(char* text, int)
{
    return accepts_input() && _mMBXObjects.back()->paste(text);
}

void MessageboxManager::set_busy(bool b)
{
    // A second set_busy(true) would otherwise blur and dim the already dimmed picture again.
    if (b == _busy)
        return;
    set_busy_cursor(b);
    if (b) {
        if (_pixbuf && _busypb) {
            // The blurred, dimmed copy stays in _busypb as the spinner's background, while _pixbuf
            // receives it for display.
            ulx_pixbuf_copy(_pixbuf, _busypb, 0, 0, 0, 0, _width, _height);
            blur_inplace(_busypb, 4);
            dim_inplace(_busypb, 0.75f);
            ulx_pixbuf_copy(_busypb, _pixbuf, 0, 0, 0, 0, _width, _height);
            if (_mBusySpinner)
                _mBusySpinner->draw(_pixbuf);
        }
    } else if (!_mMBXObjects.empty()) {
        _mMBXObjects.back()->expose_notify();
    }
    _busy = b;
    add_update_region(0, 0, _width, _height);
}

void MessageboxManager::busy_spin()
{
    // Twenty steps with 80 ms waits, so at least about 1.6 seconds; the spinner advances only
    // while busy is set.
    for (int i = 0; i < 20; ++i) {
        async_update();
        _mTimer.wait_ms(80);
    }
}

void MessageboxManager::busy_wait()
{
    set_busy(true);
    busy_spin();
    set_busy(false);
    // Sends out the full-size region that set_busy(false) has just queued.
    async_update();
}

void MessageboxManager::set_busy_cursor(bool b)
{
    if (ULXEngine* e = ULXEngine::Instance(false); e && _ulx_window >= 0)
        e->ulx_set_busy_cursor(_ulx_window, b);
}

void MessageboxManager::post_quit()
{
    if (ULXEngine* e = ULXEngine::Instance(false))
        e->post_quit();
}

void MessageboxManager::set_background(ulx_pixbuf* image)
{
    ULXEngine::Instance(true);
    // Ignored before setup has made _background. The image is cropped from its top left corner,
    // never scaled: 800 x 600 fills a 640 x 480 buffer, while 640 x 400 is refused because the
    // copy would read past its rows.
    if (!image || !_background || int(image->x_size) < _width || int(image->y_size) < _height)
        return;
    ulx_pixbuf_copy(image, _background, 0, 0, 0, 0, _width, _height);
    blur_inplace(_background, 4);
    dim_inplace(_background, 0.3f);
}

} // namespace PC60
