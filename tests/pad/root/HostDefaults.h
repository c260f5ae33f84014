#pragma once

// What a test fake of each tablet host interface answers unless the test says otherwise: nothing
// done, no object, no. The interfaces themselves are pure, so the root has to answer every method;
// a fake derives from the defaults of its interface and overrides only what its test looks at.
// The questions every host shares about the screen (TSPadRootState) answer in PadRootStateDefaults.

#include "pad/root/TSPadComposeOverlayHost.h"
#include "pad/root/TSPadFullscreenWebHost.h"
#include "pad/root/TSPadItemActionSheetHost.h"
#include "pad/root/TSPadItemPagingHost.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootFlippingHost.h"
#include "pad/root/TSPadRootGridDelegateHost.h"
#include "pad/root/TSPadRootItemActionsHost.h"
#include "pad/root/TSPadRootPanGesturesHost.h"
#include "pad/root/TSPadRootPopoversHost.h"
#include "pad/root/TSPadRootState.h"
#include "pad/root/TSPadRootTOCFlowHost.h"

// The screen as a fake root shows it unless the test says otherwise: nothing selected, nothing open,
// the first launch done. Every fake host derives from it (virtually: a fake of several hosts answers
// each question once).
class PadRootStateDefaults : public virtual TSPadRootState {
public:
    // The five null answers belong together and describe one consistent screen. A fake may
    // override some of them alone, as FakeWebHost does with the feed and the item while its item
    // view stays null, so code under test can then meet an item without a view.
    std::shared_ptr<TSSection> selectedSection() const override { return nullptr; }
    std::shared_ptr<TSFeed> selectedFeed() const override { return nullptr; }
    std::shared_ptr<TSItem> selectedItem() const override { return nullptr; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return nullptr; }
    std::shared_ptr<platform::View> selectedPageView() const override { return nullptr; }
    // This flag and the one below it are answered independently of pageSequence(). The sequence
    // has a cover, yet neither flag says that it is on screen; a fake that wants the cover
    // selected overrides the flag itself.
    bool isCoverSelectedPage() const override { return false; }
    bool isTOCPageSelected() const override { return false; }
    // The result is a reference, so the sequence has to outlive the call. A function-local static
    // is built once, on the first call, and serves every fake in the process; being const, it
    // cannot be changed through this reference by one test under the feet of the next.
    const TSPadPageSequence& pageSequence() const override
    {
        // No sections and no ads: a cover, the first-launch page and empty table-of-contents pages.
        static const TSPadPageSequence empty { TSPadPageSequence::Environment {
            .tilesOnPage = [](std::uint32_t, bool, bool) { return std::uint32_t(1); },
            .isFirstLaunchSetupFinished = [] { return true; },
            .coverStoriesSection = [] { return std::shared_ptr<TSSection>(); },
            .unreadyAdContentIndexes = [] { return std::vector<std::uint32_t>(); },
        } };
        // The four closures capture nothing, so the sequence does not depend on the fake that
        // happened to ask first. A fake that overrides isFirstLaunchSetupFinished() to say false
        // therefore still gets a sequence that was told true, and has to return a sequence of its
        // own if the two must agree. The tile count is 1 for whichever page and flags are passed,
        // so it is never zero.
        return empty;
    }
    // Code that adds a subview to the container needs a real view here, so a fake for such code
    // overrides this, as FakeWebHost does.
    std::shared_ptr<platform::View> containerView() const override { return nullptr; }
    bool hasFlipView() const override { return false; }
    bool hasFullscreenWebView() const override { return false; }
    bool isContentGuideVisible() const override { return false; }
    bool isScrubberTracking() const override { return false; }
    // True, unlike the flags around it, and the same value that the page sequence above is given.
    // Answering false here is how a fake reaches the branches for the first launch.
    bool isFirstLaunchSetupFinished() const override { return true; }
    bool isInStoreDemoMode() const override { return false; }
};

// The shared answers are inherited virtually here and in the classes below. Without that, a fake
// of two hosts would hold two copies of PadRootStateDefaults, and a plain call such as
// selectedItem() on it would be ambiguous.
class ComposeOverlayHostDefaults : public TSPadComposeOverlayHost, public virtual PadRootStateDefaults {
public:
    // A factory that makes nothing. A test that follows the compose view beyond its creation
    // returns one from its own override and keeps a pointer to it.
    std::shared_ptr<TSPadComposeView> makeComposeView() override { return nullptr; }
    std::shared_ptr<TSItem> pendingSocialComposeShareItem() const override { return nullptr; }
};

