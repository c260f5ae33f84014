/*
 * Keeps the service informed of which account should get this device's pushes, by sending
 * subscribe and unsubscribe requests that carry the device token. The token last accepted by the
 * service is kept in the user defaults, so an unchanged one is not sent again. An account removed
 * by a user reset is written to the defaults first and unsubscribed afterwards; the record stays
 * until a request for it finishes, and trySubscribeForPushNotifications retries it. Two members
 * hold the running requests and limit each of these two kinds to one at a time.
 */
#include "notifications/TSPushNotificationManager.h"

#include "net/TSHTTPRequest.h"
#include "net/TSServiceQueryContext.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "user/TSUser.h"

using platform::Value;

// Two lowercase hex digits per byte: the bytes 0A FF give "0aff".
QString stringFromDeviceToken(const QByteArray& token)
{
    return QString::fromLatin1(token.toHex());
}

TSPushNotificationManager::TSPushNotificationManager()
{
    // The user a reset drops stops getting this device's pushes, even if the service hears of it
    // only on a later launch.
    userReset_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidResetNotification, {}, [this](const platform::Notification& note) {
            // The block captures this directly, so the observation in userReset_ must not outlive
            // the manager. A user id of 0 means no account was removed.
            const platform::Value info = note.userInfo();
            const std::uint32_t userId = info.value(kTSUserDidResetRemovedUserIDKey).toUInt32();
            if (userId != 0)
                rememberRemovedAccount(userId, info.value(kTSUserDidResetRemovedTUUIDKey).toString());
        });
}

TSPushNotificationManager::~TSPushNotificationManager()
{
    // The request made by forceUnsubscribeCurrentUserFromPushNotifications is held in no member,
    // so it is not cancelled here.
    for (const auto& request : { subscribeRequest_, pendingRemovalRequest_ })
        if (request)
            request->cancel();
}

// The user id and tenacious UUID are arguments, not read from the shared context, because a
// removed account is no longer the current one when it is unsubscribed. The caller sets any blocks
// and begins the request.
std::shared_ptr<TSHTTPRequest> TSPushNotificationManager::pushRequest(
    const QString& method, std::uint32_t userId, const QString& tenaciousUUID, const QString& token)
{
    const Value parameters = Value::Dictionary {
        { QStringLiteral("token"), Value(token) },
        { QStringLiteral("types"), Value(QStringLiteral("badge,sound,alert")) }
    }.build();
    const platform::URL url = TSHTTPRequest::urlWithMethodName(
        TSHTTPRequest::methodNameWithUserIdAppended(method, userId), parameters, true, tenaciousUUID, userId);
    auto request = TSHTTPRequest::requestWithURL<TSHTTPRequest>(url);
    request->setHTTPMethod(QStringLiteral("POST"));
    return request;
}

bool TSPushNotificationManager::trySubscribeForPushNotifications()
{
    TS_ASSERT_MAIN_THREAD();
    // Comes before the token check because a pending removal carries its own stored token and can
    // go out even when this launch has none.
    tryUnsubscribingFromPendingRemovedAccount();
    if (!hasPushNotificationToken()) {
        TS_LOG_INFO(QStringLiteral("Push notifications are not available on this platform"));
        return false;
    }
    subscribeUserToPushNotificationChannel(false);
    // True says that there is a token, not that a request was sent: the call above does nothing
    // when the token is already subscribed.
    return true;
}

void TSPushNotificationManager::applicationDidRegisterForRemoteNotificationsWithToken(const QByteArray& token)
{
    TS_ASSERT_MAIN_THREAD();
    token_ = token;
    subscribeUserToPushNotificationChannel(false);
}

void TSPushNotificationManager::applicationFailedRegisteringForRemoteNotificationsWithError(
    const QString& error)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_WARNING(QStringLiteral("Registering for push notifications failed: %1").arg(error));
}

// Returns true only when a request was begun. force skips the comparison with the stored token,
// but not the need for a token, a user and no subscription already running.
bool TSPushNotificationManager::subscribeUserToPushNotificationChannel(bool force)
{
    TS_ASSERT_MAIN_THREAD();
    const auto context = TSServiceQueryContext::shared();
    const std::uint32_t userId = context->userId();
    if (token_.isEmpty() || userId == 0 || subscribeRequest_)
        return false;
    const QString token = stringFromDeviceToken(token_);
    auto defaults = platform::UserDefaults::standard();
    if (!force && defaults->stringForKey(kTSPersistedDeviceTokenKey) == token)
        return false;
    auto request = pushRequest(kTSPushSubscribeMethod, userId, context->tenaciousUUID(), token);
    // Set before begin, since the blocks below act only on the request held here and ignore one
    // that has been replaced.
    subscribeRequest_ = request;
    const std::weak_ptr<TSPushNotificationManager> weak = weakFrom(this);
    request->setDidFinishBlock([weak, token](const TSHTTPRequest::Pointer& ended) {
        const auto self = weak.lock();
        if (!self || ended != self->subscribeRequest_)
            return;
        self->subscribeRequest_.reset();
        // Stores the token that was sent, not token_, which may have changed meanwhile; a newer
        // token then still differs from the stored one, and the next call sends it.
        platform::UserDefaults::standard()->setObject(kTSPersistedDeviceTokenKey, Value(token));
        TS_LOG_INFO(QStringLiteral("Subscribed for push notifications"));
    });
    // A failure stores nothing and frees the slot, so a later call can try again.
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& ended) {
        const auto self = weak.lock();
        if (self && ended == self->subscribeRequest_)
            self->subscribeRequest_.reset();
        TS_LOG_WARNING(QStringLiteral("Subscribing for push notifications failed"));
    });
    request->begin();
    return true;
}

