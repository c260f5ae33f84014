#include "notifications/TSNotificationPresentationManager.h"
#include "phone/guide/TSNanoSearchViewController.h"
#include "phone/shell/TSNanoLightboxes.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoRootAccounts.h"
#include "phone/shell/TSNanoRootDrawers.h"
#include "phone/shell/TSNanoRootFeedLoading.h"
#include "phone/shell/TSNanoRootFirstLaunch.h"
#include "phone/shell/TSNanoRootFlipping.h"
#include "phone/shell/TSNanoRootItemActions.h"
#include "phone/shell/TSNanoRootQuickSearch.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/shell/TSNanoRootStack.h"
#include "phone/shell/TSNanoRootStatus.h"
#include "phone/shell/TSNanoRootSubsections.h"
#include "phone/shell/TSNanoRootTOC.h"
#include "phone/shell/TSNanoRootTabBar.h"
#include "phone/shell/TSNanoRootTimelines.h"
#include "phone/shell/TSNanoRootUsage.h"
#include "phone/shell/TSNanoRootUserChanges.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoRootWeb.h"
#include "phone/shell/TSNanoTOCViewController.h"
#include "phone/shell/TSNanoTabBarController.h"
#include "phone/shell/TSNanoWebContainerViewController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "ads/TSSignInPromptView.h"
#include "app/TSAdVideoViewController.h"
#include "app/TSHistoryController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSURLShortener.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "guide/TSSectionPickerViewController.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoader.h"
#include "items/TSSocialFormatter.h"
#include "layout/text/TSLabel.h"
#include "magazines/TSMagazineController.h"
#include "model/TSAlbum.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "notifications/TSEducationView.h"
#include "notifications/TSLightboxViewController.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/guide/TSNanoContentGuideViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/shell/TSNanoOwnAccountScreens.h"
#include "phone/shell/TSNanoProfileScreens.h"
#include "phone/shell/TSNanoRootContentGuide.h"
#include "phone/shell/TSNanoRootMagazines.h"
#include "phone/shell/TSNanoRootSocial.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineAlbumView.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineInterstitialPageView.h"
#include "phone/timeline/TSNanoTimelinePageboxView.h"
#include "phone/timeline/TSNanoTimelineSectionItemGroupView.h"
#include "phone/timeline/TSNanoTimelineSectionItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "profiles/TSProfileViewController.h"
#include "social/TSNanoSocialCardViewController.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSHinting.h"
#include "ui/TSPopoverController.h"
#include "ui/TSProgressView.h"
#include "ui/TSSpinnerButton.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "guide/TSSearchBar.h"
#include "platform/ui/TextField.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "usage/TSUsageSectionViewEventV1.h"

#include <atomic>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <mutex>

using platform::Value;

namespace {

using Root = TSNanoRootViewController;

// A story of the section; with an image base, a picture from there (the loopback server's).
std::string phoneRootStoryLine(const QString& section, int n, const QString& imageBase = QString())
{
    const QString id = QStringLiteral("%1-%2").arg(section).arg(n);
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "text", "A few words about " + id + " to fill its part of the page, and a few more after them." },
        { "sourceURL", "https://news.example/" + id }, { "expiresDate", 4102444800.0 },
        { "authorDisplayName", "Field Notes" }, { "dateCreated", 4102444700.0 - 3600 },
        { "sectionID", section } };
    if (!imageBase.isEmpty())
        item.set("inlineImage",
            Value(Value::Dictionary { { "largeURL", imageBase + "/pictures/" + id + ".jpg" },
                { "original_width", 1000 }, { "original_height", 700 } }
                      .build()));
    return platform::JSON::write(std::move(item).build()).toStdString() + "\n";
}

// The phone's root as the application starts it, on a phone-sized window, over a loopback service
// whose sections each hold a few stories, with the person's sections in its contents.
class NanoRootTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        advance(100);
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        defaults->setBool("NanoTimelineHasShownFlipHint", true);
        defaults->setBool("NanoTOCHasShownFlipHint", true);
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            const QString path = QString::fromStdString(req.path);
            std::lock_guard lock(mutex);
            requested << path.section('/', 1, 3) + "?"
                    + QString::fromStdString(req.get_param_value("sections"))
                    + QString::fromStdString(req.get_param_value("service"));
            if (refuseFeeds) {
                res.status = 503;
                return;
            }
            std::string body;
            for (const QString& s : QString::fromStdString(req.get_param_value("sections")).split(',')) {
                // The cover stories lead with pictures, so that their cover page has a story to show.
                const QString pictures = s == TSPreferences::sharedInstance()->coverStoriesFeedIdentifier()
                    ? QStringLiteral("http://127.0.0.1:%1").arg(server.port())
                    : QString();
                for (int i = 1; i <= 4; ++i)
                    body += phoneRootStoryLine(s, i, pictures);
                body += platform::JSON::write(
                            Value(Value::Dictionary { { "type", "metadata" }, { "EOS", true } }))
                            .toStdString()
                    + "\n";
            }
            res.set_content(body, "application/json");
        };
        for (const char* path : { R"(/v1/users/updateFeed/.*)", R"(/v1/users/removeService/.*)" }) {
            server.server().Get(path, answer);
            server.server().Post(path, answer);
        }
        usage = std::make_unique<testsupport::ScopedRecordingUsage>();

        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);

        auto user = TSUser::currentUser();
        user->addTOCSections({ section("birds"), section("rivers"), section("weather") });

        itemSource = TSItemSource::create();
        TSRootEnvironment& environment = rootEnvironment;
        environment.itemSource = itemSource;
        environment.isNetworkReachable = [] { return true; };
        environment.isResolvingClientServerConflicts = [] { return false; };
        environment.isWatchdogRunning = [] { return false; };
        environment.openURL = [this](const platform::URL& url) {
            opened << url.absoluteString();
            return true;
        };
        environment.addUsageEvent
            = [this](const std::shared_ptr<TSUsageEvent>& event) { events.push_back(event); };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        setTouchedWindow(window);
        root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0.1);
    }

    void TearDown() override
    {
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        usage.reset();
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    static std::shared_ptr<TSSection> section(const QString& id)
    {
        return TSSection::sectionWithIdentifier(id, id.at(0).toUpper() + id.mid(1));
    }
    void run(double seconds)
    {
        constexpr double kFrame = 1.0 / 60;
        testsupport::pumpEvents();
        while (seconds > 1e-9) {
            const double step = std::min(seconds, kFrame);
            advance(step);
            testsupport::pumpEvents();
            seconds -= step;
        }
    }
    QStringList requestedSoFar()
    {
        std::lock_guard lock(mutex);
        return requested;
    }
    void look(const QString& name) { testsupport::renderForLooking(*window, "phone-root-" + name); }
    std::shared_ptr<TSNanoNavigationController> nav() const { return root->nanoNavigationController(); }
    std::shared_ptr<TSNanoTimelineViewController> top() const { return root->topTimelineViewController(); }
    // Taps the drawer list's row of the section, as a person does.
    void tapContentsRow(const std::shared_ptr<TSNanoContentsViewController>& contents, const QString& id)
    {
        const auto& sections = contents->sections();
        std::int32_t row = 0;
        while (std::size_t(row) < sections.size() && sections[std::size_t(row)]->identifier() != id)
            ++row;
        ASSERT_LT(std::size_t(row), sections.size()) << id.toStdString();
        auto table = contents->tableView();
        const platform::Rect rect = table->rectForRowAtIndexPath(platform::IndexPath::forRow(row, 0));
        const platform::Point center(
            rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
        tap(table->convertPointToView(center, nullptr));
        run(0.6);
    }
    // Taps the contents' tile of the section, as a person does.
    void tapContentsTile(const std::shared_ptr<TSNanoTOCViewController>& contents, const QString& id)
    {
        auto page = contents->selectedTOCView();
        ASSERT_TRUE(page) << id.toStdString();
        auto tile = page->sectionButtonForIdentifier(id);
        ASSERT_TRUE(tile) << id.toStdString();
        const platform::Rect b = tile->bounds();
        tap(tile->convertPointToView(platform::Point(b.midX(), b.midY()), nullptr));
        run(0.6);
    }
    void openSection(const QString& id)
    {
        tapContentsTile(root->toc()->contentsViewController(), id);
        ASSERT_TRUE(top()) << id.toStdString();
        testsupport::pumpUntil(
            [&] { return top()->selectedFeed()->hasAttemptedLoad() && !top()->selectedFeed()->isLoading(); });
        run(0.6);
    }
    QString from(const std::shared_ptr<TSUsageEvent>& event) const
    {
        auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event);
        return v1 ? v1->interactionDataValueForKey(QStringLiteral("from")).toString() : QString();
    }

    std::mutex mutex;
    QStringList requested;
    // The service answers no feed while this holds.
    std::atomic<bool> refuseFeeds { false };
    testsupport::LoopbackServer server;
    std::unique_ptr<testsupport::ScopedRecordingUsage> usage;
    std::shared_ptr<TSItemSource> itemSource;
    TSRootEnvironment rootEnvironment;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<Root> root;
    QStringList opened;
    std::vector<std::shared_ptr<TSUsageEvent>> events;
};

TEST_F(NanoRootTest, LaunchesIntoTheContentsAndOpensASectionsTimeline)
{
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(nav()->top(), root->toc()->contentsViewController());
    EXPECT_FALSE(root->selectedFeed());
    look("1-contents");

    openSection("rivers");
    ASSERT_EQ(nav()->stack().size(), 2u);
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("rivers"));
    EXPECT_TRUE(
        requestedSoFar().filter(QStringLiteral("updateFeed")).filter(QStringLiteral("rivers")).size() >= 1);
    EXPECT_FALSE(top()->pages().empty());
    EXPECT_EQ(top()->view()->frame(), nav()->view()->bounds());
    EXPECT_EQ(root->navigationStackSections().size(), 1u);
    look("2-timeline");
}

