// The message-box manager: a process-wide singleton that keeps the boxes on a stack, composes
// the top box into one logical 640 x 480 buffer over a dimmed dot grid, routes input to the top
// box, shows a busy overlay with a spinner and opens web links. It owns no window: its owner
// (the pop-up panel, the installer's window) attaches one and shows the composition there.
// Everything runs on the thread that pumps the toolkit; only the instance pointer is atomic.
#pragma once
#include "ULX/ulx_time/ULX_sys_time.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <atomic>
#include <vector>

class MBXObject;
class ULXFlatSpinner;

namespace PC60 {

// Answers the boxes give the answer routine.
inline constexpr int kAnswerOk = -1;
inline constexpr int kAnswerCancel = -2;
inline constexpr int kAnswerClose = 0;
inline constexpr int kAnswerLink = -3;

// Box ids the answer routines dispatch on.
inline constexpr int kBoxErrorBrowser = 64;
inline constexpr int kBoxAbout = 131;
inline constexpr int kBoxExit = 132;
inline constexpr int kBoxPanelWarning = 160;

// A window index meaning "none".
inline constexpr int kNoWindow = -1;

class MessageboxManager {
public:
    // With create, makes the manager when there is none (reference count 1).
    static MessageboxManager* Instance(bool create);
    void retain() { ++_ref; }
    void release(); // the last release deletes the manager with its boxes and buffers

    void init();
    void reset(); // empties the stack without deleting the boxes

    // The box stack; only MBXObject calls these.
    void connect(void* box);
    void disconnect(void* box);

    void attach(int window) { _ulx_window = window; }
    void detatch() { _ulx_window = kNoWindow; }
    int get_window() const { return _ulx_window; }
    // After attaching a window: scale factors, buffers, default background, spinner.
    void setup(float scale_x, float scale_y);

    void set_width(int w) { _width = w; }
    int get_width() const { return _width; }
    void set_height(int h) { _height = h; }
    int get_height() const { return _height; }
    ulx_pixbuf* get_background() const { return _background; }
    ulx_pixbuf* get_pixbuf() const { return _pixbuf; }
    float get_scale_x() const { return _scaleX; }
    float get_scale_y() const { return _scaleY; }

    void set_visible(bool v);
    bool get_visible() const { return _visible; }
    void set_drty(bool d) { _drty = d; }
    bool get_drty() const { return _drty; }
    bool get_busy() const { return _busy; }

    void clear();             // deletes every box, top first, then shows the bare background
    int visible_objects();    // stacked boxes that are visible
    int get_id() const;       // the top box's id, 0 with an empty stack
    int get_action() const { return _objectAction; }
    int depth() const { return int(_mMBXObjects.size()); }
    MBXObject* top() const { return _mMBXObjects.empty() ? nullptr : _mMBXObjects.back(); }

    // Drawing.
    void draw();
    void redraw();
    void add_update_region(int x, int y, int w, int h);
    void get_invalid_area(int* x, int* y, int* w, int* h);
    void async_update(); // brings the window up to date during long work (one pump step)

    // Input in logical pixels; true when the owner should redraw. Refused while hidden, busy or
    // empty.
    bool mouse_down(int x, int y, int button, int window);
    bool mouse_up(int x, int y, int button, int window);
    bool mouse_double_click(int x, int y, int button, int window);
    bool mouse_moved(int x, int y, float dx, float dy);
    bool key_down(char* text, unsigned int key, unsigned int state, int window);
    bool key_up(char* text, unsigned int key, unsigned int state, int window);
    bool paste_selection(char* text, int window);

    // Busy overlay.
    void set_busy(bool b);
    void busy_spin();
    void busy_wait();
    void set_busy_cursor(bool b);
    void post_quit();

    // Starts the system's URL opener with the address; 0 on success.
    int open_url(const char* url);

    // Image operations on whole buffers; alpha never changes.
    static void blur_inplace(ulx_pixbuf* buffer, int radius);
    static void dim_inplace(ulx_pixbuf* buffer, float factor);
    void set_default_background();
    void set_background(ulx_pixbuf* image);

    // The answer routine: what happens after a box's answer. Its body belongs to the
    // deliverable; -1 tells the box to delete itself.
    int handler_proc(MBXObject* box, int action);
    // What every routine with an About box does with its answer: the link opens the maker's
    // site, and an error box stays up when the opener fails (not in the installers' revision).
    void answer_about_link(MBXObject* box, int action);

private:
    MessageboxManager();
    ~MessageboxManager();
    bool accepts_input() const { return _visible && !_busy && !_mMBXObjects.empty(); }

    static std::atomic<MessageboxManager*> _mInstance;

    int _ref = 1;
    ULXSysTime _mTimer;
    int _width = 640, _height = 480;
    ulx_pixbuf* _background = nullptr;
    ulx_pixbuf* _pixbuf = nullptr;
    ulx_pixbuf* _busypb = nullptr;
    ulx_pixbuf* _spinner_pixbuf_inline = nullptr;
    std::vector<MBXObject*> _mMBXObjects;
    bool _visible = false;
    bool _drty = false;
    bool _busy = false;
    ULXFlatSpinner* _mBusySpinner = nullptr;
    int _mUpdateLeft = 0, _mUpdateRight = 0, _mUpdateTop = 0, _mUpdateBottom = 0;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _ulx_window = kNoWindow;
    int _objectAction = 0;
};

} // namespace PC60
