/*
 * Declares the bridge between the table-of-contents flows and the tablet root. One base class
 * lists what the flows may ask, and the other already answers the shared questions about the
 * selected page, item and cover, which is why those aren't declared again here. The object holds
 * no state apart from references to the root, so each answer reflects the moment it is asked for.
 * Section lists and the restored item view use types named by the flow interface, and the members
 * are defined in two source files, with the panel ones kept apart.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootTOCFlowHost.h"

class TSPadRootViewController;

// The tablet root as its table-of-contents flows see it. Kept by the root for its whole life. Main
// thread.
class TSPadRootViewControllerTOCHost : public TSPadRootTOCFlowHost, public TSPadRootViewControllerStateHost {
public:
    // Asks nothing of the root while being built, only binding references to it, so the root may
    // create this host during its own construction.
    explicit TSPadRootViewControllerTOCHost(TSPadRootViewController& root);

    // Gives a sentinel instead of an optional when no page is selected, so check for it before
    // doing arithmetic on the index.
    std::uint32_t selectedPageIndex() const override;
    void setSelectedPageIndex(std::uint32_t index) override;
    std::shared_ptr<platform::View> coverPageView() override;
    bool isFlipping() const override;
    void showPageAtIndex(std::uint32_t index, bool animated) override;
    void showPreviousPage() override;
    void showNextPage() override;
    void multiFlipToIndex(std::uint32_t index) override;
    // Takes only the destination; beginFlipFromView() is the form for a flow that also supplies
    // the starting view and its own images.
    void beginFlipToView(const std::shared_ptr<platform::View>& view, std::uint32_t multiFlipCount,
        std::int32_t direction) override;
    void beginFlipFromView(const std::shared_ptr<platform::View>& fromView,
        const std::shared_ptr<platform::View>& toView, std::uint32_t multiFlipCount, std::int32_t direction,
        const std::shared_ptr<platform::Image>& topImage,
        const std::shared_ptr<platform::Image>& bottomImage) override;
    // Null is an ordinary result here, so test it before drawing.
    std::shared_ptr<platform::Image> snapshotOfView(const std::shared_ptr<platform::View>& view) override;
    void forceReloadFlipViewControllerWithSelectedIndex(std::uint32_t index) override;
    void clearAllPreloadedSnapshots() override;
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer() const override;

    QString tocIdentifier() const override;
    std::shared_ptr<TSFeed> feedForSection(const SectionPtr& section) override;
    std::shared_ptr<TSFeed> feedForItem(const std::shared_ptr<TSItem>& item) override;
    Sections knownSections() const override;
    void showFeed(const std::shared_ptr<TSFeed>& feed) override;
    void setSelectedFeed(const std::shared_ptr<TSFeed>& feed) override;
    // For going back through the history; setSelectedFeed() is the form for a new choice, which
    // has no frame to restore.
    void setSelectedFeedRestoringFrame(const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<TSHistoryControllerStackFrame>& frame) override;
    void selectAndFlipToSection(const SectionPtr& section, bool shouldPushBackButtonSection,
        const platform::Value& fromContext) override;
    // Differs from showFeed() in that the caller gives a section and the feed is looked up for it.
    void showAllItemsForSection(const SectionPtr& section) override;
    void setUsageFromContextDictionary(const platform::Value& context) override;
    void setTocSections(const Sections& sections, bool reloadTOC) override;
    void tryReloadingTOCSections() override;
    void tryReloadingSectionsForTOCPageIndex(std::uint32_t relativePage) override;
    // Covers all sections; the two reload calls above are narrower, one for the contents sections
    // and one for those of a single contents page.
    void reloadAllSections() override;
    void updateItemsFromSource() override;
    void setShouldResetPageViews(bool reset) override;
    void uncacheAndReloadCoverStories() override;
    void uncacheFeedsForSections(const Sections& sections) override;
    void setItems(const std::vector<std::shared_ptr<TSItem>>& items) override;
    // Changes the grid's selection while it works and leaves it with no item selected, so call it
    // before selecting the item that should stay open.
    RestoredItemView prepareItemViewForRestoringFrame(
        const std::shared_ptr<TSHistoryControllerStackFrame>& frame) override;
    void setIgnoreAdStateChanges(bool ignore) override;
    void selectedItemViewSectionWasAdded() override;

    // The calls from here to moveUserSection() look up the current user each time, so after an
    // account change they speak for the new user without this host being told.
    Sections userTOCSections() const override;
    Sections userTOCSectionsWithCoverStories() const override;
    bool userHidesCoverStories() const override;
    void moveUserSection(const SectionPtr& section, std::uint32_t index) override;
    QString coverStoriesFeedIdentifier() const override;
    std::shared_ptr<TSService> serviceWithId(const QString& identifier) const override;
    bool isLoggedIntoServiceNamed(const QString& serviceName) const override;
    bool hasAccountWithName(const QString& serviceName) const override;
    bool isTessaryProfileSectionForCurrentUser(const SectionPtr& section) const override;
    bool isTessaryProfileSectionForOtherUser(const SectionPtr& section) const override;
    bool isResolvingClientServerConflicts() const override;
    bool isSwappingAccounts() const override;
    std::shared_ptr<platform::CookieStorage> cookieStorage() const override;
    // Returns before the server has answered. A failure goes to the root's sign-in flow and not to
    // the caller.
    void sendRemoveServiceRequest(const QString& serviceName) override;
    void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;
    void presentTessaryAccountSetupViewWithContextString(const QString& context) override;

    // Events go to the environment's handler if there is one, otherwise to the shared logger.
    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override;
    void incrementStatUsageValue(const QString& key) override;
    platform::Value fromContextDictionaryWithSourceIdentifier(const QString& source) const override;

    // The root's panels: the content guide, quick search and the sub-section popover
    // (TSPadRootViewControllerTOCHostPanels.cpp).
    bool hasContentGuideNavigationController() const override;
    void showContentGuide() override;
    void showContentGuideWithSelectionPath(const QStringList& path) override;
    void hideContentGuideAnimated(bool animated) override;
    void selectContentGuideSectionIdentifier(const QString& identifier) override;
    bool isSearchOverlayPresented() const override;
    void removeSearchOverlayAnimated(bool animated) override;
    void presentQuickSearchFromView(TSPadRootTOCPageView& page, platform::View& searchView) override;
    bool hasSubsectionPopover() const override;
    bool isSubsectionPopoverVisible() const override;
    void dismissSubsectionPopoverAnimated(bool animated) override;
    void dropSidebarNavigationController() override;
    // Does nothing without an anchor view, since the popover is placed by the anchor's bounds.
    void showBackHistoryPopover(const Sections& sections, const std::shared_ptr<platform::View>& anchor,
        platform::Size size) override;
    void dismissRootPopoverAnimated(bool animated) override;

    void tryShowLoginLimitedAccessAlertViewForServiceName(const QString& serviceName) override;
    void tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& /*section*/) override;
    void userAddedMagazine(const SectionPtr& /*section*/) override;
    void userRemovedMagazine(const SectionPtr& /*section*/) override;
    void popAccountSubsectionViewControllersForAccount(
        const std::shared_ptr<TSAccount>& /*account*/) override;
    void showSettings() override;
    void appendSubsectionNavigationSelection(const QString& displayName) override;
    bool shouldPreserveFSSWhenNavigatingFromSection(
        const SectionPtr& /*from*/, const SectionPtr& /*to*/) const override;
    // The action is kept by the button and runs later, if at all, so whatever it captures has to
    // stay valid after this call returns.
    void showActionSheetWithButton(
        const QString& /*title*/, platform::Rect /*rect*/, std::function<void()> /*action*/) override;

private:
    // The same root that the base class holds; the base's reference is private, so this class
    // needs its own.
    TSPadRootViewController& root_;
};
