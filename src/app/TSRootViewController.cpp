#include "TSRootViewController.h"
#include "foundation/ImageUtility.h"

#include "TSAppDelegate.h"
#include "TSReadLaterController.h"

#include "TSRootFlows.h"
#include "TSRootSocialFlow.h"
#include "TSSignInWebSheet.h"
#include "TSURLShortener.h"
#include "ads/TSUpcomingAdView.h"
#include "foundation/TSRemoteAudioPlayer.h"
#include "magazines/TSMagazineController.h"
#include "notifications/TSNotificationPresentationManager.h"

#include "app/TSIssueReportUploader.h"
#include "foundation/ImageUtility.h"
#include "foundation/SystemInformation.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "media/TSAudioPlayer.h"
#include "net/TSConfigUpdater.h"
#include "net/TSItemSource.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RequiredActions.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "settings/TSSupportDesk.h"
#include "settings/TSWatchdog.h"
#include "settings/TSWatchdogTimelineView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <cmath>

using platform::Value;

namespace {

// The internal testers' preview of the upcoming ad, tapped.
constexpr platform::ControlAction kTSUpcomingAdViewTapped { "upcomingAdViewTapped:" };

std::shared_ptr<platform::UserDefaults> rootDefaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

TSRootEnvironment TSRootEnvironment::standard()
{
    TSRootEnvironment environment;
    environment.itemSource = TSItemSource::defaultSource();
    environment.sectionManager = TSSectionManager::defaultManager();
    environment.beginUpdatingConfig = [] { TSConfigUpdater::sharedUpdater()->beginUpdatingConfig(); };
    environment.isNetworkReachable = [] {
        auto delegate = TSAppDelegate::shared();
        return !delegate || !delegate->reachability() || delegate->reachability()->isReachable();
    };
    environment.isWatchdogRunning = [] { return TSWatchdogIsRunning(); };
    environment.isAudioStreaming = [] {
        auto player = TSRemoteAudioPlayer::shared();
        return player && player->isStreaming();
    };
    environment.resetAudioPlayer = [] {
        if (auto player = TSAudioPlayer::sharedPlayerIfMade())
            player->resetPlayerAndClearFeed();
    };
    environment.audioPlayerFeed = []() -> std::shared_ptr<TSFeed> {
        auto player = TSAudioPlayer::sharedPlayerIfMade();
        return player ? player->feed() : nullptr;
    };
    environment.addUsageEvent = [](const std::shared_ptr<TSUsageEvent>& event) {
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    };
    environment.logMetric
        = [](const QString& name) { TSUsageLogger::sharedLogger()->logMetricEvent(name, 0, 1.0f); };
    environment.setUsageState = [](const QString& key, const QString& value) {
        TSUsageLogger::sharedLogger()->setStateStashValue(key, value);
    };
    // The application's own links go through its command handling as the application's own.
    environment.openURL = [](const platform::URL& url) {
        if (auto delegate = TSAppDelegate::shared())
            return delegate->openURL(url, TSAppDelegate::URLOrigin::Application);
        return platform::URLOpener::shared()->openURL(url);
    };
    environment.isResolvingClientServerConflicts = [] {
        auto sync = TSUserSyncManager::syncManager();
        return sync && sync->isResolvingClientServerConflicts();
    };
    environment.makeIssueReportService = [] { return TSIssueReportUploader::create(); };
    environment.makeMagazineController = [](const std::shared_ptr<TSMagazineControllerDelegate>& delegate) {
        return std::static_pointer_cast<TSMagazineControlling>(TSMagazineController::create(delegate));
    };
    // The process's one URL shortener and read-later controller; the latter signs in, once, what
    // older versions left of read-later sign-ins.
    environment.makeURLShortener = [] { return std::make_shared<TSURLShortener>(); };
    environment.makeReadLaterController = [] {
        auto controller = TSReadLaterController::create();
        TSReadLaterController::tryMigrateToServerReadLaterServices();
        return controller;
    };
    environment.showSupportFAQs = [] { TSSupportDesk::shared()->showFAQs(nullptr); };
    environment.setSupportUserIdentifier
        = [](const QString& identifier) { TSSupportDesk::shared()->setUserIdentifier(identifier); };
    // A banner keeps its picture (named or given) and what a tap on it does.
    environment.showBanner = [](const TSRootEnvironment::Banner& banner) {
        auto image = banner.image;
        if (!image && !banner.imageName.isEmpty())
            image = ts_imageNamed(banner.imageName);
        TSNotificationPresentationManager::sharedManager()->showNotificationWithAttributedString(banner.text,
            QString(), image, banner.fullBleedImage && image, banner.identifier, banner.duration,
            banner.tapBlock);
    };
    return environment;
}

TSRootViewController::TSRootViewController(
    SectionPtr restoreSection, std::uint32_t restoreContentPageIndex, TSRootEnvironment environment)
    : environment_(std::move(environment))
    , restoreSection_(std::move(restoreSection))
    , restoreContentPageIndex_(restoreContentPageIndex)
{
}

TSRootViewController::~TSRootViewController()
{
    if (popoverController_)
        popoverController_->dismissForEndingOwner();
    observations_.clear();
    if (signInBrowser_ && TSWebAuthenticationBrowser::shared() == signInBrowser_)
        TSWebAuthenticationBrowser::setShared(nullptr);
    if (socialController_ && unreadCountRequest_)
        socialController_->cancelRequest(unreadCountRequest_);
}

void TSRootViewController::setUp()
{
    TS_ASSERT_MAIN_THREAD();
    // The cached feeds ask which section each belongs to, so the restore values and the delegate come
    // first.
    if (environment_.itemSource) {
        environment_.itemSource->setDelegate(
            std::static_pointer_cast<TSItemSourceDelegate>(std::static_pointer_cast<TSRootViewController>(
                std::static_pointer_cast<platform::Object>(sharedFrom(this)))));
        environment_.itemSource->loadCachedFeeds();
    }
    socialController_ = TSSocialController::create();
    socialController_->setDelegate(
        std::static_pointer_cast<TSSocialControllerDelegate>(std::static_pointer_cast<TSRootViewController>(
            std::static_pointer_cast<platform::Object>(sharedFrom(this)))));
    unreadCountsNeedUpdate_ = true;
    notificationUnreadCountNeedsUpdate_ = true;
    canShowNotificationSummary_ = true;

    observe(platform::kApplicationWillResignActiveNotification, &TSRootViewController::willResignActive);
    observe(platform::kApplicationDidBecomeActiveNotification, &TSRootViewController::didBecomeActive);
    observe(kApplicationDidFinishLaunchingNotification, &TSRootViewController::didFinishLaunching);
    observe(
        platform::kApplicationWillEnterForegroundNotification, &TSRootViewController::willEnterForeground);

    shouldUpdateCachedMagazines_ = true;

    observe(TSUserDidChangeSettingNotification, &TSRootViewController::settingDidChange);
    installInternalToolsHost();
    handle(kTSUpcomingAdViewTapped, [this](platform::Control* sender) {
        if (const auto* overlay = dynamic_cast<TSUpcomingAdView*>(sender))
            upcomingAdViewTapped(overlay->upcomingAd());
    });

    // Sign-in pages open in a sheet over the root while it lives; their answers reach the application
    // as a return from an outside browser would.
    signInBrowser_
        = TSSignInWebSheet::create(std::static_pointer_cast<TSRootViewController>(
                                       std::static_pointer_cast<platform::Object>(sharedFrom(this))),
            [](const platform::URL& url) {
                if (const auto delegate = TSAppDelegate::shared())
                    delegate->openURL(url, TSAppDelegate::URLOrigin::Outside);
            });
    if (!TSWebAuthenticationBrowser::shared())
        TSWebAuthenticationBrowser::setShared(signInBrowser_);

    // Every action a view sends up to the root, answered here or by the device root.
    registerRootActions(*this, *this);
    requiredActions_ = std::make_unique<platform::RequiredActionsScope>(requiredRootActionSelectors());
    observe(kTSUserDidSignInAccountNotification, &TSRootViewController::didSignInAccount);
    observe(kTSUserDidResetNotification, &TSRootViewController::didResetUser);
    setUpFlows();
    observe(platform::kApplicationDidReceiveMemoryWarningNotification,
        [](TSRootViewController& root, const platform::Notification&) { root.didReceiveMemoryWarning(); });
}

void TSRootViewController::observe(
    const QString& name, void (TSRootViewController::*handler)(const platform::Notification&))
{
    observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, {}, [weak = weakFrom(this), handler](const platform::Notification& notification) {
            if (auto self = weak.lock())
                (static_cast<TSRootViewController&>(*self).*handler)(notification);
        }));
}