// The account screens over the phone's root: a service's sign-in brings its account into the
// person's accounts, the own-account sign-in opens, and each goes when it is done.
TEST_F(NanoRootTest, TheSignInScreensOpenOverTheRootAndTheirAccountJoinsThePersons)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    TSUser::currentUser()->addTOCSection(section("flickr"));
    root->presentAccountSetupControllerWithServiceNamed(QStringLiteral("flickr"));
    run(0.6);
    const auto signIn = root->accounts()->ownAccountScreens().serviceSignIn();
    ASSERT_TRUE(signIn);
    ASSERT_TRUE(root->presentedViewController());
    auto account = TSModelObject::createWithDictionary<TSAccount>(Value(
        Value::Dictionary { { "service", QStringLiteral("flickr") }, { "userid", QStringLiteral("9") } }));
    signIn->delegate()->accountSetupViewControllerDidFetchAccount(*signIn, account, false, QString(), 0);
    run(0.6);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("flickr")));
    ASSERT_TRUE(top()) << "the new account's section opens";
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("flickr"));
    // The service's add event waits for its section's first load, and says how that went.
    auto added = [&]() -> std::shared_ptr<TSUsageEventV1> {
        for (const auto& event : events)
            if (auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event); v1
                && v1->interactionDataValueForKey(QStringLiteral("service")).toString()
                    == QStringLiteral("flickr")
                && v1->interactionDataValueForKey(QStringLiteral("action")).toString()
                    == QStringLiteral("add"))
                return v1;
        return nullptr;
    };
    if (root->feedLoading()->pendingAddServiceEventCount() == 1) {
        EXPECT_FALSE(added());
        root->didFinishLoadingFeed(itemSource, itemSource->feedForSection(section("flickr")), nullptr);
    }
    EXPECT_EQ(root->feedLoading()->pendingAddServiceEventCount(), 0u);
    ASSERT_TRUE(added());
    // Whether the load went well or not (this server fails the service's own feed), the event says.
    EXPECT_TRUE(added()->interactionDataValueForKey(QStringLiteral("success")).isValid());
    EXPECT_TRUE(added()->interactionDataValueForKey(QStringLiteral("itemReceivedCount")).isValid());

    // A screen the root did not present brings nothing.
    auto stray
        = TSAccountSetupViewController::accountSetupViewControllerForServiceName(QStringLiteral("flickr"));
    root->accounts()->ownAccountScreens().accountSetupViewControllerDidFetchAccount(
        *stray, account, false, QString(), 0);

    root->presentTessaryAccountLoginViewWithContextString(QString());
    run(0.6);
    const auto login = root->accounts()->ownAccountScreens().loginForm();
    ASSERT_TRUE(login);
    login->closeButtonTapped();
    run(0.6);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(root->accounts()->ownAccountScreens().loginForm());
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// The phone's own lightbox: it rises from below to the middle of the screen over a veil, a second
// one waits out the first, Next turns its pages, and its last button closes it the way it came.
TEST_F(NanoRootTest, TheRootsLightboxRisesOverAVeilTurnsItsPagesAndGoesBackDown)
{
    auto& lightboxes = *root->lightboxes();
    auto welcome = TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(
        std::static_pointer_cast<TSLightboxViewControllerDelegate>(
            platform::Object::sharedFrom(&lightboxes)));
    welcome->tryStartLogging();
    lightboxes.presentLightboxViewController(welcome, false);
    ASSERT_EQ(lightboxes.presentedLightboxViewController(), welcome);
    run(TSNanoLightboxes::kDuration + 0.05);
    // (320 - 276) / 2 and (568 - 350) / 2 at scale 2.
    EXPECT_EQ(welcome->view()->frame(), platform::Rect(22, 109, 276, 350));
    EXPECT_FLOAT_EQ(lightboxes.fullscreenOverlayView()->alpha(), 1);
    EXPECT_EQ(welcome->parentViewController(), root.get());
    look("lightbox-welcome");

    auto second = TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(nullptr);
    lightboxes.presentLightboxViewController(second, true);
    EXPECT_EQ(lightboxes.presentedLightboxViewController(), welcome) << "the first stays";

    // Touches on the veil reach nothing under it.
    EXPECT_EQ(root->view()->hitTest(platform::Point(10, 10), nullptr), lightboxes.fullscreenOverlayView());
    welcome->view()->layoutIfNeeded();
    welcome->buttons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(welcome->currentPageIndex(), 1u);
    welcome->advanceToNextPage();
    welcome->view()->layoutIfNeeded();
    ASSERT_EQ(welcome->buttons().size(), 2u);
    welcome->buttons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(welcome->usageEvent(), nullptr) << "Not Now ends its event";
    run(TSNanoLightboxes::kDuration + 0.05);
    EXPECT_FALSE(lightboxes.presentedLightboxViewController());
    EXPECT_FALSE(lightboxes.fullscreenOverlayView());
    EXPECT_EQ(welcome->view()->superview(), nullptr);
    EXPECT_EQ(welcome->parentViewController(), nullptr);

    bool called = false;
    lightboxes.dismissLightboxViewControllerAnimated(false, [&] { called = true; });
    EXPECT_FALSE(called) << "nothing shown, nothing called";
}

TEST_F(NanoRootTest, TheBackGestureDragsTheTimelineAwayAndItIsReusedForTheSameFeed)
{
    openSection("birds");
    const auto timeline = top();
    // A short, slow drag springs back: for the stack, the same timeline is pushed again.
    drag(platform::Point(20, 300), platform::Point(100, 300), 20, true, 0.05);
    run(0.6);
    EXPECT_EQ(nav()->top(), timeline);
    EXPECT_EQ(timeline->view()->frame(), nav()->view()->bounds());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());

    // Past the middle it goes back.
    drag(platform::Point(20, 300), platform::Point(120, 300), 10, false, 0.05);
    run(0.05);
    look("3-back-gesture-midway");
    drag(platform::Point(120, 300), platform::Point(260, 300), 10, true, 0.05);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(root->stack()->lastPoppedTimelineViewController(), timeline);
    look("4-back-at-contents");

    // The very same feed comes back in the very same timeline; another feed gets a new one.
    openSection("birds");
    EXPECT_EQ(top(), timeline);
    nav()->popViewControllerAnimated(false);
    openSection("weather");
    EXPECT_NE(top(), timeline);
    EXPECT_FALSE(root->stack()->lastPoppedTimelineViewController());
}

// The timeline's new-stories banner is the application's banner: it shows, is cut short, is taken
// back and runs its tap.
TEST_F(NanoRootTest, TheTimelinesBannersAreTheApplicationsBanners)
{
    auto manager = std::make_shared<TSNotificationPresentationManager>();
    TSNotificationPresentationManager::setSharedManager(manager);
    struct Uninstall {
        ~Uninstall() { TSNotificationPresentationManager::setSharedManager(nullptr); }
    } uninstall;
    manager->setParentView(root->view());
    openSection("birds");
    int taps = 0;
    auto& timelines = *root->timelines();
    timelines.timelineViewControllerShowBanner(
        *top(), QStringLiteral("New stories"), QStringLiteral("birds"), 10, [&taps] { ++taps; });
    ASSERT_TRUE(manager->presentedNotification());
    EXPECT_EQ(manager->presentedNotification()->identifier, QStringLiteral("birds"));
    timelines.timelineViewControllerTruncateBanner(*top(), QStringLiteral("birds"), 2);
    EXPECT_LE(manager->presentedTimeRemaining(), 2);
    manager->didTapPresentedNotification();
    EXPECT_EQ(taps, 1);
    run(1);
    timelines.timelineViewControllerShowBanner(
        *top(), QStringLiteral("New stories"), QStringLiteral("birds"), 10, {});
    timelines.timelineViewControllerCancelBanner(*top(), QStringLiteral("birds"));
    EXPECT_FALSE(manager->presentedNotification());
    EXPECT_EQ(manager->queuedCount(), 0u);
}

TEST_F(NanoRootTest, TheDrawerSlidesOutAndAPickThereReplacesTheTimeline)
{
    openSection("birds");
    EXPECT_TRUE(root->canShowNotifications());
    root->drawers()->showTOCDrawer();
    run(0.6);
    ASSERT_TRUE(root->drawers()->isShowingTOCDrawer());
    EXPECT_FALSE(root->canShowNotifications()) << "no banner over the open drawer";
    EXPECT_FLOAT_EQ(nav()->view()->frame().origin.x, 276);
    EXPECT_FLOAT_EQ(root->drawers()->tocDrawerNavigationController()->view()->frame().size.width, 276);
    EXPECT_FLOAT_EQ(root->drawers()->drawerOverlayView()->alpha(), 0.6f);
    look("5-drawer");

    tapContentsRow(root->drawers()->drawerContentsViewController(), QStringLiteral("rivers"));
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());
    EXPECT_TRUE(root->canShowNotifications());
    ASSERT_EQ(nav()->stack().size(), 2u);
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("rivers"));
    EXPECT_FLOAT_EQ(nav()->view()->frame().origin.x, 0);
    EXPECT_FALSE(root->drawers()->drawerOverlayView());

    // A tap on the strip of the screen still in view closes the drawer again.
    root->drawers()->showTOCDrawer();
    run(0.6);
    tap(platform::Point(300, 300));
    run(0.6);
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());
    EXPECT_FLOAT_EQ(nav()->view()->frame().origin.x, 0);
}

TEST_F(NanoRootTest, ASearchQueryReachesTheTimelineItOpenedAndNoLaterOne)
{
    root->quickSearch()->presentQuickSearchForSearchView(nullptr, true);
    run(0.05);
    auto search = root->quickSearch()->quickSearchPresentationController();
    ASSERT_TRUE(search && search->isPresented());
    EXPECT_TRUE(nav()->view()->clipsToBounds());
    run(0.6);
    // The floor clips only while the search grows; a search already shown gives it back at once.
    EXPECT_FALSE(nav()->view()->clipsToBounds());
    root->quickSearch()->presentQuickSearchForSearchView(nullptr, true);
    EXPECT_FALSE(nav()->view()->clipsToBounds());
    look("6-search");

    root->quickSearch()->searchPresentationControllerDidSelectSection(
        *search, section("weather"), "storms", "results");
    run(0.6);
    EXPECT_FALSE(search->isPresented());
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("weather"));
    EXPECT_EQ(top()->searchQueryString(), QStringLiteral("storms"));
    EXPECT_EQ(top()->usageFromContextDict().value("searchTerm").toString(), QStringLiteral("storms"));

    nav()->popViewControllerAnimated(false);
    openSection("rivers");
    EXPECT_TRUE(top()->searchQueryString().isEmpty());
}

// A sign-out closes the guide the person signed out from when a private timeline of the service is
// on the stack (the timeline itself stays), and a picker of the service's lists on top goes.
TEST_F(NanoRootTest, SigningOutClosesTheGuideAndTheServicesPickerAndTheServerForgetsTheToken)
{
    auto privateSection = section("flickr/friends");
    privateSection->setServiceName("flickr");
    privateSection->setPrivate(true);
    openSection("birds");
    root->sections()->showFeedForSection(privateSection, false);
    run(0.6);
    root->contentGuide()->showContentGuideWithPreselectedSectionIdentifierPath({}, QString());
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 4u);
    ASSERT_TRUE(root->contentGuide()->isContentGuideVisible());
    look("7-private-timeline");

    auto account = std::make_shared<TSAccount>();
    account->setServiceName("flickr");
    const auto signOut = [&](bool removeToken) {
        platform::NotificationCenter::defaultCenter().post(kTSUserDidSignOutAccountNotification, {},
            Value(
                Value::Dictionary { { "account", Value(std::static_pointer_cast<platform::Object>(account)) },
                    { "shouldRemoveServerAuthToken", removeToken } }));
        run(0.6);
    };
    signOut(true);
    EXPECT_EQ(nav()->stack().size(), 3u);
    EXPECT_FALSE(root->contentGuide()->isContentGuideVisible());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("flickr/friends"));
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !requestedSoFar().filter("removeService").isEmpty(); }));
    EXPECT_TRUE(requestedSoFar().filter("removeService").front().endsWith("flickr"));
    look("8-after-sign-out");

    // A picker of another service's lists stays; one of the signed-out service's goes.
    const auto pickerScreen = [](const QString& service) {
        auto picker = std::make_shared<TSSectionPickerViewController>();
        picker->setServiceName(service);
        return std::make_shared<TSNanoPickerScreenViewController>(picker);
    };
    auto other = pickerScreen("twitter");
    nav()->pushViewController(other, false);
    signOut(false);
    EXPECT_EQ(nav()->top(), other);
    nav()->pushViewController(pickerScreen("flickr"), false);
    signOut(false);
    run(0.6);
    EXPECT_EQ(nav()->top(), other);
}

// Following a magazine (or another person's profile) tells the magazine service, and so does
// unfollowing it; a section that is neither, or a follow restored from the device's state, does
// not.
TEST_F(NanoRootTest, FollowingAndUnfollowingAMagazineReachTheMagazineService)
{
    const auto curatorAnswer = [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        requested << QString::fromStdString(req.path).section('/', 2, 3) + "?"
                + QString::fromStdString(req.get_param_value("sectionid"));
        res.set_content("{\"success\":true}", "application/json");
    };
    server.server().Get(R"(/v1/curator/.*)", curatorAnswer);
    server.server().Post(R"(/v1/curator/.*)", curatorAnswer);
    window.reset();
    root.reset();
    run(0);
    rootEnvironment.makeMagazineController = [](const std::shared_ptr<TSMagazineControllerDelegate>& d) {
        return std::static_pointer_cast<TSMagazineControlling>(TSMagazineController::create(d));
    };
    window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, rootEnvironment);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    run(0.6);

    auto magazine = section("magazine/ann/maps");
    magazine->setFeedType(QStringLiteral("magazine"));
    auto user = TSUser::currentUser();
    user->addTOCSection(section("forests"));
    user->addTOCSection(magazine);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !requestedSoFar().filter("addedMagazine").isEmpty(); }));
    user->removeTOCSection(magazine);
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return !requestedSoFar().filter("removedMagazine").isEmpty(); }));
    const QStringList curator = requestedSoFar().filter("Magazine?");
    EXPECT_EQ(curator,
        (QStringList { QStringLiteral("curator/addedMagazine?magazine/ann/maps"),
            QStringLiteral("curator/removedMagazine?magazine/ann/maps") }));
}

