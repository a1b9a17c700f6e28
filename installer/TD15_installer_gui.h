// The installer's window: one top-level dialog window in which the message-box manager shows
// its boxes, scaled from the 640 x 480 design to the monitor, with the input callbacks that feed
// the manager and the close request that leads to the exit box.
#pragma once
#include "ULX/ulx_time/ULX_sys_time.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

#include "ULX/ulx_engine/ULX_engine.h"

namespace TD15 {

class InstallerGUI {
public:
    static InstallerGUI* Instance(bool create);
    void release();

    // Keeps the engine and opens its display; false (with a log line) when there is none.
    bool connect(ULXEngine* engine);
    void open();
    void refresh();
    void close();

    // The window's scale for a monitor of w x h pixels at a DPI scale (1 for 1280 x 720).
    static float scale_for_screen(int w, int h, float dpi_scale);
    // An information box (cancelled, exit) drawn over the current one.
    static void show_info(int id, const char* caption, const char* message);

    int window() const { return _window; }
    float scale() const { return _scale; }

private:
    InstallerGUI();
    ~InstallerGUI();
    void register_callbacks();
    int to_logical(int p, int offset) const;
    void close_if_no_box_left();

    static void static_expose(int x, int y, int w, int h, int window, void* ui);
    static void static_configure(int height, int width, int window, void* ui);
    static void static_keypress(char* text, unsigned key, unsigned state, int window, void* ui);
    static void static_keyrelease(char* text, unsigned key, unsigned state, int window, void* ui);
    static void static_buttonpress(int x, int y, int button, int window, void* ui);
    static void static_buttonrelease(int x, int y, int button, int window, void* ui);
    static void static_doubleclick(int x, int y, int button, int window, void* ui);
    static void static_motion(int x, int y, int window, void* ui);
    static bool static_close(int window, void* ui);
    void expose(int x, int y, int w, int h);
    void key(char* text, unsigned key, unsigned state, bool press);
    void button(int x, int y, int button, int kind);
    void motion(int x, int y);
    bool close_request();

    int _ref = 1;
    ULXSysTime _clock;
    ULXEngine* _engine = nullptr;
    int _width = 0, _height = 0;
    int _offset_x = 0, _offset_y = 0;
    int _window = -1;
    ulx_pixbuf* _pixbuf = nullptr; // not used by the installer
    ULXWindowImage* _image = nullptr;
    float _scale = 1.0f;
};

} // namespace TD15