void TSRootViewController::observe(
    const QString& name, void (*handler)(TSRootViewController&, const platform::Notification&))
{
    observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, {}, [weak = weakFrom(this), handler](const platform::Notification& notification) {
            if (auto self = weak.lock())
                handler(static_cast<TSRootViewController&>(*self), notification);
        }));
}

void TSRootViewController::scheduleDelayed(
    std::unique_ptr<platform::Timer>& slot, double delay, void (TSRootViewController::*method)())
{
    // Held weakly: a delayed send to a root that is gone is dropped.
    slot = platform::RunLoop::main().scheduleTimer(delay, false, [weak = weakFrom(this), method] {
        if (auto self = weak.lock())
            (static_cast<TSRootViewController&>(*self).*method)();
    });
}

// --- View lifecycle ----------------------------------------------------------------------------------

void TSRootViewController::viewDidLoad()
{
    TSViewController::viewDidLoad();
    presentHintsOverRoot();
    updateDebugViews();
    if (!activatedFromPushNotification_)
        tryUpdateNotifications();
    activatedFromPushNotification_ = false;
    fetchMagazineLists();
}

void TSRootViewController::fetchMagazineLists()
{
    if (!magazineController_)
        return;
    magazineController_->tryFetchMagazineList();
    magazineController_->tryFetchContributorMagazineList();
}