// Covers only the questions and notices about covers. Where the container sits and how a
// controller is presented are left to the fake, as FakeWebHost shows.
class FullscreenWebHostDefaults : public TSPadFullscreenWebHost, public virtual PadRootStateDefaults {
public:
    std::shared_ptr<platform::Image> coverCaptureImage() const override { return nullptr; }
    std::shared_ptr<platform::Image> sectionCoverPageSnapshot() const override { return nullptr; }
    // Neither this nor its counterpart below leaves a trace, so the defaults cannot show whether
    // each will-show was followed by a did-hide. A test of that pairing counts both, in the way
    // FakeWebHost counts hides and shows.
    void coverWillShowActionSheetConfirmationAlertOrModalView() override { }
    void coverDidHideActionSheetConfirmationAlertOrModalView() override { }
};

// The two cover notices have the same signatures as those in FullscreenWebHostDefaults. A fake
// derived from both classes inherits two separate bodies, so it should override each notice
// itself; that one override then answers both interfaces and makes a plain call on the fake
// unambiguous.
class ItemActionSheetHostDefaults : public TSPadItemActionSheetHost, public virtual PadRootStateDefaults {
public:
    void pauseCoverKenBurnsAnimation() override { }
    void resumeCoverKenBurnsAnimation() override { }
    void coverWillShowActionSheetConfirmationAlertOrModalView() override { }
    void coverDidHideActionSheetConfirmationAlertOrModalView() override { }
    std::shared_ptr<TSItem> albumOfItem(const std::shared_ptr<TSItem>& /*item*/) const override
    {
        return nullptr;
    }
};

// Paging is left without ads or snapshots: factories give null, lists are empty, and the commands
// to insert or preload do nothing. The one answer that is not blank is
// isAdLoadedForInterfaceOrientation().
class ItemPagingHostDefaults : public TSPadItemPagingHost, public virtual PadRootStateDefaults {
public:
    // Agrees with selectedItemAdPlacementControllerToRestore() below, which has nothing to hand
    // back. A fake that says true here should override that one as well.
    bool hasItemStateToRestoreAfterFlip() const override { return false; }
    bool ignoreAdStateChanges() const override { return false; }
    std::shared_ptr<platform::Object> selectedItemAdPlacementControllerToRestore() const override
    {
        return nullptr;
    }
    std::shared_ptr<platform::Object> makeItemAdPlacementController() override { return nullptr; }
    void itemAdPlacementControllerDidChange(const std::shared_ptr<platform::Object>&) override { }
    void updateSelectedSectionAndItemForAdvertising() override { }
    void tryInsertNextAd() override { }
    void tryUpdateItemAdPlacementControllerPageIndex() override { }
    void tryPreloadAdjacentItemAdViews() override { }
    // True for whichever page is asked about, so no ad counts as still loading. A test of the wait
    // for an ad returns false.
    bool isAdLoadedForInterfaceOrientation(const TSAdPage& /*page*/) const override { return true; }
    // Two different ad pages get the same null string, so a test that tells ads apart by
    // identifier has to override this.
    QString adPortraitImageUniqueIdentifier(const TSAdPage& /*page*/) const override { return QString(); }
    std::shared_ptr<platform::View> makeItemAdViewForAdPage(
        const std::shared_ptr<TSAdPage>& /*page*/) override
    {
        return nullptr;
    }
    std::shared_ptr<platform::View> makeItemInterstitialView() override { return nullptr; }
    // The view comes by reference and must exist, while makeItemInterstitialView() above answers
    // null. A fake that wants this step reached supplies the view there first.
    void setItemInterstitialViewPage(
        platform::View& /*view*/, const std::shared_ptr<TSMeterInterstitialPage>& /*page*/) override
    {
    }
    // False fits the missing interstitial view. A fake that turns it on should also make
    // makeItemInterstitialView() return one.
    bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/) override
    {
        return false;
    }
    void clearAllItemViewPreloadedSnapshots() override { }
    std::shared_ptr<platform::Image> itemSnapshotImageForUniqueIdentifier(
        const QString& /*id*/) const override
    {
        return nullptr;
    }
    // Agrees with the lookup above: no identifier is listed and none is found. Override the two
    // together, or a listed identifier will have no image.
    QStringList itemSnapshotImageUniqueIdentifiers() const override { return QStringList(); }
    std::shared_ptr<platform::Image> syncFullPageSnapshotForView(platform::View& /*view*/) override
    {
        return nullptr;
    }
};

