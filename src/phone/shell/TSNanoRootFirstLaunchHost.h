#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <memory>

class TSNanoTabBarController;
class TSNanoTimelineViewController;
class TSNanoViewController;
class TSSectionManager;
class TSUsageEvent;

// What the phone root's first launch (TSNanoRootFirstLaunch) needs of the root: the sections the
// cover shows, the screens that take the first-launch screen's place at its end (the cover stories,
// the tab bar, the interface's own bottom of the stack), and the common root's state and reloads the
// end sets going. The root implements it once and owns the first launch, which keeps the host by
// reference. Main thread.
class TSNanoRootFirstLaunchHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootFirstLaunchHost() = default;

    virtual std::shared_ptr<TSSectionManager> sectionManager() const = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;

    // --- What comes after --------------------------------------------------------------------------------
    virtual std::shared_ptr<TSNanoTimelineViewController> timelineViewControllerForFeed(
        const std::shared_ptr<TSFeed>& feed, bool reuseLastPoppedTimelineIfPossible)
        = 0;
    virtual std::shared_ptr<TSNanoTabBarController> nanoTabBarController() = 0;
    // The bottom of the stack for the interface set.
    virtual std::shared_ptr<TSNanoViewController> stackRoot() = 0;
    virtual void setFirstLaunchSetupFinished(bool finished) = 0;
    virtual void setShouldUpdateCachedMagazines(bool update) = 0;
    virtual void tryUpdateMagazineFeeds() = 0;
    virtual void reloadAllSections() = 0;
};
