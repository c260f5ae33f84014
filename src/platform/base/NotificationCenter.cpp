#include "platform/base/NotificationCenter.h"

#include <utility>

namespace platform {

struct NotificationCenter::Observer {
    QString name;
    SenderIdentity sender;
    Callback callback;
};

NotificationCenter::NotificationCenter()
    : observers_(ObserverList<Observer>::create())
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
    return observers_->add(Observer { name, sender, std::move(callback) });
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
    const auto targets = observers_->matching([&](const Observer& o) {
        return (o.name.isNull() || o.name == notification.name())
            && (o.sender.isNull() || o.sender == notification.senderIdentity());
    });
    for (const auto& r : targets) {
        if (!r->isRemoved())
            r->payload().callback(notification);
    }
}

std::size_t NotificationCenter::observerCount() const
{
    return observers_->size();
}

} // namespace platform