// There is nothing to flip to in either direction: the views, indexes and snapshots for the
// current, next and previous pages are all absent. A flip test fills in the answers for the
// direction it uses.
class FlippingHostDefaults : public TSPadRootFlippingHost, public virtual PadRootStateDefaults {
public:
    // Not const, whereas the usage events host asks a const selectedGridView(). To the language
    // these are two different functions, so a fake of both hosts has to answer each.
    std::shared_ptr<TSGridView> selectedGridView() override { return nullptr; }
    std::vector<std::shared_ptr<platform::View>> cachedContentPageViews() override { return {}; }
    bool isTOCBookendPageEnabled() const override { return false; }
    void updateMagazineViewSubviewOrdering() override { }
    void updateCachedPages() override { }
    void updateItemsFromSource() override { }
    void loadMoreFromEnd(bool /*animated*/) override { }
    void reloadSelectedSection() override { }
    void hideUserFeedbackView() override { }
    void cancelPresentedHints() override { }
    // The flag is dropped: ignoreAdStateChanges() in the paging and grid defaults goes on
    // answering false after this is called with true. A fake that needs the flag read back
    // overrides both over one member.
    void setIgnoreAdStateChanges(bool) override { }
    void tryInsertNextAd() override { }
    // The views come as raw pointers, which may be null and do not keep a view alive. An override
    // checks them before use and does not hold on to them past the call.
    void countFlipInSectionViewEvent(platform::View* /*landed*/, platform::View* /*other*/,
        bool /*didActuallyFlip*/, bool /*itemOpen*/) override
    {
    }
    void didEndFlipOnPageView(
        platform::View* /*landed*/, platform::View* /*other*/, bool /*didActuallyFlip*/) override
    {
    }
    void restoreItemStateAfterFlipIfNeeded() override { }
    void finishSectionEditingAfterFlip() override { }
    bool isDraggingSectionButton() const override { return false; }
    bool shouldShowRoadblockViewForItem(const std::shared_ptr<TSItem>&) const override { return false; }
    std::shared_ptr<platform::View> nextItemPageView() override { return nullptr; }
    std::shared_ptr<platform::View> previousItemPageView() override { return nullptr; }
    std::shared_ptr<TSItemView> nextItemView() override { return nullptr; }
    std::shared_ptr<TSItemView> previousItemView() override { return nullptr; }
    std::shared_ptr<TSGridView> nextGridView() override { return nullptr; }
    std::shared_ptr<TSGridView> previousGridView() override { return nullptr; }
    std::shared_ptr<platform::Image> itemSnapshotForCurrentItemPageView() override { return nullptr; }
    std::shared_ptr<platform::Image> itemSnapshotForNextItemPageView() override { return nullptr; }
    std::shared_ptr<platform::Image> itemSnapshotForPreviousItemPageView() override { return nullptr; }
    // No index is different from index 0. Callers have to test the optional before reading it,
    // because value() throws on an empty one and dereferencing it is undefined.
    std::optional<Index> itemSelectedPageIndex() const override { return std::nullopt; }
    std::optional<Index> itemNextPageIndex() const override { return std::nullopt; }
    std::optional<Index> itemPreviousPageIndex() const override { return std::nullopt; }
    // Not stored: after setItemSelectedPageIndex(3), itemSelectedPageIndex() still answers
    // nullopt. A test that follows the index through a flip overrides both.
    void setItemSelectedPageIndex(Index) override { }
    std::optional<Index> pageIndexWithinItemOfItemPage(Index) const override { return std::nullopt; }
    bool itemPagesNeedReload() const override { return false; }
    void tryRecomputeItemPages() override { }
    // Not remembered either, so itemPagesNeedReload() stays false even after this is called with
    // true.
    void setItemPagesNeedReload(bool) override { }
    bool shouldRecomputeItemPages() const override { return false; }
    void didFlipFromItemPageIndex(Index /*fromIndex*/, Index /*toIndex*/) override { }
    QString itemSnapshotUniqueIdentifierForPageIndex(Index) const override { return QString(); }
    // No keys here, and the identifier methods on either side give a null string for each page, so
    // all pages look alike. Tests of the snapshot cache need distinct values from their own
    // overrides.
    std::vector<QString> itemSnapshotKeysForItemView(const TSItemView&) const override { return {}; }
    QString selectedItemSnapshotUniqueIdentifierForItem(const std::shared_ptr<TSItem>&, Index) const override
    {
        return QString();
    }
    // False whichever overlay is named, and closeOverlay() below changes nothing. A fake that
    // reports an overlay as shown should let closeOverlay() clear it if the code under test asks
    // again.
    bool isOverlayShown(Overlay) const override { return false; }
    void closeOverlay(Overlay, bool /*animated*/) override { }
    bool escapeCommonRootView() override { return false; }
    void didTapBackButton() override { }
};