// A link tapped in a text opens its page over the root and times the visit: a page that goes on to
// another address starts a new visit, and closing the page ends it.
TEST_F(NanoRootTest, ALinksPageIsTimedFromItsOpeningToItsClose)
{
    openSection("birds");
    const platform::URL url(QStringLiteral("https://news.example/wings"));
    root->answerAttributedLabelTappedURL(nullptr, url, platform::Rect(), QStringLiteral("wings"));
    run(0.6);
    const auto web
        = std::dynamic_pointer_cast<TSNanoWebContainerViewController>(root->topModalViewController());
    ASSERT_TRUE(web);
    const auto usage = root->usage();
    ASSERT_TRUE(usage->viewOnWebUsageEventV2());
    EXPECT_EQ(usage->webUsageURLString(), url.absoluteString());

    root->web()->webViewControllerDidNavigateInlineToURL(
        *web, platform::URL(QStringLiteral("https://news.example/feathers")), false);
    EXPECT_EQ(usage->webUsageURLString(), QStringLiteral("https://news.example/feathers"));
    EXPECT_TRUE(usage->viewOnWebUsageEventV2()) << "a new visit for the new address";

    web->closeWebView();
    run(0.6);
    EXPECT_FALSE(root->topModalViewController());
    EXPECT_FALSE(usage->viewOnWebUsageEventV2());
    EXPECT_TRUE(usage->webUsageURLString().isEmpty());
}

// What triggered an add or a removal stays for the later ones that name no trigger of their own.
TEST_F(NanoRootTest, TheFromOfASectionAddOrRemovalStaysUntilAnotherTrigger)
{
    const auto fromOfLast = [&](const std::function<void()>& change) {
        events.clear();
        change();
        return events.empty() ? QStringLiteral("<no event>") : from(events.back());
    };
    auto user = TSUser::currentUser();
    EXPECT_EQ(fromOfLast([&] { user->addTOCSection(section("hills")); }), QString())
        << "nothing has said yet";
    openSection("birds");
    EXPECT_EQ(fromOfLast([&] { user->addTOCSection(section("forests")); }), QStringLiteral("layoutView"));
    nav()->popViewControllerAnimated(false);
    run(0.6);
    EXPECT_EQ(fromOfLast([&] { user->addTOCSection(section("lakes")); }), QStringLiteral("layoutView"));

    EXPECT_EQ(fromOfLast([&] { user->removeTOCSectionWithIdentifier(QStringLiteral("lakes")); }),
        QStringLiteral("tocView"));
    openSection("birds");
    EXPECT_EQ(fromOfLast([&] { user->removeTOCSectionWithIdentifier(QStringLiteral("forests")); }),
        QStringLiteral("tocView"));
    user->addTOCSection(section("lakes"));
    // The contents list the sections as they are now.
    EXPECT_EQ(
        root->toc()->contentsViewController()->sections().size(), user->tocSectionsWithCoverStories().size());
    EXPECT_EQ(
        root->toc()->contentsViewController()->sections().back()->identifier(), QStringLiteral("lakes"));
}

// A section followed elsewhere and reported by the server gets the word a follow here gets, over
// its own timeline.
TEST_F(NanoRootTest, ASectionFollowedOnTheServerIsToldOverItsTimeline)
{
    // The word names the cover stories, which the section manager knows.
    window.reset();
    root.reset();
    run(0);
    rootEnvironment.sectionManager = TSSectionManager::defaultManager();
    window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    setTouchedWindow(window);
    root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, rootEnvironment);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    run(0.6);
    openSection("birds");
    platform::NotificationCenter::defaultCenter().post(kTSUserDidFollowSectionsOnServerNotification, {},
        Value(Value::Dictionary { { "sections",
            Value(Value::Array { Value(std::static_pointer_cast<platform::Object>(section("birds"))) }) } }));
    run(0.3);
    const auto toast = root->userFeedbackView();
    ASSERT_TRUE(toast);
    ASSERT_TRUE(toast->label());
    EXPECT_TRUE(toast->label()->text().contains(QStringLiteral("Birds")))
        << toast->label()->text().toStdString();
}

// A toast's link, tapped, opens what it names: the flip's toast links the magazine flipped into.
TEST_F(NanoRootTest, ATappedToastLinkOpensWhatItNames)
{
    openSection("birds");
    const QString url = QStringLiteral("tessary://showSection/rivers?title=Rivers&from=flipSuccessPopupLink");
    root->showUserFeedbackTextWithLink(
        QStringLiteral("Flipped into Rivers"), 3.0, QStringLiteral("Rivers"), platform::URL(url));
    run(0.5);
    const auto toast = root->userFeedbackView();
    ASSERT_TRUE(toast && toast->label());
    const auto& links = toast->label()->linkRects();
    ASSERT_EQ(links.size(), 1u);
    const platform::Rect link = links.front().first;
    const platform::Point at
        = toast->label()->convertPointToView(platform::Point(link.midX(), link.midY()), nullptr);
    // A finger that rests a moment, as a mouse click does.
    down(at);
    run(0.1);
    up(at);
    run(0.3);
    EXPECT_TRUE(opened.contains(url)) << opened.join(' ').toStdString();
}

// The application's own "showSection" command, which such a link runs, opens the section's timeline
// on the phone: above the screen on top when it comes from inside, on a reset stack otherwise.
TEST_F(NanoRootTest, TheShowSectionCommandOpensTheSectionsTimeline)
{
    openSection("birds");
    const std::size_t depth = nav()->stack().size();
    TSAppRootHooks& hooks = *root;
    hooks.showSection(section("rivers"), true, false, Value());
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed()->identifier(), QStringLiteral("rivers"));
    EXPECT_EQ(nav()->stack().size(), depth + 1);

    hooks.showSection(section("weather"), false, true, Value());
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed()->identifier(), QStringLiteral("weather"));
    EXPECT_EQ(nav()->stack().size(), 2u) << "the stack went back to its bottom first";
}

// A share that failed says so for a moment and stops its control's spinner; one kept for a retry
// says nothing.
TEST_F(NanoRootTest, AFailedShareSaysSoUnlessItWaitsForARetry)
{
    openSection("birds");
    auto control = std::make_shared<platform::Object>();
    int stopped = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        TSStopSpinnerNotification, control.get(), [&](const platform::Notification&) { ++stopped; });
    const auto share = [&](bool queued) {
        auto request = std::make_shared<TSSocialRequest>();
        request->setRequestType(TSSocialRequestTypeShare);
        request->setSocialActionItem(top()->selectedFeed()->items().front());
        request->setContext(Value(control));
        request->setQueuedForRetry(queued);
        return request;
    };
    root->socialRequestFailed(share(true), nullptr);
    EXPECT_FALSE(root->userFeedbackView() && root->userFeedbackView()->label()
        && !root->userFeedbackView()->label()->text().isEmpty());
    root->socialRequestFailed(share(false), nullptr);
    run(0.1);
    ASSERT_TRUE(root->userFeedbackView());
    EXPECT_EQ(
        root->userFeedbackView()->label()->text(), TSSocialFormatter::shareErrorMessageForService(nullptr));
    EXPECT_EQ(stopped, 2);
}

// A mail sent from a timeline is counted once for its section; a mail given up is not.
TEST_F(NanoRootTest, ASentMailIsCountedAndACancelledOneIsNot)
{
    auto composer = std::make_shared<platform::RecordingMailComposer>();
    platform::MailComposer::setShared(composer);
    openSection("birds");
    const auto item = top()->selectedFeed()->items().front();
    const auto mails = [&] {
        return std::count_if(events.begin(), events.end(),
            [](const auto& event) { return event->debugIdentifier() == QStringLiteral("email"); });
    };
    for (const bool sent : { true, false }) {
        SCOPED_TRACE(sent ? "sent" : "cancelled");
        events.clear();
        composer->setNextResult(
            sent ? platform::MailComposeResult::Sent : platform::MailComposeResult::Cancelled);
        root->flows().sharing().presentMailComposeViewControllerForItem(item);
        testsupport::pumpUntil([&] { return composer->messages().size() == (sent ? 1u : 2u); });
        run(0.3);
        ASSERT_EQ(composer->messages().size(), sent ? 1u : 2u);
        EXPECT_EQ(mails(), sent ? 1 : 0);
    }
    platform::MailComposer::setShared(nullptr);
}

// The simple interface's row for the whole guide puts the guide's picker on the stack inside a
// screen of its own; its picks open their sections and its drills go onto the stack too.
TEST_F(NanoRootTest, TheFullGuideRowPushesTheGuidesPicker)
{
    openSection("birds");
    const std::size_t before = nav()->stack().size();
    root->sections()->didSelectSection(
        TSSection::sectionWithIdentifier(TSNanoRootSections::kFullContentGuideIdentifier, "More"), "q");
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), before + 1);
    auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav()->top());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->showCustomNavBar());
    EXPECT_EQ(screen->title(), TSLocString(QStringLiteral("CONTENT_GUIDE_AX_TITLE")));
    auto picker = screen->sectionPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->sectionList());
    EXPECT_EQ(picker->sectionList()->groups().size(), 1u) << "the guide's categories";
    ASSERT_TRUE(picker->delegate());
    look("full-guide");

    auto deeper = std::make_shared<TSSectionPickerViewController>();
    EXPECT_TRUE(picker->delegate()->sectionPickerPushViewController(*picker, deeper, false));
    auto deeperScreen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav()->top());
    ASSERT_TRUE(deeperScreen);
    EXPECT_EQ(deeperScreen->sectionPicker(), deeper);

    picker->delegate()->sectionPickerDidPickSection(*deeper, section("rivers"), QString());
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(nav()->top(), top());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("rivers"));
}

// The profile's Notifications puts the activity list in place of the screen on top; the simple
// interface's guide path to the notifications pushes one, once.
TEST_F(NanoRootTest, TheActivityListTakesTheTopOrIsPushedOnce)
{
    openSection("birds");
    const std::size_t before = nav()->stack().size();
    auto profile = std::make_shared<TSProfileViewController>();
    root->profileScreens()->profileViewControllerDidTapShowNotifications(*profile);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), before);
    auto list = std::dynamic_pointer_cast<TSNotificationListViewController>(nav()->top());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->showCustomNavBar());
    EXPECT_TRUE(list->showMenuButtonInCustomNavBar());
    EXPECT_TRUE(list->showSearchButtonInCustomNavBar());
    EXPECT_FALSE(top()) << "the timeline is gone";
    look("notifications-replace");

    nav()->popViewControllerAnimated(false);
    TSPreferences::sharedInstance()->setInternalTesting(true);
    platform::UserDefaults::standard()->setObject("DebugInterfaceType", Value(1));
    for (int i = 0; i < 2; ++i) {
        root->contentGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
            { QStringLiteral("notifications") }, QString());
        run(0.6);
    }
    EXPECT_EQ(nav()->stack().size(), before);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSNotificationListViewController>(nav()->top()));
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());
    platform::UserDefaults::standard()->removeObjectForKey("DebugInterfaceType");
}

