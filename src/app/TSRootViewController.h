#pragma once

#include "TSAppRootHooks.h"
#include "TSRootEnvironment.h"
#include "TSRootFlowHost.h"

#include "foundation/TSRootActions.h"

#include "net/TSItemSourceDelegate.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Range.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "profiles/TSAuthorActionController.h"
#include "ui/TSProgressView.h"
#include "ui/TSViewController.h"
#include "user/TSSocialController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TSAccount;
class TSActionSheet;
class TSGridActionSheet;
class TSIssueReportUploading;
class TSReadLaterSaving;
class TSIssueReport;
class TSIssueReportQueue;
class TSRootSettingsAnswers;
class TSRootFlows;
class TSRootLinkFlow;
class TSRootMagazineFlow;
class TSRootSharingFlow;
class TSRootModerationFlow;
class TSRootReadMarksFlow;
class TSRootSignInFlow;
class TSRootSocialFlow;
class TSServiceDescription;
class TSSignInWebSheet;
class TSSocialActions;
class TSURLShortening;
class TSFeed;
class TSItem;
class TSMagazineControlling;
class TSPopoverController;
class TSSection;
class TSSectionLink;
class TSService;
class TSUsageEventV1;
class TSUser;

namespace platform {
class Image;
class RequiredActionsScope;
class Label;
class Notification;
class TextView;
class View;
} // namespace platform

