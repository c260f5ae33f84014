#pragma once

#include "platform/base/Value.h"

class TSNotificationPresentationManager;

// What the banner manager asks of the root it works for (the application's root controller).
class TSNotificationPresentationManagerDelegate {
public:
    virtual ~TSNotificationPresentationManagerDelegate() = default;

    // Whether a banner may come up now (not over a modal screen, a running flip, …).
    virtual bool canShowNotifications() const { return true; }
    // Whether the activity list is on screen (an activity push then needs no banner).
    virtual bool isNotificationsListShowing() const { return false; }
    // A push arrived; `wasInBackground` says it arrived while the program was not in front.
    virtual void didReceivePushNotificationWithUserInfo(TSNotificationPresentationManager& /*manager*/,
        const platform::Value& /*userInfo*/, bool /*wasInBackground*/)
    {
    }
};
