// A mutex that knows its owner, so code that may run inside a callback of the pump (which
// already holds the lock) can take it "if it can" and give it back only if it took it.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>

class ULXOwnedMutex {
public:
    // False, taking nothing, when the calling thread holds it already.
    bool lock()
    {
        const auto me = std::this_thread::get_id();
        // Only this thread can have stored its own id, so a relaxed read is enough to see it.
        if (_owner.load(std::memory_order_relaxed) == me)
            return false;
        _m.lock();
        _owner.store(me, std::memory_order_relaxed);
        return true;
    }
    void unlock()
    {
        _owner.store(std::thread::id(), std::memory_order_relaxed);
        _m.unlock();
    }
    bool held_by_this_thread() const
    {
        return _owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

private:
    std::mutex _m;
    std::atomic<std::thread::id> _owner{};
};

// Scope holder for the remembering form: unlocks only what it took.
class ULXOwnedLock {
public:
    explicit ULXOwnedLock(ULXOwnedMutex& m) : _m(m), _took(m.lock()) {}
    ~ULXOwnedLock()
    {
        if (_took)
            _m.unlock();
    }
    ULXOwnedLock(const ULXOwnedLock&) = delete;
    ULXOwnedLock& operator=(const ULXOwnedLock&) = delete;
    bool took() const { return _took; }

private:
    ULXOwnedMutex& _m;
    bool _took;
};
