#include "RootTestSupport.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Pasteboard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

using namespace apptest;
using platform::Value;

namespace {

std::shared_ptr<platform::UserDefaults> store()
{
    return platform::UserDefaults::standard();
}

std::shared_ptr<TSFeed> feedWithItems(const QStringList& remoteIDs)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("notifications"));
    for (const QString& id : remoteIDs) {
        auto item = std::make_shared<TSItem>();
        item->setRemoteID(id);
        feed->addItem(item);
    }
    return feed;
}

} // namespace

// --- Banners -----------------------------------------------------------------------------------------

// The process's banners keep what a root gives them: the picture (named or given), how long, and
// what a tap does.
TEST_F(RootTest, TheStandardBannersKeepTheirPictureAndTheirTap)
{
    auto manager = std::make_shared<TSNotificationPresentationManager>();
    TSNotificationPresentationManager::setSharedManager(manager);
    auto parent = platform::View::create(platform::Rect(0, 0, 768, 1024));
    manager->setParentView(parent);
    int taps = 0;
    TSRootEnvironment::Banner banner;
    banner.text = QStringLiteral("New stories");
    banner.imageName = QStringLiteral("nano-video-play-overlay.png");
    banner.duration = 3;
    banner.tapBlock = [&taps] { ++taps; };
    TSRootEnvironment::standard().showBanner(banner);
    manager->tryShowPendingNotification();
    const auto* shown = manager->presentedNotification();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, QStringLiteral("New stories"));
    EXPECT_TRUE(shown->image);
    EXPECT_DOUBLE_EQ(shown->duration, 3);
    manager->didTapPresentedNotification();
    EXPECT_EQ(taps, 1);
    TSNotificationPresentationManager::setSharedManager(nullptr);
}

// --- Toasts ------------------------------------------------------------------------------------------

TEST_F(RootTest, ASecondToastReplacesTheFirstInPlaceAndRestartsItsTimer)
{
    auto root = makeRoot();
    root->showUserFeedbackText(QStringLiteral("first"), 2.0);
    auto view = root->userFeedbackView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), root->view().get());
    advance(1.0);
    root->showUserFeedbackText(QStringLiteral("second"), 2.0);
    EXPECT_EQ(root->userFeedbackView(), view);
    EXPECT_EQ(view->label()->text(), QStringLiteral("second"));
    advance(1.5);
    EXPECT_FALSE(root->isHidingUserFeedbackLabel());
    advance(0.5);
    EXPECT_TRUE(root->isHidingUserFeedbackLabel());

    // After a hide the next toast builds a fresh view.
    root->showUserFeedbackText(QStringLiteral("third"), 0);
    EXPECT_NE(root->userFeedbackView(), view);
    EXPECT_FALSE(root->isHidingUserFeedbackLabel());
}

TEST_F(RootTest, AToastOfNoDurationStaysUntilHidden)
{
    auto root = makeRoot();
    root->showUserFeedbackText(QStringLiteral("stays"), 0);
    advance(60);
    EXPECT_FALSE(root->isHidingUserFeedbackLabel());
    root->hideUserFeedbackView();
    EXPECT_TRUE(root->isHidingUserFeedbackLabel());
}

TEST_F(RootTest, AToastGoesOverTheTopMostModalScreen)
{
    auto root = makeRoot();
    auto window = std::make_shared<TSWindow>(platform::Rect(0, 0, 768, 1024));
    platform::ViewController::installAsRoot(*window, root);
    auto first = std::make_shared<platform::ViewController>();
    auto second = std::make_shared<platform::ViewController>();
    root->presentNestedModalViewController(first, false);
    root->presentNestedModalViewController(second, false);
    EXPECT_EQ(first->presentedViewController(), second);
    EXPECT_EQ(root->topModalViewController(), second);

    root->showUserFeedbackText(QStringLiteral("over"), 1.0);
    EXPECT_EQ(root->userFeedbackView()->superview(), second->view().get());

    root->dismissNestedModalViewControllerAnimated(false);
    EXPECT_EQ(root->topModalViewController(), first);
    root->dismissNestedModalViewControllerAnimated(false);
    root->dismissNestedModalViewControllerAnimated(false);
    EXPECT_EQ(root->topModalViewController(), nullptr);
}