void TSRootViewController::viewWillAppear(bool animated)
{
    TSViewController::viewWillAppear(animated);
    if (rootDefaults()->boolForKey(QStringLiteral("DebugPreopenContentGuide")))
        showContentGuide(sharedFrom(this));
}

void TSRootViewController::viewDidAppear(bool animated)
{
    TSViewController::viewDidAppear(animated);
    updateUpcomingAdOverlayView();
}

void TSRootViewController::willAnimateRotationToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration)
{
    TSViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    updateUpcomingAdOverlayView();
}

void TSRootViewController::setStatusBarHidden(bool hidden, std::int32_t animation)
{
    statusBarAnimation_ = animation;
    shouldHideStatusBar_ = hidden;
    // The application keeps the one status bar; this root's wish is what it shows.
    platform::Application::shared().setStatusBarHidden(hidden, animation != 0);
}

// --- Application lifecycle ---------------------------------------------------------------------------

void TSRootViewController::willResignActive(const platform::Notification&)
{
    startInactiveInterval_ = platform::Clock::current()->mediaTime();
}

void TSRootViewController::didBecomeActive(const platform::Notification&)
{
    // The activation that follows launch had no resignation before it.
    if (!(startInactiveInterval_ > 0))
        return;
    const double timeAway = platform::Clock::current()->mediaTime() - startInactiveInterval_;
    auto preferences = TSPreferences::sharedInstance();
    if (timeAway > preferences->inactiveAutomaticReloadInterval())
        reloadAllSections(nullptr);
    startInactiveInterval_ = 0;
    if (!activatedFromPushNotification_) {
        canShowNotificationSummary_ = true;
        tryUpdateNotifications();
    }
    activatedFromPushNotification_ = false;

    const bool streaming = environment_.isAudioStreaming && environment_.isAudioStreaming();
    if (!streaming && timeAway > 3600 && !isShowingAudioControls() && environment_.resetAudioPlayer)
        environment_.resetAudioPlayer();

    const double now = platform::Clock::current()->now();
    if (now - preferences->unixTimeOfLastSuccessfulConfigUpdate()
        > preferences->refetchSectionsAndConfigJSONBackgroundDuration()) {
        hasUpdatedConfig_ = false;
        tryUpdatingConfig();
    }
}

void TSRootViewController::didFinishLaunching(const platform::Notification&)
{
    scheduleDelayed(pasteboardTimer_, 1.0, &TSRootViewController::trySuggestAddContentFromPasteboard);
}

void TSRootViewController::willEnterForeground(const platform::Notification&)
{
    scheduleDelayed(pasteboardTimer_, 1.0, &TSRootViewController::trySuggestAddContentFromPasteboard);
}

void TSRootViewController::tryUpdatingConfig()
{
    if (hasUpdatedConfig_)
        return;
    if (environment_.beginUpdatingConfig)
        environment_.beginUpdatingConfig();
    TSUser::currentUser()->clearAccountSubsectionLists();
    hasUpdatedConfig_ = true;
}

