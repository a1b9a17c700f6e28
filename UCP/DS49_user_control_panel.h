// The process-wide pop-up panel: a reference-counted singleton that editors and controllers
// hold while they live. Its window opens on demand.
#pragma once
#include <atomic>
#include <mutex>

namespace DS49 {

class UserControlPanel {
public:
    // The panel; with create, makes it (reference count 1) when there is none yet. Without
    // create, null when none exists. Lookups of an existing panel take no lock.
    static UserControlPanel* Instance(bool create);

    void init() {}
    void reset() {}
    void retain();
    // The release that takes the count to 0 destroys the panel; the next Instance(true) makes
    // a new one.
    void release();
    // Closes the panel's window when it is open.
    void ucxclose();

    bool is_open() const { return _visible; }
    int ref_count() const { return _ref; }

private:
    UserControlPanel() = default;
    ~UserControlPanel() = default;

    int _ref = 1; // the count of creation belongs to no user
    bool _visible = false;

    static std::atomic<UserControlPanel*> _mInstance; // read without the lock
    static std::mutex _mLock;
};

} // namespace DS49