TEST_F(NanoRootTest, EveryActionViewsSendIsAnsweredAndTheHeadersButtonsAreTheTimelines)
{
    for (const TSRootActionRow& row : kTSRootActionRows)
        EXPECT_EQ(root->handles(row.selector), row.reaches(TSRootActionForm::Phone)) << row.selector;
    // The timelines answer their own header's buttons; a close button nothing else answers does not
    // reach the root, which would take its stack down.
    for (std::string_view selector : { kTSNanoCloseButtonTapped.name(), kTSNanoCloseButtonLongPressed.name(),
             kTSNanoSidebarButtonTapped.name(), kTSNanoSearchButtonTapped.name(),
             kTSNanoAddSectionButtonTapped.name(), kTSNanoSectionTitleButtonTapped.name(),
             kTSNanoHeaderTapped.name() })
        EXPECT_FALSE(root->handles(selector)) << selector;

    // Nothing is declined on the phone any more: the first-flip hint, once the last, is answered
    // and logs no decline.
    EXPECT_TRUE(Root::declinedAnswers().empty());
    openSection("birds");
    testsupport::ExpectAssertions none;
    root->showFirstFlipMagazinesHint();
    EXPECT_FALSE(none.contains(platform::LogFlagWarning, QStringLiteral("is not answered here")));
    // Close goes back, the history stack closes without a pick.
    platform::sendUpResponderChain(top()->view().get(), kTSNanoCloseButtonTapped, nullptr);
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), 1u);
}

namespace {

// Which hint was asked for, on which view.
class PhoneRootHinting : public TSHinting {
public:
    std::vector<std::pair<QString, platform::View*>> asked;

protected:
    void showHintWithTag(platform::View& view, const QString& tag) override
    {
        asked.emplace_back(tag, &view);
    }
};

} // namespace

// The first magazine made: the top timeline's header points the guide's hint at its right button;
// under a back button there is no drawer to point at, so that hint waits. Asked once only.
TEST_F(NanoRootTest, TheFirstFlipHintsGoToTheHeaderControlsTheyName)
{
    openSection("birds");
    auto hinting = std::make_shared<PhoneRootHinting>();
    TSHinting::setShared(hinting);
    auto* header = top()->headerView();
    ASSERT_TRUE(header && header->sidebarButton());
    ASSERT_FALSE(header->isShowingMenuButton());
    root->showFirstFlipMagazinesHint();
    ASSERT_EQ(hinting->asked.size(), 1u);
    EXPECT_EQ(hinting->asked.front(),
        std::make_pair(
            QStringLiteral("firstFlipContentGuide"), static_cast<platform::View*>(header->sidebarButton())));
    EXPECT_FALSE(root->shouldShowFirstFlipMagazinesHint());
    hinting->asked.clear();
    root->lightboxes()->tryShowFirstFlipMagazinesHint();
    EXPECT_TRUE(hinting->asked.empty());
    TSHinting::setShared(nullptr);
}

// In the simpler phone interface the cover stories open on their cover page, which the first time
// explains the reader instead; once turned away from, the next cover page shows the cover.
TEST_F(NanoRootTest, TheFirstCoverStoriesPageExplainsTheReaderOnce)
{
    auto& defaults = *platform::UserDefaults::standard();
    defaults.setObject(QStringLiteral("DebugInterfaceType"), platform::Value(1));
    defaults.setBool(QStringLiteral("educationSimplePhoneUIHomefeedShown"), false);
    // Picked as the contents pick it.
    root->sections()->didSelectSection(
        TSSection::sectionWithIdentifier(
            TSPreferences::sharedInstance()->coverStoriesFeedIdentifier(), "Cover Stories"),
        QString());
    run(0.6);
    auto timeline = top();
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(0.05);
        return timeline->selectedFeed()->hasAttemptedLoad() && !timeline->selectedFeed()->isLoading();
    }));
    run(0.6);
    auto cover = std::dynamic_pointer_cast<TSNanoTimelineInterstitialPageView>(timeline->selectedGridView());
    ASSERT_TRUE(cover);
    ASSERT_TRUE(cover->shouldShowEducation());
    auto* education = cover->educationView();
    ASSERT_TRUE(education);
    EXPECT_EQ(education->frame(), cover->bounds());
    EXPECT_EQ(education->style(), TSEducationView::ExistingAccount) << "not opened for a new account";
    const auto& views = cover->subviews();
    const auto at = [&](const platform::View* v) {
        return std::find_if(views.begin(), views.end(), [&](const auto& s) { return s.get() == v; })
            - views.begin();
    };
    ASSERT_TRUE(cover->headerView());
    EXPECT_LT(at(education), at(cover->headerView().get())) << "the header stays on top";
    EXPECT_GE(education->titleLabel()->frame().minY(), cover->headerView()->frame().maxY())
        << "the panel's title starts under the header";
    EXPECT_FALSE(cover->contentImageView()) << "no cover under the panel";
    look("cover-education");

    // Turned away from, the panel counts as seen.
    timeline->flipViewController()->flipToNextView();
    run(1.5);
    ASSERT_EQ(timeline->flipViewController()->selectedIndex(), 1);
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("educationSimplePhoneUIHomefeedShown")));
    TSNanoTimelineInterstitialPageView next;
    EXPECT_FALSE(next.shouldShowEducation());
    defaults.removeObjectForKey(QStringLiteral("DebugInterfaceType"));
}

// The first launch ends, in the simpler interfaces, on the cover stories (over the tabs in the tab
// interface), told whether the account was just made or signed in to, which picks their greeting.
TEST_F(NanoRootTest, TheFirstLaunchEndsOnTheCoverStoriesToldHowTheAccountCame)
{
    auto defaults = platform::UserDefaults::standard();
    TSPreferences::sharedInstance()->setInternalTesting(true);
    struct Case {
        int type;
        bool newUser;
        std::uint32_t mode;
    };
    for (const Case c :
        { Case { 2, true, 1 }, Case { 2, false, 2 }, Case { 1, true, 1 }, Case { 1, false, 2 } }) {
        SCOPED_TRACE(testing::Message() << "interface " << c.type << (c.newUser ? ", new account" : ""));
        defaults->setObject("DebugInterfaceType", Value(c.type));
        ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), c.type);
        nav()->popToRootViewControllerAnimated(false);
        run(0.6);
        root->firstLaunch()->finishFirstLaunchTessaryAccountStepForNewUser(c.newUser);
        run(0.6);
        ASSERT_TRUE(top());
        EXPECT_EQ(nav()->top(), top()) << "the cover stories are on top";
        EXPECT_TRUE(top()->selectedFeed()->isCoverStoriesFeed());
        EXPECT_EQ(top()->presentationMode(), c.mode);
        const auto& stack = nav()->stack();
        ASSERT_GE(stack.size(), 2u);
        const bool tabsUnder
            = std::dynamic_pointer_cast<TSNanoTabBarController>(stack[stack.size() - 2]) != nullptr;
        EXPECT_EQ(tabsUnder, c.type == 2);
        look(QStringLiteral("first-launch-end-%1-%2").arg(c.type).arg(c.newUser ? "new" : "returning"));
    }
    defaults->removeObjectForKey("DebugInterfaceType");
}

// An ad's video, sent up from a timeline's ad view, plays full screen in the ad video player over
// the phone's screens; a tap closes it.
TEST_F(NanoRootTest, AnAdsVideoFromTheTimelinePlaysFullScreen)
{
    openSection("birds");
    platform::sendUpResponderChain(top()->view().get(), kTSTimelineItemViewDidNavigateToVideoURL,
        static_cast<TSNanoTimelineItemView*>(nullptr), platform::URL("https://ads.example/7.mp4"),
        std::shared_ptr<TSAd>());
    run(1.0);
    const auto player = std::dynamic_pointer_cast<TSAdVideoViewController>(root->topModalViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->videoUrl().absoluteString(), "https://ads.example/7.mp4");
    player->closeVideoPlayerView();
    run(1.0);
    EXPECT_FALSE(root->topModalViewController());
    EXPECT_TRUE(player->hasReportedPlayback());
}

// The common root's hooks, each called as a flow with nothing at hand calls it, over a timeline:
// none may assert, and the stack stays as it was.
TEST_F(NanoRootTest, EveryHookOfTheCommonRootIsSafeWithNothingAtHand)
{
    openSection("birds");
    const std::shared_ptr<TSItem> item;
    const std::shared_ptr<TSSection> none;
    const std::shared_ptr<platform::View> view;
    const std::shared_ptr<platform::ViewController> controller;
    const std::vector<std::pair<const char*, std::function<void(Root&)>>> hooks = {
        { "selectedItem", [](Root& r) { (void)r.selectedItem(); } },
        { "selectedContentPageIndex", [](Root& r) { (void)r.selectedContentPageIndex(); } },
        { "inferredContextForUsage", [](Root& r) { (void)r.inferredContextForUsage(); } },
        { "showFeed:", [](Root& r) { r.showFeed(nullptr); } },
        { "showSectionForLink:fromView:", [view](Root& r) { r.showSectionForLink(nullptr, view); } },
        { "showSectionForAuthorOfItem:", [item](Root& r) { r.showSectionForAuthorOfItem(item); } },
        { "showComposeForItem:type:", [item](Root& r) { r.showComposeForItem(item, 7); } },
        { "tryShowActionSheet:fromRect:inView:",
            [view](Root& r) { r.tryShowActionSheet(nullptr, {}, view); } },
        { "showPopoverForURL:fromRect:inView:", [view](Root& r) { r.showPopoverForURL({}, {}, view); } },
        { "showQuickPickUIForItem:...",
            [item, view](Root& r) { r.showQuickPickUIForItem(item, false, {}, view, 15); } },
        { "presentAccountSetupControllerWithServiceNamed:",
            [](Root& r) { r.presentAccountSetupControllerWithServiceNamed(QStringLiteral("flickr")); } },
        { "tessaryAccountLoginViewControllerDidCancel:",
            [controller](Root& r) { r.tessaryAccountLoginViewControllerDidCancel(controller); } },
        { "accountSetupViewControllerDidFinish:withError:",
            [controller](Root& r) { r.accountSetupViewControllerDidFinish(controller, false); } },
        { "showEditMagazineViewForSection:", [none](Root& r) { r.showEditMagazineViewForSection(none); } },
        { "presentInAppMailComposeForItem:...",
            [item](Root& r) { r.presentInAppMailComposeForItem(item, {}, QString(), QString()); } },
        { "flipToNextPage", [](Root& r) { r.flipToNextPage(); } },
        { "flipToPreviousPage", [](Root& r) { r.flipToPreviousPage(); } },
        { "debugNextCachedImage", [](Root& r) { (void)r.debugNextCachedImage(); } },
        { "debugPreviousLiveImage", [](Root& r) { (void)r.debugPreviousLiveImage(); } },
        { "debugKeyboardReloadPressed", [](Root& r) { r.debugKeyboardReloadPressed(); } },
        { "escapeToTopNavigationView", [](Root& r) { r.escapeToTopNavigationView(); } },
        { "invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded:",
            [](Root& r) { r.invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(nullptr); } },
    };
    for (const auto& [name, call] : hooks) {
        testsupport::ExpectAssertions any(::testing::_);
        call(*root);
        run(0.6);
        EXPECT_TRUE(any.assertionMessages().isEmpty())
            << name << ": " << any.assertionMessages().join(' ').toStdString();
        EXPECT_EQ(nav()->stack().size(), 2u) << name;
    }
}

// Escape takes the layers over a timeline away from the top one at a time, the root's lightbox and
// the timeline's own drawer among them, and only then the timeline itself.
TEST_F(NanoRootTest, EscapeClosesTheLightboxAndTheTimelinesDrawerBeforeTheScreenBeneath)
{
    openSection("birds");
    const auto birds = top();
    root->timelines()->timelineViewControllerDidTapFSSButton(*birds);
    run(0.6);
    ASSERT_TRUE(birds->isShowingDrawer());
    auto& lightboxes = *root->lightboxes();
    lightboxes.presentLightboxViewController(
        TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(nullptr), false);
    run(TSNanoLightboxes::kDuration + 0.05);
    ASSERT_TRUE(lightboxes.presentedLightboxViewController());

    EXPECT_TRUE(root->escapeCurrentView());
    run(TSNanoLightboxes::kDuration + 0.05);
    EXPECT_FALSE(lightboxes.presentedLightboxViewController());
    EXPECT_TRUE(birds->isShowingDrawer());
    EXPECT_EQ(nav()->stack().size(), 2u);

    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    EXPECT_FALSE(birds->isShowingDrawer());
    EXPECT_EQ(nav()->stack().size(), 2u);

    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), 1u);
}

