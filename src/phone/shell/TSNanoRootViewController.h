#pragma once

#include "app/TSRootViewController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <span>

class TSFlipViewController;
class TSNanoDetailViewController;
class TSNanoFirstLaunchViewController;
class TSNanoNavigationController;
class TSNanoTimelineViewController;
class TSUsageEvent;
// The collaborators, each reaching the root through a host of its own that an adapter implements.
class TSNanoLightboxes;
class TSNanoProfileScreens;
class TSNanoRootAccounts;
class TSNanoRootContentGuide;
class TSNanoRootDetail;
class TSNanoRootDrawers;
class TSNanoRootEscape;
class TSNanoRootFeedLoading;
class TSNanoRootFirstLaunch;
class TSNanoRootFlipping;
class TSNanoRootItemActions;
class TSNanoRootMagazines;
class TSNanoRootQuickSearch;
class TSNanoRootSections;
class TSNanoRootSocial;
class TSNanoRootStack;
class TSNanoRootStackRoots;
class TSNanoRootStatus;
class TSNanoRootSubsections;
class TSNanoRootTOC;
class TSNanoRootTabBar;
class TSNanoRootTimelines;
class TSNanoRootUserChanges;
class TSNanoRootUsage;
class TSNanoRootWeb;
class TSNanoRootViewControllerOverlaysHost;
class TSNanoRootViewControllerPanelsHost;
class TSNanoRootViewControllerStackHost;
class TSNanoRootViewControllerTimelinesHost;

// The phone's root: everything the phone shows lives on one navigation stack of its own whose
// bottom is the contents (the reader's sections), the cover stories or the tab bar, by the interface.
// Opening a section pushes its timeline; the contents drawer lies under the stack on the left; the
// quick search grows over the screen on top.
//
// The root is a small core: the stack and the view it lies in, the life cycle, and the answers the
// common root and the action catalogue ask of a device root, each of which forwards to the
// collaborator that owns its subject (TSNanoRootViewControllerHooks.cpp, the hooks;
// TSNanoRootViewControllerActions.cpp, the actions views send up the chain). Each collaborator
// reaches the root only through a host interface of its own, which the adapters
// TSNanoRootViewController*Host implement; the questions every host shares are TSNanoRootState.
// Main thread only; made with TSRootViewController::create<TSNanoRootViewController>(…), which
// registers the class as the phone's modal parent.
class TSNanoRootViewController : public TSRootViewController, public TSNanoRootActionAnswers {
public:
    using TimelinePtr = std::shared_ptr<TSNanoTimelineViewController>;
    // The name the class answers, under which it registers as the phone's modal parent when made.
    static inline const QString kClassName = QStringLiteral("TSNanoRootViewController");

    TSNanoRootViewController(SectionPtr restoreSection, std::uint32_t restoreContentPageIndex,
        TSRootEnvironment environment = TSRootEnvironment::standard());
    ~TSNanoRootViewController() override;
    QString className() const override { return kClassName; }

    // What the phone does not answer here, each with what this platform lacks for it.
    static std::span<const TSDeclinedAnswer> declinedAnswers();