TEST_F(RootTest, TheSignInToastWaitsForTheModalScreensToGo)
{
    auto root = makeRoot();
    auto window = std::make_shared<TSWindow>(platform::Rect(0, 0, 768, 1024));
    platform::ViewController::installAsRoot(*window, root);
    root->presentNestedModalViewController(std::make_shared<platform::ViewController>(), false);
    root->setTessaryAccountSignInSuccessToastMessage(QStringLiteral("Welcome"));
    root->tryShowTessaryAccountSignInSuccessToastMessage();
    EXPECT_EQ(root->userFeedbackView(), nullptr);

    root->dismissNestedModalViewControllerAnimated(false);
    root->tryShowTessaryAccountSignInSuccessToastMessage();
    ASSERT_NE(root->userFeedbackView(), nullptr);
    EXPECT_TRUE(root->tessaryAccountSignInSuccessToastMessage().isNull());
    // No duration was given: five seconds.
    advance(4.9);
    EXPECT_FALSE(root->isHidingUserFeedbackLabel());
    advance(0.1);
    EXPECT_TRUE(root->isHidingUserFeedbackLabel());
}

TEST_F(RootTest, TheSectionAddedToastShowsOnlyForTheSectionOnScreen)
{
    auto root = makeRoot();
    auto added = TSSection::sectionWithIdentifier(QStringLiteral("topic/1"), QStringLiteral("Topic"));
    auto other = TSSection::sectionWithIdentifier(QStringLiteral("topic/2"), QStringLiteral("Other"));
    root->feed = std::make_shared<TSFeed>(QStringLiteral("topic/1"));
    root->feed->setSection(added);

    root->tryShowSectionAddedToastNotificationForAddedSection(other);
    EXPECT_EQ(root->userFeedbackView(), nullptr);
    root->tryShowSectionAddedToastNotificationForAddedSection(added);
    ASSERT_NE(root->userFeedbackView(), nullptr);
    const QString text = root->userFeedbackView()->label()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Topic")));
}

// --- Notification summary ----------------------------------------------------------------------------

TEST_F(RootTest, TheNotificationSummaryCountsWhatArrivedOnce)
{
    auto root = makeRoot();
    root->setMostRecentNotificationIdentifier(QStringLiteral("n1"));
    root->tryShowNotificationSummaryWithFeed(feedWithItems({ "n4", "n3", "n2", "n1" }));
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].text, platform::format(TSLocString(QStringLiteral("N_UNREAD_NOTIFICATIONS")), 3));
    EXPECT_EQ(banners[0].imageName, QStringLiteral("notification-badge-white.png"));
    EXPECT_EQ(root->mostRecentNotificationIdentifier(), QStringLiteral("n4"));
    banners[0].tapBlock();
    EXPECT_EQ(
        opened, QStringList { QStringLiteral("tessary://showContentGuide?selectionPath=notifications") });

    // Until the next activation re-arms it, no second summary.
    root->tryShowNotificationSummaryWithFeed(feedWithItems({ "n6", "n5", "n4" }));
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_EQ(root->mostRecentNotificationIdentifier(), QStringLiteral("n6"));
}

