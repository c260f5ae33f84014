#pragma once

#include "pad/root/TSPadRootState.h"

#include "layout/TSPageEntry.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSFeed;
class TSGridView;
class TSItem;
class TSSection;
class TSUsageEvent;
class TSUsageEventV2;
class TSUsageSectionViewEventV1;

// What the tablet root's answers to its section pages need of the root: its state, the page and
// usage bookkeeping, and the commands that other parts of the root carry out. The root answers every
// method. Main thread only.
class TSPadRootGridDelegateHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootGridDelegateHost() = default;

    // --- State --------------------------------------------------------------------------------------
    // A modal view controller is presented over the root.
    virtual bool isModalViewControllerPresented() const = 0;
    virtual bool isPopoverShown() const = 0;
    // The flip engine is turning the page sequence.
    virtual bool isCurrentlyFlipping() const = 0;
    // The section page on the selected content page, or null.
    virtual TSGridView* selectedGridView() const = 0;
    // The selected feed's items in page order, and those the user removed from it.
    virtual const TSItemList& items() const = 0;
    virtual const TSItemList& removedItems() const = 0;
    virtual std::uint32_t selectedPageIndex() const = 0;
    virtual std::uint32_t maxPageIndex() const = 0;
    virtual bool ignoreAdStateChanges() const = 0;
    virtual bool shouldTryFlipToSectionCover() const = 0;
    // The selected section's running view events, or null.
    virtual std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1() const = 0;
    virtual std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const = 0;
    // The device's memory class (1 up to 257 MB, 2 up to 513 MB, else 3).
    virtual std::uint32_t deviceMemoryClass() const;

    // --- Pages, snapshots and the on-deck view ------------------------------------------------------
    virtual void clearAllPreloadedLayoutViewSnapshots() = 0;
    virtual void clearAllNonAdjacentItemViewPreloadedSnapshots() = 0;
    virtual void updateStatusBarVisibilityAnimated(bool animated) = 0;
    virtual void deferredAttachOnDeckView() = 0;
    virtual void detachOnDeckView() = 0;
    virtual void updateSelectedPage() = 0;
    virtual void tryFlipToSectionCover() = 0;
    // The flip engine forgets its preloaded pages and snapshots.
    virtual void dropAllPreloadedViewsAndSnapshots() = 0;

    // --- Notifications and hints --------------------------------------------------------------------
    virtual void dismissNotificationBanner() = 0;
    virtual void tryShowPendingNotificationAfterShortDelay() = 0;
    virtual void tryShowFirstDireDazazinesHint() = 0;
    // Remembers the item as the last one viewed.
    virtual void setLastViewedItem(const std::shared_ptr<TSItem>& item);

    // --- Ads ----------------------------------------------------------------------------------------
    virtual void updateSelectedSectionAndItemForAdvertising() = 0;
    virtual void tryInsertNextAd() = 0;
    virtual void tryUpdateSectionAdPlacementControllerPageIndex() = 0;
    virtual void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void didTapNavigateToURL(const platform::URL& url) = 0;

    // --- Page buttons -------------------------------------------------------------------------------
    virtual void showContentGuide() = 0;
    virtual void reloadSelectedSection() = 0;
    virtual void loadMoreForSectionPreviewPageView(TSGridView& gridView) = 0;
    virtual void showAnimatedFlipHint() = 0;
    virtual void showNextPage() = 0;
    virtual void followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>& section) = 0;
    virtual void showCompose() = 0;
    virtual void showNewItemsInFeed() = 0;
    virtual void showFindFriendsViewController() = 0;
    // The service's sign-in screen, with no account to log in again and the usage origin.
    virtual void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const QString& usageOrigin)
        = 0;
    virtual void markItemsReadIfNeeded(const TSItemList& items, bool delayVisualUpdate) = 0;

    // --- Usage --------------------------------------------------------------------------------------
    // Hands an event to the shared usage logger.
    virtual void tryAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event);
};
