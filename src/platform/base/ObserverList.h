#pragma once

#include "platform/base/ObservationToken.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The registrations behind NotificationCenter and Observable: observers in the order they were
// added, each ended by the token add() hands back.
//
// Senders take a snapshot of the matching registrations under the lock and call them without it, so
// a callback may add, remove and send freely. A registration removed after the snapshot was taken is
// marked, and the sender skips it (isRemoved()); its callback, and what that captured, is released
// when the last snapshot holding it ends, never under the lock. Safe from any thread.
//
// Kept as a shared pointer: a token holds the list weakly, so it may outlive the list's owner.
template <typename Payload> class ObserverList : public std::enable_shared_from_this<ObserverList<Payload>> {
    struct Key {
        explicit Key() = default;
    };

public:
    class Registration {
    public:
        explicit Registration(Payload payload)
            : payload_(std::move(payload))
        {
        }
        const Payload& payload() const { return payload_; }
        bool isRemoved() const { return removed_.load(); }

    private:
        friend class ObserverList;
        Payload payload_;
        std::atomic<bool> removed_ { false };
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    explicit ObserverList(Key) { }
    static std::shared_ptr<ObserverList> create() { return std::make_shared<ObserverList>(Key()); }

    // Adds at the end; the observer stays until the token ends. The registration is handed back
    // through *added for a caller that calls it at once (an initial call).
    ObservationToken add(Payload payload, RegistrationPtr* added = nullptr)
    {
        auto registration = std::make_shared<Registration>(std::move(payload));
        const Registration* handle = registration.get();
        if (added)
            *added = registration;
        {
            std::scoped_lock lock(mutex_);
            registrations_.push_back(std::move(registration));
        }
        return ObservationToken([weakList = this->weak_from_this(), handle] {
            if (auto list = weakList.lock())
                list->remove(handle);
        });
    }

    // The registrations for which matches(payload) holds, in the order they were added.
    template <typename Predicate> std::vector<RegistrationPtr> matching(Predicate matches) const
    {
        std::vector<RegistrationPtr> result;
        std::scoped_lock lock(mutex_);
        for (const auto& registration : registrations_)
            if (matches(registration->payload_))
                result.push_back(registration);
        return result;
    }

    template <typename Predicate> bool any(Predicate matches) const
    {
        std::scoped_lock lock(mutex_);
        return std::any_of(registrations_.begin(), registrations_.end(),
            [&](const RegistrationPtr& registration) { return matches(registration->payload_); });
    }

    std::size_t size() const
    {
        std::scoped_lock lock(mutex_);
        return registrations_.size();
    }

private:
    void remove(const Registration* handle)
    {
        RegistrationPtr doomed;
        {
            std::scoped_lock lock(mutex_);
            const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                [&](const RegistrationPtr& registration) { return registration.get() == handle; });
            if (it == registrations_.end())
                return;
            (*it)->removed_.store(true);
            doomed = std::move(*it);
            registrations_.erase(it);
        }
        // The callback (and whatever it captured) goes here, outside the lock, unless a send in
        // progress still holds the registration; then it goes when that send ends.
    }

    mutable std::mutex mutex_;
    std::vector<RegistrationPtr> registrations_;
};

} // namespace platform