TEST_F(NanoRootTest, EscapeClosesOneLayerAtATimeAndTheDebugPicturesReachTheLastPage)
{
    openSection("birds");
    root->drawers()->showTOCDrawer();
    run(0.6);
    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());
    EXPECT_EQ(nav()->stack().size(), 2u);

    auto flip = top()->flipViewController();
    ASSERT_TRUE(flip);
    const std::int32_t last = flip->maximumViewIndex();
    EXPECT_FALSE(root->flipping()->debugCachedImageAtIndex(-1));
    EXPECT_FALSE(root->flipping()->debugLiveImageAtIndex(last + 1));
    EXPECT_TRUE(root->flipping()->debugLiveImageAtIndex(flip->selectedIndex()));
    // The last page has its pictures too.
    for (int i = 0; i < 8 && flip->selectedIndex() < last; ++i) {
        flip->flipToNextView();
        run(1);
    }
    ASSERT_EQ(flip->selectedIndex(), last);
    EXPECT_TRUE(root->flipping()->debugLiveImageAtIndex(flip->selectedIndex()));

    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), 1u);
    EXPECT_FALSE(root->escapeCurrentView());
}

} // namespace

namespace {

std::vector<QString> identifiersOf(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    std::vector<QString> ids;
    for (const auto& s : sections)
        if (s)
            ids.push_back(s->identifier());
    return ids;
}

} // namespace

// A service's sub-sections open in the timeline's drawer; screens left two places behind close their
// drawers, and only the uppermost timeline's section time runs.
TEST_F(NanoRootTest, SubsectionsOpenInTheDrawerAndScreensLeftBehindCloseTheirs)
{
    openSection("birds");
    const auto birds = top();
    root->timelines()->timelineViewControllerDidTapFSSButton(*birds);
    run(0.6);
    ASSERT_TRUE(birds->isShowingDrawer());
    EXPECT_EQ(birds->drawerContext(), TSNanoRootSubsections::kSubsectionDrawerContext);
    ASSERT_TRUE(root->subsections()->subsectionNavigationController());
    EXPECT_EQ(birds->drawerViewController(), root->subsections()->subsectionNavigationController());
    ASSERT_TRUE(root->subsections()->subsectionNavigationUsageEvent())
        << "the drawer's navigation is being timed";
    EXPECT_TRUE(root->subsections()->subsectionNavigationSelections().isEmpty());
    look("6-subsection-drawer");

    // A pick in the drawer is noted and opens its section's timeline above.
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
        root->subsections()->subsectionNavigationController()->viewControllers().front());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->delegate().get(),
        static_cast<TSSectionPickerViewControllerDelegate*>(root->subsections().get()));
    // The drawer's rows are dark and offer no add; the birds are no partner's, so no sign-in prompt.
    EXPECT_EQ(picker->displayStyle(), 1);
    EXPECT_EQ(picker->tableView()->backgroundColor(), TSColorPalette::darkTableBackgroundColor());
    EXPECT_TRUE(picker->hideAddSectionButtons());
    EXPECT_FALSE(picker->showSignInPromptView());
    EXPECT_FALSE(picker->signInPromptView());
    root->subsections()->sectionPickerDidPickSection(*picker, section("rivers"), QString());
    run(0.6);
    EXPECT_EQ(
        root->subsections()->subsectionNavigationSelections(), QStringList { QStringLiteral("Rivers") });
    ASSERT_EQ(nav()->stack().size(), 3u);
    const auto rivers = top();
    EXPECT_EQ(rivers->usageFromContextDict().value(QStringLiteral("source")).toString(),
        QStringLiteral("masthead"));
    EXPECT_TRUE(birds->isShowingDrawer()) << "the timeline right below the top keeps its drawer";

    root->sections()->showFeedForSection(section("weather"), true);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 4u);
    EXPECT_FALSE(birds->isShowingDrawer()) << "two places below the top, the drawer closes";
    // Its closing logged the drawer's navigation with what was picked there.
    const auto logged = std::find_if(events.begin(), events.end(), [&](const auto& event) {
        return event
            == std::static_pointer_cast<TSUsageEvent>(root->subsections()->subsectionNavigationUsageEvent());
    });
    ASSERT_NE(logged, events.end());
    const auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(*logged);
    EXPECT_EQ(v1->interactionDataValueForKey(QStringLiteral("tap")).toInt32(), 1);
    EXPECT_EQ(v1->interactionDataValueForKey(QStringLiteral("selections")).elements().size(), 1u);

    const auto weather = top();
    for (const auto& [timeline, paused] :
        { std::pair { birds, true }, { rivers, true }, { weather, false } }) {
        ASSERT_TRUE(timeline->sectionViewEventV2()) << timeline->selectedFeed()->identifier().toStdString();
        EXPECT_EQ(timeline->sectionViewEventV2()->isPaused(), paused)
            << timeline->selectedFeed()->identifier().toStdString();
    }
    // Back down, the timeline now on top runs again.
    nav()->popViewControllerAnimated(false);
    run(0.1);
    EXPECT_FALSE(rivers->sectionViewEventV2()->isPaused());
}

// The feeds the item source may drop are those no screen shows; the prefetch takes the given feeds
// and then the person's first sections that need loading, up to the configured count.
TEST_F(NanoRootTest, FeedsNoScreenShowsAreUncachedAndTheFirstSectionsPrefetched)
{
    openSection("birds");
    const auto elsewhere = itemSource->feedForSection(section("elsewhere"));
    EXPECT_EQ(identifiersOf(root->feedLoading()->sectionsToUncache()),
        std::vector<QString> { QStringLiteral("elsewhere") });

    // Every contents feed loaded and then marked stale, but for birds, which stays fresh.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(1.0 / 60);
        for (const char* id : { "birds", "rivers", "weather" })
            if (itemSource->feedForSection(section(id))->isLoading())
                return false;
        return true;
    }));
    for (const char* id : { "rivers", "weather" })
        itemSource->feedForSection(section(id))->setNeedsRefresh(true);
    itemSource->feedForSection(section("birds"))->setNeedsRefresh(false);

    struct Row {
        const char* name;
        int count;
        std::vector<QString> expected;
    };
    const Row rows[] = {
        { "none configured", 0, {} },
        { "one", 1, { "elsewhere", "rivers" } },
        { "more than need loading", 5, { "elsewhere", "rivers", "weather" } },
    };
    for (const Row& row : rows) {
        platform::UserDefaults::standard()->setObject("FeedFetchNumberOfPagesToPrefetch", Value(row.count));
        std::vector<QString> ids;
        for (const auto& feed : root->feedLoading()->feedsToPrefetch({ elsewhere }))
            ids.push_back(feed->section()->identifier());
        EXPECT_EQ(ids, row.expected) << row.name;
    }
}

// The tab interface, switched on while the reader runs: its tabs come in under the cover stories,
// the status bar hides over any screen but the tabs, the notifications tab is the activity list, and
// a reset of the user makes the tabs again.
TEST_F(NanoRootTest, TheTabInterfaceComesOnAndItsNotificationsTabOpensTheirSections)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool("DisableFirstLaunchSetup", true);
    TSPreferences::sharedInstance()->setInternalTesting(true);
    defaults->setObject("DebugInterfaceType", Value(2));
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 2);
    platform::NotificationCenter::defaultCenter().post(TSUserDidChangeSettingNotification, {},
        Value(Value::Dictionary { { "settingName", "DebugInterfaceType" } }));
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 2u);
    const auto tabs = std::dynamic_pointer_cast<TSNanoTabBarController>(nav()->stack().front());
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(top());
    EXPECT_TRUE(top()->selectedFeed()->isCoverStoriesFeed());
    EXPECT_FALSE(root->timelines()->timelineViewControllerShouldShowCloseButton(*top()))
        << "nothing below but the tabs";
    EXPECT_TRUE(root->status()->canBleedIntoStatusBar());
    EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
    // The timeline's header reaches up into the hidden status bar's place.
    ASSERT_TRUE(top()->selectedGridView() && top()->selectedGridView()->headerView());
    EXPECT_EQ(top()->selectedGridView()->headerView()->frame().size.height, 54);
    look("7-tab-timeline-header");

    nav()->popViewControllerAnimated(false);
    run(0.6);
    EXPECT_EQ(platform::Application::shared().isStatusBarHidden(), tabs->prefersStatusBarHidden());
    tabs->setSelectedIndex(2);
    run(0.6);
    const auto list = root->tabBar()->notificationListViewController();
    ASSERT_TRUE(list) << "the third tab is the activity list";
    EXPECT_TRUE(root->isNotificationsListShowing());
    look("7-tab-notifications");

    auto link = std::make_shared<TSSectionLink>();
    link->setIdentifier(QStringLiteral("rivers"));
    link->setDisplayName(QStringLiteral("Rivers"));
    auto notification = std::make_shared<TSNotification>();
    notification->setText(QStringLiteral("Ann liked a story you flipped"));
    notification->setSectionLinks({ link });
    root->tabBar()->notificationListViewControllerDidSelectNotification(*list, notification);
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("rivers"));
    // One naming no section opens nothing, and says so.
    {
        testsupport::ExpectAssertions said(1);
        root->tabBar()->notificationListViewControllerDidSelectNotification(
            *list, std::make_shared<TSNotification>());
        EXPECT_TRUE(
            said.assertionMessages().join(' ').contains(QStringLiteral("Couldn't find section link")));
    }
    EXPECT_EQ(nav()->stack().size(), 2u);

    // A pick in the search tab opens its section saying it came from the search, with the term and
    // the way out.
    nav()->popViewControllerAnimated(false);
    run(0.6);
    std::shared_ptr<TSNanoSearchViewController> searchTab;
    for (const auto& tab : tabs->viewControllers())
        if (auto search = std::dynamic_pointer_cast<TSNanoSearchViewController>(tab))
            searchTab = search;
    ASSERT_TRUE(searchTab && searchTab->didSelectSection);
    searchTab->didSelectSection(section("weather"), QStringLiteral("wea"), QStringLiteral("results"));
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("weather"));
    const platform::Value context = top()->usageFromContextDict();
    EXPECT_EQ(context.value(QStringLiteral("searchTerm")).toString(), QStringLiteral("wea"));
    EXPECT_EQ(context.value(QStringLiteral("exitPath")).toString(), QStringLiteral("results"));

    // A search for a term asked from a timeline goes back to the tabs and searches on the search tab.
    root->quickSearch()->showSearchWithTerm(QStringLiteral("riv"));
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(tabs->selectedViewController().get(), static_cast<TSNanoViewController*>(searchTab.get()));
    EXPECT_EQ(searchTab->searchTextField()->text(), QStringLiteral("riv"));
    EXPECT_FALSE(root->quickSearch()->isPresented()) << "the tabs search on their own tab";

    // The person signs out of everything: new tabs at the bottom, and back to them.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    const auto newTabs = std::dynamic_pointer_cast<TSNanoTabBarController>(nav()->top());
    ASSERT_TRUE(newTabs);
    EXPECT_NE(newTabs, tabs);
    EXPECT_EQ(root->tabBar()->nanoTabBarController(), newTabs);
}

