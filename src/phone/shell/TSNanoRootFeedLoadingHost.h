#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Error.h"

#include <cstdint>
#include <memory>

class TSNanoTimelineViewController;
class TSUsageEventV1;

// What the phone root's feed loading (TSNanoRootFeedLoading) needs of the root: the timeline kept by
// the stack, and the common root's answers to a load (its usage event, the notification summary,
// the error, the under-construction alert, the welcome lightbox) and to a reload of everything (the
// magazines and the notifications' count). The root implements it once and owns the feed loading,
// which keeps the host by reference. Main thread.
class TSNanoRootFeedLoadingHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootFeedLoadingHost() = default;

    virtual std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const = 0;
    virtual void forgetLastPoppedTimelineViewController() = 0;

    // --- The common root's answers ----------------------------------------------------------------------
    virtual void logUsageEvent(
        const std::shared_ptr<TSUsageEventV1>& event, bool success, std::uint32_t itemCount)
        = 0;
    virtual void tryShowNotificationSummaryWithFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void handleLoadingError(const platform::ErrorPtr& error, const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setCanShowUnderConstructionAlert(bool canShow) = 0;
    virtual bool tryShowFirstLaunchLightbox() = 0;
    virtual void tryUpdateMagazineFeeds() = 0;
    virtual void tryFetchNotificationsCount() = 0;
};
