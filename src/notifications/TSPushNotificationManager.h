#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSHTTPRequest;

// User defaults of the push subscription: the token last registered with the service, and a removed
// account still to unsubscribe ({ "userid", "tuuid", "token" }).
inline const QString kTSPersistedDeviceTokenKey = QStringLiteral("persistedDeviceToken");
inline const QString kTSPendingSubscriptionToRemoveKey = QStringLiteral("pendingSubscriptionToRemove");
// The service's methods (the user id is appended).
inline const QString kTSPushSubscribeMethod = QStringLiteral("v1/social/subscribePushNotifications");
inline const QString kTSPushUnsubscribeMethod = QStringLiteral("v1/social/unsubscribePushNotifications");

// The bytes of a device token as lower-case hexadecimal text, two digits per byte.
QString stringFromDeviceToken(const QByteArray& token);

// The push manager: keeps the device token of this run, registers it with the service for the
// signed-in user (again only when it changed or when forced), and unsubscribes a user that was
// removed, even across launches, until the service has heard of it. This platform has no push
// service of its own, so no token arrives unless the device layer hands one over. The token is
// never logged. A reset of the current user remembers that user as removed. Main thread.
class TSPushNotificationManager : public platform::Object {
public:
    TSPushNotificationManager();
    ~TSPushNotificationManager() override;
    QString className() const override { return QStringLiteral("TSPushNotificationManager"); }

    // Registers for badge, sound and alert pushes, or subscribes with the server when a token is
    // known; then unsubscribes a pending removed account. Answers whether a subscription with a token
    // was asked for.
    virtual bool trySubscribeForPushNotifications();
    bool hasPushNotificationToken() const { return !token_.isEmpty(); }
    const QByteArray& deviceToken() const { return token_; }

    void applicationDidRegisterForRemoteNotificationsWithToken(const QByteArray& token);
    void applicationFailedRegisteringForRemoteNotificationsWithError(const QString& error);

    // Registers the token for the signed-in user when it differs from the one registered last, or
    // when forced; stores it on success. Answers whether a request went out.
    bool subscribeUserToPushNotificationChannel(bool force);
    // Unsubscribes the signed-in user now (and forgets the registered token).
    bool forceUnsubscribeCurrentUserFromPushNotifications();
    // A user is about to be removed: remember to unsubscribe them, and try at once.
    void rememberRemovedAccount(std::uint32_t userId, const QString& tenaciousUUID);
    // Unsubscribes the removed account kept in the defaults; it is forgotten once the service agreed.
    bool tryUnsubscribingFromPendingRemovedAccount();

    bool isSubscribing() const { return subscribeRequest_ != nullptr; }

private:
    std::shared_ptr<TSHTTPRequest> pushRequest(
        const QString& method, std::uint32_t userId, const QString& tenaciousUUID, const QString& token);

    QByteArray token_;
    platform::ObservationToken userReset_;
    std::shared_ptr<TSHTTPRequest> subscribeRequest_;
    std::shared_ptr<TSHTTPRequest> pendingRemovalRequest_;
};
