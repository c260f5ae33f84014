#pragma once

#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/ObserverList.h"

#include <QtCore/QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The names the platform layer itself posts. The application posts the life-cycle ones with itself
// as sender; the locale and time ones have no sender.
inline const QString kApplicationDidBecomeActiveNotification
    = QStringLiteral("ApplicationDidBecomeActiveNotification");
inline const QString kApplicationWillResignActiveNotification
    = QStringLiteral("ApplicationWillResignActiveNotification");
inline const QString kApplicationDidEnterBackgroundNotification
    = QStringLiteral("ApplicationDidEnterBackgroundNotification");
inline const QString kApplicationWillEnterForegroundNotification
    = QStringLiteral("ApplicationWillEnterForegroundNotification");
inline const QString kApplicationWillTerminateNotification
    = QStringLiteral("ApplicationWillTerminateNotification");
inline const QString kApplicationDidReceiveMemoryWarningNotification
    = QStringLiteral("ApplicationDidReceiveMemoryWarningNotification");
inline const QString kCurrentLocaleDidChangeNotification
    = QStringLiteral("CurrentLocaleDidChangeNotification");
inline const QString kSignificantTimeChangeNotification = QStringLiteral("SignificantTimeChangeNotification");

// Named notifications, delivered synchronously on the posting thread.
//
// Observers are called in the order they were added, filtered by name (a null name observes every
// name) and by sender identity (a null identity observes every sender). During a post, an observer
// removed before its turn is not called, and one added is not called until the next post. Adding and
// removing observers and posting are safe from any thread; callbacks run without the center's lock,
// so they may post, add and remove freely.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide center. It is never destroyed, so tokens may end at any time.
    static NotificationCenter& defaultCenter();

    // Observes until the token is destroyed or cancelled.
    ObservationToken addObserver(const QString& name, SenderIdentity sender, Callback callback);

    // With the sender object itself, which observers can read from the notification.
    template <typename T>
    requires std::derived_from<T, Object>
    void post(const QString& name, std::shared_ptr<T> sender, Value userInfo = Value())
    {
        post(Notification(name, std::static_pointer_cast<Object>(std::move(sender)), std::move(userInfo)));
    }
    // With only the sender's identity, or none.
    void post(const QString& name, SenderIdentity sender = {}, Value userInfo = Value());
    void post(const Notification& notification);

    // Observers currently registered; for tests and diagnostics.
    std::size_t observerCount() const;

private:
    struct Observer;
    std::shared_ptr<ObserverList<Observer>> observers_;
};

} // namespace platform