    // --- The stack and the screens on it -----------------------------------------------------------
    const std::shared_ptr<TSNanoNavigationController>& nanoNavigationController() const
    {
        return navigation_;
    }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    TimelinePtr topTimelineViewController() const;
    TimelinePtr selectedTimelineViewController() const;
    // The detail, or the first-launch screen, on top of the stack, else null.
    std::shared_ptr<TSNanoDetailViewController> topDetailViewController() const;
    std::shared_ptr<TSNanoFirstLaunchViewController> firstLaunchViewController() const;
    // The pages the keys turn: the first launch's, the opened item's (never the timeline under it),
    // else the top timeline's.
    std::shared_ptr<TSFlipViewController> topFlipViewController() const;
    // How a usage event reaches the log: the environment's way, else the shared logger.
    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event);

    // --- The collaborators ---------------------------------------------------------------------------
    // The stack's callbacks and the timeline kept for coming back; opening sections; their feeds.
    const std::shared_ptr<TSNanoRootStack>& stack() const { return stack_; }
    const std::shared_ptr<TSNanoRootSections>& sections() const { return sections_; }
    const std::shared_ptr<TSNanoRootFeedLoading>& feedLoading() const { return feedLoading_; }
    // The bottom of the stack: its choice by the interface, the contents, the tab bar, the first launch.
    const std::shared_ptr<TSNanoRootStackRoots>& stackRoots() const { return stackRoots_; }
    const std::shared_ptr<TSNanoRootTOC>& toc() const { return toc_; }
    const std::shared_ptr<TSNanoRootTabBar>& tabBar() const { return tabBar_; }
    const std::shared_ptr<TSNanoRootFirstLaunch>& firstLaunch() const { return firstLaunch_; }
    // Over the stack: the drawers and the pan, the quick search, the guide, the lightbox, escape and
    // the keys, the page turns, the status bar.
    const std::shared_ptr<TSNanoRootDrawers>& drawers() const { return drawers_; }
    const std::shared_ptr<TSNanoRootQuickSearch>& quickSearch() const { return quickSearch_; }
    const std::shared_ptr<TSNanoRootContentGuide>& contentGuide() const { return contentGuide_; }
    const std::shared_ptr<TSNanoLightboxes>& lightboxes() const { return lightboxes_; }
    const std::shared_ptr<TSNanoRootEscape>& escape() const { return escape_; }
    const std::shared_ptr<TSNanoRootFlipping>& flipping() const { return flipping_; }
    const std::shared_ptr<TSNanoRootStatus>& status() const { return status_; }
    // The timelines' answers, the sub-section drawer, the item detail, the profile screens.
    const std::shared_ptr<TSNanoRootTimelines>& timelines() const { return timelines_; }
    const std::shared_ptr<TSNanoRootSubsections>& subsections() const { return subsections_; }
    const std::shared_ptr<TSNanoRootDetail>& detail() const { return detail_; }
    const std::shared_ptr<TSNanoProfileScreens>& profileScreens() const { return profileScreens_; }
    // Panels: an item's actions and the popover, social screens, web pages, magazines, the account
    // screens, and the answers to the person's changes of sections and accounts.
    const std::shared_ptr<TSNanoRootItemActions>& itemActions() const { return itemActions_; }
    const std::shared_ptr<TSNanoRootSocial>& social() const { return social_; }
    const std::shared_ptr<TSNanoRootWeb>& web() const { return web_; }
    const std::shared_ptr<TSNanoRootMagazines>& magazines() const { return magazines_; }
    const std::shared_ptr<TSNanoRootAccounts>& accounts() const { return accounts_; }
    const std::shared_ptr<TSNanoRootUserChanges>& userChanges() const { return userChanges_; }
    // What the usage log hears of where the person is: contexts, flips, web pages.
    const std::shared_ptr<TSNanoRootUsage>& usage() const { return usage_; }

    // --- Life cycle ---------------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // --- The common root's hooks (TSNanoRootViewControllerHooks.cpp) ---------------------------------
    FeedPtr selectedFeed() const override;
    ItemPtr selectedItem() const override;
    std::uint32_t selectedContentPageIndex() const override;
    void toggleContentGuide() override;
    bool isContentGuideVisible() const override;
    void flipToPreviousPage() override;
    void flipToNextPage() override;
    void showFeed(const FeedPtr& feed) override;
    void escapeToTopNavigationView() override;
    void escapeCurrentFeed() override;
    bool escapeCurrentView() override;
    bool isShowingItemDetail() const override;
    void showComposeForItem(const ItemPtr& item, std::int32_t type) override;
    void showComposeForItemWithService(
        const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service) override;
    void showComposeForItemWithAccount(
        const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account) override;
    QString inferredContextForUsage() const override;
    void reloadSelectedSection() override;
    void reloadAllSections(const std::shared_ptr<platform::Object>& sender) override;
    bool isShowingAudioControls() const override;
    void willBeginLoadingFeeds(
        const std::shared_ptr<TSItemSource>& itemSource, const std::vector<FeedPtr>& feeds) override;
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& itemSource, const FeedPtr& feed,
        const platform::ErrorPtr& error) override;
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard) override;
    ImagePtr shareByEmailImageForCurrentScreen() const override;
    bool shouldPresentCoverStyleEmailComposer() const override;
    // After the common answer: a share that failed (and waits for no retry) says so, and the control
    // that started the request stops its spinner.
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;
    using TSRootViewController::presentAccountSetupControllerWithServiceNamed;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier) override;
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;
    void tessaryAccountLoginViewControllerDidCancel(
        const std::shared_ptr<platform::ViewController>& login) override;
    void tessaryAccountLoginViewControllerDidLogin(const std::shared_ptr<platform::ViewController>& login,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override;
    void tessaryAccountSignUpViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& signUp, bool didCreateNewUser) override;
    void accountSetupViewControllerDidFetchAccount(const std::shared_ptr<platform::ViewController>& setup,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& setup, bool withError) override;
    bool isNotificationsListShowing() const override;
    // Not while the contents or search drawer is open, a story is zoomed, new stories are announced
    // over the status bar, or a hint is up.
    bool canShowNotifications() const override;
    void showFirstFlipMagazinesHint() override;
    void showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections) override;
    void currentlySelectedMagazineDidFinishEditing() override;
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const override;
    void closeAppStoreWebViewIfNeeded() override;
    bool isShowingCover() const override;
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override;
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& view) override;
    void showSectionForAuthorOfItem(const ItemPtr& item) override;
    void showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view) override;
    // None on the phone: a person's link offers the link's menu.
    bool showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>&, platform::Rect,
        const std::shared_ptr<platform::View>&) override
    {
        return false;
    }
    bool isPopoverShown() const override;
    // Over a timeline the author popover shows the item's social buttons, unless it shows the
    // author's profile.
    bool shouldShowSocialButtonsInAuthorPopoverForTappedView(
        platform::View* view, const ItemPtr& authoredItem) const override;
    // The author's section opened from the popover notes that it came from there.
    void authorActionControllerPerformAction(
        TSAuthorActionController& controller, std::int32_t action, const ItemPtr& item) override;
    void displayWebViewWithURL(const platform::URL& url) override;
    void showSearchWithTerm(const QString& term) override;
    SectionList navigationStackSections() const override;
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
    void debugKeyPressed(const QString& key, std::uint32_t modifiers) override;
    using TSRootViewController::showContentGuide;
    void showContentGuide(const std::shared_ptr<platform::Object>& sender) override;
    void showContentGuide(const QStringList& selectionPath, const QString& scrollToSection) override;
    // The application's own "showSection" command: the section's timeline goes on the stack, or,
    // when no way back is kept, on a stack reset to its bottom.
    void showSection(const SectionPtr& section, bool pushBackButtonSection, bool resetStack,
        const platform::Value& fromContext) override;
    void playAudio(const platform::Value& item, bool pause) override;
    bool prefersStatusBarHidden() const override;
    void didResetUser(const platform::Notification& notification) override;
    void didSignInAccount(const platform::Notification& notification) override;
    void settingDidChange(const platform::Notification& notification) override;
    // Back in the foreground, the cover stories at the bottom of the simple and tab interfaces
    // reload.
    void willEnterForeground(const platform::Notification& notification) override;
    // After a follow in the simple interface: the hint on the header of the one timeline on the
    // stack, unless the quick search is up.
    void tryShowPostFollowHint() override;
    // A link in a text: the program's own as the common root opens them; any other one opens in the
    // web container, its time logged for the item shown.
    void attributedLabelTappedURL(
        const platform::URL& url, const platform::Rect& rect, const QString& text) override;
    // The phone shows no chrome that composers or alerts would hide.
    void willShowMailComposeViewForItem(const ItemPtr&) override { }
    void didHideMailComposeView() override { }
    void willShowMessageComposeViewForItem(const ItemPtr&) override { }
    void didHideMessageComposeView() override { }
    // A mail or message sent about the item shown is counted for it and the section shown.
    void mailComposeControllerDidFinishWithResult(std::int32_t result) override;
    void messageComposeViewControllerDidFinishWithResult(std::int32_t result) override;
    void willShowMarkAsInappropriateAlertViewForItem(const ItemPtr&) override { }
    // A flagged item, or an item whose author was muted, closes: the popover goes and the stack goes
    // back to the uppermost timeline (a muted comment stays where it is).
    void didHideMarkAsInappropriateAlertViewForItem(const ItemPtr& item) override;
    void didMuteAuthorOfItem(const ItemPtr& item, const SectionPtr& section) override;

    // --- What views send up the responder chain (TSNanoRootViewControllerActions.cpp): the catalogue's
    // rows of both forms and of the phone
    void answerFollowAuthorOfItem(std::shared_ptr<TSItem> item) override;
    void answerShowPopoverForContentViewController(std::shared_ptr<platform::ViewController> controller,
        platform::Rect rect, platform::View* inView) override;
    void answerDisplayShoppingCartWithURL(platform::URL url, std::shared_ptr<TSItem> item) override;
    void answerDisplayFullscreenHTML(QString html) override;
    void answerCloseWebView(platform::View* sender) override;
    void answerWebViewPickButtonTapped(platform::View* sender) override;
    void answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item) override;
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
    // The phone's own rows.
    void answerHideUserFeedbackView() override;
    void answerComposeButtonTappedInSection(platform::Control* sender) override;
    void answerShowActionsForItem(
        std::shared_ptr<TSItem> item, platform::Rect rect, platform::View* view) override;
    void answerTimelineItemViewDidNavigateToURL(TSNanoTimelineItemView* view, platform::URL url) override;
    void answerTimelineItemViewDidNavigateToVideoURL(
        TSNanoTimelineItemView* view, platform::URL url, std::shared_ptr<TSAd> ad) override;
    void answerPresentFirstLaunchAccountSetupForServiceName(QString serviceName) override;
    void answerPresentTessaryAccountLoginViewWithContextString(QString context) override;
    void answerPresentTessaryAccountSetupViewWithContextString(QString context) override;
    void answerComposeButtonTapped(platform::Control* sender) override;

