#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Error.h"

#include <functional>
#include <memory>

class TSNanoFirstLaunchViewController;
class TSNanoTimelineViewController;
class TSUsageEvent;

// What the phone root's answers to changes of the person's sections and accounts
// (TSNanoRootUserChanges) need of the root: the toast of an added section, the usage events, the
// timeline kept by the stack, the other layers a reset of the user closes, and the common root's
// state and steps that a reset starts over (the first launch, the bottom of the stack). The root
// implements it once and owns the answers, which keep the host by reference. Main thread.
class TSNanoRootUserChangesHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootUserChangesHost() = default;

    virtual bool isContentGuideVisible() const = 0;
    // The magazine service hears which magazines the person follows and stops following, except
    // while the server's and the device's sections are being reconciled.
    virtual bool isResolvingClientServerConflicts() const = 0;
    virtual void userAddedMagazine(const std::shared_ptr<TSSection>& section) = 0;
    virtual void userRemovedMagazine(const std::shared_ptr<TSSection>& section) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    virtual void tryShowSectionAddedToastNotificationForAddedSection(
        const std::shared_ptr<TSSection>& section)
        = 0;
    // The server could not forget a signed-out service; the sign-in flows say so.
    virtual void removeServiceRequestDidFail(const platform::ErrorPtr& error) = 0;
    virtual std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const = 0;
    virtual void forgetLastPoppedTimelineViewController() = 0;
    // The cover stories may hold an account's items: they are fetched again when it comes or goes.
    virtual void uncacheAndReloadCoverStories() = 0;
    // The timeline drawer's sub-sections are made again on their next opening, for an account that
    // came.
    virtual void dropSubsectionNavigation() = 0;

    // --- A reset of the user ------------------------------------------------------------------------
    virtual void resetQuickSearch() = 0;
    virtual void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    virtual void hideContentGuideAnimated(bool animated) = 0;
    virtual void dismissPopoverImmediately() = 0;
    virtual bool hasPresentedViewController() const = 0;
    virtual void setMostRecentNotificationIdentifier(const QString& identifier) = 0;
    virtual void setShouldUpdateCachedMagazines(bool update) = 0;
    virtual void tryUpdateMagazineFeeds() = 0;
    virtual void setFirstLaunchSetupFinished(bool finished) = 0;
    virtual void addInitialFirstLaunchSectionsWithoutPicker() = 0;
    virtual std::shared_ptr<TSNanoFirstLaunchViewController> makeFirstLaunchViewController() = 0;
    // The contents and the tab bar are made again on their next use.
    virtual void dropStackRoots() = 0;
    // The bottom of the stack made again for the interface now set; the stack goes back to it.
    virtual void rebuildStackRootForInterfaceType(bool animated) = 0;
};
