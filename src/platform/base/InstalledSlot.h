#pragma once

#include "platform/base/SlotDirectory.h"

#include <mutex>
#include <type_traits>
#include <utility>

namespace platform {

// The one place that holds an implementation a higher layer installs at start-up, for a lower layer
// that calls upwards through an interface it declares itself. The lower layer keeps one static slot
// per interface and reads it at each call; installServiceLayers() in src/app sets every slot in one
// place, and tests set a fake and reset it when they are done.
//
//     // in TSFooing.cpp, beside the interface
//     using Slot = std::shared_ptr<TSFooing>;
//     std::shared_ptr<TSFooing> TSFooing::shared() { return platform::installedSlot<Slot>().get(); }
//     void TSFooing::setShared(std::shared_ptr<TSFooing> foo) {
//     platform::installedSlot<Slot>().set(std::move(foo)); }
//
// T is a shared pointer, a std::function or a small struct of functions; an empty T means nothing is
// installed. Reads and writes
// take the slot's own lock, so a worker thread may read while the main thread installs; get() returns
// a copy, so a caller keeps what it read alive even when the slot changes during the call.
template <typename T> class InstalledSlot {
public:
    InstalledSlot() = default;
    InstalledSlot(const InstalledSlot&) = delete;
    InstalledSlot& operator=(const InstalledSlot&) = delete;

    [[nodiscard]] T get() const
    {
        std::lock_guard lock(mutex_);
        touched_ = slotDirectoryEpoch();
        return value_;
    }

    // Installs value and returns what was installed before, which is released by the caller outside
    // the lock (its destructor may reach other slots).
    T set(T value)
    {
        std::lock_guard lock(mutex_);
        touched_ = slotDirectoryEpoch();
        std::swap(value_, value);
        return value;
    }

    // What is installed, after installing make() first when nothing is: for a slot with a default
    // implementation that the lower layer itself provides.
    template <typename Make> [[nodiscard]] T getOrInstall(Make make)
    {
        std::lock_guard lock(mutex_);
        touched_ = slotDirectoryEpoch();
        if (!value_)
            value_ = make();
        return value_;
    }

    // Empties the slot: what a test calls after installing a fake.
    void reset() { set(T {}); }

    // What is installed, without counting as a read (the slot directory's own look).
    [[nodiscard]] T peek() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }

    // Whether the slot was read or written since the slot directory's last mark.
    [[nodiscard]] bool touchedSinceMark() const
    {
        std::lock_guard lock(mutex_);
        return touched_ == slotDirectoryEpoch();
    }

private:
    mutable std::mutex mutex_;
    mutable unsigned touched_ = 0;
    T value_ {};
};

// The program's one slot for T (and Tag, where one interface has two slots), made on first use so that
// no order of static initialisation matters. Each is listed in the slot directory as it is made; a
// slot of a small struct of functions counts as filled, since nothing says which of them it needs.
template <typename T, typename Tag = void> InstalledSlot<T>& installedSlot()
{
    static InstalledSlot<T> slot;
    [[maybe_unused]] static const bool listed = (registerSlot(
                                                     typeid(T), typeid(Tag*),
                                                     [] {
                                                         if constexpr (std::is_constructible_v<bool, T>)
                                                             return static_cast<bool>(slot.peek());
                                                         else
                                                             return true;
                                                     },
                                                     [] { return slot.touchedSinceMark(); }),
        true);
    return slot;
}

} // namespace platform