protected:
    // create() runs it.
    friend class TSRootViewController;
    void setUp() override;

private:
    // The collaborators and their hosts, made before the common root's own set-up.
    void makeCollaborators();
    // The popover down and the stack back to the uppermost timeline, unless the contents are on top
    // or no timeline is on the stack.
    void leaveItemForTimeline();

    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<TSNanoNavigationController> navigation_;
    // The hosts before the collaborators, so that the collaborators go first.
    std::unique_ptr<TSNanoRootViewControllerStackHost> stackHost_;
    std::unique_ptr<TSNanoRootViewControllerOverlaysHost> overlaysHost_;
    std::unique_ptr<TSNanoRootViewControllerTimelinesHost> timelinesHost_;
    std::unique_ptr<TSNanoRootViewControllerPanelsHost> panelsHost_;
    std::shared_ptr<TSNanoRootStack> stack_;
    std::shared_ptr<TSNanoRootSections> sections_;
    std::shared_ptr<TSNanoRootFeedLoading> feedLoading_;
    std::shared_ptr<TSNanoRootStackRoots> stackRoots_;
    std::shared_ptr<TSNanoRootTOC> toc_;
    std::shared_ptr<TSNanoRootTabBar> tabBar_;
    std::shared_ptr<TSNanoRootFirstLaunch> firstLaunch_;
    std::shared_ptr<TSNanoRootDrawers> drawers_;
    std::shared_ptr<TSNanoRootQuickSearch> quickSearch_;
    std::shared_ptr<TSNanoRootContentGuide> contentGuide_;
    std::shared_ptr<TSNanoLightboxes> lightboxes_;
    std::shared_ptr<TSNanoRootEscape> escape_;
    std::shared_ptr<TSNanoRootFlipping> flipping_;
    std::shared_ptr<TSNanoRootStatus> status_;
    std::shared_ptr<TSNanoRootTimelines> timelines_;
    std::shared_ptr<TSNanoRootSubsections> subsections_;
    std::shared_ptr<TSNanoRootDetail> detail_;
    std::shared_ptr<TSNanoProfileScreens> profileScreens_;
    std::shared_ptr<TSNanoRootItemActions> itemActions_;
    std::shared_ptr<TSNanoRootSocial> social_;
    std::shared_ptr<TSNanoRootWeb> web_;
    std::shared_ptr<TSNanoRootMagazines> magazines_;
    std::shared_ptr<TSNanoRootAccounts> accounts_;
    std::shared_ptr<TSNanoRootUserChanges> userChanges_;
    std::shared_ptr<TSNanoRootUsage> usage_;
};
