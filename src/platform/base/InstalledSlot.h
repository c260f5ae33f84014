#pragma once

#include <mutex>
#include <utility>

namespace platform {

// The one place that holds an implementation a higher layer installs at start-up, for a lower layer
// that calls upwards through an interface it declares itself. The lower layer keeps one static slot
// per interface and reads it at each call; installServiceLayers() in src/app sets every slot in one
// place, and tests set a fake and reset it when they are done.
//
//     // in TSFooing.cpp, beside the interface
//     namespace { platform::InstalledSlot<std::shared_ptr<TSFooing>> installed; }
//     std::shared_ptr<TSFooing> TSFooing::shared() { return installed.get(); }
//     void TSFooing::setShared(std::shared_ptr<TSFooing> foo) { installed.set(std::move(foo)); }
//
// T is a shared pointer or a std::function; an empty T means nothing is installed. Reads and writes
// take the slot's own lock, so a worker thread may read while the main thread installs; get() returns
// a copy, so a caller keeps what it read alive even when the slot changes during the call.
template <typename T>
class InstalledSlot {
public:
    InstalledSlot() = default;
    InstalledSlot(const InstalledSlot&) = delete;
    InstalledSlot& operator=(const InstalledSlot&) = delete;

    [[nodiscard]] T get() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }

    // Installs value and returns what was installed before, which is released by the caller outside
    // the lock (its destructor may reach other slots).
    T set(T value)
    {
        std::lock_guard lock(mutex_);
        std::swap(value_, value);
        return value;
    }

    // Empties the slot: what a test calls after installing a fake.
    void reset() { set(T {}); }

private:
    mutable std::mutex mutex_;
    T value_ {};
};

} // namespace platform
