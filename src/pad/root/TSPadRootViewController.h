#pragma once

#include "app/TSRootViewController.h"
#include "guide/TSFirstLaunchCategoryPickerViewDelegate.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/root/TSPadPageSequence.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TSEndCardPage;
class TSFirstLaunchCategoryPickerView;
class TSFlipViewController;
class TSGridView;
class TSHistoryControllerStackFrame;
class TSItemView;
class TSPadContainerView;
// The cover page and its delegate.
class TSCoverView;
class TSPadRootCoverDelegate;
class TSPadRootScrubber;
class TSProgressView;
class TSUsageEventV1;
class TSProgressViewDelegate;
class TSPadRootTOCFlow;
class TSPadRootTOCPageView;
class TSPadRootViewControllerTOCHost;
class TSPadRootViewControllerActivityHost;
class TSFeedSocialActivity;
class TSPadRootUsageEvents;
class TSPadFullscreenWeb;
class TSPadRootViewControllerWebHost;
class TSPadRootAdPlacement;
class TSPadRootViewControllerAdsHost;
class TSPadRootItemActions;
class TSPadRootViewControllerItemActionsHost;
class TSPadComposeOverlay;
class TSPadRootViewControllerComposeHost;
class TSPadRootFlipping;
class TSPadRootViewControllerFlippingHost;
class TSPadRootViewControllerItemsHost;
class TSPadItemPaging;
class TSPadRootGridDelegate;
class TSPadRootPanGestures;
class TSPage;
// Account setup, the item sheet, popovers, search and the content guide, lightboxes.
class TSPadAccountSetup;
class TSPadOwnAccountSignIn;
class TSPadOwnAccountSignUp;
class TSPadItemActionSheet;
class TSPadRootLightboxes;
class TSPadRootPopovers;
class TSPadSearchAndGuide;
class TSPadRootViewControllerAccountHost;
class TSPadRootViewControllerActionSheetHost;
class TSPadRootViewControllerLightboxesHost;
class TSPadRootViewControllerPopoversHost;
class TSPadRootViewControllerSearchHost;
class TSLightboxViewControlling;
class TSUsageEvent;

namespace platform {
class View;
}

// The tablet's root: one horizontally turned sequence of pages (the cover, the first-launch page,
// the table-of-contents pages, a bookend, then the pages of the selected section), shown through the
// flip engine of which it is the data source and the delegate. It makes the view of each page on
// demand and keeps only those around the selected page, swaps the selected section (keeping the one
// left on the back-button stack when asked), builds the section's pages from its items with an end
// card after them, and follows the loading of the feeds.
//
// Indexes are those of TSPadPageSequence; an index that names nothing is std::nullopt.
//
// The class is split by subject: this file's source has the state, construction, view loading,
// lifecycle and rotation and the flip engine's questions; TSPadRootViewControllerPageViews.cpp the
// page views and their cache; TSPadRootViewControllerSelection.cpp the selected page;
// TSPadRootViewControllerContent.cpp the content pages and the end card;
// TSPadRootViewControllerLoading.cpp feed loading; TSPadRootViewControllerSections.cpp section
// selection and the back-button stack; TSPadRootViewControllerFirstLaunch.cpp the cover and the
// first-launch page; TSPadRootViewControllerGrid.cpp the grid pages' requests. Main thread.
class TSSocialScreens;