// The application's own banner presenter hands the whole banner to the banner manager: its
// identifier, its picture and what a tap does.
TEST_F(RootTest, TheStandardBannerPresenterKeepsTheBannersIdentifierPictureAndTap)
{
    auto manager = std::make_shared<TSNotificationPresentationManager>();
    TSNotificationPresentationManager::setSharedManager(manager);
    struct Uninstall {
        ~Uninstall() { TSNotificationPresentationManager::setSharedManager(nullptr); }
    } uninstall;
    auto parent = std::make_shared<platform::View>(platform::Rect(0, 0, 768, 1024));
    manager->setParentView(parent);

    int taps = 0;
    TSRootEnvironment::Banner banner;
    banner.text = QStringLiteral("New stories");
    banner.identifier = QStringLiteral("feed/news");
    QImage bitmap(8, 8, QImage::Format_ARGB32);
    bitmap.fill(Qt::red);
    banner.image = platform::Image::create(bitmap);
    banner.fullBleedImage = true;
    banner.duration = 10;
    banner.tapBlock = [&taps] { ++taps; };
    const auto show = TSRootEnvironment::standard().showBanner;
    show(banner);
    show(banner);
    EXPECT_EQ(manager->queuedCount(), 0u) << "the same news does not stack up";
    const auto* shown = manager->presentedNotification();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->identifier, QStringLiteral("feed/news"));
    EXPECT_EQ(shown->image, banner.image);
    EXPECT_TRUE(shown->shouldShowFullBleedImage);
    EXPECT_EQ(shown->duration, 10);
    manager->truncatePresentedNotificationDurationWithIdentifier(QStringLiteral("feed/news"), 2.0);
    EXPECT_LE(manager->presentedTimeRemaining(), 2.0);
    manager->didTapPresentedNotification();
    EXPECT_EQ(taps, 1);
}

// The pictures the roots' banners name ship with the reader: the standard presenter finds each and
// shows it as the banner's icon.
TEST_F(RootTest, TheBannersNamedPicturesShipWithTheReader)
{
    struct Uninstall {
        ~Uninstall() { TSNotificationPresentationManager::setSharedManager(nullptr); }
    } uninstall;
    const auto show = TSRootEnvironment::standard().showBanner;
    const auto parent = std::make_shared<platform::View>(platform::Rect(0, 0, 768, 1024));
    for (const char* name : { "notification-badge-white.png", "new-stories-left.png", "new-stories-up.png",
             "flip-pasteboard-banner-icon.png" }) {
        SCOPED_TRACE(name);
        auto manager = std::make_shared<TSNotificationPresentationManager>();
        TSNotificationPresentationManager::setSharedManager(manager);
        manager->setParentView(parent);
        TSRootEnvironment::Banner banner;
        banner.text = QString::fromLatin1(name);
        banner.imageName = QString::fromLatin1(name);
        banner.duration = 10;
        show(banner);
        const auto* shown = manager->presentedNotification();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->image) << "no picture of that name";
        EXPECT_FALSE(shown->shouldShowFullBleedImage);
        EXPECT_GE(shown->image->size().width, 40.f);
    }
}

