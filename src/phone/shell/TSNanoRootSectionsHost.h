#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <QtCore/QString>

#include <memory>

class TSNanoTimelineViewControllerDelegate;
class TSNanoTimelineViewController;

// What the phone root's opening of sections (TSNanoRootSections) needs of the root: the timeline kept
// by the stack, the timelines' delegate, what lies over the stack and must go first, the sign-in
// screens a section of a service asks for, and the sub-section drawer a change of section may drop.
// The root implements it once and owns the sections object, which keeps the host by reference. Main
// thread.
class TSNanoRootSectionsHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootSectionsHost() = default;

    // --- The timelines ------------------------------------------------------------------------------
    // The timeline that just left the stack, kept for coming straight back; forgotten on moving on.
    virtual std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const = 0;
    virtual void forgetLastPoppedTimelineViewController() = 0;
    // What every timeline the root makes tells of itself.
    virtual std::shared_ptr<TSNanoTimelineViewControllerDelegate> timelineDelegate() = 0;

    // --- What goes before a section shows -----------------------------------------------------------
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual bool hasPresentedViewController() const = 0;
    virtual void dismissPresentedViewController() = 0;
    virtual void hideTOCDrawer() = 0;
    virtual void hideSearchDrawer() = 0;
    // A service's section the person is not signed in to opens its sign-in instead.
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) = 0;
    virtual void presentTessaryAccountLoginViewWithContextString(const QString& context) = 0;
    // Whether a move between the two sections keeps the sub-section drawer of the first (a service
    // whose sub-sections stay while the person goes through them).
    virtual bool shouldPreserveFSSWhenNavigatingFromSection(
        const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const = 0;
    // Leaving a service for another drops its sub-section drawer unless the service keeps it.
    virtual void tryUncacheFSSAfterNavigatingFromSection(
        const std::shared_ptr<TSSection>& previous, const std::shared_ptr<TSSection>& section)
        = 0;
};