class TSPadRootViewController : public TSRootViewController,
                                public TSGridViewDelegate,
                                public TSFirstLaunchCategoryPickerViewDelegate,
                                public TSPadRootActionAnswers {
public:
    using Index = TSPadPageSequence::Index;
    using PagePtr = std::shared_ptr<TSPage>;
    using PageList = std::vector<PagePtr>;
    using ViewPtr = std::shared_ptr<platform::View>;

    // End-card styles.
    static constexpr std::uint32_t kEndCardStyleNone = 0;
    static constexpr std::uint32_t kEndCardStyleNoContent = 1;
    static constexpr std::uint32_t kEndCardStyleLoading = 2;
    static constexpr std::uint32_t kEndCardStyleNewContent = 3;
    static constexpr std::uint32_t kEndCardStyleRefresh = 4;
    static constexpr std::uint32_t kEndCardNoContentDisplayStyleDefault = 0;
    static constexpr std::uint32_t kEndCardNoContentDisplayStyleSharedWithYou = 1;
    static constexpr std::uint32_t kNotFound = TSRootViewController::kNotFound;
    inline static const QString kFavoritesTOCIdentifier = QStringLiteral("favorites");
    // The name the class answers, under which it registers as the tablet's modal parent when made.
    static inline const QString kClassName = QStringLiteral("TSPadRootViewController");

    TSPadRootViewController(SectionPtr restoreSection, std::uint32_t restoreContentPageIndex,
        TSRootEnvironment environment = TSRootEnvironment::standard());
    ~TSPadRootViewController() override;
    QString className() const override { return kClassName; }

    // --- Views and controllers -----------------------------------------------------------------------
    const std::shared_ptr<TSPadContainerView>& containerView() const { return containerView_; }
    const std::shared_ptr<TSFlipViewController>& flipViewController() const { return flipViewController_; }
    // The page turning: the flip engine's data source and delegate, and the root's own fold.
    const std::shared_ptr<TSPadRootFlipping>& flipping() const { return flipping_; }
    // Escape and the back gesture close the layer in front, one at a time, as the page turning's
    // escape does.
    bool accessibilityPerformEscape() override;
    // Opening items, paging from one to the next, and the root's own gestures.
    const std::shared_ptr<TSPadItemPaging>& itemPaging() const { return itemPaging_; }
    const std::shared_ptr<TSPadRootGridDelegate>& gridDelegate() const { return gridDelegate_; }
    const std::shared_ptr<TSPadRootPanGestures>& panGestures() const { return panGestures_; }
    // The table of contents: its pages, edit mode, the back history and section changes.
    const std::shared_ptr<TSPadRootTOCFlow>& tocFlow() const { return tocFlow_; }
    // The social activity of the shown items and the usage view events.
    const std::shared_ptr<TSFeedSocialActivity>& socialActivity() const { return socialActivity_; }
    const std::shared_ptr<TSPadRootUsageEvents>& usageEvents() const { return usageEvents_; }
    // The full-screen web view over the pages.
    const std::shared_ptr<TSPadFullscreenWeb>& fullscreenWeb() const { return fullscreenWeb_; }
    // The ad pages among the section's pages and the open item's.
    const std::shared_ptr<TSPadRootAdPlacement>& adPlacement() const { return adPlacement_; }
    // Removing, promoting and buying items from the page.
    const std::shared_ptr<TSPadRootItemActions>& itemActions() const { return itemActions_; }
    // The compose overlay over the pages.
    const std::shared_ptr<TSPadComposeOverlay>& composeOverlay() const { return composeOverlay_; }
    void showComposeForItem(const ItemPtr& item, std::int32_t type) override;
    void showComposeForItemWithService(
        const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service) override;
    void showComposeForItemWithAccount(
        const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account) override;
    void displayWebViewWithURL(const platform::URL& url) override;
    ImagePtr shareByEmailImageForCurrentScreen() const override;
    bool shouldPresentCoverStyleEmailComposer() const override;
    void imageUploadFailed(
        const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error) override;
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override;
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;
    platform::Rect containerFrame();
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // --- The page sequence ---------------------------------------------------------------------------
    TSPadPageSequence& pageSequence() { return pages_; }
    const TSPadPageSequence& pageSequence() const { return pages_; }
    const TSPadPageSequence::Sections& tocSections() const { return pages_.tocSections(); }
    void setTocSections(TSPadPageSequence::Sections sections, bool reloadTOC = true);
    const QString& tocIdentifier() const { return tocIdentifier_; }
    void setTocIdentifier(const QString& identifier) { tocIdentifier_ = identifier; }
    bool isTOCBookendPageEnabled() const { return true; }
    // Tiles of a table-of-contents page (its view's grid: 3 × 3 on the first page, 3 × 4 or 4 × 3 on
    // the live pages, 4 × 5 or 5 × 4 beyond; the cover-stories tile takes two cells).
    static Index maximumNumberOfButtonsForPageIndex(
        Index relativePage, bool hasCoverStories, bool showsLiveContent, bool portrait);

    // --- Page views and their cache ------------------------------------------------------------------
    ViewPtr viewAtPageIndex(Index index);
    ViewPtr contentViewAtIndex(Index index);
    std::shared_ptr<TSGridView> gridViewAtPageIndex(Index index);
    ViewPtr adViewAtPageIndex(Index index);
    std::shared_ptr<TSGridView> coverViewAtPageIndex(Index index);
    bool gridViewExistsAtPageIndex(Index index) const;
    // The view of a relative table-of-contents page; made when missing and asked to.
    std::shared_ptr<TSPadRootTOCPageView> tocViewAtIndex(Index relativeIndex, bool createIfNeeded = true);
    std::shared_ptr<TSPadRootTOCPageView> lastSelectedTOCViewCreateTOCViewIfNeeded(bool create);
    const ViewPtr& tocBookendView();
    const std::shared_ptr<TSCoverView>& coverPageView();
    const std::shared_ptr<TSFirstLaunchCategoryPickerView>& firstLaunchPickerView();
    bool hasCoverPageView() const { return coverPageView_ != nullptr; }
    // The page scrubber, made with the first section page shown; it rides on the selected grid page.
    const std::shared_ptr<TSPadRootScrubber>& scrubber() const { return scrubber_; }
    // The full-screen "LOADING" overlay of a section reloading from scratch; null when none shows.
    const std::shared_ptr<TSProgressView>& selectedSectionReloadProgressView() const
    {
        return selectedSectionReloadProgressView_;
    }
    void placeScrubber();
    // Keeps above the pages what must stay over them: a dragged tile, the full-screen web page, the
    // content guide's drawer, in that order.
    void updateMagazineViewSubviewOrdering();
    bool hasFirstLaunchPickerView() const { return firstLaunchPickerView_ != nullptr; }
    const std::map<Index, ViewPtr>& viewsForItemPageIndexes() const { return viewsForItemPageIndexes_; }
    const std::map<Index, std::shared_ptr<TSPadRootTOCPageView>>& tocPageViewsForIndexes() const;
    void dropAllItemPageViews();
    void uncacheTOCViewsExceptViews(const std::vector<ViewPtr>* keep);
    void uncachePageViewsExceptViews(const std::vector<ViewPtr>& keep);
    bool shouldCachePreviousPageIndex(Index index) const;
    void updateCachedPages();
    void updateCachedPagesPreservingAdjacentPages(bool preserve, bool keepTOC = true, bool createTOC = true);
    void updateHiddenPages();
    std::optional<Index> previousPageIndex() const;
    std::optional<Index> nextPageIndex() const;
    ViewPtr previousPageView();
    ViewPtr nextPageView();
    // The absolute index of a page view, none when it is no page's view.
    std::optional<Index> indexOfPageView(const platform::View* view) const;

    // --- The selected page ---------------------------------------------------------------------------
    std::optional<Index> selectedPageIndex() const { return selectedPageIndex_; }
    void setSelectedPageIndex(Index index);
    std::optional<Index> lastSelectedTOCPageIndex() const { return lastSelectedTOCPageIndex_; }
    ViewPtr selectedPageView();
    void setSelectedPageView(const ViewPtr& view);
    void updateSelectedPage();
    // Tells the screen reader which page is now shown (a page-scrolled post, with no text on ad pages).
    void announceSelectedPage(Index index);
    void positionSelectedPageView();
    void updateStatusBarVisibilityAnimated(bool animated);
    std::shared_ptr<TSGridView> selectedGridView() const;
    std::shared_ptr<TSItemView> selectedItemView() const;
    ItemPtr selectedItem() const override;
    std::uint32_t selectedContentPageIndex() const override;
    bool isShowingItemDetail() const override;
    bool isShowingAudioControls() const override;
    bool isShowingCover() const override;
    // Turns to the page: at once, or with a page turn through the pages in between.
    void showPageAtIndex(Index index, bool animated);
    void flipToPreviousPage() override;
    void flipToNextPage() override;

    // --- Content pages and the end card --------------------------------------------------------------
    const std::vector<ItemPtr>& items() const { return items_; }
    const std::vector<ItemPtr>& removedItems() const { return removedItems_; }
    void setItems(const std::vector<ItemPtr>& items);
    // Gives the first section preview page the section's items and has its views show them.
    void updatePreviewPageItems();
    const PageList& contentPages() const { return pages_.contentPages(); }
    void setContentPages(PageList pages);
    const std::shared_ptr<TSEndCardPage>& endCardPage();
    std::uint32_t endCardPageStyle();
    void setEndCardPageStyle(std::uint32_t style);
    std::uint32_t endCardNoContentDisplayStyle();
    void setEndCardNoContentDisplayStyle(std::uint32_t style);
    void updateEndCardPageInContentPages();
    void updateEndCardPageStyle();
    bool shouldShowNewContentEndCardForSelectedFeed() const;
    bool shouldShowLoadingPageForSelectedFeed() const;
    PageList existingContentPagesToIndex(
        std::optional<Index> contentIndex, bool excludeAdPages, bool excludeEndCardPage) const;
    void updateItemsFromSource();
    void showNewItemsInFeed();
    // A reload brings the section's cover anew: the cover page is built again from it, even when it
    // is the page on screen, so that it never shows the cover it had before.
    void tryUncachingSectionCoverPageEvenIfViewIsSelected();
    void updateLastItemDateString();
    const QString& lastItemDateString() const { return lastItemDateString_; }
    bool shouldResetPageViews() const { return shouldResetPageViews_; }
    void setShouldResetPageViews(bool reset) { shouldResetPageViews_ = reset; }

    // --- Feed loading --------------------------------------------------------------------------------
    void selectedFeedDidFinishLoading();
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& itemSource, const FeedPtr& feed,
        const platform::ErrorPtr& error) override;
    void handleLoadingError(const platform::ErrorPtr& error, const FeedPtr& feed) override;
    void reachabilityDidChange(const platform::Notification& notification);
    void tryReloadingTOCSections();
    void loadSectionsIfNeededForPageAtIndexAndAdjacentPages(Index index);
    void tryReloadingSectionsForTOCPageIndex(Index relativeIndex);
    void reloadAllSections(const std::shared_ptr<platform::Object>& sender) override;
    void reloadSelectedSection() override;
    bool canLoadMore() const;
    bool loadMoreAllowedForCurrentItems() const;
    void tryLoadMoreBasedOnPageIndex();
    void loadMoreFromEnd(bool fromEnd);

    // --- Section selection and the back-button stack -------------------------------------------------
    FeedPtr selectedFeed() const override { return selectedFeed_; }
    void setSelectedFeed(const FeedPtr& feed, bool pushBackButtonSection = false,
        const std::shared_ptr<TSHistoryControllerStackFrame>& frameToRestore = nullptr);
    void selectFeed(const FeedPtr& feed, Index pageIndex);
    void selectAndFlipToFeed(const FeedPtr& feed, Index pageIndex, bool pushBackButtonSection = false);
    void selectAndFlipToSection(
        const SectionPtr& section, bool pushBackButtonSection, const platform::Value& fromContext);
    void showFeed(const FeedPtr& feed) override;
    void showSection(const SectionPtr& section, bool pushBackButtonSection, bool resetStack,
        const platform::Value& fromContext) override;
    void popToBackButtonSection(const SectionPtr& section);
    void escapeCurrentFeed() override;
    void escapeToTopNavigationView() override;
    SectionList navigationStackSections() const override;
    void uncacheSectionsExceptSelectedAndBackButtonStackAndTOCAndAudio();
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& view) override;
    void showSectionForItem(const ItemPtr& item);
    void showSectionForAuthorOfItem(const ItemPtr& item) override;
    void showSectionContainingSingleItem(const ItemPtr& item);
    void willResetBackButtonStack(const platform::Notification& notification);
    void didResetUser(const platform::Notification& notification) override;
    const platform::Value& usageFromContextDictionary() const { return usageFromContextDictionary_; }
    void setUsageFromContextDictionary(const platform::Value& context)
    {
        usageFromContextDictionary_ = context;
    }

    // --- Lifecycle -----------------------------------------------------------------------------------
    void didEnterBackground(const platform::Notification& notification);
    void didReceiveMemoryWarning() override;
    bool shouldAutorotate() const override;
    void willRotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;
    void willAnimateRotationToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation fromOrientation) override;
    std::shared_ptr<TSItemView> nextItemView();
    std::shared_ptr<TSItemView> previousItemView();
    bool isRotatingInterface() const { return isRotatingInterface_; }

    // --- The cover and the first launch --------------------------------------------------------------
    void setFirstLaunchSetupFinished(bool finished) override;
    // While first-launch setup is unfinished, the enter and exit usage events of the first-launch
    // screen on display.
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;
    bool usageCoverExitWasSuccessful() const { return usageCoverExitWasSuccessful_; }
    void setUsageCoverExitWasSuccessful(bool on) { usageCoverExitWasSuccessful_ = on; }
    const SectionList& firstLaunchPickedSections() const { return firstLaunchPickedSections_; }
    void navigateToHomeSpaceFromFirstLaunch();
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;
    void handleFirstLaunchAccountSetupSuccess();
    bool categoryPickerViewShouldSelectButtonWithDictionary(
        TSFirstLaunchCategoryPickerView& view, const platform::Value& dictionary) override;
    void categoryPickerViewDidSetSelected(
        TSFirstLaunchCategoryPickerView& view, bool selected, const platform::Value& dictionary) override;
    void categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView& view) override;
    void categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView& view) override;

    // --- Hooks of the common root the tablet answers simply ------------------------------------------
    QString inferredContextForUsage() const override;
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard) override;
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const override;
    // The full-screen web page that sent the person to the store closes as the application leaves.
    void closeAppStoreWebViewIfNeeded() override;
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr& feed) override;
    void currentlySelectedMagazineDidFinishEditing() override;

    // --- The grid pages' requests --------------------------------------------------------------------
    QString scrubberLeftTextForGridView(TSGridView& grid) override;
    QString scrubberRightTextForGridView(TSGridView& grid) override;
    void gridViewWillSnapshot(TSGridView& grid) override;
    void gridViewDidSnapshot(TSGridView& grid) override;
    void gridViewDidRemoveOnDeckView(TSGridView& grid) override;
    void gridViewDidSelectProfileSection(
        TSGridView& grid, const std::shared_ptr<TSSection>& section) override;
    void gridViewDidTapSignOutForAccount(TSGridView& grid, const QString& account) override;
    bool gridViewIsSlideshowPlaying(TSGridView& grid) override;
    bool gridViewIsVisible(TSGridView& grid) override;
    void gridViewDidTapReloadButton(TSGridView& grid) override;
    void gridViewDidRequestLoadMore(TSGridView& grid) override;
    void gridViewDidTapShowNewStoriesButton(TSGridView& grid) override;
    void gridViewDidTapShowNextPage(TSGridView& grid) override;
    void gridViewDidTapBackButton(TSGridView& grid, TSButton* button) override;
    QString gridViewBackButtonTitle(TSGridView& grid) override;
    void gridViewDidLongPressBackButton(TSGridView& grid, TSButton* button) override;
    void gridViewDidSelectSection(
        TSGridView& grid, const std::shared_ptr<TSSection>& section, TSItemView* from) override;
    void gridViewDidTapShowAllItemsForSection(
        TSGridView& grid, const std::shared_ptr<TSSection>& section) override;
    void gridViewDidTapShowSectionForItem(TSGridView& grid, const std::shared_ptr<TSItem>& item) override;
    void gridViewDidTapShowSectionForAuthorOfItem(
        TSGridView& grid, const std::shared_ptr<TSItem>& item) override;
    void gridViewDidRequestNavigationToItem(TSGridView& grid, const std::shared_ptr<TSItem>& item) override;
    void multiFlipToItem(const ItemPtr& item);
    // Answered by the item handling.
    bool gridViewShouldSelectItemView(TSGridView& grid, TSItemView* view) override;
    void gridViewDidSelectItemView(TSGridView& grid, TSItemView* view, bool animated) override;
    void gridViewDidUpdateLayout(TSGridView& grid) override;
    bool gridViewItemViewIsRemovedFromFeed(TSGridView& grid, TSItemView& view) override;
    std::uint32_t gridViewDisplayedIndexOfItem(
        TSGridView& grid, const std::shared_ptr<TSItem>& item) override;
    void gridViewItemViewDidUpdateLeafbookPageCount(
        TSGridView& grid, TSItemView& view, std::int32_t count) override;
    void gridViewItemViewDidUpdateLeafbookPageIndex(
        TSGridView& grid, TSItemView& view, std::uint32_t index) override;
    void gridViewDidBecomeSelected(TSGridView& grid) override;
    void gridViewDidTapSidebarButton(TSGridView& grid) override;
    void gridViewDidTapShowFlipHint(TSGridView& grid) override;
    void gridViewDidDismissSocialPopover(TSGridView& grid) override;
    void gridViewDidTapSubscribeButton(TSGridView& grid) override;
    void gridViewDidTapComposeButton(TSGridView& grid) override;
    void gridViewDidTapShowFriends(TSGridView& grid) override;
    void gridViewDidTapPromotedActionButtonForItem(
        TSGridView& grid, const std::shared_ptr<TSItem>& item) override;
    void gridViewSignInButtonTapped(TSGridView& grid, const QString& serviceName) override;
    void gridViewMarkItemsReadIfNeeded(TSGridView& grid, const TSItemList& items) override;
    void gridViewTryLogDisplayedItems(
        TSGridView& grid, const TSItemList& items, const std::shared_ptr<TSFeed>& feed) override;
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForGridView(TSGridView& grid) override;

    // --- Account setup, the item sheet, popovers, search and the content guide, lightboxes ------------
    // (TSPadRootViewControllerPanels.cpp; each collaborator reaches the root through its own host.)
    const std::shared_ptr<TSPadAccountSetup>& accountSetup() const { return accountSetup_; }
    const std::shared_ptr<TSPadOwnAccountSignIn>& ownAccountSignIn() const { return ownAccountSignIn_; }
    const std::shared_ptr<TSPadOwnAccountSignUp>& ownAccountSignUp() const { return ownAccountSignUp_; }
    const std::shared_ptr<TSPadItemActionSheet>& itemActionSheet() const { return itemActionSheet_; }
    const std::shared_ptr<TSPadRootPopovers>& popovers() const { return popovers_; }
    const std::shared_ptr<TSPadSearchAndGuide>& searchAndGuide() const { return searchAndGuide_; }
    const std::shared_ptr<TSPadRootLightboxes>& lightboxes() const { return lightboxes_; }
    using TSRootViewController::presentAccountSetupControllerWithServiceNamed;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier) override;
    void accountSetupViewControllerDidFetchAccount(const std::shared_ptr<platform::ViewController>& setup,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& setup, bool withError) override;
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override;
    void actionButtonTapped(const std::shared_ptr<platform::View>& sender);
    bool isPopoverShown() const override;
    void dismissAllPopoversAnimated(bool animated);
    void showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view) override;
    // The author-link popover, with the person's page, section and a follow.
    bool showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override;
    void showSearchWithTerm(const QString& term) override;
    void toggleContentGuide() override;
    bool isContentGuideVisible() const override;
    bool isNotificationsListShowing() const override;
    // Not while an item is open.
    bool canShowNotifications() const override;
    using TSRootViewController::showContentGuide;
    void showContentGuide(const std::shared_ptr<platform::Object>& sender) override;
    void showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections) override;
    void showFirstFlipMagazinesHint() override;
    // The common root's flow hooks around composers, flagging and muting
    // (TSPadRootViewControllerFlowHost.cpp).
    void willShowMailComposeViewForItem(const ItemPtr& item) override;
    void didHideMailComposeView() override;
    void willShowMessageComposeViewForItem(const ItemPtr& item) override;
    void didHideMessageComposeView() override;
    void mailComposeControllerDidFinishWithResult(std::int32_t result) override;
    void messageComposeViewControllerDidFinishWithResult(std::int32_t result) override;
    void willShowMarkAsInappropriateAlertViewForItem(const ItemPtr& item) override;
    void didHideMarkAsInappropriateAlertViewForItem(const ItemPtr& item) override;
    void didMuteAuthorOfItem(const ItemPtr& item, const SectionPtr& section) override;
    void lightboxViewControllerDidTapButtonWithIdentifier(
        const std::shared_ptr<TSLightboxViewControlling>& lightbox, const QString& buttonIdentifier);
    // A modal web view closed: the page under it shows again.
    void webViewControllerDidFinish(const std::shared_ptr<platform::ViewController>& controller);
    void showLastSelectedTOCViewAnimated(bool animated);
    void forceReloadFlipViewAtSelectedIndex() { reloadFlipData(true); }
    void gridViewShowActionsForItem(TSGridView& grid, const std::shared_ptr<TSItem>& rootItem,
        platform::Point location, TSItemView& itemView) override;
    bool gridViewShouldEnableGridTitleButton(TSGridView& grid) override;
    void gridViewTitleButtonTapped(TSGridView& grid, TSButton* button) override;
    void gridViewDidTapSearchButton(TSGridView& grid, TSButton* button, TSGridPageHeader& header) override;
    float gridViewFocusedSearchBarWidth(TSGridView& grid) override;

    // --- What views send up the responder chain: the rows the tablet answers, and those it declines ---
    // (TSPadRootViewControllerActions.cpp).
    void answerFollowAuthorOfItem(std::shared_ptr<TSItem> item) override;
    void answerShowPopoverForContentViewController(std::shared_ptr<platform::ViewController> controller,
        platform::Rect rect, platform::View* inView) override;
    void answerDisplayShoppingCartWithURL(platform::URL url, std::shared_ptr<TSItem> item) override;
    void answerDisplayFullscreenHTML(QString html) override;
    void answerCloseWebView(platform::View* sender) override;
    void answerWebViewPickButtonTapped(platform::View* sender) override;
    void answerTryAttachingOnDeckViewForItemView(TSEmbeddedWebItemView* itemView) override;
    void answerPlaySlideshow() override;
    void answerPauseSlideshow() override;
    void answerUpdateStatusBarAppearance(bool animated) override;
    void answerShowFlipToMagazineView(platform::Control* sender) override;
    void answerItemViewDidTapShowSection(std::shared_ptr<TSSection> section) override;
    void answerItemViewDidTapShowProfileSection(
        TSItemView* view, std::shared_ptr<TSSectionLink> link) override;
    void answerItemViewDidTapShowSidebar(TSItemView* view) override;
    void answerItemViewDidTapSectionCoverItemView(TSItemView* view) override;
    void answerShowMagazineLikes(std::shared_ptr<TSItem> sectionCover) override;
    void answerShowMagazineComments(std::shared_ptr<TSItem> sectionCover) override;
    void answerActionButtonTapped(platform::Control* sender) override;
    void answerCommentButtonTapped(platform::Control* sender) override;
    void answerCommentaryButtonTapped(platform::Control* sender) override;
    void answerHumanoidButtonTapped(platform::Control* sender) override;
    void answerPresentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) override;

    // --- Hooks of the common root the tablet answers here, or declines (same file) --------------------
    void tessaryAccountLoginViewControllerDidCancel(
        const std::shared_ptr<platform::ViewController>& login) override;
    void tessaryAccountLoginViewControllerDidLogin(const std::shared_ptr<platform::ViewController>& login,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override;
    void tessaryAccountSignUpViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& signUp, bool didCreateNewUser) override;
    // After the own account signed in (false) or was made (true): the pending social action runs, or a
    // first launch finishes with it.
    void handleTessaryAccountLoginSuccessCreatedNewUser(bool createdNewUser);
    ImagePtr debugCurrentCachedImage() override;
    ImagePtr debugCurrentLiveImage() override;
    ImagePtr debugPreviousCachedImage() override;
    ImagePtr debugPreviousLiveImage() override;
    ImagePtr debugNextCachedImage() override;
    ImagePtr debugNextLiveImage() override;
    void debugKeyboardReloadPressed() override;
    void presentPromoteMagazineForMagazine(const SectionPtr& magazine, std::int32_t numberOfItems) override;
    void showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover) override;
    void showEditMagazineViewForSection(const SectionPtr& section) override;
    void showEditMagazineItemsViewForSection(const SectionPtr& section) override;
    void showCreatedMagazineInQuickPick(const SectionPtr& magazine) override;
    void presentInAppMailComposeForItem(const ItemPtr& item, const QStringList& emailAddresses,
        const QString& bodyText, const QString& fromContext) override;
    void showContentGuide(const QStringList& selectionPath, const QString& scrollToSection) override;
    void playAudio(const platform::Value& item, bool pause) override;

    // What the tablet declines, by name: nothing, as every action, hook and URL command it is sent
    // has its answer. The census test holds the running root to this list.
    static std::span<const TSDeclinedAnswer> declinedAnswers();

    // The social card, the likes and shares lists (TSPadRootViewControllerSocial.cpp).
    TSSocialScreens& socialScreens();