bool TSPushNotificationManager::forceUnsubscribeCurrentUserFromPushNotifications()
{
    TS_ASSERT_MAIN_THREAD();
    const auto context = TSServiceQueryContext::shared();
    if (token_.isEmpty() || context->userId() == 0)
        return false;
    auto request = pushRequest(
        kTSPushUnsubscribeMethod, context->userId(), context->tenaciousUUID(), stringFromDeviceToken(token_));
    // Forgotten without waiting for the answer, so that the next unforced subscription is not
    // skipped as already done.
    platform::UserDefaults::standard()->removeObjectForKey(kTSPersistedDeviceTokenKey);
    request->begin();
    return true;
}

void TSPushNotificationManager::rememberRemovedAccount(std::uint32_t userId, const QString& tenaciousUUID)
{
    TS_ASSERT_MAIN_THREAD();
    auto defaults = platform::UserDefaults::standard();
    // Before the system has handed over a token in this launch, the stored one is the token the
    // service knows. It has to be read before the key is removed below.
    const QString token = token_.isEmpty() ? defaults->stringForKey(kTSPersistedDeviceTokenKey)
                                           : stringFromDeviceToken(token_);
    if (userId == 0 || token.isEmpty())
        return;
    // Written before any request goes out, so the removal survives a failed request or the end of
    // the program. There is one record, and a later removal replaces it.
    defaults->setObject(kTSPendingSubscriptionToRemoveKey,
        Value::Dictionary { { QStringLiteral("userid"), Value(static_cast<std::uint64_t>(userId)) },
            { QStringLiteral("tuuid"), Value(tenaciousUUID) }, { QStringLiteral("token"), Value(token) } }
            .build());
    // The stored token stood for the removed account's subscription; if it stayed, the next user's
    // subscription with the same token would be skipped.
    defaults->removeObjectForKey(kTSPersistedDeviceTokenKey);
    tryUnsubscribingFromPendingRemovedAccount();
}

// Works from the stored record alone, so it needs neither token_ nor a current user. It returns
// false when a removal is already running or the record lacks a user id or token.
bool TSPushNotificationManager::tryUnsubscribingFromPendingRemovedAccount()
{
    TS_ASSERT_MAIN_THREAD();
    const Value pending
        = platform::UserDefaults::standard()->dictionaryForKey(kTSPendingSubscriptionToRemoveKey);
    const std::uint32_t userId = pending.value(QStringLiteral("userid")).toUInt32();
    const QString token = pending.value(QStringLiteral("token")).toString();
    if (pendingRemovalRequest_ || userId == 0 || token.isEmpty())
        return false;
    auto request = pushRequest(
        kTSPushUnsubscribeMethod, userId, pending.value(QStringLiteral("tuuid")).toString(), token);
    pendingRemovalRequest_ = request;
    const std::weak_ptr<TSPushNotificationManager> weak = weakFrom(this);
    // Captures the record as sent for the comparison below. If account 9 is removed while the
    // request for account 7 runs, the record for 9 differs and stays for the next call.
    request->setDidFinishBlock([weak, pending](const TSHTTPRequest::Pointer& ended) {
        const auto self = weak.lock();
        if (!self || ended != self->pendingRemovalRequest_)
            return;
        self->pendingRemovalRequest_.reset();
        auto defaults = platform::UserDefaults::standard();
        // Only the account this request was for: another may have been removed meanwhile.
        if (defaults->dictionaryForKey(kTSPendingSubscriptionToRemoveKey) == pending)
            defaults->removeObjectForKey(kTSPendingSubscriptionToRemoveKey);
    });
    // The record is left in the defaults, and clearing the member lets the next call send it
    // again.
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& ended) {
        const auto self = weak.lock();
        if (self && ended == self->pendingRemovalRequest_)
            self->pendingRemovalRequest_.reset();
    });
    request->begin();
    return true;
}