// The common base of the two device roots, one instance for the life of the process. It owns the
// app-wide controllers every screen reaches through it, follows the application's lifecycle and the
// app-wide notifications, holds the state the root's flows share, and shows the internal testers'
// overlays. It has no screen of its own: what depends on how a device shows content is a hook below,
// pure virtual, so a device root that leaves one out does not compile (a hook a device cannot answer
// yet is answered with a named decline).
//
// Made with create(), which runs the set-up (it needs the root's own weak pointer). Main thread.
class TSAd;
class TSRootViewController : public TSViewController,
                             public TSAppRootHooks,
                             public TSRootFlowHost,
                             public TSItemSourceDelegate,
                             public TSSocialControllerDelegate,
                             public TSProgressViewDelegate,
                             public TSAuthorActionControllerDelegate,
                             public TSRootActionAnswers {
public:
    using FeedPtr = std::shared_ptr<TSFeed>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionPtr = std::shared_ptr<TSSection>;
    using SectionList = std::vector<SectionPtr>;
    using ImagePtr = std::shared_ptr<platform::Image>;
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

    // A device root's constructor passes the restore values; create<T>() then runs the set-up.
    TSRootViewController(SectionPtr restoreSection, std::uint32_t restoreContentPageIndex,
        TSRootEnvironment environment = TSRootEnvironment::standard());
    ~TSRootViewController() override;
    template <typename T, typename... Args> static std::shared_ptr<T> create(Args&&... args)
    {
        auto root = std::make_shared<T>(std::forward<Args>(args)...);
        root->setUp();
        return root;
    }
    QString className() const override { return QStringLiteral("TSRootViewController"); }

    // --- Owned controllers ---------------------------------------------------------------------------
    std::shared_ptr<TSItemSource> itemSource() const override { return environment_.itemSource; }
    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }
    // The author popover of the views that ask the root for it; made on first need.
    const std::shared_ptr<TSAuthorActionController>& authorActionController();
    std::shared_ptr<TSSocialActions> socialActions() const override { return socialActions_; }
    std::shared_ptr<TSMagazineControlling> magazineController() const override { return magazineController_; }
    std::shared_ptr<TSURLShortening> urlShortener() const override { return urlShortener_; }
    std::shared_ptr<TSReadLaterSaving> readLaterController() const override { return readLaterController_; }
    std::shared_ptr<TSIssueReportUploading> issueReportService() const override
    {
        return issueReportService_;
    }
    const TSRootEnvironment& environment() const { return environment_; }
    std::shared_ptr<TSPopoverController> popoverController() const override { return popoverController_; }
    void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) override;
    void dismissPopoverAnimated(bool animated) override;

    // --- The flows the root runs; each reaches the root only as its host -----------------------------
    TSRootFlows& flows() const { return *flows_; }
    std::shared_ptr<platform::ViewController> issueReportViewController() const
    {
        return issueReportViewController_;
    }
    void setIssueReportViewController(std::shared_ptr<platform::ViewController> controller)
    {
        issueReportViewController_ = std::move(controller);
    }
    std::shared_ptr<TSProgressView> userFeedbackView() const { return userFeedbackView_; }
    std::shared_ptr<TSProgressView> urlShorteningProgressView() const { return urlShorteningProgressView_; }
    std::shared_ptr<platform::Label> debugMemoryLabel() const { return debugMemoryLabel_; }
    std::shared_ptr<platform::View> watchdogView() const { return watchdogView_; }
    std::shared_ptr<platform::View> upcomingAdView() const { return upcomingAdView_; }
    std::shared_ptr<platform::TextView> debugTextView() const { return debugTextView_; }
    std::shared_ptr<platform::View> debugSnapshotView() const { return debugSnapshotView_; }
    const std::shared_ptr<TSSignInWebSheet>& signInBrowser() const { return signInBrowser_; }

    // --- Restoration state ---------------------------------------------------------------------------
    const SectionPtr& restoreSection() const { return restoreSection_; }
    void setRestoreSection(SectionPtr section) { restoreSection_ = std::move(section); }
    std::uint32_t restoreContentPageIndex() const { return restoreContentPageIndex_; }
    void setRestoreContentPageIndex(std::uint32_t index) { restoreContentPageIndex_ = index; }
    bool isRestoringSectionOnLaunch() const { return restoringSectionOnLaunch_; }
    void setRestoringSectionOnLaunch(bool on) { restoringSectionOnLaunch_ = on; }

    // --- Flags and values ----------------------------------------------------------------------------
    double startInactiveInterval() const { return startInactiveInterval_; }
    bool hasUpdatedConfig() const { return hasUpdatedConfig_; }
    void setHasUpdatedConfig(bool on) { hasUpdatedConfig_ = on; }
    bool activatedFromPushNotification() const { return activatedFromPushNotification_; }
    void setActivatedFromPushNotification(bool on) { activatedFromPushNotification_ = on; }
    bool canShowNotificationSummary() const { return canShowNotificationSummary_; }
    void setCanShowNotificationSummary(bool on) { canShowNotificationSummary_ = on; }
    bool unreadCountsNeedUpdate() const { return unreadCountsNeedUpdate_; }
    void setUnreadCountsNeedUpdate(bool on) { unreadCountsNeedUpdate_ = on; }
    const std::shared_ptr<TSSocialRequest>& unreadCountRequest() const { return unreadCountRequest_; }
    void setUnreadCountRequest(std::shared_ptr<TSSocialRequest> request)
    {
        unreadCountRequest_ = std::move(request);
    }
    bool notificationUnreadCountNeedsUpdate() const { return notificationUnreadCountNeedsUpdate_; }
    void setNotificationUnreadCountNeedsUpdate(bool on) { notificationUnreadCountNeedsUpdate_ = on; }
    const std::shared_ptr<TSSocialRequest>& notificationUnreadCountRequest() const
    {
        return notificationUnreadCountRequest_;
    }
    void setNotificationUnreadCountRequest(std::shared_ptr<TSSocialRequest> request)
    {
        notificationUnreadCountRequest_ = std::move(request);
    }
    const QString& mostRecentNotificationIdentifier() const { return mostRecentNotificationIdentifier_; }
    void setMostRecentNotificationIdentifier(const QString& identifier)
    {
        mostRecentNotificationIdentifier_ = identifier;
    }
    bool shouldUpdateCachedMagazines() const { return shouldUpdateCachedMagazines_; }
    void setShouldUpdateCachedMagazines(bool on) { shouldUpdateCachedMagazines_ = on; }
    bool canShowUnderConstructionAlert() const { return canShowUnderConstructionAlert_; }
    void setCanShowUnderConstructionAlert(bool on) { canShowUnderConstructionAlert_ = on; }
    const QString& tessaryAccountSignInSuccessToastMessage() const { return signInToastMessage_; }
    void setTessaryAccountSignInSuccessToastMessage(const QString& text) { signInToastMessage_ = text; }
    double tessaryAccountSignInSuccessToastDuration() const { return signInToastDuration_; }
    void setTessaryAccountSignInSuccessToastDuration(double seconds) { signInToastDuration_ = seconds; }
    bool userDidCreateAccountInThisSession() const { return userDidCreateAccountInThisSession_; }
    void setUserDidCreateAccountInThisSession(bool on) { userDidCreateAccountInThisSession_ = on; }
    bool shouldShowFirstFlipMagazinesHint() const { return shouldShowFirstFlipMagazinesHint_; }
    void setShouldShowFirstFlipMagazinesHint(bool on) { shouldShowFirstFlipMagazinesHint_ = on; }
    bool shouldShowPostFollowHint() const { return shouldShowPostFollowHint_; }
    void setShouldShowPostFollowHint(bool on) { shouldShowPostFollowHint_ = on; }
    bool isHidingUserFeedbackLabel() const { return isHidingUserFeedbackLabel_; }
    bool shouldHideStatusBar() const { return shouldHideStatusBar_; }
    std::int32_t statusBarAnimation() const { return statusBarAnimation_; }
    const QString& callbackSuccessURL() const { return callbackSuccessURL_; }
    void setCallbackSuccessURL(const QString& url) { callbackSuccessURL_ = url; }
    const QString& callbackCancelURL() const { return callbackCancelURL_; }
    void setCallbackCancelURL(const QString& url) { callbackCancelURL_ = url; }

    // --- What the application delegate asks of the installed root ------------------------------------
    std::shared_ptr<TSSection> selectedSection() const override;
    QString selectedFeedIdentifier() const override;
    QString selectedItemRemoteID() const override;
    bool isPresentingModal() const override;
    void presentAccountSetup(const QString& serviceName, const QString& from) override;
    void presentTessaryAccountSetup(const QString& contextString) override;
    // The page of a lightbox link, titled, as a form sheet; nothing while something is presented.
    void presentLightbox(const QString& urlString, const QString& title) override;
    void showSearch(const QString& term) override;
    void saveLoadedFeeds() override;
    // A push arrived: the summary is not shown for it, and the coming activation leaves the refresh
    // to the one started here.
    void presentRemoteNotification(const platform::Value& payload, bool wasInBackground) override;
    bool showAlert(const QString& title, const QString& message, const QStringList& buttons,
        std::function<void(const QString&)> done) override;
    bool isShowingAlert() const override;

    // --- View lifecycle and status bar ---------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;
    bool prefersStatusBarHidden() const override { return shouldHideStatusBar_; }
    std::int32_t preferredStatusBarUpdateAnimation() const { return statusBarAnimation_; }
    // The light-content style.
    std::int32_t preferredStatusBarStyle() const { return 1; }
    void setStatusBarHidden(bool hidden, std::int32_t animation);

    // --- Application lifecycle and configuration -----------------------------------------------------
    virtual void willResignActive(const platform::Notification& notification);
    virtual void didBecomeActive(const platform::Notification& notification);
    virtual void didFinishLaunching(const platform::Notification& notification);
    virtual void willEnterForeground(const platform::Notification& notification);
    void tryUpdatingConfig();
    void forceUpdateConfig();
    virtual void reloadAllSections(const std::shared_ptr<platform::Object>& sender);

    // --- Debug overlays ------------------------------------------------------------------------------
    void updateDebugViews();
    void updateUpcomingAdOverlayView();
    // The overlay was tapped; `ad` is the upcoming ad it shows (null: nothing to open).
    void upcomingAdViewTapped(const platform::Value& ad);
    void presentDebugAdViewControllerForAd(const platform::Value& ad);
    // The overlay's own tap: the inspector of the ad it shows, when it shows one.
    void upcomingAdViewTapped(const std::shared_ptr<TSAd>& ad);

    // --- Hooks: each device root answers every one --------------------------------------------------
    FeedPtr selectedFeed() const override = 0;
    ItemPtr selectedItem() const override = 0;
    std::uint32_t selectedContentPageIndex() const override = 0;
    virtual void toggleContentGuide() = 0;
    virtual bool isContentGuideVisible() const = 0;
    virtual void flipToPreviousPage() = 0;
    virtual void flipToNextPage() = 0;
    void showFeed(const FeedPtr& feed) override = 0;
    void escapeToTopNavigationView() override = 0;
    void escapeCurrentFeed() override = 0;
    bool isShowingItemDetail() const override = 0;
    void showComposeForItem(const ItemPtr& item, std::int32_t type) override = 0;
    void showComposeForItemWithService(
        const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service) override = 0;
    void showComposeForItemWithAccount(
        const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account) override = 0;
    QString inferredContextForUsage() const override = 0;
    void reloadSelectedSection() override = 0;
    virtual bool isShowingAudioControls() const = 0;
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& itemSource, const FeedPtr& feed,
        const platform::ErrorPtr& error) override = 0;
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard) override = 0;
    ImagePtr shareByEmailImageForCurrentScreen() const override = 0;
    bool shouldPresentCoverStyleEmailComposer() const override = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier)
        = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier)
        = 0;
    virtual void presentTessaryAccountLoginViewWithContextString(const QString& context) = 0;
    bool isNotificationsListShowing() const override = 0;
    void showFirstFlipMagazinesHint() override = 0;
    void showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections) override = 0;
    virtual void tessaryAccountLoginViewControllerDidCancel(
        const std::shared_ptr<platform::ViewController>& login)
        = 0;
    virtual void tessaryAccountLoginViewControllerDidLogin(
        const std::shared_ptr<platform::ViewController>& login, const std::shared_ptr<TSUser>& user,
        const QString& successToastMessage, double successToastDuration)
        = 0;
    virtual void tessaryAccountSignUpViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& signUp, bool didCreateNewUser)
        = 0;
    void currentlySelectedMagazineDidFinishEditing() override = 0;
    virtual std::shared_ptr<platform::Object> displayingFullscreenWebView() const = 0;
    bool hasFullscreenWebView() const override { return displayingFullscreenWebView() != nullptr; }
    void closeAppStoreWebViewIfNeeded() override = 0;
    bool isShowingCover() const override = 0;
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override = 0;
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& view) override = 0;
    void showPopoverForURL(const platform::URL& url, platform::Rect rect,
        const std::shared_ptr<platform::View>& view) override = 0;
    virtual bool isPopoverShown() const = 0;

    // --- The author popover ----------------------------------------------------------------------------
    // Shows the tapped author's popover from the tapped view: social buttons where the device root
    // says so, the author's profile for a view inside a section cover.
    void displayAuthorPopoverForTappedView(platform::View* view, const ItemPtr& authoredItem);
    // None here; the phone offers them over a timeline.
    virtual bool shouldShowSocialButtonsInAuthorPopoverForTappedView(
        platform::View* view, const ItemPtr& authoredItem) const;
    bool shouldShowAuthorProfileInAuthorPopoverForTappedView(
        platform::View* view, const ItemPtr& authoredItem) const;
    // Carries out an author action (the popover's choice or the author sheet's); the phone first notes
    // where a section it opens came from.
    virtual void authorActionControllerPerformAction(
        TSAuthorActionController& controller, std::int32_t action, const ItemPtr& item);
    void authorActionControllerDidSelectAction(
        TSAuthorActionController& controller, std::int32_t action, const ItemPtr& item) override;
    void showPopoverForViewController(TSAuthorActionController& controller,
        const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
        platform::View* inView) override;
    void dismissAuthorPopover(TSAuthorActionController& controller) override;
    void displayWebViewWithURL(const platform::URL& url) override = 0;
    void showSearchWithTerm(const QString& term) override = 0;
    SectionList navigationStackSections() const override = 0;
    virtual void accountSetupViewControllerDidFetchAccount(
        const std::shared_ptr<platform::ViewController>& setup, const std::shared_ptr<TSAccount>& account,
        bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
        = 0;
    virtual void accountSetupViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& setup, bool withError)
        = 0;
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr& feed) override = 0;
    void showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover) override = 0;
    void showEditMagazineViewForSection(const SectionPtr& section) override = 0;
    void showEditMagazineItemsViewForSection(const SectionPtr& section) override = 0;
    void presentPromoteMagazineForMagazine(const SectionPtr& magazine, std::int32_t numberOfItems) override;
    void showCreatedMagazineInQuickPick(const SectionPtr& magazine) override = 0;
    void quickPickDidFinish() override;
    void presentIssueReportForm(const std::shared_ptr<TSIssueReport>& report) override;
    void presentInAppMailComposeForItem(const ItemPtr& item, const QStringList& emailAddresses,
        const QString& bodyText, const QString& fromContext) override = 0;
    bool canSendInAppMailForItem(const ItemPtr& item) const override;
    void showUserFeedbackTextWithLink(
        const QString& text, double duration, const QString& linkedText, const platform::URL& link) override;
    virtual ImagePtr debugCurrentCachedImage() = 0;
    virtual ImagePtr debugCurrentLiveImage() = 0;
    virtual ImagePtr debugPreviousCachedImage() = 0;
    virtual ImagePtr debugPreviousLiveImage() = 0;
    virtual ImagePtr debugNextCachedImage() = 0;
    virtual ImagePtr debugNextLiveImage() = 0;
    virtual void debugKeyboardReloadPressed() = 0;
    // Sent to the device root without a fallback of the base's own.
    virtual void showContentGuide(const std::shared_ptr<platform::Object>& sender) = 0;
    // The URL commands "showContentGuide" and "email": the guide opens (the device's own way), and
    // the mail composer for the command's item (TSRootViewControllerActions.cpp).
    void showContentGuide(const QStringList& selectionPath, const QString& scrollToSection) override;
    void presentMailComposer(const platform::Value& item, std::int32_t composerType,
        const platform::Value& emailAddresses, const QString& body, const QString& from) override;
    void showSectionForAuthorOfItem(const ItemPtr& item) override = 0;

    // The escape protocol: one step back from what is on screen; the base closes the issue-report
    // form. The device root's own step repeats at most this many more times when escaping to the top.
    virtual bool escapeCurrentView();
    // Escape and the back gesture take the same step.
    bool accessibilityPerformEscape() override { return escapeCurrentView(); }
    static constexpr std::uint32_t escapeToTopNavigationViewMaxLoopCount() { return 5; }
    // Takes `step` once and, while it answers true, again up to the maximum; warns when the repeats
    // ran out. The device roots' escapeToTopNavigationView runs its own step through it.
    static void escapeRepeatedly(const std::function<bool()>& step);
    virtual void dismissIssueReportViewController();

    // --- What views send up the responder chain: the rows the common flows answer ---------------------
    // (TSRootViewControllerActions.cpp). The device roots answer the other rows of TSRootActions.h.
    void answerMarkItemReadIfNeeded(std::shared_ptr<TSItem> item) override;
    void answerShowSectionForAuthorOfItem(std::shared_ptr<TSItem> item) override;
    void answerAddCommentViewDidPostComment(
        std::shared_ptr<TSItem> item, QString text, TSRootMentionLinks links) override;
    void answerShowCommentActionsForReplyItem(
        std::shared_ptr<TSItem> reply, std::shared_ptr<TSItem> item, platform::View* fromView) override;
    void answerPresentAccountSetupForAction(QString serviceName, std::function<void()> resume) override;
    void answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item) override;
    void answerConfirmMuteAuthorOfItem(
        std::shared_ptr<TSItem> item, std::shared_ptr<TSSection> section) override;
    void answerConfirmReportAuthorOfItem(std::shared_ptr<TSItem> item) override;
    void answerOpenAuthorOfItemInThirdPartyApp(std::shared_ptr<TSItem> item) override;
    void answerDisplayAuthorPopoverForTappedView(platform::View* view, std::shared_ptr<TSItem> item) override;
    void answerDismissPopoverAnimated(bool animated) override;
    void answerDisplayWebViewWithURL(platform::URL url) override;
    void answerAddSectionFromWebContent(platform::URL url, bool fromOwnDocument) override;
    void answerShowPreviousPage() override;
    void answerShowNextPage() override;
    void answerShowQuickPickUI(platform::Control* sender) override;
    void answerShowSectionActionsForSection(std::shared_ptr<TSSection> section, platform::Rect rect,
        platform::View* inView, bool animated) override;
    void answerShowSectionShareActions(std::shared_ptr<TSSection> section, platform::Rect rect,
        platform::View* inView, bool animated) override;
    void answerShowSectionEditActions(std::shared_ptr<TSSection> section, platform::Rect rect,
        platform::View* inView, bool animated) override;
    void answerAddContributorToMagazine(
        std::shared_ptr<TSSectionLink> contributor, std::shared_ptr<TSSection> magazine) override;
    void answerShowMagazineContributors(std::shared_ptr<TSItem> sectionCover) override;
    void answerTryDeleteMagazine(
        std::shared_ptr<TSSection> magazine, std::function<void(bool)> completion) override;
    void answerPresentInviteToContribute(std::shared_ptr<TSSection> magazine) override;
    void answerLikeButtonTapped(platform::Control* sender) override;
    void answerUnlikeButtonTapped(platform::Control* sender) override;
    void answerShareButtonTapped(platform::Control* sender) override;
    void answerReadLaterTapped(platform::Control* sender) override;
    void answerShowSendToFriendViewControllerForItem(std::shared_ptr<TSItem> item) override;
    void answerShowContentGuide(platform::Object* sender) override;
    void answerShowSettings(platform::Control* sender) override;
    void answerAttributedLabelTappedURL(
        TSLabel* label, platform::URL url, platform::Rect rect, QString text) override;
    void answerAttributedLabelLongPressedURL(
        TSLabel* label, platform::URL url, platform::Rect rect, QString text) override;

    // --- Item source delegate and loading errors -----------------------------------------------------
    bool shouldCacheItemsToDiskForSection(
        const std::shared_ptr<TSItemSource>& itemSource, const SectionPtr& section) override;
    SectionPtr sectionForCachedFeedIdentifier(
        const std::shared_ptr<TSItemSource>& itemSource, const QString& feedIdentifier) override;
    SectionList sectionsToKeepCachedOfRemovedTOCSections(
        const std::shared_ptr<TSItemSource>& itemSource, const SectionList& removed) override;
    void itemSourceDidRemoveCachedFeeds(const std::shared_ptr<TSItemSource>& itemSource) override;
    void willBeginLoadingFeeds(
        const std::shared_ptr<TSItemSource>& itemSource, const std::vector<FeedPtr>& feeds) override;
    virtual void handleLoadingError(const platform::ErrorPtr& error, const FeedPtr& feed);
    // Asks the person to sign in to the service again; the sign-in flows answer it.
    virtual void showReloginAlertForServiceNamed(const QString& serviceName);
    void logUsageEvent(const std::shared_ptr<TSUsageEventV1>& event, bool success, std::uint32_t itemCount);
    virtual void removeItemFromFeed(const ItemPtr& item, const FeedPtr& feed, const QString& feedbackText);
    bool isPlaceholderSection(const SectionPtr& section) const;
    void uncacheAllSections();
    void uncacheAndReloadAllSections();

    // --- Sign-in entry points, user reset, first launch ----------------------------------------------
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName);
    void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount) override;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, const QString& fromContext);
    // Stores `replay` as the action to run once the sign-in brought the account, then presents.
    void presentAccountSetupControllerWithPendingAction(std::function<void()> replay,
        const QString& serviceName, std::uint32_t facebookSettings = 0,
        const QString& fromContext = QString(), const QString& lightboxIdentifier = QString());
    void presentFirstLaunchFacebookConnectAccountSetup();
    // The own-account screens' ways through Facebook: the sign-in screen opens for Facebook, and
    // `signedIn` (the own-account screen's continuation) runs once the Facebook account is there.
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext);
    void tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext);
    void presentTessaryAccountSetupViewWithContextString(const QString& context) override;
    static QString tessaryAccountSetupContextStringForLightboxIdentifier(const QString& lightboxIdentifier);
    void tryShowTessaryAccountSignInSuccessToastMessage();
    // In the in-store demonstration: the store's information page (the configured
    // "InStoreLightboxURL") in place of what asked for it; nothing when none is configured.
    void showInStoreInfoViewController();
    inline static const QString kInStoreLightboxURLKey = QStringLiteral("InStoreLightboxURL");
    virtual void setFirstLaunchSetupFinished(bool finished);
    virtual void didResetUser(const platform::Notification& notification);
    virtual void didSignInAccount(const platform::Notification& notification);
    void addInitialFirstLaunchSectionsWithoutPicker();
    bool canShowFirstLaunchLightboxes() const;
    bool shouldShowWelcomeLightbox() const;
    // The pending action a sign-in settles; the flows that prompt for sign-in own its rules.
    // `objects` are the action's arguments (a share's item and service), read back by those who wait.
    virtual void trySetPendingSocialAction(
        std::function<void()> replay, std::vector<platform::Value> objects = {});

    // --- Feedback toasts, notification summary, background refreshes ---------------------------------
    // Links: UTF-16 ranges of the text and the URL each opens.
    using URLsForRanges = std::vector<std::pair<platform::Range, QString>>;
    void showUserFeedbackText(const QString& text, double duration, bool isError, const URLsForRanges& urls);
    void showUserFeedbackText(const QString& text, double duration, bool isError) override;
    void showUserFeedbackText(const QString& text, double duration);
    void showUserFeedbackText(const QString& text) override;
    void hideUserFeedbackView();
    void stopShowingUserFeedbackViewImmediately();
    void progressViewDidTapURL(
        const platform::URL& url, const platform::Rect& rect, const QString& text) override;
    // A link tapped in a text of the application (a toast's among them); the link flows answer it.
    virtual void attributedLabelTappedURL(
        const platform::URL& url, const platform::Rect& rect, const QString& text);
    void tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& section);
    bool shouldUpdateNotifications() const override;
    bool notificationUnreadCountRequestDidEnd(
        const std::shared_ptr<TSSocialRequest>& request, bool finished) override;
    void tryUpdateNotifications();
    void tryFetchNotificationsCount();
    bool shouldShowNotificationSummaryWithFeed(const FeedPtr& feed) const;
    void tryShowNotificationSummaryWithFeed(const FeedPtr& feed);
    bool shouldUpdateMagazineFeeds() const;
    void tryUpdateMagazineFeeds();
    virtual void tryShowPostFollowHint() { }

    // --- Pasteboard suggestion and share-extension results -------------------------------------------
    void trySuggestAddContentFromPasteboard();
    // Whether the flip sheet may open now; the flip flows answer it.
    bool canShowQuickPickUI() const override;
    void showQuickPick(
        const QString& urlString, const QString& successURL, const QString& cancelURL) override;
    virtual void showQuickPickUIForURLString(const QString& urlString, bool fromPasteboard,
        platform::Rect rect, const std::shared_ptr<platform::View>& view,
        std::uint32_t permittedArrowDirections);
    void handleBackgroundTaskWithResultURL(
        const platform::URL& resultURL, const platform::URL& originalURL) override;
    void handleFlipResultFromShareExtensionWithResultURL(
        const platform::URL& resultURL, const platform::URL& originalURL);

    // --- Nested modals, debug tools ------------------------------------------------------------------
    std::shared_ptr<platform::ViewController> topModalViewController() const;
    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void dismissNestedModalViewControllerAnimated(bool animated) override;
    void dismissPresentedViewControllers(bool animated, std::function<void()> completion) override;
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;
    void showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView) override;
    std::shared_ptr<platform::View> rootView() const override;
    void openURLFromInside(const platform::URL& url) override;
    bool isPhone() const override;
    bool isNetworkReachable() const override;
    void startShowingProgress(const QString& text) override;
    void stopShowingProgress(const QString& successText, double duration) override;
    void toggleFeedsFrozen();
    void toggleDebugRemoteImageViews();
    void toggleViewHierarchyTextView();
    void toggleSimulatorKeyboardHelp();
    void showDebugTextView(const QString& text, float fontSize);
    void hideDebugTextView();
    void toggleDebugSnapshotView();
    void showDebugSnapshotView();
    void hideDebugSnapshotView();
    void debugRemoveRandomTOCSection();
    static QString keyboardShortcutHelpText();
    virtual void debugKeyPressed(const QString& /*key*/, std::uint32_t /*modifiers*/) { }

    // --- The internal testers' tools (TSRootViewControllerInternalTools.cpp) -------------------------
    // The debug menu for an item (or none) and the selected feed, the issue browser, the text metrics
    // samples, an upcoming ad's data, each presented over what is shown.
    void showDebugViewControllerForItem(const QString& itemRemoteID) override;
    void showDebugViewControllerForItem(const ItemPtr& item);
    void showIssueBrowseViewControllerForItem(const ItemPtr& item);
    void showDebugTextMetrics();
    // The testers' keyboard shortcuts (with Control): D the debug menu, J the issue browser, T with
    // Option the text metrics, S with Option the page snapshots, "," the settings, "?" the shortcuts;
    // others go to debugKeyPressed.
    // Answers whether the key was taken.
    bool handleDebugKeyCommand(const QString& key, std::uint32_t modifiers);

    // --- Compose targets, memory warnings, rating, settings ------------------------------------------
    void tryStartShowingURLShorteningProgressView() override;
    void stopShowingURLShorteningProgressView();
    void stopShowingURLShorteningProgressView(const QString& feedbackText) override;
    void stopShowingURLShorteningProgressViewWithFeedbackText(const QString& text);
    void showURLShorteningAlertViewForError(const platform::ErrorPtr& error) override;
    // A section item with neither a short nor a source URL has no link to share yet: the shortener is
    // asked for one first. Answers whether it started; then the shortening progress shows, and when
    // the answer comes the progress stops and `retry` runs, or the shortening alert shows the error.
    bool tryShortenURLOfSectionItemFirst(const ItemPtr& item, std::function<void()> retry);
    // Asks before signing out of the account (the settings screen's log-out).
    void showSignOutAlertForAccount(
        const std::shared_ptr<TSAccount>& account, std::function<void(bool cancelled)> completion);

    // --- Answers of the social controller, for the social flow ---------------------------------------
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override;
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const ItemPtr& item, std::int32_t socialRequestType) const;
    std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const ItemPtr& item) const override;
    virtual void didReceiveMemoryWarning();
    void reloadNavigationStackSections();
    bool shouldUseSKStoreForRateThisApp() const { return false; }
    // Answers whether the prompt was shown.
    bool tryShowRateThisAppAlert();
    void openAppStore();
    virtual void settingDidChange(const platform::Notification& notification);
    // The settings screen, presented over what is shown, closed and asking to sign out of the own
    // account; its sign-in message goes to the account-setup hook unchanged.
    void settingsViewControllerDidFinish();
    void settingsViewControllerDidRequestTessaryAccountLogOut();
    // Presents the person's settings over what is shown (the contents' settings gear).
    void showSettings();