protected:
    // create() runs it.
    friend class TSRootViewController;
    void setUp() override;

private:
    std::shared_ptr<TSPadRootViewController> self() { return sharedFrom(this); }
    ImagePtr debugCachedImageAt(std::optional<Index> index);
    ImagePtr debugLiveImageAt(std::optional<Index> index);
    void observeFeed(const FeedPtr& feed);
    void reloadFlipData(bool immediately);
    void removePageView(const ViewPtr& view);
    void showPickedSectionsFromDone();
    bool isFirstLaunchSetupFinished() const;
    void addFirstLaunchUsageEvent(const std::shared_ptr<TSUsageEvent>& event);
    void showTOCPage(Index index);
    void updateTOCViews();
    // The view of the page's kind, or a plain grid view when asked, cached under the content index.
    std::shared_ptr<TSGridView> makeGridView(Index contentIndex, const PagePtr& page, bool plain);

    TSPadPageSequence pages_;
    QString tocIdentifier_;
    std::shared_ptr<TSPadContainerView> containerView_;
    std::shared_ptr<TSFlipViewController> flipViewController_;
    // The cover page and its delegate.
    std::shared_ptr<TSCoverView> coverPageView_;
    std::shared_ptr<TSPadRootCoverDelegate> coverDelegate_;
    // The page scrubber the selected section page carries (TSPadRootViewControllerScrubber.cpp).
    std::shared_ptr<TSPadRootScrubber> scrubber_;
    // The reload overlay and the delegate that forgets it when its cancel button is pressed
    // (TSPadRootViewControllerLoading.cpp).
    std::shared_ptr<TSProgressView> selectedSectionReloadProgressView_;
    std::shared_ptr<TSProgressViewDelegate> reloadOverlayDelegate_;
    void hideSelectedSectionReloadOverlay();
    // The feed whose reload the person asked for, until that load ends: a failure of it is told.
    std::weak_ptr<TSFeed> reloadAskedForFeed_;