// The section the reader was left on comes back at launch, on its page, from the stories it kept.
TEST_F(NanoRootTest, ARestoredSectionReopensOnItsPageFromTheStoredStories)
{
    std::vector<std::shared_ptr<TSItem>> stored;
    for (int i = 0; i < 30; ++i)
        stored.push_back(TSItemFactory::itemFromFeedDictionary(
            Value(Value::Dictionary { { "type", "post" }, { "id", QStringLiteral("rivers-%1").arg(i) },
                { "title", QStringLiteral("River story %1").arg(i) } })));
    auto feed = itemSource->feedForSection(section("rivers"));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(0.05);
        return !feed->isLoading();
    })) << "the first launch's fetch does not end";
    feed->setItems(stored);
    // The contents under the timeline refresh their tiles' feeds; with the service away, the stored
    // stories stand.
    refuseFeeds = true;
    window.reset();
    root.reset();
    run(0);
    window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    setTouchedWindow(window);
    root = TSRootViewController::create<Root>(section("rivers"), 1, rootEnvironment);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    run(0.6);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->selectedFeed(), feed);
    EXPECT_EQ(top()->flipViewController()->selectedIndex(), 1);
    EXPECT_FALSE(root->isRestoringSectionOnLaunch());
    ASSERT_GT(top()->pages().size(), 1u);
    const auto& shown = top()->pages()[1]->items();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::find(stored.begin(), stored.end(), shown.front()), stored.end());
    look("restored-section");
}

// Stale cover stories are not brought back at launch when they are about to reload after a long
// time away; another section, or the cover stories without a reload due, come back on their page.
TEST_F(NanoRootTest, TheCoverStoriesAreNotRestoredWhenAnAutomaticReloadIsDue)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject("AutomaticReloadMinimumTimeIntervalAway", Value(1800.0));
    // The reload after a long time away is the simple interface's.
    TSPreferences::sharedInstance()->setInternalTesting(true);
    defaults->setObject("DebugInterfaceType", Value(1));
    TSReachability::setInternetReachabilityForTesting(TSReachability::create(
        []() -> std::optional<std::uint32_t> { return TSReachability::kFlagReachable; }));
    const auto cover = TSSectionManager::defaultManager()->coverStoriesSection();
    struct Case {
        const char* name;
        std::shared_ptr<TSSection> section;
        double away;
        bool restored;
    };
    for (const Case& c : { Case { "cover stories, reload due", cover, 4000, false },
             Case { "cover stories, back soon", cover, 60, true },
             Case { "another section, reload due", section("rivers"), 4000, true } }) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<TSItem>> stored;
        for (int i = 0; i < 30; ++i)
            stored.push_back(TSItemFactory::itemFromFeedDictionary(
                Value(Value::Dictionary { { "type", "post" }, { "id", QStringLiteral("kept-%1").arg(i) },
                    { "title", QStringLiteral("Kept story %1").arg(i) } })));
        const auto feed = itemSource->feedForSection(c.section);
        feed->setItems(stored);
        refuseFeeds = true;
        defaults->setObject(
            TSItemSource::kBackgroundTimeKey, Value(platform::Clock::current()->now() - c.away));
        window.reset();
        root.reset();
        run(0);
        ASSERT_EQ(TSItemSource::shouldTryAutomaticReloadAfterReturningToApp(), c.away > 1800);
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        setTouchedWindow(window);
        root = TSRootViewController::create<Root>(c.section, 1, rootEnvironment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0.6);
        EXPECT_EQ(root->restoreSection(), nullptr) << "the restore is spent either way";
        const bool shown
            = top() && top()->selectedFeed() == feed && top()->flipViewController()->selectedIndex() == 1;
        EXPECT_EQ(shown, c.restored);
    }
    TSReachability::setInternetReachabilityForTesting(nullptr);
    defaults->removeObjectForKey("DebugInterfaceType");
}

// The contents' search opens over the stack (the phone's pages have no search bar of their own to
// grow into); when the search is done the page leaves its searching look. Over a notification list,
// status-bar taps stop scrolling it while a search is up, and scroll it again after.
TEST_F(NanoRootTest, TheContentsSearchOpensOverTheStackAndTakingItDownEndsTheSearchingLook)
{
    const auto contents = std::dynamic_pointer_cast<TSNanoTOCViewController>(nav()->top());
    ASSERT_TRUE(contents);
    const auto page = contents->selectedTOCView();
    ASSERT_TRUE(page);
    page->fakeTapOnSearch();
    run(0.6);
    const auto search = root->quickSearch()->quickSearchPresentationController();
    ASSERT_TRUE(search && search->isPresented());
    EXPECT_EQ(search->parentView(), contents->view());
    EXPECT_TRUE(page->isSearching());
    look("contents-search");
    root->quickSearch()->searchPresentationControllerDidFinishSearching(*search);
    run(0.6);
    EXPECT_FALSE(search->isPresented());
    EXPECT_FALSE(page->isSearching()) << "the page keeps its searching look";

    root->tabBar()->pushNotificationsViewController();
    run(0.6);
    const auto list = std::dynamic_pointer_cast<TSNotificationListViewController>(nav()->top());
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->scrollsToTop());
    root->quickSearch()->presentQuickSearchForSearchView(nullptr, false);
    run(0.6);
    ASSERT_TRUE(search->isPresented());
    EXPECT_FALSE(list->scrollsToTop());
    root->quickSearch()->searchPresentationControllerDidFinishSearching(*search);
    run(0.6);
    EXPECT_TRUE(list->scrollsToTop());
}

// With no account to post from, compose says so in one OK-only alert whose words follow the kind of
// post, and nothing else opens.
TEST_F(NanoRootTest, ComposeWithoutAnAccountShowsTheLoginAlertForItsKind)
{
    auto item = TSItemFactory::itemFromFeedDictionary(
        Value(Value::Dictionary { { "type", "post" }, { "id", "p1" }, { "title", "Story" } }));
    ASSERT_TRUE(item);
    item->setServiceName(QStringLiteral("flickr"));
    const auto loc = [](const char* key) { return TSLocalizedStringForKey(QString::fromLatin1(key)); };
    struct Case {
        const char* name;
        bool withItem;
        std::int32_t type;
        QString title, message;
    };
    const QString flickrTitle = platform::format(loc("LOGIN_ALERT_TITLE"), QStringLiteral("Flickr"));
    for (const Case& c : { Case { "a new post", false, TSSocialRequestTypeCompose, loc("LOGIN_BUTTON"),
                               loc("LOGIN_ALERT_COMPOSE_MSG") },
             Case { "a share with comment", true, TSSocialRequestTypeShareWithComment, flickrTitle,
                 loc("LOGIN_ALERT_SHARE_MSG") },
             Case { "a reply", true, TSSocialRequestTypeReply, flickrTitle,
                 platform::format(loc("LOGIN_ALERT_DEFAULT_MSG"), QStringLiteral("Flickr")) } }) {
        SCOPED_TRACE(c.name);
        root->showComposeForItem(c.withItem ? item : nullptr, c.type);
        run(0.1);
        const auto alerts = platform::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        const auto& alert = alerts.front();
        // The service is named as the service manager knows it; this one only by its identifier.
        EXPECT_EQ(alert->message().toLower(), c.message.toLower());
        EXPECT_EQ(alert->title().toLower(), c.title.toLower());
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->cancelButtonIndex(), -1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), loc("OK_BUTTON"));
        alert->dismissWithClickedButtonIndex(0, false);
        run(0.6);
        EXPECT_FALSE(root->presentedViewController()) << "no sign-in opens";
    }
}

// The social card takes a sheet on screen away for good (the next sheet gets a popover of its own),
// and is told where the person came from by the section-viewing event of the timeline on show.
TEST_F(NanoRootTest, TheSocialCardDropsTheVisibleSheetAndTakesTheSectionViewingFrom)
{
    openSection("birds");
    ASSERT_TRUE(top() && top()->sectionViewEventV1());
    const Value viewingFrom = top()->sectionViewEventV1()->interactionDataValueForKey(QStringLiteral("from"));
    ASSERT_FALSE(viewingFrom.isNull());
    root->sections()->setUsageFromContextDictionary(
        TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("elsewhere"), nullptr, nullptr));
    root->itemActions()->showPopoverForViewController(
        std::make_shared<platform::ViewController>(), root->view()->bounds(), root->view(), true);
    run(0.6);
    const auto sheet = root->popoverController();
    ASSERT_TRUE(sheet && sheet->isPopoverVisible());

    const auto item = top()->selectedFeed()->items().front();
    root->social()->showSocialCardForItem(item);
    run(0.6);
    EXPECT_FALSE(root->popoverController());
    EXPECT_FALSE(sheet->isPopoverVisible());
    const auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(nav()->top());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->usageFromContextDict(), viewingFrom);
}

// A sign-in presented over the contents tells the person that coming back from Facebook's app lands
// on the contents' tile; over anything else it has nothing of its own to say.
TEST_F(NanoRootTest, APresentedSignInOverTheContentsTellsOfTheWayBackToTheTile)
{
    const auto facebookText = [this] {
        const auto presented
            = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
        const auto screen = presented
            ? std::dynamic_pointer_cast<TSAccountSetupViewController>(presented->topViewController())
            : nullptr;
        return screen ? screen->facebookSSOStatusLabelText() : QStringLiteral("<no sign-in>");
    };
    ASSERT_TRUE(std::dynamic_pointer_cast<TSNanoTOCViewController>(nav()->top()));
    root->accounts()->presentAccountSetupControllerWithServiceNamed(
        QStringLiteral("flickr"), nullptr, 0, QString(), QString());
    run(0.6);
    EXPECT_EQ(
        facebookText(), TSLocalizedStringForKey(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_TOC_TILE")));
    root->dismissPresentedViewControllers(false, {});
    run(0.6);

    openSection("birds");
    root->accounts()->presentAccountSetupControllerWithServiceNamed(
        QStringLiteral("flickr"), nullptr, 0, QString(), QString());
    run(0.6);
    EXPECT_EQ(facebookText(), TSLocalizedStringForKey(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG")))
        << "the screen's own words";
    root->dismissPresentedViewControllers(false, {});
    run(0.6);
}

// A section item has no link to share until its section is shortened: compose and the flip sheet ask
// for the short link first (the progress shows meanwhile), and go on once it is there; a failed
// shortening shows its alert and nothing else.
TEST_F(NanoRootTest, ASectionItemIsShortenedBeforeItIsComposedOrFlipped)
{
    std::atomic<bool> fail { false };
    std::atomic<int> asked { 0 };
    server.server().Get(
        R"(/v1/social/shortenSection/.*)", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            if (fail) {
                res.status = 500;
                return;
            }
            res.set_content(R"({"success":true,"meta":{"short":"https://tsry.co/s1"}})", "application/json");
        });
    // A root with the program's own shortener.
    rootEnvironment.makeURLShortener = [] { return std::make_shared<TSURLShortener>(); };
    window.reset();
    root.reset();
    run(0);
    window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    setTouchedWindow(window);
    root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, rootEnvironment);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    run(0.6);
    const auto loc = [](const char* key) { return TSLocalizedStringForKey(QString::fromLatin1(key)); };
    const auto shownAlert = [] {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.front();
    };
    const auto settle = [&] {
        testsupport::pumpUntil([&] {
            run(0.05);
            return !root->urlShorteningProgressView();
        });
        run(0.6);
    };

    // A failed shortening: its alert, and no compose.
    fail = true;
    auto failing = TSSectionItem::itemWithSection(section("rivers"));
    root->showComposeForItem(failing, TSSocialRequestTypeCompose);
    EXPECT_TRUE(root->urlShorteningProgressView());
    settle();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->title(), loc("SHARE_ERROR_TITLE"));
    EXPECT_TRUE(failing->shortURLString().isEmpty());
    shownAlert()->dismissWithClickedButtonIndex(0, false);
    run(0.6);

    // Shortened, compose goes on: here, with no account, to the login alert.
    fail = false;
    auto shortened = TSSectionItem::itemWithSection(section("weather"));
    root->showComposeForItem(shortened, TSSocialRequestTypeCompose);
    EXPECT_TRUE(root->urlShorteningProgressView());
    settle();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(shortened->shortURLString(), QStringLiteral("https://tsry.co/s1"));
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->message(), loc("LOGIN_ALERT_COMPOSE_MSG"));
    shownAlert()->dismissWithClickedButtonIndex(0, false);
    run(0.6);

    // The flip sheet likewise opens once the link is there.
    auto flipped = TSSectionItem::itemWithSection(section("birds"));
    root->magazines()->showQuickPickUIForItem(flipped, false);
    EXPECT_TRUE(root->urlShorteningProgressView());
    EXPECT_FALSE(root->popoverController() && root->popoverController()->isPopoverVisible());
    settle();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(flipped->shortURLString().isEmpty());
    ASSERT_TRUE(root->popoverController());
    EXPECT_TRUE(root->popoverController()->isPopoverVisible());
    root->dismissPopoverAnimated(false);
    run(0.6);
}

// The testers' label lists the images loading, each under its item's title when it has one.
TEST_F(NanoRootTest, TheImageLoadingLabelListsTheLoadsAtTheBottom)
{
    auto image = TSRemoteImage::remoteImageFromDictionary(
        Value(Value::Dictionary { { "mediumURL", "https://img.example/a.jpg" } }));
    auto item = TSItemFactory::itemFromFeedDictionary(
        Value(Value::Dictionary { { "type", "post" }, { "id", "p1" }, { "title", "Story" } }));
    ASSERT_TRUE(image);
    ASSERT_TRUE(item);
    image->setItem(item);
    const Value loads(Value::Dictionary {
        { "https://img.example/a.jpg", Value(std::static_pointer_cast<platform::Object>(image)) },
        { "https://img.example/b.jpg", Value(QString()) } });
    EXPECT_EQ(TSNanoRootStatus::imageLoadingStatusText(loads),
        QStringLiteral("Story:\nhttps://img.example/a.jpg\n\nhttps://img.example/b.jpg"));

    TSPreferences::sharedInstance()->setInternalTesting(true);
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool("ShowImageLoadingStatus", true);
    platform::NotificationCenter::defaultCenter().post(
        kTSDebugImageLoaderStatusChangedNotification, {}, loads);
    const auto label = root->status()->debugImageLoadingLabel();
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->isHidden());
    EXPECT_FLOAT_EQ(label->frame().maxY(), root->view()->bounds().size.height);
    EXPECT_FLOAT_EQ(label->frame().size.width, root->view()->bounds().size.width);
    look("8-image-loading-label");
    defaults->setBool("ShowImageLoadingStatus", false);
    platform::NotificationCenter::defaultCenter().post(
        kTSDebugImageLoaderStatusChangedNotification, {}, loads);
    EXPECT_TRUE(label->isHidden());
}

