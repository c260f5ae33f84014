#pragma once

#include "platform/base/Object.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// The push manager: registers for pushes and keeps the device token. This platform has no push
// service, so registration asks nothing of anyone and no token ever arrives on its own; the calls
// are here so that the launch and the push callbacks have their receiver, and log what they do.
// Main thread.
class TSPushNotificationManager : public platform::Object {
public:
    TSPushNotificationManager();
    ~TSPushNotificationManager() override;
    QString className() const override { return QStringLiteral("TSPushNotificationManager"); }

    // Registers for badge, sound and alert pushes, or subscribes with the server when a token is
    // known. Answers whether a subscription with a token was made.
    virtual bool trySubscribeForPushNotifications();
    bool hasPushNotificationToken() const { return !token_.isEmpty(); }
    const QByteArray& deviceToken() const { return token_; }

    void applicationDidRegisterForRemoteNotificationsWithToken(const QByteArray& token);
    void applicationFailedRegisteringForRemoteNotificationsWithError(const QString& error);

private:
    QByteArray token_;
};