public:
    // The add event of the last sign-in to each service, logged (with its outcome and item count) when
    // the feed of the section of that identifier first finishes loading after first launch.
    void recordAddServiceEvent(const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event);
    std::size_t pendingAddServiceEventCount() const { return addServiceEventsForServiceNames_.size(); }

private:
    std::map<QString, std::shared_ptr<TSUsageEventV1>> addServiceEventsForServiceNames_;
    bool coverShowsFirstLaunch_ = false;
    std::shared_ptr<TSFirstLaunchCategoryPickerView> firstLaunchPickerView_;
    ViewPtr tocBookendView_;
    std::map<Index, ViewPtr> viewsForItemPageIndexes_;

    std::optional<Index> selectedPageIndex_;
    std::optional<Index> lastSelectedTOCPageIndex_ = TSPadPageSequence::firstTOCPageIndex;
    FeedPtr selectedFeed_;
    std::vector<platform::ObservationToken> feedObservations_;
    std::vector<ItemPtr> items_;
    std::vector<ItemPtr> removedItems_;
    std::shared_ptr<TSEndCardPage> endCardPage_;
    QString lastItemDateString_;
    platform::Value usageFromContextDictionary_;
    bool shouldResetPageViews_ = false;
    bool shouldResetSectionCoverView_ = false;
    bool didLogTOCViewEvent_ = false;
    bool isRotatingInterface_ = false;
    double lastMemoryWarningTimeInterval_ = 0;
    bool pastFirstLaunchCover_ = false;
    bool usageCoverExitWasSuccessful_ = false;
    bool usageCategoryPickerExitWasSuccessful_ = false;
    bool preventFirstLaunchScreenEnterUsageEvents_ = false;
    SectionList firstLaunchPickedSections_;
    std::vector<platform::ObservationToken> observations_;
    std::unique_ptr<platform::Timer> imagePriorityTimer_;
    std::unique_ptr<TSPadRootViewControllerFlippingHost> flippingHost_;
    std::shared_ptr<TSPadRootFlipping> flipping_;
    std::unique_ptr<TSPadRootViewControllerItemsHost> itemsHost_;
    std::shared_ptr<TSPadItemPaging> itemPaging_;
    std::shared_ptr<TSPadRootGridDelegate> gridDelegate_;
    std::shared_ptr<TSPadRootPanGestures> panGestures_;
    std::unique_ptr<TSPadRootViewControllerTOCHost> tocHost_;
    std::shared_ptr<TSPadRootTOCFlow> tocFlow_;
    std::unique_ptr<TSPadRootViewControllerActivityHost> activityHost_;
    std::shared_ptr<TSFeedSocialActivity> socialActivity_;
    std::shared_ptr<TSPadRootUsageEvents> usageEvents_;
    std::unique_ptr<TSPadRootViewControllerWebHost> webHost_;
    std::shared_ptr<TSPadFullscreenWeb> fullscreenWeb_;
    std::unique_ptr<TSPadRootViewControllerAdsHost> adsHost_;
    std::shared_ptr<TSPadRootAdPlacement> adPlacement_;
    std::unique_ptr<TSPadRootViewControllerItemActionsHost> itemActionsHost_;
    std::shared_ptr<TSPadRootItemActions> itemActions_;
    std::unique_ptr<TSPadRootViewControllerComposeHost> composeHost_;
    std::shared_ptr<TSPadComposeOverlay> composeOverlay_;
    std::unique_ptr<platform::Timer> userResetRetryTimer_;
    // Account setup, the item sheet, popovers, search and the content guide, lightboxes.
    std::unique_ptr<TSPadRootViewControllerPopoversHost> popoversHost_;
    std::shared_ptr<TSPadRootPopovers> popovers_;
    std::unique_ptr<TSPadRootViewControllerActionSheetHost> actionSheetHost_;
    std::shared_ptr<TSPadItemActionSheet> itemActionSheet_;
    std::unique_ptr<TSPadRootViewControllerAccountHost> accountHost_;
    std::shared_ptr<TSPadAccountSetup> accountSetup_;
    std::shared_ptr<TSPadOwnAccountSignIn> ownAccountSignIn_;
    std::shared_ptr<TSPadOwnAccountSignUp> ownAccountSignUp_;
    std::unique_ptr<TSPadRootViewControllerSearchHost> searchHost_;
    std::shared_ptr<TSPadSearchAndGuide> searchAndGuide_;
    std::unique_ptr<TSPadRootViewControllerLightboxesHost> lightboxesHost_;
    std::shared_ptr<TSPadRootLightboxes> lightboxes_;
    std::shared_ptr<TSSocialScreens> socialScreens_;
    void setUpPanels();
};
