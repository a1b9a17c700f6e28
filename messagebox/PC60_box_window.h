// The window a message-box manager's boxes are shown in, one host for every owner (the pop-up
// panel, the installer's window): the manager's 640 x 480 composition stretched into a window
// image at the window's scale, the area a box changed scaled and queued after input, and the
// window's events turned into the manager's logical coordinates. The owner makes, decorates
// and closes the window and answers its close request. Everything but the liveness look-up
// runs on the thread that pumps the toolkit.
#pragma once
#include "ULX/ulx_engine/ULX_engine.h"

namespace PC60 {

class MessageboxManager;

// Monitors larger than this count as this large, for the scale and for centring.
inline constexpr int kBoxScreenMaxWidth = 1920, kBoxScreenMaxHeight = 1080;

// The box windows' scale law, before the DPI scale: the shorter side of the capped monitor
// gives the scale, 720 pixels 1.0 and each further 360 a quarter more, with no clamp (a lower
// monitor gives a smaller window). Single precision throughout.
float box_window_base_scale(int screen_w, int screen_h);

struct BoxWindowSize {
    float scale;       // window pixels per logical pixel
    int width, height; // the 640 x 480 page at that scale, window pixels
};
// The window at a scale (the base scale times the toolkit's DPI scale).
BoxWindowSize box_window_size(float scale);

class BoxWindow {
public:
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    // Shows what the manager changed since the last call: the top box redraws, and its area,
    // scaled to window pixels, is queued as a draw area; the expose that follows shows it.
    void refresh();
    // Shows the manager's composition now rather than at the next pump: the whole of it is put on
    // the window, and the call returns true once the window system has it, false after timeout_ms
    // (it may still come). True with nothing to show (no window, manager hidden). For an owner that
    // is about to block the thread that pumps.
    bool show_now(int timeout_ms);

    // Window callbacks. The static forms find the live window behind the user pointer and
    // ignore events of one that no longer exists.
    virtual void expose_handler(int x, int y, int w, int h);
    void config_notify_callback(int width, int height) { expose_handler(0, 0, width, height); }
    void keypress_callback(char* text, unsigned key, unsigned state);
    void keyrelease_callback(char* text, unsigned key, unsigned state);
    void buttonpress_callback(int x, int y, int button);
    void buttonrelease_callback(int x, int y, int button);
    void doubleclick_callback(int x, int y, int button);
    void motion_notify_callback(int x, int y);
    void selection_callback(unsigned char* text);
    // The window's close button: what the owner answers goes to the toolkit (true closes).
    virtual bool window_close_handler() = 0;

private:
    // Redraws what the boxes changed and takes its area (logical units) off the manager; false
    // when there is nothing to show (no manager, window or pixmap, or the manager hidden).
    bool redraw_changes(int* x, int* y, int* w, int* h);
    // The toolkit's callback for a member: its arguments, then the window index and the user
    // pointer, which finds the live window.
    template <auto Member>
    struct Forward;
    template <class... Args, void (BoxWindow::*Member)(Args...)>
    struct Forward<Member> {
        static void call(Args... args, int, void* ui)
        {
            if (BoxWindow* b = live(ui))
                (b->*Member)(args...);
        }
    };

public:
    static constexpr auto static_expose_handler = &Forward<&BoxWindow::expose_handler>::call;
    static constexpr auto static_keypress_callback = &Forward<&BoxWindow::keypress_callback>::call;
    static constexpr auto static_keyrelease_callback = &Forward<&BoxWindow::keyrelease_callback>::call;
    static constexpr auto static_buttonpress_callback = &Forward<&BoxWindow::buttonpress_callback>::call;
    static constexpr auto static_buttonrelease_callback = &Forward<&BoxWindow::buttonrelease_callback>::call;
    static constexpr auto static_doubleclick_callback = &Forward<&BoxWindow::doubleclick_callback>::call;
    static constexpr auto static_motion_notify_callback = &Forward<&BoxWindow::motion_notify_callback>::call;
    static constexpr auto static_selection_callback = &Forward<&BoxWindow::selection_callback>::call;
    // The toolkit gives the new height first.
    static void static_config_notify_callback(int height, int width, int window, void* ui);
    // A window whose owner has gone closes as the toolkit would close it.
    static bool static_window_close_callback(int window, void* ui);

    int get_window() const { return _window; }
    float get_scale() const { return _mUIScale; }
    int get_width() const { return _mUIWidth; }
    int get_height() const { return _mUIHeight; }

protected:
    // ui is the owner's own address, the user pointer its window is made with. With
    // grab_pointer, a press holds the pointer for the window until the release.
    BoxWindow(void* ui, bool grab_pointer);
    virtual ~BoxWindow();
    // From now on the window's events are dropped. An owner that another thread may destroy
    // calls this before it starts taking itself apart; the destructor calls it at the latest.
    void withdraw();

    // Whether the owner's window is open, and how it closes once no visible box is left.
    virtual bool window_open() const = 0;
    virtual void close_window() = 0;

    void set_size(const BoxWindowSize& size);
    // A window image of the window's size, replacing the last one.
    void make_image();
    void destroy_image();
    // The manager attached at the window's scale, the callbacks registered, the window shown
    // and the manager made visible.
    void show_manager();
    // Cursor and grabs given back and the window destroyed; the index becomes "none".
    void destroy_window();
    void close_if_no_box_left();
    int to_logical(int p, int offset) const;

    ULXWindowImage* _mUIPixmap = nullptr;
    ULXEngine* _mUIEngine = nullptr;
    int _window = -1;
    int _mUIWidth = 0, _mUIHeight = 0;
    int _mUIx = 0, _mUIy = 0; // where the composition starts in the window
    float _mUIScale = 1.0f;

private:
    static BoxWindow* live(void* ui);
    void mouse_button(int kind, int x, int y, int button);
    void key(bool press, char* text, unsigned key, unsigned state);

    void* const _ui;
    const bool _grab_pointer;
    BoxWindow* _next_live = nullptr;
};

} // namespace PC60
