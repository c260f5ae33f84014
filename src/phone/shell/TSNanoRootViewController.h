#pragma once

#include "TSNanoContentsViewController.h"
#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationControllerDelegate.h"
#include "TSNanoTOCViewController.h"
#include "TSNanoWebContainerViewController.h"

#include "app/TSRootViewController.h"
#include "guide/TSNanoContentGuideViewController.h"
#include "guide/TSQuickSearchPresentationController.h"
#include "guide/TSSectionPickerViewController.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/timeline/TSNanoTimelineViewControllerDelegate.h"
#include "platform/ui/GestureRecognizer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <span>

class TSNanoNavigationController;
class TSNanoTabBarController;
class TSNanoDrawerNavigationController;
class TSNanoFirstLaunchViewController;
class TSFlipViewController;
class TSGridActionSheetSection;
class TSNanoTimelineViewController;
class TSNanoViewController;
class TSNanoOwnAccountScreens;
class TSSocialScreens;
class TSProfileViewController;
class TSUsageEvent;

namespace platform {
class Control;
class Label;
class NavigationController;
class PanGestureRecognizer;
class Timer;
} // namespace platform

// The phone's root: everything the phone shows lives on one navigation stack of its own whose
// bottom is the contents (the reader's sections). Opening a section pushes its timeline; the
// timeline that just left is kept and reused when the very same feed comes back. The contents
// drawer lies under the stack on the left and slides out by the timelines' menu button or a drag;
// one pan on the root's view drags the top screen away (back) or the drawer. The quick search grows
// over the screen on top. What the phone cannot show yet declines by name (declinedAnswers()).
//
// Split by subject: this file's source has the stack, the sections and the timelines;
// TSNanoRootViewControllerDrawers.cpp the drawer and the pans; TSNanoRootViewControllerPanels.cpp
// the search, sheets, web pages, sign-in and the user's changes; TSNanoRootViewControllerHooks.cpp
// the common root's hooks and the actions views send up the chain. Main thread only; made with
// TSRootViewController::create<TSNanoRootViewController>(…).
class TSNanoLightboxes;

