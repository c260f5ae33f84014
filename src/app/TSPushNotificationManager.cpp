#include "TSPushNotificationManager.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

TSPushNotificationManager::TSPushNotificationManager() = default;
TSPushNotificationManager::~TSPushNotificationManager() = default;

bool TSPushNotificationManager::trySubscribeForPushNotifications()
{
    TS_ASSERT_MAIN_THREAD();
    if (!hasPushNotificationToken()) {
        TS_LOG_INFO(QStringLiteral("Push notifications are not available on this platform"));
        return false;
    }
    // The token is never logged: it addresses this device.
    TS_LOG_INFO(QStringLiteral("Subscribing for push notifications"));
    return true;
}

void TSPushNotificationManager::applicationDidRegisterForRemoteNotificationsWithToken(const QByteArray& token)
{
    TS_ASSERT_MAIN_THREAD();
    token_ = token;
    trySubscribeForPushNotifications();
}

void TSPushNotificationManager::applicationFailedRegisteringForRemoteNotificationsWithError(
    const QString& error)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_WARNING(QStringLiteral("Registering for push notifications failed: %1").arg(error));
}
