#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <memory>

class TSNanoTabBarController;
class TSNanoTimelineViewController;
class TSNanoViewController;
class TSUsageEvent;

// What the phone root's choice of the stack's bottom (TSNanoRootStackRoots) needs of the root: the
// screens that can stand there (the first launch, the contents, the tab bar, the cover stories'
// timeline), the feed reported selected, and the restore flag under which the cover stories are made
// as at launch. The root implements it once and owns the choice, which keeps the host by reference.
// Main thread.
class TSNanoRootStackRootsHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootStackRootsHost() = default;

    virtual std::shared_ptr<TSNanoViewController> firstLaunchStackRoot() = 0;
    virtual std::shared_ptr<TSNanoTOCViewController> tocViewController() = 0;
    virtual std::shared_ptr<TSNanoTabBarController> nanoTabBarController() = 0;
    virtual std::shared_ptr<TSNanoTabBarController> existingTabBarController() const = 0;
    // The contents and the tab bar are made again on their next use.
    virtual void dropContentsAndTabBar() = 0;
    virtual std::shared_ptr<TSNanoTimelineViewController> timelineViewControllerForFeed(
        const std::shared_ptr<TSFeed>& feed, bool reuseLastPoppedTimelineIfPossible)
        = 0;
    virtual void didSetSelectedFeed(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeed>& previous)
        = 0;
    virtual void setRestoringSectionOnLaunch(bool restoring) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
};