// Apart from two questions, both answered false, these are all commands with empty bodies. A test
// of the grid delegate gets its evidence from overrides that count or record the calls.
class GridDelegateHostDefaults : public TSPadRootGridDelegateHost, public virtual PadRootStateDefaults {
public:
    bool ignoreAdStateChanges() const override { return false; }
    bool shouldTryFlipToSectionCover() const override { return false; }
    void clearAllPreloadedLayoutViewSnapshots() override { }
    void clearAllNonAdjacentItemViewPreloadedSnapshots() override { }
    void updateStatusBarVisibilityAnimated(bool /*animated*/) override { }
    void deferredAttachOnDeckView() override { }
    void detachOnDeckView() override { }
    void updateSelectedPage() override { }
    void tryFlipToSectionCover() override { }
    void dropAllPreloadedViewsAndSnapshots() override { }
    void dismissNotificationBanner() override { }
    void tryShowPendingNotificationAfterShortDelay() override { }
    void tryShowFirstDireDazazinesHint() override { }
    // This and tryInsertNextAd() below are also in ItemPagingHostDefaults with the same
    // signatures, so a fake of both hosts overrides each once for the two.
    void updateSelectedSectionAndItemForAdvertising() override { }
    void tryInsertNextAd() override { }
    void tryUpdateSectionAdPlacementControllerPageIndex() override { }
    void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& /*item*/) override { }
    void didTapNavigateToURL(const platform::URL& /*url*/) override { }
    void showContentGuide() override { }
    void reloadSelectedSection() override { }
    // The grid view is only lent for the call; an override that records it should not keep its
    // address.
    void loadMoreForSectionPreviewPageView(TSGridView& /*gridView*/) override { }
    void showAnimatedFlipHint() override { }
    void showNextPage() override { }
    void followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>& /*section*/) override { }
    void showCompose() override { }
    void showNewItemsInFeed() override { }
    void showFindFriendsViewController() override { }
    void presentAccountSetupControllerWithServiceNamed(
        const QString& /*serviceName*/, const QString& /*usageOrigin*/) override
    {
    }
    void markItemsReadIfNeeded(const TSItemList& /*items*/, bool /*delayVisualUpdate*/) override { }
};