class TSNanoRootViewController : public TSRootViewController,
                                 public TSNanoNavigationControllerDelegate,
                                 public TSNanoTimelineViewControllerDelegate,
                                 public TSNanoContentsViewControllerDelegate,
                                 public TSNanoTOCViewControllerDelegate,
                                 public TSSearchPresentationControllerDelegate,
                                 public TSNanoContentGuideViewControllerDelegate,
                                 public platform::GestureRecognizerDelegate,
                                 public TSNanoWebContainerViewControllerDelegate,
                                 public TSNanoDetailViewControllerDelegate,
                                 public TSSectionPickerViewControllerDelegate,
                                 public TSNotificationListViewControllerDelegate {
public:
    using TimelinePtr = std::shared_ptr<TSNanoTimelineViewController>;
    using Controller = std::shared_ptr<TSNanoViewController>;

    // The drawers: none, the contents drawer on the left, the search drawer on the right.
    enum DrawerType : std::uint32_t { kDrawerNone = 0, kDrawerTOC = 1, kDrawerSearch = 2 };
    static constexpr float kDrawerStripWidth = 44;
    static constexpr float kDrawerOverlayAlpha = 0.6f;
    static constexpr double kDrawerDuration = 0.3;

    TSNanoRootViewController(SectionPtr restoreSection, std::uint32_t restoreContentPageIndex,
        TSRootEnvironment environment = TSRootEnvironment::standard());
    ~TSNanoRootViewController() override;
    // The name the class answers, under which it registers as the phone's modal parent when made.
    static inline const QString kClassName = QStringLiteral("TSNanoRootViewController");
    QString className() const override { return kClassName; }

    // What the phone leaves to later subsystems, each with the issue that brings it.
    static std::span<const TSDeclinedAnswer> declinedAnswers();

    // --- The stack --------------------------------------------------------------------------------
    const std::shared_ptr<TSNanoNavigationController>& nanoNavigationController() const
    {
        return navigation_;
    }
    // The table of contents at the bottom of the stack (made on first use; none in the tab
    // interface, whose tab bar holds it).
    const std::shared_ptr<TSNanoTOCViewController>& contentsViewController() const { return contents_; }
    std::shared_ptr<TSNanoTOCViewController> tocViewController();
    // The tab interface's bottom of the stack: the contents, search, notifications and profile
    // (TSNanoRootViewControllerTabBar.cpp); made on first use.
    std::shared_ptr<TSNanoTabBarController> nanoTabBarController();
    // Whether the screen is one of the tab bar's tabs (none made yet: no).
    bool isTabOfTabBar(const platform::ViewController* screen) const;
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    TimelinePtr topTimelineViewController() const;
    TimelinePtr selectedTimelineViewController() const;
    const TimelinePtr& lastPoppedTimelineViewController() const { return lastPoppedTimeline_; }
    const platform::Value& usageFromContextDictionary() const { return usageFromContextDictionary_; }
    void setUsageFromContextDictionary(const platform::Value& context)
    {
        usageFromContextDictionary_ = context;
    }

    // --- Feeds and sections ------------------------------------------------------------------------
    void showFeed(const FeedPtr& feed, bool animated, std::uint32_t pageIndex = kNotFound);
    void showFeedForSection(
        const SectionPtr& section, bool animated, const platform::Value& fromContext = platform::Value());
    void showSectionForItem(const ItemPtr& item);
    // Pickers, lists and search end here; a query goes to the timeline this opens and to no later one.
    void didSelectSection(const SectionPtr& section, const QString& searchQuery);
    void hideContentGuideAndShowSection(const SectionPtr& section, const QString& searchQuery = QString());
    TimelinePtr timelineViewControllerForFeed(const FeedPtr& feed, bool reuseLastPoppedTimelineIfPossible);
    void didSetSelectedFeed(const FeedPtr& feed, const FeedPtr& previousFeed);
    void replaceCurrentTimelineWithFeed(const FeedPtr& feed);
    void replaceTopViewControllerWithNewTimelineViewControllerForFeed(
        const FeedPtr& feed, const FeedPtr& previousFeed, const QString& searchQuery = QString());
    void resetNavigationStack();

    // --- Drawers and pans (TSNanoRootViewControllerDrawers.cpp) ----------------------------------
    std::uint32_t openDrawerType() const { return openDrawerType_; }
    std::uint32_t panningDrawerType() const { return panningDrawerType_; }
    bool isShowingTOCDrawer() const { return openDrawerType_ == kDrawerTOC; }
    bool isShowingSearchDrawer() const { return openDrawerType_ == kDrawerSearch; }
    void showTOCDrawer() { showTOCDrawerAnimated(true, {}); }
    void showTOCDrawerAnimated(bool animated, std::function<void(bool)> completion);
    void hideTOCDrawer() { hideTOCDrawerAnimated(true, {}); }
    void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion);
    float obscuredMainFloorFrameOriginXForDrawerType(std::uint32_t type);
    const std::shared_ptr<TSNanoDrawerNavigationController>& tocDrawerNavigationController() const
    {
        return tocDrawerNavigationController_;
    }
    const std::shared_ptr<TSNanoContentsViewController>& drawerContentsViewController() const
    {
        return drawerContents_;
    }
    const std::shared_ptr<platform::Control>& drawerOverlayView() const { return drawerOverlayView_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& navStackPanGestureRecognizer() const
    {
        return navStackPan_;
    }
    void handlePan(platform::PanGestureRecognizer& pan);
    std::uint32_t drawerToTrackForPanRecognizer(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBeginForNanoNavigationController(platform::PanGestureRecognizer& pan);
    bool shouldOpenDrawerAfterPan(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    // --- Search (TSNanoRootViewControllerPanels.cpp) ---------------------------------------------
    const std::shared_ptr<TSQuickSearchPresentationController>& quickSearchPresentationController() const
    {
        return quickSearch_;
    }
    void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard);
    void temporarilyClipToBoundsAndPresentQuickSearchFromFrame(platform::Rect fromFrame,
        platform::Rect toFrame, const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText,
        bool animated);
    void temporarilyClipToBoundsAndDismissQuickSearchAnimated(bool animated);
    void searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController& controller,
        const SectionPtr& section, const QString& searchTerm, const QString& usageExitPath) override;
    void searchPresentationControllerDidFinishSearching(
        TSQuickSearchPresentationController& controller) override;

    // --- Changes of the user (TSNanoRootViewControllerPanels.cpp) ---------------------------------
    void userDidAddSections(const platform::Notification& notification);
    void userDidRemoveSections(const platform::Notification& notification);
    void didSignOutAccount(const platform::Notification& notification);
    void didResetUser(const platform::Notification& notification) override;
    void settingDidChange(const platform::Notification& notification) override;
    const QString& addSectionEventTriggeredByString() const { return addSectionEventTriggeredBy_; }
    void setAddSectionEventTriggeredByString(const QString& from) { addSectionEventTriggeredBy_ = from; }
    const QString& removeSectionEventTriggeredByString() const { return removeSectionEventTriggeredBy_; }
    void setRemoveSectionEventTriggeredByString(const QString& from)
    {
        removeSectionEventTriggeredBy_ = from;
    }

    // --- The content guide (TSNanoRootViewControllerContentGuide.cpp) ------------------------------
    // A new guide for the stack, the root its delegate; the caller owns it.
    std::shared_ptr<TSNanoContentGuideViewController> newRootContentGuideViewController();
    void showContentGuideWithPreselectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier);
    using TSRootViewController::showContentGuide;
    void showContentGuide(const QStringList& selectionPath, const QString& scrollToSection) override;
    void hideContentGuideAnimated(bool animated);
    void contentGuideViewControllerDidPickSection(TSNanoContentGuideViewController& guide,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void contentGuideViewControllerDidTryPickingDisabledSection(
        TSNanoContentGuideViewController& guide, const std::shared_ptr<TSSection>& section) override;
    void contentGuideViewControllerDidTapSearchView(
        TSNanoContentGuideViewController& guide, TSSearchBar& bar) override;

    // --- First launch (TSNanoRootViewControllerFirstLaunch.cpp) -----------------------------------
    // The first-launch screen while it is on top of the stack.
    std::shared_ptr<TSNanoFirstLaunchViewController> firstLaunchViewController() const;
    // A new own account was made from the first launch: its sections are added, then it ends.
    void didCreateTessaryAccountDuringFirstLaunch();
    // The first launch ends: the reader's own stack replaces the first-launch screen.
    void finishFirstLaunchTessaryAccountStepForNewUser(bool newUser);

    // --- Escape and debug keys (TSNanoRootViewControllerHooks.cpp) -------------------------------
    bool escapeCurrentView() override;
    void debugKeyPressed(const QString& key, std::uint32_t modifiers) override;

    // --- The status bar and the image-loading label (TSNanoRootViewControllerStatus.cpp) ----------
    // Only the tab interface lays its screens out under the status bar; then the bar is hidden
    // whenever a screen other than the tab bar is on top.
    bool canBleedIntoStatusBar() const;
    bool prefersStatusBarHidden() const override;
    platform::StatusBarStyle phoneStatusBarStyle() const;
    void updateStatusBarAppearanceAnimated(bool animated);
    // Testers' label, at the bottom of the screen, of the images being loaded.
    const std::shared_ptr<platform::Label>& debugImageLoadingLabel() const { return debugImageLoadingLabel_; }
    static QString imageLoadingStatusText(const platform::Value& loads);
    void imageLoaderStatusDidChange(const platform::Notification& notification);

    // --- Life cycle ---------------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // --- The stack's callbacks and feed caching (TSNanoRootViewControllerStack.cpp) -----------------
    void willShowViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willPushViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willPopViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willHideViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didShowViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didHideViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didPushViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didPopViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didSwipeToDismissWithRecognizer(TSNanoNavigationController&, platform::GestureRecognizer*) override;
    void didRemoveViewController(TSNanoNavigationController&, const Controller& controller) override;
    Controller viewControllerToPushForPanRecognizer(
        TSNanoNavigationController&, platform::PanGestureRecognizer&) override;
    const std::shared_ptr<TSUsageEventV1>& contentGuideScreenViewEvent() const
    {
        return contentGuideScreenViewEvent_;
    }

    // Which feeds the item source may drop: all it knows but the contents', the stack's, the cover
    // stories', the notifications' and the audio player's.
    SectionList sectionsToUncache() const;
    void uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    void reloadAllSections(const std::shared_ptr<platform::Object>& sender) override;
    void uncacheAndReloadCoverStories();
    // The feeds given that need loading, then those of the person's first sections up to the
    // configured count ("FeedFetchNumberOfPagesToPrefetch"; 0 prefetches nothing).
    std::vector<FeedPtr> feedsToPrefetch(const std::vector<FeedPtr>& feeds) const;
    void prefetchTopTOCFeedsPlusFeeds(const std::vector<FeedPtr>& feeds);
    void willBeginLoadingFeeds(
        const std::shared_ptr<TSItemSource>& itemSource, const std::vector<FeedPtr>& feeds) override;
    // A service's add event waits for its section's first load, which says how it went.
    void recordAddServiceEvent(const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event);
    std::size_t pendingAddServiceEventCount() const { return addServiceEventsForServiceNames_.size(); }

    // --- The timelines' questions and news, the sub-section drawer -----------------------------------
    // (TSNanoRootViewControllerSubsections.cpp)
    inline static const QString kSubsectionDrawerContext = QStringLiteral("fss");
    std::optional<bool> timelineViewControllerShouldUncacheFeed(
        TSNanoTimelineViewController&, const FeedPtr&) override;
    std::optional<bool> timelineViewControllerShouldEnableTitleButton(TSNanoTimelineViewController&) override;
    std::optional<bool> timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&) override;
    bool timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&) override;
    bool timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController& timeline) override;
    void timelineViewControllerDidSetSelectedFeed(
        TSNanoTimelineViewController&, const FeedPtr& feed) override;
    void timelineViewControllerDidFinishLoadingFeed(
        TSNanoTimelineViewController&, const FeedPtr& feed) override;
    void timelineViewControllerDidShowDrawer(
        TSNanoTimelineViewController&, platform::View* contentView) override;
    void timelineViewControllerDidCloseDrawer(
        TSNanoTimelineViewController&, platform::View* contentView) override;
    void timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController& timeline) override;
    // The title button opens the sub-section drawer when the service has sub-sections (or a drawer
    // is kept) or sells subscriptions.
    bool shouldEnableTimelineHeaderViewTitleButtonForFeed(const FeedPtr& feed) const;
    const std::shared_ptr<platform::NavigationController>& subsectionNavigationController() const
    {
        return subsectionNavigationController_;
    }
    const QStringList& subsectionNavigationSelections() const { return subsectionNavigationSelections_; }
    const std::shared_ptr<TSUsageEventV1>& subsectionNavigationUsageEvent() const
    {
        return subsectionNavigationUsageEvent_;
    }
    void finishSubsectionNavigationUsageEvent();
    void sectionPickerDidPickSection(TSSectionPickerViewController& picker, const SectionPtr& section,
        const QString& searchQuery) override;
    void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController& picker, const SectionPtr& section) override;
    void sectionPickerDidTapSignInButtonForServiceNamed(
        TSSectionPickerViewController& picker, const QString& serviceName) override;
    void sectionPickerDidTapURL(TSSectionPickerViewController& picker, const platform::URL& url) override;
    void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController& picker, const SectionPtr& section) override;

    // --- The timelines' and the contents' callbacks -------------------------------------------------
    void timelineViewControllerDidSelectItem(TSNanoTimelineViewController&, const ItemPtr& item) override;
    // The sections a timeline opens, with how the person got there
    // (TSNanoRootViewControllerTimelineTaps.cpp).
    void timelineViewControllerDidTapToShowSection(
        TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView) override;
    void timelineViewControllerDidTapToShowProfileSection(
        TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView) override;
    void timelineViewControllerDidTapToShowTopicSection(
        TSNanoTimelineViewController&, const SectionPtr& section) override;
    void timelineViewControllerDidTapToShowSectionForItem(
        TSNanoTimelineViewController&, const ItemPtr& item) override;
    void timelineViewControllerDidTapShowAllItemsForSection(
        TSNanoTimelineViewController&, const SectionPtr& section) override;
    void timelineViewControllerDidTapSidebarButton(
        TSNanoTimelineViewController&, platform::Control*) override;
    void timelineViewControllerDidTapSearchButton(TSNanoTimelineViewController&, platform::Control*) override;
    void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) override;
    void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) override;
    void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) override;
    void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL& url) override;
    void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const ItemPtr& item) override;
    void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL& url) override;
    void contentsViewControllerDidSelectSection(const SectionPtr& section) override;

    // --- The table of contents' callbacks (TSNanoRootViewControllerTOC.cpp) ------------------------
    void tocViewControllerDidSelectSection(TSNanoTOCViewController&, const SectionPtr& section) override;
    void tocViewControllerDidFlip(TSNanoTOCViewController&, std::int32_t, std::int32_t, bool) override;
    void tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&) override;
    void tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&) override;
    void tocViewControllerDidTapSearchView(TSNanoTOCViewController&, platform::View* searchView) override;
    void tocViewControllerReloadAllSections(TSNanoTOCViewController&) override;
    void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& path) override;
    void tocViewControllerShowSettings(TSNanoTOCViewController&) override;

    // --- Profiles and people (TSNanoRootViewControllerProfiles.cpp) -------------------------------
    // Pushes a person's profile screen (null: the person's own) on the stack.
    void showProfileForSection(const SectionPtr& section);
    // The profile screen of a person (null: the person's own), answered by the root.
    std::shared_ptr<TSProfileViewController> makeProfileViewController(const SectionPtr& section);
    void showFindFriendsViewController();
    void timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController& timeline) override;

    // --- The common root's hooks (TSNanoRootViewControllerHooks.cpp) -----------------------------
    FeedPtr selectedFeed() const override;
    ItemPtr selectedItem() const override;
    std::uint32_t selectedContentPageIndex() const override;
    void toggleContentGuide() override;
    bool isContentGuideVisible() const override;
    void flipToPreviousPage() override;
    void flipToNextPage() override;
    void showFeed(const FeedPtr& feed) override { showFeed(feed, true); }
    void escapeToTopNavigationView() override;
    void escapeCurrentFeed() override;
    bool isShowingItemDetail() const override { return topDetailViewController() != nullptr; }
    void showComposeForItem(const ItemPtr& item, std::int32_t type) override;
    void showComposeForItemWithService(
        const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service) override;
    void showComposeForItemWithAccount(
        const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account) override;
    QString inferredContextForUsage() const override;
    void reloadSelectedSection() override;
    bool isShowingAudioControls() const override { return false; }
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& itemSource, const FeedPtr& feed,
        const platform::ErrorPtr& error) override;
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard) override;
    ImagePtr shareByEmailImageForCurrentScreen() const override;
    bool shouldPresentCoverStyleEmailComposer() const override { return false; }
    using TSRootViewController::presentAccountSetupControllerWithServiceNamed;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier) override;
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;
    bool isNotificationsListShowing() const override;
    // The activity list on display: the top of the stack, or the tab bar's selected tab.
    std::shared_ptr<TSNotificationListViewController> notificationListViewController() const;
    void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController& list, const ItemPtr& notification) override;
    void notificationListViewControllerDidSelectSection(
        TSNotificationListViewController& list, const SectionPtr& section) override;
    void notificationListViewControllerDidTapShowAllLikesForItem(
        TSNotificationListViewController& list, const ItemPtr& item) override;
    void showFirstFlipMagazinesHint() override;
    // Offers the first-flip hints on the top timeline's header when they are due
    // (TSNanoRootViewControllerEducation.cpp).
    void tryShowFirstFlipMagazinesHint();
    // The root's own lightbox over its screens, made on first use.
    TSNanoLightboxes& lightboxes();
    bool tryShowFirstLaunchLightbox();
    void showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections) override;
    void tessaryAccountLoginViewControllerDidCancel(
        const std::shared_ptr<platform::ViewController>& login) override;
    void tessaryAccountLoginViewControllerDidLogin(const std::shared_ptr<platform::ViewController>& login,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override;
    void tessaryAccountSignUpViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& signUp, bool didCreateNewUser) override;
    void currentlySelectedMagazineDidFinishEditing() override { }
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const override;
    bool isShowingCover() const override { return false; }
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override;
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& view) override;
    void showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view) override;
    bool isPopoverShown() const override;
    void displayWebViewWithURL(const platform::URL& url) override;
    void showSearchWithTerm(const QString& term) override;
    SectionList navigationStackSections() const override;
    void accountSetupViewControllerDidFetchAccount(const std::shared_ptr<platform::ViewController>& setup,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& setup, bool withError) override;
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr& feed) override;
    void showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover) override;
    void showEditMagazineViewForSection(const SectionPtr& section) override;
    void showEditMagazineItemsViewForSection(const SectionPtr& section) override;
    void showCreatedMagazineInQuickPick(const SectionPtr& magazine) override;
    void presentPromoteMagazineForMagazine(const SectionPtr& magazine, std::int32_t numberOfItems) override;
    void presentInAppMailComposeForItem(const ItemPtr& item, const QStringList& emailAddresses,
        const QString& bodyText, const QString& fromContext) override;
    ImagePtr debugCurrentCachedImage() override;
    ImagePtr debugCurrentLiveImage() override;
    ImagePtr debugPreviousCachedImage() override;
    ImagePtr debugPreviousLiveImage() override;
    ImagePtr debugNextCachedImage() override;
    ImagePtr debugNextLiveImage() override;
    void debugKeyboardReloadPressed() override;
    void showContentGuide(const std::shared_ptr<platform::Object>& sender) override;
    void showSectionForAuthorOfItem(const ItemPtr& item) override;

    // Compose, the social card and the likes and shares lists (TSNanoRootViewControllerSocial.cpp).
    TSSocialScreens& socialScreens();
    // The own-account sign-in and sign-up forms (TSNanoRootViewControllerAccounts.cpp).
    TSNanoOwnAccountScreens& ownAccountScreens();

    // The debug pictures of the selected timeline's page at an index: the one in the snapshot cache
    // and one drawn now. Every page the flip engine has, the last one too, has them.
    ImagePtr debugCachedImageAtIndex(std::int32_t index);
    ImagePtr debugLiveImageAtIndex(std::int32_t index);

    // --- What views send up the responder chain (TSNanoRootViewControllerHooks.cpp) --------------
    void answerFollowAuthorOfItem(std::shared_ptr<TSItem> item) override;
    void answerShowPopoverForContentViewController(std::shared_ptr<platform::ViewController> controller,
        platform::Rect rect, platform::View* inView) override;
    void answerDisplayShoppingCartWithURL(platform::URL url, std::shared_ptr<TSItem> item) override;
    void answerDisplayFullscreenHTML(QString html) override;
    void answerCloseWebView(platform::View* sender) override;
    void answerWebViewPickButtonTapped(platform::View* sender) override;

    // --- The item detail (TSNanoRootViewControllerDetail.cpp) ----------------------------------------
    // The detail on top of the stack, else null.
    std::shared_ptr<TSNanoDetailViewController> topDetailViewController() const;
    // Pushes the item's detail when it has one (an article) and answers whether it did.
    bool showDetailForItem(const ItemPtr& item, const FeedPtr& feed, bool animated);
    void answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item) override;
    void closeButtonTappedInDetailViewController(TSNanoDetailViewController& detail) override;
    void detailViewControllerDidFlip(TSNanoDetailViewController& detail) override;
    void signInButtonTappedInDetailViewController(
        TSNanoDetailViewController& detail, const QString& serviceName) override;
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForDetailViewController(
        TSNanoDetailViewController& detail) override;
    void detailWebViewControllerActionButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void detailWebViewControllerPickButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;

    // --- An item's actions and the popovers (TSNanoRootViewControllerItemActions.cpp) --------------
    // The item's actions as a full-screen grid sheet: share, actions and other sections.
    std::shared_ptr<TSGridActionSheet> actionSheetForItem(const ItemPtr& item);
    void tryPresentActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet);
    void showActionsForItem(const ItemPtr& item);
    // Every popover covers the phone's screen in the root's one popover; a second replaces the first.
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, const std::shared_ptr<platform::View>& view, bool forceFullScreen);

    // --- Web pages (TSNanoRootViewControllerWeb.cpp) -------------------------------------------------
    // The web container on display: the top of the stack when it is one, else the topmost modal
    // screen when it is one, else null.
    std::shared_ptr<TSNanoWebContainerViewController> topWebViewController() const;
    // The program's "audio" link, for the selected timeline's feed.
    void playAudio(const platform::Value& item, bool pause) override;
    void closeTopWebViewController();
    // The application went to the background: a page that sent the person to the store closes.
    void closeAppStoreWebViewIfNeeded() override;
    void webViewControllerDidFinish(TSNanoWebContainerViewController& controller) override;
    void webViewControllerActionButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void webViewControllerPickButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void webViewControllerDidNavigateInlineToURL(
        TSNanoWebContainerViewController& controller, const platform::URL& url, bool isRootURL) override;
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
    void answerShowMagazineLikes(std::shared_ptr<TSItem> item) override;
    void answerShowMagazineComments(std::shared_ptr<TSItem> item) override;
    void answerActionButtonTapped(platform::Control* sender) override;
    void answerCommentButtonTapped(platform::Control* sender) override;
    void answerCommentaryButtonTapped(platform::Control* sender) override;
    void answerHumanoidButtonTapped(platform::Control* sender) override;
    void answerPresentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) override;

    // The phone shows no chrome that composers, alerts or a mute would hide or close.
    void willShowMailComposeViewForItem(const ItemPtr&) override { }
    void didHideMailComposeView() override { }
    void willShowMessageComposeViewForItem(const ItemPtr&) override { }
    void didHideMessageComposeView() override { }
    void willShowMarkAsInappropriateAlertViewForItem(const ItemPtr&) override { }
    void didHideMarkAsInappropriateAlertViewForItem(const ItemPtr&) override { }
    void didMuteAuthorOfItem(const ItemPtr&, const SectionPtr&) override { }