TEST_F(RootTest, TheNotificationSummaryStaysAwayWhenItCannotCount)
{
    struct Case {
        const char* name;
        QStringList items;
        bool listShown;
        QString expectedNewest;
    };
    const Case cases[] = {
        { "lastSeenGone", { "n9", "n8" }, false, QStringLiteral("n9") },
        { "listOnScreen", { "n2", "n1" }, true, QStringLiteral("n2") },
        { "nothingNew", { "n1" }, false, QStringLiteral("n1") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = makeRoot();
        root->notificationsListShown = c.listShown;
        root->setMostRecentNotificationIdentifier(QStringLiteral("n1"));
        root->tryShowNotificationSummaryWithFeed(feedWithItems(c.items));
        EXPECT_TRUE(banners.empty());
        EXPECT_EQ(root->mostRecentNotificationIdentifier(), c.expectedNewest);
    }
}

TEST_F(RootTest, WithoutAnOwnAccountNothingIsFetched)
{
    auto root = makeRoot();
    EXPECT_FALSE(root->shouldUpdateNotifications());
    EXPECT_FALSE(root->shouldUpdateMagazineFeeds());
    root->tryFetchNotificationsCount();
    EXPECT_EQ(root->notificationUnreadCountRequest(), nullptr);
}

TEST_F(RootTest, APushSkipsTheSummaryAndTheNextActivationsRefresh)
{
    auto root = makeRoot();
    root->setCanShowNotificationSummary(true);
    TSNotificationPresentationManager::sharedManager()->setDelegate(root);
    TSNotificationPresentationManager::sharedManager()->showNotificationWithRemoteNotificationDictionary(
        platform::Value::Dictionary { { QStringLiteral("alert"), QStringLiteral("hello") } }.build(), true);
    EXPECT_FALSE(root->canShowNotificationSummary());
    EXPECT_TRUE(root->activatedFromPushNotification());
    TSNotificationPresentationManager::sharedManager()->setDelegate(nullptr);
}

// --- Pasteboard --------------------------------------------------------------------------------------

TEST_F(RootTest, APastedLinkIsOfferedOnceAndTruncated)
{
    auto root = makeRoot();
    const QString link = QStringLiteral("https://example.com/a/long/path/to/an/article/worth/reading");
    platform::Pasteboard::shared()->setString(link);
    root->trySuggestAddContentFromPasteboard();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].text.endsWith(QStringLiteral("\nhttps://example.com/a/long/path/\u2026")))
        << banners[0].text.toStdString();
    EXPECT_EQ(banners[0].imageName, QStringLiteral("flip-pasteboard-banner-icon.png"));
    EXPECT_TRUE(usage.contains(QStringLiteral("metric:pasteboardFlipBannerDidShow")));

    banners[0].tapBlock();
    EXPECT_EQ(root->calls, QStringList { QStringLiteral("quickPick %1 pasteboard=1").arg(link) });

    // The next launch finds the same link: not offered again.
    root->trySuggestAddContentFromPasteboard();
    EXPECT_EQ(banners.size(), 1u);
}

TEST_F(RootTest, OnlyWebLinksAndNewPicturesAreOffered)
{
    struct Case {
        const char* name;
        QString text;
        bool offered;
    };
    const Case cases[] = {
        { "plainWords", QStringLiteral("just some words"), false },
        { "mailLink", QStringLiteral("mailto:someone@example.com"), false },
        { "httpLink", QStringLiteral("http://example.com/"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        banners.clear();
        store()->removeObjectForKey(QStringLiteral("LastSuggestedPasteboardURL"));
        auto root = makeRoot();
        platform::Pasteboard::shared()->setString(c.text);
        root->trySuggestAddContentFromPasteboard();
        EXPECT_EQ(banners.size(), c.offered ? 1u : 0u);
    }
}

TEST_F(RootTest, APictureIsTakenOncePerChangeEvenWhenTheOfferIsOff)
{
    store()->setBool(QStringLiteral("UserDisablePasteboardFlipping"), true);
    auto root = makeRoot();
    auto pasteboard = platform::Pasteboard::shared();
    pasteboard->setImage(platform::Image::create(QImage(4, 4, QImage::Format_ARGB32)));
    root->trySuggestAddContentFromPasteboard();
    EXPECT_TRUE(banners.empty());
    EXPECT_EQ(store()->integerForKey(QStringLiteral("pasteboardLastSuggestedImageFlipChangeCount")),
        pasteboard->changeCount());

    store()->setBool(QStringLiteral("UserDisablePasteboardFlipping"), false);
    root->trySuggestAddContentFromPasteboard();
    EXPECT_TRUE(banners.empty()) << "the same picture is not taken twice";
    pasteboard->setImage(platform::Image::create(QImage(4, 4, QImage::Format_ARGB32)));
    root->trySuggestAddContentFromPasteboard();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].fullBleedImage);
    EXPECT_TRUE(usage.contains(QStringLiteral("metric:pasteboardFlipImageBannerDidShow")));
}

TEST_F(RootTest, TheSuggestionRunsASecondAfterLaunch)
{
    auto root = makeRoot();
    platform::Pasteboard::shared()->setString(QStringLiteral("https://example.com/launch"));
    platform::NotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification);
    advance(0.9);
    EXPECT_TRUE(banners.empty());
    advance(0.1);
    EXPECT_EQ(banners.size(), 1u);
}