protected:
    // Runs the set-up that needs the root's own pointers; create() calls it once.
    virtual void setUp();
    // Installs the root as the internal tools' host (TSRootViewControllerInternalTools.cpp).
    void installInternalToolsHost();
    std::shared_ptr<platform::View> topModalOrRootView();

private:
    void observe(const QString& name, void (TSRootViewController::*handler)(const platform::Notification&));
    void observe(const QString& name, void (*handler)(TSRootViewController&, const platform::Notification&));
    void scheduleDelayed(
        std::unique_ptr<platform::Timer>& slot, double delay, void (TSRootViewController::*method)());
    void fetchMagazineLists();
    // Hints come over this root (TSRootViewControllerEducation.cpp).
    void presentHintsOverRoot();
    void setUpFlows();
    void deliverPasteboardSuggestion(const QString& candidate, const ImagePtr& image);

    TSRootEnvironment environment_;
    std::shared_ptr<TSSocialController> socialController_;
    std::shared_ptr<TSAuthorActionController> authorActionController_;
    std::shared_ptr<TSMagazineControlling> magazineController_;
    std::shared_ptr<TSSocialActions> socialActions_;
    std::shared_ptr<TSURLShortening> urlShortener_;
    std::shared_ptr<TSReadLaterSaving> readLaterController_;
    std::shared_ptr<TSIssueReportUploading> issueReportService_;
    // The browser step of sign-ins, shared while this root lives.
    std::shared_ptr<TSSignInWebSheet> signInBrowser_;
    // After the controllers the flows use, so that the flows go before them.
    std::unique_ptr<TSRootFlows> flows_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<TSPopoverController> popoverController_;
    std::shared_ptr<platform::ViewController> issueReportViewController_;
    // Answers the settings screens and the issue report form for the root.
    std::shared_ptr<TSRootSettingsAnswers> settingsAnswers_;
    std::shared_ptr<TSProgressView> userFeedbackView_;
    std::shared_ptr<TSProgressView> urlShorteningProgressView_;
    std::shared_ptr<platform::Label> debugMemoryLabel_;
    std::shared_ptr<platform::View> watchdogView_;
    std::shared_ptr<platform::View> upcomingAdView_;
    std::shared_ptr<platform::TextView> debugTextView_;
    std::shared_ptr<platform::View> debugSnapshotView_;

    SectionPtr restoreSection_;
    std::uint32_t restoreContentPageIndex_ = 0;
    bool restoringSectionOnLaunch_ = false;

    double startInactiveInterval_ = 0;
    bool hasUpdatedConfig_ = false;
    bool activatedFromPushNotification_ = false;
    bool canShowNotificationSummary_ = false;
    bool unreadCountsNeedUpdate_ = false;
    std::shared_ptr<TSSocialRequest> unreadCountRequest_;
    bool notificationUnreadCountNeedsUpdate_ = false;
    std::shared_ptr<TSSocialRequest> notificationUnreadCountRequest_;
    QString mostRecentNotificationIdentifier_;
    bool shouldUpdateCachedMagazines_ = false;
    bool canShowUnderConstructionAlert_ = false;
    QString signInToastMessage_;
    double signInToastDuration_ = 0;
    bool userDidCreateAccountInThisSession_ = false;
    bool shouldShowFirstFlipMagazinesHint_ = false;
    bool shouldShowPostFollowHint_ = false;
    bool isHidingUserFeedbackLabel_ = false;
    bool shouldHideStatusBar_ = false;
    std::int32_t statusBarAnimation_ = 0;
    QString callbackSuccessURL_;
    QString callbackCancelURL_;

    std::vector<platform::ObservationToken> observations_;
    // While the root lives, the required rows of its actions must find an answer when sent.
    std::unique_ptr<platform::RequiredActionsScope> requiredActions_;
    std::unique_ptr<platform::Timer> hideFeedbackTimer_;
    std::unique_ptr<platform::Timer> debugViewsTimer_;
    std::unique_ptr<platform::Timer> pasteboardTimer_;
    std::unique_ptr<platform::Timer> postFollowHintTimer_;
};
