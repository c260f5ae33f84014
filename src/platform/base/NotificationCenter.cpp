#include "platform/base/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace platform {

struct NotificationCenter::Registration {
    QString name;
    SenderIdentity sender;
    Callback callback;
    std::atomic<bool> removed { false };
};

struct NotificationCenter::State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Registration>> registrations;

    void remove(const Registration* registration)
    {
        std::shared_ptr<Registration> doomed;
        {
            std::scoped_lock lock(mutex);
            const auto it = std::find_if(registrations.begin(), registrations.end(),
                [&](const auto& r) { return r.get() == registration; });
            if (it == registrations.end())
                return;
            (*it)->removed.store(true);
            doomed = std::move(*it);
            registrations.erase(it);
        }
        // The callback (and whatever it captured) is released here, outside the lock, unless a post
        // in progress still holds the registration; then it goes when that post ends.
    }
};

NotificationCenter::NotificationCenter()
    : state_(std::make_shared<State>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Deliberately leaked: tokens held by other static objects may end during exit in any order.
    static NotificationCenter* const center = std::make_unique<NotificationCenter>().release();
    return *center;
}

ObservationToken NotificationCenter::addObserver(
    const QString& name, SenderIdentity sender, Callback callback)
{
    if (!callback)
        return ObservationToken();
    auto registration = std::make_shared<Registration>();
    registration->name = name;
    registration->sender = sender;
    registration->callback = std::move(callback);
    const Registration* key = registration.get();
    {
        std::scoped_lock lock(state_->mutex);
        state_->registrations.push_back(std::move(registration));
    }
    return ObservationToken([weakState = std::weak_ptr<State>(state_), key] {
        if (auto state = weakState.lock())
            state->remove(key);
    });
}

void NotificationCenter::post(const QString& name, SenderIdentity sender, Value userInfo)
{
    post(Notification(name, sender, std::move(userInfo)));
}

void NotificationCenter::post(const Notification& notification)
{
    // The matching observers are taken at the start, so that observers added during delivery wait
    // for the next post; each is checked again just before its call, so that one removed meanwhile
    // is skipped.
    std::vector<std::shared_ptr<Registration>> targets;
    {
        std::scoped_lock lock(state_->mutex);
        for (const auto& r : state_->registrations) {
            if (!r->name.isNull() && r->name != notification.name())
                continue;
            if (!r->sender.isNull() && r->sender != notification.senderIdentity())
                continue;
            targets.push_back(r);
        }
    }
    for (const auto& r : targets) {
        if (!r->removed.load())
            r->callback(notification);
    }
}

std::size_t NotificationCenter::observerCount() const
{
    std::scoped_lock lock(state_->mutex);
    return state_->registrations.size();
}

} // namespace platform