TEST_F(RootTest, AShareExtensionResultOfAnUnknownRequestIsRefused)
{
    auto root = makeRoot();
    testsupport::ExpectAssertions expect(1);
    root->handleBackgroundTaskWithResultURL(platform::URL::fileURL(QStringLiteral("/nonexistent")),
        platform::URL(QStringLiteral("https://h/v1/other/1")));
    EXPECT_TRUE(expect.assertionMessages().front().startsWith(
        QStringLiteral("Attempting to process unhandleable background task with URL")));
    EXPECT_TRUE(usage.isEmpty());
}

// --- Memory, rating, settings ------------------------------------------------------------------------

TEST_F(RootTest, RatingWaitsOutTheCrashDelay)
{
    const double day = 86400;
    store()->setObject(QStringLiteral("AppDownloadURL"), Value(QStringLiteral("https://store.example/app")));
    store()->setDouble(QStringLiteral("UnixTimeOfFirstLaunch"), clock().now() - 30 * day);
    auto root = makeRoot();
    struct Case {
        const char* name;
        double crashDaysAgo;
        std::int32_t state;
        bool shown;
    };
    const Case cases[] = {
        { "crashSixDaysAgo", 6, 0, false },
        { "crashEightDaysAgo", 8, 0, true },
        { "alreadyRated", 8, 1, false },
        { "declined", 8, 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setDouble(QStringLiteral("UnixTimeOfLastCrash"), clock().now() - c.crashDaysAgo * day);
        TSPreferences::sharedInstance()->setAppRatingState(c.state);
        EXPECT_EQ(root->tryShowRateThisAppAlert(), c.shown);
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }

    // Choosing to rate is final and opens the store.
    TSPreferences::sharedInstance()->setAppRatingState(0);
    ASSERT_TRUE(root->tryShowRateThisAppAlert());
    auto alert = platform::AlertView::visibleAlerts().back();
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(TSPreferences::sharedInstance()->appRatingState(), 1);
    EXPECT_EQ(opened, QStringList { QStringLiteral("https://store.example/app") });
    EXPECT_FALSE(root->tryShowRateThisAppAlert());
}

TEST_F(RootTest, SettingChangesReachTheirReactions)
{
    auto root = makeRoot();
    store()->setBool(QStringLiteral("UserDisablePasteboardFlipping"), true);
    TSPreferences::sharedInstance()->userDidChangeSettingKey(
        QStringLiteral("UserDisablePasteboardFlipping"), Value(), Value());
    TSPreferences::sharedInstance()->userDidChangeSettingKey(
        QStringLiteral("ShowStatusUpdates"), Value(), Value());
    TSPreferences::sharedInstance()->userDidChangeSettingKey(
        QStringLiteral("SomethingElse"), Value(), Value());
    EXPECT_EQ(usage.size(), 1);
    EXPECT_EQ(root->calls, QStringList { QStringLiteral("reloadAllSections") });
}

TEST_F(RootTest, AMemoryWarningTrimsWithoutAToastUnlessAsked)
{
    auto root = makeRoot();
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_EQ(root->userFeedbackView(), nullptr);
    store()->setBool(QStringLiteral("ShowMemoryWarnings"), true);
    root->didReceiveMemoryWarning();
    ASSERT_NE(root->userFeedbackView(), nullptr);
    EXPECT_TRUE(root->userFeedbackView()->label()->text().startsWith(QStringLiteral("Memory warning (")));
}

TEST_F(RootTest, TheURLShorteningOverlayShowsOnce)
{
    auto root = makeRoot();
    root->tryStartShowingURLShorteningProgressView();
    auto overlay = root->urlShorteningProgressView();
    ASSERT_NE(overlay, nullptr);
    root->tryStartShowingURLShorteningProgressView();
    EXPECT_EQ(root->urlShorteningProgressView(), overlay);
    root->stopShowingURLShorteningProgressViewWithFeedbackText(QStringLiteral("Done"));
    EXPECT_EQ(root->urlShorteningProgressView(), nullptr);
    root->stopShowingURLShorteningProgressView();
}