void TSRootViewController::forceUpdateConfig()
{
    hasUpdatedConfig_ = false;
    tryUpdatingConfig();
    showUserFeedbackText(QStringLiteral("Updating config"), 1.0);
}

void TSRootViewController::reloadAllSections(const std::shared_ptr<platform::Object>&)
{
    if (environment_.itemSource)
        environment_.itemSource->setAllFeedsNeedReload();
}

// --- Debug overlays ----------------------------------------------------------------------------------

void TSRootViewController::updateDebugViews()
{
    debugViewsTimer_.reset();
    if (!TSPreferences::sharedInstance()->isInternalTesting())
        return;
    auto rootView = view();
    const bool showUsage = rootDefaults()->boolForKey(QStringLiteral("ShowSystemUsage"));
    if (showUsage) {
        if (!debugMemoryLabel_) {
            debugMemoryLabel_ = platform::Label::create(platform::Rect());
            debugMemoryLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 11 : 14, 2));
            debugMemoryLabel_->setBackgroundColor(TSColorPalette::tessaryLinkColor());
            debugMemoryLabel_->setTextColor(platform::Color::white(1));
            debugMemoryLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleTopMargin);
            rootView->addSubview(debugMemoryLabel_);
        }
        const Value stats = TSFormattedMemoryStatistics(true);
        debugMemoryLabel_->setText(
            platform::format(" RPRVT: %@, RSIZE: %@, Free: %@,", stats[QStringLiteral("RPRVT")].toString(),
                stats[QStringLiteral("RSIZE")].toString(), stats[QStringLiteral("Free")].toString())
            + platform::format(" %.1f%% CPU, %d threads ", TSCPUUsage(), TSThreadCount()));
        debugMemoryLabel_->sizeToFit();
        platform::Rect frame = debugMemoryLabel_->frame();
        const platform::Rect bounds = rootView->bounds();
        frame.origin.x = bounds.maxX() - frame.size.width;
        frame.origin.y = bounds.maxY() - frame.size.height;
        debugMemoryLabel_->setFrame(frame);
        rootView->bringSubviewToFront(debugMemoryLabel_.get());
    }
    if (debugMemoryLabel_)
        debugMemoryLabel_->setHidden(!showUsage);

    const bool watchdogRunning = environment_.isWatchdogRunning && environment_.isWatchdogRunning();
    if (watchdogRunning) {
        if (!watchdogView_) {
            watchdogView_ = TSWatchdogTimelineView::create();
            rootView->addSubview(watchdogView_);
        }
        platform::Rect frame = rootView->bounds();
        frame.size.height = watchdogView_->sizeThatFits(frame.size).height;
        frame.origin.y = 0;
        watchdogView_->setFrame(frame);
        rootView->bringSubviewToFront(watchdogView_.get());
    }
    if (watchdogView_)
        watchdogView_->setHidden(!watchdogRunning);

    scheduleDelayed(debugViewsTimer_, 1.0, &TSRootViewController::updateDebugViews);
}

void TSRootViewController::updateUpcomingAdOverlayView()
{
    const bool wanted = TSPreferences::sharedInstance()->isInternalTesting()
        && rootDefaults()->boolForKey(QStringLiteral("DebugShowUpcomingAdOverlay"));
    if (wanted) {
        auto rootView = view();
        if (!upcomingAdView_) {
            auto overlay = std::make_shared<TSUpcomingAdView>();
            overlay->setTouchUpInsideTarget(
                std::static_pointer_cast<platform::Responder>(sharedFrom(this)), kTSUpcomingAdViewTapped);
            upcomingAdView_ = overlay;
            rootView->addSubview(upcomingAdView_);
        }
        const platform::Rect bounds = rootView->bounds();
        const bool phone = TSIsPhoneIdiom();
        const float divisor = phone ? 3.0f : 5.0f;
        const float margin = phone ? 10.0f : 20.0f;
        const float width = std::floor(bounds.size.width / divisor);
        const float height = std::floor(bounds.size.height / divisor);
        upcomingAdView_->setFrame(
            platform::Rect(bounds.maxX() - margin - width, bounds.maxY() - margin - height, width, height));
        rootView->bringSubviewToFront(upcomingAdView_.get());
    }
    if (upcomingAdView_)
        upcomingAdView_->setHidden(!wanted);
}

void TSRootViewController::upcomingAdViewTapped(const Value& ad)
{
    if (!ad.isValid())
        return;
    presentDebugAdViewControllerForAd(ad);
}