// A section opened from a timeline carries to its own timeline how the person got there: which
// kind of view was tapped, the group the section came in, and how that group was drawn.
TEST_F(NanoRootTest, ASectionTappedInATimelineRecordsTheViewItCameFrom)
{
    auto listBox = std::make_shared<TSNanoTimelinePageboxView>();
    auto gridBox = std::make_shared<TSNanoTimelinePageboxView>();
    const auto group = std::make_shared<TSSectionGroup>();
    group->setIdentifier(QStringLiteral("harbour"));
    group->setStrategy(QStringLiteral("topical"));
    const auto boxFor = [&](const char* type) {
        auto item = std::make_shared<TSSectionGroupItem>();
        auto boxGroup = std::make_shared<TSSectionGroup>();
        boxGroup->setRenderHints(
            Value(Value::Array { Value(Value::Dictionary { { "type", QString::fromUtf8(type) } }) }));
        item->setSectionGroup(boxGroup);
        return item;
    };
    listBox->setItem(boxFor("pageboxList"));
    gridBox->setItem(boxFor("pageboxGrid"));
    auto groupView = std::make_shared<TSNanoTimelineSectionItemGroupView>();
    auto sectionItem = std::make_shared<TSNanoTimelineSectionItemView>();
    auto insideSectionItem = std::make_shared<platform::View>();
    sectionItem->addSubview(insideSectionItem);
    auto elsewhere = std::make_shared<platform::View>();

    struct Row {
        const char* name;
        platform::View* view;
        QString source;
        QString style;
    };
    const Row rows[] = {
        { "list pagebox", listBox.get(), "pagebox", "list" },
        { "grid pagebox", gridBox.get(), "pagebox", "grid" },
        { "section group", groupView.get(), "pagebox", "grid" },
        { "inside a section item", insideSectionItem.get(), "sectionItem", QString() },
        { "anything else", elsewhere.get(), QString(), QString() },
    };
    openSection("birds");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString from = top()->selectedFeed()->section()->identifier();
        auto next = section(QStringLiteral("next-%1").arg(nav()->stack().size()));
        next->setParentGroup(group);
        // The timeline passes the tapped item view on with the section.
        if (auto* itemView = dynamic_cast<TSNanoTimelineItemView*>(row.view))
            top()->gridViewDidTapSection(*top()->selectedGridView(), next, itemView);
        else
            root->timelines()->timelineViewControllerDidTapToShowSection(*top(), next, row.view);
        run(0.6);
        ASSERT_EQ(top()->selectedFeed()->section(), next);
        const Value context = top()->usageFromContextDict();
        EXPECT_EQ(context.value("source").toString(), row.source);
        EXPECT_EQ(context.value("presentationStyle").toString(), row.style);
        const bool fromGroup = row.source == QStringLiteral("pagebox");
        EXPECT_EQ(context.value("sectionGroupIdentifier").toString(),
            fromGroup ? QStringLiteral("harbour") : QString());
        EXPECT_EQ(
            context.value("originSectionIdentifier").toString(), row.source.isEmpty() ? QString() : from);
    }
}

// An album without a section of its own opens as a feed of exactly its pictures, which neither
// reloads nor grows; show-all puts the section's whole feed in place of the timeline.
TEST_F(NanoRootTest, AnAlbumOpensItsPicturesAndShowAllReplacesTheTimeline)
{
    openSection("birds");
    auto album = std::make_shared<TSAlbum>();
    album->setRemoteID(QStringLiteral("album-7"));
    album->setTitle(QStringLiteral("Herons at dusk"));
    std::vector<std::shared_ptr<TSItem>> pictures;
    for (int i = 0; i < 3; ++i) {
        auto picture = std::make_shared<TSPicture>();
        picture->setRemoteID(QStringLiteral("picture-%1").arg(i));
        pictures.push_back(picture);
    }
    album->setItems(pictures);
    auto albumView = std::make_shared<TSNanoTimelineAlbumView>();
    albumView->setItem(album);
    top()->gridViewDidTapItemView(*top()->selectedGridView(), *albumView);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 3u);
    const auto feed = top()->selectedFeed();
    EXPECT_EQ(feed->identifier(), QStringLiteral("album-7"));
    EXPECT_EQ(feed->section()->displayName(), QStringLiteral("Herons at dusk"));
    EXPECT_FALSE(feed->section()->canAddToTessary());
    EXPECT_EQ(feed->items(), pictures);
    EXPECT_TRUE(feed->isSynthetic());
    EXPECT_FALSE(feed->canReload());
    EXPECT_FALSE(feed->canLoadMoreItems());
    EXPECT_EQ(top()->usageFromContextDict().value("source").toString(), QStringLiteral("item-album"));
    look("8-album");

    nav()->popViewControllerAnimated(false);
    run(0.6);
    const auto timeline = top();
    timeline->gridViewDidTapProgressViewShowAllItems(*timeline->selectedGridView());
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), 2u);
    EXPECT_EQ(top(), timeline) << "the same timeline shows the whole feed";
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("birds"));
    EXPECT_EQ(
        top()->usageFromContextDict().value("source").toString(), QStringLiteral("showAllItemsGoogleReader"));
}

// The header's menu button goes back in the tab interface, opens the drawer in the simple one and
// the content guide otherwise; while the drawer shows it closes it. Search opens the quick search.
TEST_F(NanoRootTest, TheTimelinesMenuAndSearchButtonsAnswerByInterface)
{
    auto defaults = platform::UserDefaults::standard();
    TSPreferences::sharedInstance()->setInternalTesting(true);
    const auto menu = [&] {
        platform::sendUpResponderChain(
            static_cast<platform::View*>(top()->headerView()), kTSNanoSidebarButtonTapped, nullptr);
        run(0.6);
    };
    openSection("birds");
    defaults->setObject("DebugInterfaceType", Value(0));
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 0);
    menu();
    EXPECT_TRUE(TSNanoContentGuideViewController::isContentGuideScreen(nav()->top().get()));
    look("9-menu-guide");
    nav()->popViewControllerAnimated(false);
    run(0.6);

    root->drawers()->showTOCDrawer();
    run(0.6);
    ASSERT_TRUE(root->drawers()->isShowingTOCDrawer());
    menu();
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());
    EXPECT_EQ(nav()->stack().size(), 2u);

    platform::sendUpResponderChain(
        static_cast<platform::View*>(top()->headerView()), kTSNanoSearchButtonTapped, nullptr);
    run(0.6);
    ASSERT_TRUE(root->quickSearch()->quickSearchPresentationController());
    EXPECT_TRUE(root->quickSearch()->quickSearchPresentationController()->isPresented());
    root->quickSearch()->temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
    run(0.6);

    defaults->setObject("DebugInterfaceType", Value(2));
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 2);
    menu();
    EXPECT_EQ(nav()->stack().size(), 1u) << "the tab interface's menu goes back";
}

// An item zoomed over the screen takes the status bar with it and gives it back as it leaves.
TEST_F(NanoRootTest, AFullScreenItemHidesTheStatusBarUntilItLeaves)
{
    openSection("birds");
    platform::Application::shared().setStatusBarHidden(false);
    platform::sendUpResponderChain(top()->view().get(), kTSNanoWillEnterFullScreen, nullptr);
    EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(root->prefersStatusBarHidden());
    platform::sendUpResponderChain(top()->view().get(), kTSNanoWillExitFullScreen, nullptr);
    EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
    platform::sendUpResponderChain(top()->view().get(), kTSNanoDidExitFullScreen, nullptr);
    EXPECT_FALSE(root->prefersStatusBarHidden());
}

// Turning the simple interface on puts the cover stories at the bottom of the stack, in place of the
// contents, which stay in the drawer; the menu there opens the drawer. A later reset keeps that
// bottom.
TEST_F(NanoRootTest, TheSimpleInterfaceStandsOnTheCoverStories)
{
    openSection("birds");
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool("DisableFirstLaunchSetup", true);
    defaults->setObject("DebugInterfaceType", Value(1));
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 1);
    platform::NotificationCenter::defaultCenter().post(TSUserDidChangeSettingNotification, {},
        Value(Value::Dictionary { { "settingName", "DebugInterfaceType" } }));
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    const auto cover = top();
    ASSERT_TRUE(cover);
    EXPECT_EQ(nav()->stack().front(), cover);
    EXPECT_TRUE(cover->selectedFeed()->isCoverStoriesFeed());
    EXPECT_EQ(root->selectedFeed(), cover->selectedFeed());
    EXPECT_FALSE(root->timelines()->timelineViewControllerShouldShowCloseButton(*cover));
    look("10-simple-cover");

    platform::sendUpResponderChain(
        static_cast<platform::View*>(cover->headerView()), kTSNanoSidebarButtonTapped, nullptr);
    run(0.6);
    EXPECT_TRUE(root->drawers()->isShowingTOCDrawer());
    root->drawers()->hideTOCDrawerAnimated(false, {});
    run(0.6);

    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(nav()->stack().front(), cover) << "the cover stories stay at the bottom";
}

