// The installer's window: one top-level dialog window in which the message-box manager shows
// its boxes, scaled from the 640 x 480 design to the monitor (the box window host), and the
// close request that leads to the exit box.
#pragma once
#include "messagebox/PC60_box_window.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

namespace TD15 {

class InstallerGUI : public PC60::BoxWindow {
public:
    static InstallerGUI* Instance(bool create);
    void release();

    // Keeps the engine and opens its display; false (with a log line) when there is none.
    bool connect(ULXEngine* engine);
    void open();
    void close();

    // An information box (cancelled, exit) drawn over the current one.
    static void show_info(int id, const char* caption, const char* message);

    bool window_close_handler() override;

private:
    InstallerGUI();
    ~InstallerGUI() override;
    bool window_open() const override { return _window >= 0; }
    void close_window() override { close(); }

    int _ref = 1;
    ULXSysTime _clock;
    ulx_pixbuf* _pixbuf = nullptr; // not used by the installer
};

} // namespace TD15
