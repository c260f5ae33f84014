#pragma once

#include <atomic>
#include <memory>

// An event's fields, shared with the snapshots of its disk form that saves take: a snapshot is one
// reference, and the fields are copied only when the event changes them while a snapshot still holds
// them. The event changes them on the main thread; a snapshot is only read, on any thread.
template <typename T> class TSUsageSharedFields {
public:
    TSUsageSharedFields()
        : data_(std::make_shared<T>())
    {
    }

    const T& operator*() const { return *data_; }
    const T* operator->() const { return data_.get(); }

    // The fields to change, no longer shared with any snapshot. The fields copied from stay until the
    // next copy, so that a value read from them before this call (handed to a setter, say) outlives a
    // snapshot that lets them go meanwhile.
    T& edit()
    {
        if (data_.use_count() > 1) {
            previous_ = data_;
            data_ = std::make_shared<T>(*data_);
        } else {
            // The last snapshot's reads happened before its release.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *data_;
    }

    std::shared_ptr<const T> snapshot() const { return data_; }

private:
    std::shared_ptr<T> data_;
    std::shared_ptr<const T> previous_;
};