// With the testers' setting, the simple interface keeps its quick search in the search drawer on
// the right: asking for the search opens the drawer, Escape closes it and keeps its search, a section
// picked there replaces the screen at the bottom of the stack, and Escape from that section goes
// back to the cover stories.
TEST_F(NanoRootTest, TheSimpleInterfacesSearchDrawerHoldsTheQuickSearch)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool("DisableFirstLaunchSetup", true);
    defaults->setObject("DebugInterfaceType", Value(1));
    defaults->setBool("DebugPhoneSearchInDrawer", true);
    platform::NotificationCenter::defaultCenter().post(TSUserDidChangeSettingNotification, {},
        Value(Value::Dictionary { { "settingName", "DebugInterfaceType" } }));
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    ASSERT_TRUE(top() && top()->selectedFeed()->isCoverStoriesFeed());

    root->quickSearch()->presentQuickSearchForSearchView(nullptr, true);
    run(0.6);
    ASSERT_TRUE(root->drawers()->isShowingSearchDrawer());
    const auto drawer = root->drawers()->searchDrawerNavigationController();
    ASSERT_TRUE(drawer);
    const auto search = root->quickSearch()->quickSearchPresentationController();
    ASSERT_TRUE(search && search->isPresented());
    EXPECT_EQ(search->parentView(), drawer->view());
    EXPECT_FALSE(root->quickSearch()->isPresentedOverStack());
    // Its box is a bar along the drawer's top, with room below it for the results.
    ASSERT_TRUE(search->searchBar());
    const platform::Rect box
        = search->searchBar()->convertRectToView(search->searchBar()->bounds(), drawer->view().get());
    EXPECT_FLOAT_EQ(box.origin.y, 10);
    EXPECT_LT(box.size.height, 60);
    EXPECT_FLOAT_EQ(box.size.width, drawer->view()->bounds().size.width);
    EXPECT_LT(nav()->view()->frame().origin.x, 0) << "the stack moves to the left";

    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    EXPECT_FALSE(root->drawers()->isShowingSearchDrawer());
    EXPECT_TRUE(search->isPresented()) << "the drawer opens on the same search next time";
    EXPECT_EQ(nav()->stack().size(), 1u);

    root->quickSearch()->presentQuickSearchForSearchView(nullptr, false);
    run(0.6);
    ASSERT_TRUE(root->drawers()->isShowingSearchDrawer());
    // Nothing typed: the pick comes from what the search shows before a term, the simple guide.
    root->quickSearch()->searchPresentationControllerDidSelectSection(
        *search, section("birds"), QString(), QString());
    run(0.6);
    EXPECT_FALSE(root->drawers()->isShowingSearchDrawer());
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("birds"));
    EXPECT_EQ(top()->usageFromContextDict().value(QStringLiteral("source")).toString(),
        QStringLiteral("simple_content_guide"));
    // A pick among the results of a term is a search's.
    root->quickSearch()->presentQuickSearchForSearchView(nullptr, false);
    run(0.6);
    search->setSearchTerm(QStringLiteral("riv"));
    root->quickSearch()->searchPresentationControllerDidSelectSection(
        *search, section("rivers"), QStringLiteral("riv"), QString());
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_EQ(top()->selectedFeed()->section()->identifier(), QStringLiteral("rivers"));
    EXPECT_EQ(
        top()->usageFromContextDict().value(QStringLiteral("source")).toString(), QStringLiteral("search"));
    EXPECT_EQ(
        top()->usageFromContextDict().value(QStringLiteral("searchTerm")).toString(), QStringLiteral("riv"));

    EXPECT_TRUE(root->escapeCurrentView());
    run(0.6);
    ASSERT_EQ(nav()->stack().size(), 1u);
    EXPECT_TRUE(top()->selectedFeed()->isCoverStoriesFeed());
    EXPECT_FALSE(root->escapeCurrentView()) << "nothing is left to close on the cover stories";
}

// The sub-section drawer's partner prompt: its sign-in button opens the service's sign-in, a link
// in its text opens as a web page.
TEST_F(NanoRootTest, TheDrawersPartnerPromptSignsInAndOpensItsLinks)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    openSection("birds");
    root->timelines()->timelineViewControllerDidTapFSSButton(*top());
    run(0.6);
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
        root->subsections()->subsectionNavigationController()->viewControllers().front());
    ASSERT_TRUE(picker);
    TSSignInPromptView prompt;
    prompt.setSubscriptionServiceIdentifier(QStringLiteral("flickr"));
    TSButton button;
    picker->signInPromptViewDidTapSignInButton(prompt, button);
    run(0.6);
    ASSERT_TRUE(root->accounts()->ownAccountScreens().serviceSignIn());
    EXPECT_TRUE(root->presentedViewController());
    root->dismissViewController(false);
    run(0.6);

    picker->signInPromptViewDidTapURL(
        prompt, platform::URL(QStringLiteral("https://partner.example/subscribe")));
    run(0.6);
    const auto web = root->web()->topWebViewController();
    ASSERT_TRUE(web);
}

// A pick in the sub-section drawer of a service that keeps its sub-sections switches the timeline
// under the drawer to the pick, instead of opening a timeline above it (a service that does not
// keep them opens one above, as the drawer's test shows).
TEST_F(NanoRootTest, ASubsectionPickOfAKeepingServiceSwitchesTheTimelineUnderTheDrawer)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native",)"
        R"("preserveFSSWhenNavigatingSubsections":true}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    auto pictures = section("flickr");
    pictures->setServiceName(QStringLiteral("flickr"));
    root->sections()->showFeedForSection(pictures, false);
    run(0.6);
    const auto timeline = top();
    ASSERT_TRUE(timeline);
    const std::size_t depth = nav()->stack().size();
    root->timelines()->timelineViewControllerDidTapFSSButton(*timeline);
    run(0.6);
    ASSERT_TRUE(timeline->isShowingDrawer());
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
        root->subsections()->subsectionNavigationController()->viewControllers().front());
    ASSERT_TRUE(picker);
    auto friends = section("flickr/friends");
    friends->setServiceName(QStringLiteral("flickr"));
    root->subsections()->sectionPickerDidPickSection(*picker, friends, QString());
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), depth);
    EXPECT_EQ(top(), timeline);
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), QStringLiteral("flickr/friends"));
}

// A service may keep its timeline drawer's sub-sections from one opening and one timeline to the
// next; an account signed in drops them, and the next opening makes them again for the new account.
TEST_F(NanoRootTest, AnAccountSignedInMakesTheSubsectionDrawerAgain)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native",)"
        R"("preserveFSSWhenNavigatingSubsections":true}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    auto pictures = section("flickr");
    pictures->setServiceName(QStringLiteral("flickr"));
    TSUser::currentUser()->addTOCSection(pictures);
    root->sections()->showFeedForSection(pictures, true);
    run(0.6);
    auto openDrawer = [&] {
        const auto timeline = top();
        root->timelines()->timelineViewControllerDidTapFSSButton(*timeline);
        run(0.6);
        EXPECT_TRUE(timeline->isShowingDrawer());
        const auto made = root->subsections()->subsectionNavigationController();
        EXPECT_EQ(timeline->drawerViewController(), made);
        timeline->closeDrawerAnimated(false);
        run(0.1);
        return made;
    };
    const auto before = openDrawer();
    ASSERT_TRUE(before);
    EXPECT_EQ(openDrawer(), before) << "the service keeps its drawer between openings";

    root->presentAccountSetupControllerWithServiceNamed(QStringLiteral("flickr"));
    run(0.6);
    const auto signIn = root->accounts()->ownAccountScreens().serviceSignIn();
    ASSERT_TRUE(signIn);
    auto account = TSModelObject::createWithDictionary<TSAccount>(Value(
        Value::Dictionary { { "service", QStringLiteral("flickr") }, { "userid", QStringLiteral("9") } }));
    signIn->delegate()->accountSetupViewControllerDidFetchAccount(*signIn, account, false, QString(), 0);
    run(0.6);
    ASSERT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("flickr")));
    EXPECT_FALSE(root->subsections()->subsectionNavigationController());

    ASSERT_TRUE(top());
    const auto after = openDrawer();
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    ASSERT_EQ(after->viewControllers().size(), 1u);
    EXPECT_NE(after->viewControllers().front().get(), before->viewControllers().front().get());
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// In the person's own magazine the item sheet offers to make an item its cover: the feed's cover
// takes the item and the magazine's timeline turns back to its cover page.
TEST_F(NanoRootTest, AStoryInTheOwnMagazineBecomesItsCoverFromTheItemSheet)
{
    TSUser::currentUser()->setUserId(7);
    auto mine = section("magazine/mine");
    mine->setFeedType(QStringLiteral("magazine"));
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("7"));
    mine->setAuthor(author);
    ASSERT_TRUE(mine->isUserMagazine());
    root->sections()->showFeedForSection(mine, true);
    run(0.6);
    ASSERT_TRUE(top());
    const auto feed = top()->selectedFeed();
    testsupport::pumpUntil([&] { return feed->hasAttemptedLoad() && !feed->isLoading(); });
    run(0.6);
    ASSERT_FALSE(feed->items().empty());
    feed->setSectionCover(std::make_shared<TSSectionCover>());
    const auto flip = top()->flipViewController();
    ASSERT_TRUE(flip);
    flip->flipToNextView();
    run(1.0);
    ASSERT_GT(flip->selectedIndex(), 0);

    const auto item = feed->items().back();
    const auto sheet = root->itemActions()->actionSheetForItem(item);
    ASSERT_TRUE(sheet);
    std::shared_ptr<TSGridActionSheetButtonItem> promote;
    for (const auto& group : sheet->sections())
        for (const auto& button : group->buttonItems())
            if (button->title == TSLocString(QStringLiteral("ACTION_SHEET_PROMOTE_TO_COVER")))
                promote = button;
    ASSERT_TRUE(promote) << "the sheet offers no cover";
    promote->tapBlock();
    run(1.0);
    EXPECT_EQ(feed->sectionCover()->mainItem(), item);
    EXPECT_EQ(flip->selectedIndex(), 0) << "the timeline turns back to its cover";
}

// The swipe on a row of the sub-section drawer that marks its section read reaches the service.
TEST_F(NanoRootTest, ASwipeInTheSubsectionDrawerMarksTheSectionRead)
{
    server.server().Get(R"(/v1/social/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        requested << QString::fromStdString(req.path).section('/', 1, 3) + "?"
                + QString::fromStdString(req.get_param_value("sectionid"));
        res.set_content("{\"success\":true}", "application/json");
    });
    openSection("birds");
    ASSERT_FALSE(top()->selectedFeed()->items().empty());
    root->timelines()->timelineViewControllerDidTapFSSButton(*top());
    run(0.6);
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
        root->subsections()->subsectionNavigationController()->viewControllers().front());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->delegate());
    picker->delegate()->sectionPickerDidMarkAllAsReadForSection(*picker, top()->selectedFeed()->section());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !requestedSoFar().filter("readAll").isEmpty(); }));
    EXPECT_EQ(requestedSoFar().filter("readAll").front(), QStringLiteral("v1/social/readAll?birds"));
}

// The commentary button of an item zoomed over its page puts it back into the page, and the root
// opens the item's social card.
TEST_F(NanoRootTest, TheCommentaryOfAZoomedItemOpensOverItsPage)
{
    openSection("birds");
    const auto grid = top()->selectedGridView();
    ASSERT_TRUE(grid && !grid->itemViews().empty());
    auto& item = *grid->itemViews().front();
    item.setZoomed(true, false);
    run(0.5);
    ASSERT_TRUE(grid->isZoomed());
    const auto stackBefore = nav()->stack().size();
    auto commentary = std::make_shared<TSButton>();
    commentary->setContext(item.item());
    item.addSubview(commentary);
    commentary->addTarget(nullptr, kTSCommentaryButtonTapped, platform::ControlEventTouchUpInside);
    commentary->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.8);
    EXPECT_FALSE(grid->isZoomed());
    EXPECT_TRUE(
        nav()->stack().size() > stackBefore || root->presentedViewController() || root->isPopoverShown())
        << "the social card opens";
}
