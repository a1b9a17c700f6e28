// Helpers of the toolkit's X11 tests: shell commands, pumping until something happened, and a
// private Xvfb of another depth.
#pragma once
#include <gtest/gtest.h> // before Xlib, whose None and Bool macros clash with it
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_x11_util.h" // open_display: waits out a busy server
#include <X11/Xlib.h>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ulx_test {

// A command's output; ctest gives every test the one locale (cmake/orvt_test_locale.cmake).
inline std::string run(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline std::string hex_id(unsigned long id)
{
    char b[32];
    std::snprintf(b, sizeof b, "0x%lx", id);
    return b;
}

// Sends what the engine has buffered and waits for the server, so other clients see it.
inline void sync(ULXEngine* e)
{
    e->lock_ulx_display();
    XSync(e->backend().get_xdisplay(), False);
    e->unlock_ulx_display();
}

// Pumps the engine (when given) until done() or the time is up.
inline bool pump_until(ULXEngine* e, const std::function<bool()>& done, int timeout_ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (e)
            e->run_once();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// An Xvfb of its own (any depth), for the life of the object; DISPLAY points at it meanwhile.
class PrivateXvfb {
public:
    explicit PrivateXvfb(int depth, int w = 640, int h = 480)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _old = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(depth);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes "N\n" once it listens, or exits (end of file) when it cannot start.
        char buf[16] = {};
        size_t got = 0;
        while (got < sizeof buf - 1 && (got == 0 || buf[got - 1] != '\n')) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n > 0)
                got += size_t(n);
            else if (n == 0 || errno != EINTR)
                break;
        }
        close(fds[0]);
        if (got > 0 && buf[got - 1] == '\n') {
            char name[24];
            std::snprintf(name, sizeof name, ":%d", std::atoi(buf));
            _display = name;
            setenv("DISPLAY", _display.c_str(), 1);
            // Ready means a client gets in; under load the announcement can come first.
            for (int i = 0; i < 1000; ++i) { // up to 10 s on a loaded machine
                if (Display* d = XOpenDisplay(nullptr)) {
                    XCloseDisplay(d);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            _display.clear();
        }
    }
    ~PrivateXvfb()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        setenv("DISPLAY", _old.c_str(), 1);
    }
    bool ok() const { return !_display.empty(); }
    // The server's process, for a test that stops it (SIGSTOP) to make it slow to answer.
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    std::string _display, _old;
};

} // namespace ulx_test