class ItemActionsHostDefaults : public TSPadRootItemActionsHost, public virtual PadRootStateDefaults {
public:
    // The three service answers agree on a reader who is signed in nowhere: no service object, not
    // logged in, no screen name. A fake that signs in to a service should change them together.
    std::shared_ptr<TSService> serviceWithId(const QString&) const override { return nullptr; }
    bool isLoggedIntoServiceNamed(const QString&) const override { return false; }
    QString screenNameOnService(const QString&) const override { return QString(); }
    void showLoginAlertForSocialAction(std::int32_t, const QString&, const std::shared_ptr<TSItem>&) override
    {
    }
    // The action is neither run nor kept. A test of what follows a login stores the function and
    // calls it when it is ready.
    void trySetPendingSocialAction(std::function<void()>) override { }
    // The completion is not called, as though the alert were still open. A test that picks a
    // button overrides this and calls the completion itself.
    void showAlert(
        const QString&, const QString&, const QString&, const QStringList&, AlertCompletion) override
    {
    }
    void followAuthorOfItem(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override { }
    void presentFindFriendsViewController() override { }
    // The one command in these defaults that acts. There is no modal view to wait for, so the
    // completion runs at once, inside the call; if it were dropped, the steps a caller puts in it
    // would never run. The caller must have its state ready before calling, since nothing is
    // deferred.
    void dismissModalViewControllerAnimated(std::function<void()> completion) override
    {
        // A caller may pass no completion, and calling an empty std::function throws
        // std::bad_function_call.
        if (completion)
            completion();
    }
    void selectAndFlipToSection(const std::shared_ptr<TSSection>&, bool /*pushBackButtonSection*/) override {
    }
};

class PanGesturesHostDefaults : public TSPadRootPanGesturesHost, public virtual PadRootStateDefaults {
public:
    bool hasDragSectionButton() const override { return false; }
    // Both drag questions ignore the view, so null gets false as well. An override that looks at
    // the view has to allow for null.
    bool canDragSectionButton(platform::View* /*touchedView*/) const override { return false; }
    bool canRemoveSectionButton(platform::View* /*touchedView*/) const override { return false; }
    bool hasComposeView() const override { return false; }
    void handleLongPress(platform::LongPressGestureRecognizer& /*recognizer*/) override { }
    void handleOneFingerSwipeDown(platform::SwipeGestureRecognizer& /*recognizer*/) override { }
};

class PopoversHostDefaults : public TSPadRootPopoversHost, public virtual PadRootStateDefaults {
public:
    void backHistoryPopoverDidDismiss() override { }
    // True lets each popover go when asked. A fake returns false to test one that is held open.
    bool popoverShouldDismiss(const std::shared_ptr<TSPopoverController>&) override { return true; }
};

// The show commands do not affect the questions: after showContentGuide(),
// hasContentGuideNavigationController() still answers false. A test that opens something and then
// closes it keeps that state in its fake.
class TOCFlowHostDefaults : public TSPadRootTOCFlowHost, public virtual PadRootStateDefaults {
public:
    // The result is a value, not a pointer, so there is no null to return; the frame is ignored
    // and the caller gets a RestoredItemView made from empty braces.
    RestoredItemView prepareItemViewForRestoringFrame(
        const std::shared_ptr<TSHistoryControllerStackFrame>& /*frame*/) override
    {
        return {};
    }
    void setIgnoreAdStateChanges(bool /*ignore*/) override { }
    void selectedItemViewSectionWasAdded() override { }
    void presentTessaryAccountLoginViewWithContextString(const QString& /*context*/) override { }
    void presentTessaryAccountSetupViewWithContextString(const QString& /*context*/) override { }
    void tryShowLoginLimitedAccessAlertViewForServiceName(const QString& /*serviceName*/) override { }
    void tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& /*section*/) override { }
    void userAddedMagazine(const SectionPtr& /*section*/) override { }
    void userRemovedMagazine(const SectionPtr& /*section*/) override { }
    bool hasContentGuideNavigationController() const override { return false; }
    void showContentGuide() override { }
    void showContentGuideWithSelectionPath(const QStringList& /*path*/) override { }
    void hideContentGuideAnimated(bool /*animated*/) override { }
    void selectContentGuideSectionIdentifier(const QString& /*identifier*/) override { }
    void popAccountSubsectionViewControllersForAccount(const std::shared_ptr<TSAccount>& /*account*/) override
    {
    }
    bool isSearchOverlayPresented() const override { return false; }
    void removeSearchOverlayAnimated(bool /*animated*/) override { }
    void presentQuickSearchFromView(TSPadRootTOCPageView& /*page*/, platform::View& /*searchView*/) override
    {
    }
    void showSettings() override { }
    // Agrees with the visibility answer below. A fake that reports a visible popover should report
    // here that it has one.
    bool hasSubsectionPopover() const override { return false; }
    bool isSubsectionPopoverVisible() const override { return false; }
    void dismissSubsectionPopoverAnimated(bool /*animated*/) override { }
    void appendSubsectionNavigationSelection(const QString& /*displayName*/) override { }
    // False for any pair, even when both are the same section.
    bool shouldPreserveFSSWhenNavigatingFromSection(
        const SectionPtr& /*from*/, const SectionPtr& /*to*/) const override
    {
        return false;
    }
    void dropSidebarNavigationController() override { }
    void showBackHistoryPopover(const Sections& /*sections*/,
        const std::shared_ptr<platform::View>& /*anchor*/, platform::Size /*size*/) override
    {
    }
    void dismissRootPopoverAnimated(bool /*animated*/) override { }
    // The action is dropped, so a test of what the button does keeps the function and calls it.
    void showActionSheetWithButton(
        const QString& /*title*/, platform::Rect /*rect*/, std::function<void()> /*action*/) override
    {
    }
};
