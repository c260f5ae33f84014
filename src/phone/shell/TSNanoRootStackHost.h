#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <memory>

class TSNanoContentGuideViewController;
class TSNanoTimelineViewController;
class TSNanoViewController;
class TSUsageEvent;

// What the phone root's stack callbacks (TSNanoRootStack) need of the root: the other layers that a
// screen coming or going touches (the drawers' sub-section drawer, the quick search, the lightbox,
// the hints), the usage of how the person got to a section, and the selected feed. The root
// implements it once and owns the stack callbacks, which keep the host by reference. Main thread.
class TSNanoRootStackHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootStackHost() = default;

    // --- The selected feed and how the person got there ---------------------------------------------
    virtual void didSetSelectedFeed(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeed>& previous)
        = 0;
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    // Drops the sections the item source keeps that nothing on screen shows.
    virtual void uncacheSectionsExceptSelectedAndFavoritesAndAudio() = 0;

    // --- What a screen coming or going touches ------------------------------------------------------
    virtual void hideUserFeedbackView() = 0;
    virtual void updateStatusBarAppearanceAnimated(bool animated) = 0;
    virtual void hideContentGuideAnimated(bool animated) = 0;
    // A new guide to drag in from the contents.
    virtual std::shared_ptr<TSNanoContentGuideViewController> newRootContentGuideViewController() = 0;
    // Takes the shown timeline's sub-section drawer as the one kept; answers whether it shows it (else
    // the drawer kept goes, unless its service keeps it).
    virtual bool keepSubsectionDrawerOfShownTimeline(
        const std::shared_ptr<TSNanoTimelineViewController>& shown)
        = 0;
    // A quick search growing over the screen goes with it.
    virtual void dismissQuickSearchOverScreen(const std::shared_ptr<TSNanoViewController>& screen) = 0;
    virtual bool tryShowFirstLaunchLightbox() = 0;
    virtual void tryShowFirstFlipMagazinesHint() = 0;
    virtual void tryShowPostFollowHint() = 0;
    virtual bool tryShowRateThisAppAlert() = 0;
};