protected:
    // create() runs it.
    friend class TSRootViewController;
    void setUp() override;

private:
    // The navigation context of a section opened from the selected timeline.
    platform::Value timelineContext(const QString& source) const;
    bool isSubsectionDrawerView(platform::View* view) const;
    bool isInSubsectionDrawer(const TSSectionPickerViewController& picker) const;
    void setNeedsStatusBarAppearanceUpdate();
    void installDebugImageLoadingLabel();
    void warnOfAnimatedSlideUnderDrawer(const Controller& controller, bool animated, bool push);
    void registerPhoneActions();
    void registerAccountParts();
    void registerProfileParts();
    void registerTimelineItemActions();
    void registerItemActionAnswers();
    void addPhoneItemActionButton(const QString& identifier, const ItemPtr& item,
        TSGridActionSheetSection& share, TSGridActionSheetSection& actions, TSGridActionSheetSection& other);
    void shareItemViaService(const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service);
    void observePhoneNotifications();
    Controller stackRoot();
    void pushCoverStoriesTimelineAboveTabBar();
    // A new timeline of the cover stories (made as at launch: its feed is not uncached), or null.
    TimelinePtr coverStoriesTimelineViewController();
    bool isCoverStoriesTimeline(const Controller& controller) const;
    // The first-launch screen when the first launch is not over yet, else null.
    Controller firstLaunchStackRoot();
    std::shared_ptr<TSNanoFirstLaunchViewController> makeFirstLaunchViewController();
    // The user was reset to an anonymous one: the first launch again, or the default sections under
    // a new bottom of the stack.
    void resetStackForAnonymousUser();
    // The contents and the tab bar are made again on their next use.
    void dropStackRoots();
    // The bottom of the stack made again for the interface now set; the stack goes back to it.
    void rebuildStackRootForInterfaceType(bool animated);
    // What the guide's screens (first launch, content guide) ask of the root.
    void registerGuideActions();
    void showDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion);
    void hideDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion);
    void prepareTOCDrawerForShow();
    void prepareDrawerOverlayForShow();
    void beginTrackingDrawer(std::uint32_t type, platform::PanGestureRecognizer& pan);
    void trackDrawerForPan(platform::PanGestureRecognizer& pan);
    void endTrackingDrawerForPan(platform::PanGestureRecognizer& pan);
    bool shouldAutocompleteDrawerSwipeForPan(platform::PanGestureRecognizer& pan);
    void setMainFloorX(float x);
    std::shared_ptr<platform::View> mainFloor() const;
    std::shared_ptr<TSFlipViewController> topFlipViewController() const;
    ImagePtr debugImage(std::int32_t offset, bool cached);
    void closeTimelinesOfService(const QString& serviceName);
    void addPhoneUsageEvent(const std::shared_ptr<TSUsageEvent>& event);
    // Closes the topmost layer above the stack; false when there is none.
    bool escapeLayerAboveStack(bool animated);

    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::Label> debugImageLoadingLabel_;
    std::shared_ptr<TSNanoNavigationController> navigation_;
    std::shared_ptr<TSNanoTOCViewController> contents_;
    std::shared_ptr<TSNanoTabBarController> tabBar_;
    std::shared_ptr<TSNanoLightboxes> lightboxes_;
    TimelinePtr lastPoppedTimeline_;
    platform::Value usageFromContextDictionary_;
    QString addSectionEventTriggeredBy_;
    QString removeSectionEventTriggeredBy_;
    std::shared_ptr<TSUsageEventV1> contentGuideScreenViewEvent_;
    std::shared_ptr<platform::NavigationController> subsectionNavigationController_;
    QStringList subsectionNavigationSelections_;
    std::shared_ptr<TSUsageEventV1> subsectionNavigationUsageEvent_;
    std::weak_ptr<platform::View> subsectionDrawerView_;
    std::map<QString, std::shared_ptr<TSUsageEventV1>> addServiceEventsForServiceNames_;

    std::uint32_t openDrawerType_ = kDrawerNone;
    std::uint32_t panningDrawerType_ = kDrawerNone;
    double panningDrawerStartTimeInterval_ = 0;
    float panningDrawerStartMainFloorFrameOriginX_ = 0;
    std::shared_ptr<TSNanoDrawerNavigationController> tocDrawerNavigationController_;
    std::shared_ptr<TSNanoContentsViewController> drawerContents_;
    std::shared_ptr<platform::Control> drawerOverlayView_;
    std::shared_ptr<platform::PanGestureRecognizer> navStackPan_;
    std::vector<std::weak_ptr<platform::GestureRecognizer>> simultaneousPanGestureRecognizers_;

    std::shared_ptr<TSQuickSearchPresentationController> quickSearch_;
    std::unique_ptr<platform::Timer> quickSearchClipTimer_;
    std::vector<platform::ObservationToken> phoneObservations_;
    std::shared_ptr<TSSocialScreens> socialScreens_;
    std::shared_ptr<TSNanoOwnAccountScreens> ownAccountScreens_;
};
