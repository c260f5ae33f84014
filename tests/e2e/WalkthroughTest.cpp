#include "PadRootCoreTestSupport.h"

#include "DemoService.h"

#include "pad/root/TSPadItemPaging.h"
#include "pad/root/TSPadParts.h"
#include "pad/root/TSPadRootFlipping.h"
#include "pad/root/TSPadRootTOCFlow.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootTOCViewTile.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSPadContainerView.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "images/TSImageCache.h"
#include "layout/TSSelectedItemPage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "social/TSLikeButton.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

using platform::Value;
using Index = TSPadPageSequence::Index;

namespace {

constexpr Index kCover = TSPadPageSequence::coverPageIndex;
constexpr Index kFirstTOC = TSPadPageSequence::firstTOCPageIndex;
constexpr Index kFirstContent = 6;
constexpr double kFrame = 1.0 / 60;

// The demo service and the tablet root in one process, on the virtual clock, gone through the way a
// person goes. Each step's screen is written to a PNG and must differ from the one before.
class Walkthrough : public padrootcore::RootClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        advance(100);
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        options.resourcesFolder
            = qEnvironmentVariable("TESSARY_RESOURCES", QStringLiteral(TESSARY_SOURCE_RESOURCES));
        options.photoFolders = DemoService::defaultPhotoFolders();
        service = std::make_unique<DemoService>(options);
        QString error;
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        QDir().mkpath(TSDocumentsDirectory());
        // The application's own layers and item views, as its start installs them.
        installServiceLayers();
        TSPadParts::install();
        mailComposer = std::make_shared<platform::RecordingMailComposer>();
        platform::MailComposer::setShared(mailComposer);
        defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(service->port())));
        // A first launch takes its settings from the service, trusted here as a loopback origin.
        TSConfigUpdater::setTrustedTestOriginForTesting(service->baseURL());
        TSConfigUpdater::sharedUpdater()->beginUpdatingConfig();
        ASSERT_TRUE(testsupport::pumpUntil([] {
            return TSPreferences::sharedInstance()->feedFetchInitialCount() > 0;
        })) << "the settings did not arrive";
        folder = qEnvironmentVariable(
            "TESSARY_WALKTHROUGH_DIR", QStringLiteral(TESSARY_WALKTHROUGH_DEFAULT_DIR));
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        quit();
        // As the program ends: requests still waiting in the queue end now, while the loop exists.
        TSHTTPRequestQueue::sharedQueue()->shutDown();
        TSUser::setCurrentUser(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        TSPadParts::uninstall();
        platform::MailComposer::setShared(nullptr);
        padrootcore::uninstallItemViews();
        for (const char* key : { "Scheme", "Host", "DebugSkipCover", "UserHasVisitedAnySection" })
            defaults->removeObjectForKey(key);
        TSConfigUpdater::setTrustedTestOriginForTesting(QString());
        service.reset();
        RootClockTest::TearDown();
    }

    TSRootEnvironment environment()
    {
        TSRootEnvironment env = baseEnvironment(itemSource, sectionManager);
        env.showBanner = [](const TSRootEnvironment::Banner&) {};
        return env;
    }

    // Starts the reader's objects and shows the root on the window, as a launch does.
    void launch(bool landscape)
    {
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::defaultManager();
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        if (landscape)
            platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
    }

    // The application leaves: the user's files are written, requests end and the objects go.
    void quit()
    {
        if (!root)
            return;
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        // What the application delegate does as the program leaves: the loaded stories and the user's
        // files are written before the objects go.
        root->saveLoadedFeeds();
        itemSource->waitUntilSavesFinished();
        TSUser::saveAtTermination();
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
    }

    // Writes the screen as it stands; it must show something and differ from the step before.
    void screen(const QString& name)
    {
        run(0);
        auto image = platform::LayerRenderer::renderImage(*window->layer(), 1);
        ASSERT_TRUE(image) << name.toStdString();
        QImage bitmap = image->bitmap();
        // The window stays portrait and turns its content; the picture is turned upright.
        const platform::Size content = root->containerView()->bounds().size;
        if (content.width > content.height && bitmap.width() < bitmap.height())
            bitmap = bitmap.transformed(QTransform().rotate(90));
        bitmap.save(
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++step, 2, 10, QChar('0')).arg(name)));
        EXPECT_FALSE(isBlank(bitmap)) << name.toStdString();
        EXPECT_NE(bitmap, last) << name.toStdString() << " looks like the step before";
        last = bitmap;
    }

    static bool isBlank(const QImage& image) { return testsupport::isBlank(image); }

    // The first view at or under `view` of that class that passes the test.
    template <typename T>
    static std::shared_ptr<T> findView(platform::View& view, const std::function<bool(const T&)>& test = {})
    {
        if (auto* found = dynamic_cast<T*>(&view); found && !view.isHidden() && (!test || test(*found)))
            return platform::Object::sharedFrom(found);
        for (const auto& subview : view.subviews())
            if (auto found = findView<T>(*subview, test))
                return found;
        return nullptr;
    }

    static platform::Point centreInWindow(const platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(platform::Point(b.midX(), b.midY()), nullptr);
    }

    // Signs in with the demo account through the reader's own sign-in request.
    std::shared_ptr<TSAccount> signIn()
    {
        const auto tessary = TSModelObject::createWithDictionary<TSService>(
            platform::JSON::parse(QByteArray(R"({"id":"tessary","authenticationMode":"native"})"),
                platform::JSON::Fragments::Refused));
        auto request
            = tessary->authenticationRequestForUsername(QStringLiteral("demo"), QStringLiteral("demo"));
        if (!request)
            return nullptr;
        request->begin();
        if (!testsupport::pumpUntil([&] { return request->isDone(); }))
            return nullptr;
        testsupport::pumpEvents();
        platform::ErrorPtr error;
        if (auto account = tessary->accountFromAuthResult(request->result(), &error))
            return account;
        // Signing in to another numbered user asks the person first; here they agree.
        if (!error || error->code() != kTSSignInNamesAnotherUserErrorCode)
            return nullptr;
        return tessary->switchToUserFromAuthResult(request->result(), &error);
    }

    std::unique_ptr<DemoService> service;
    std::shared_ptr<platform::RecordingMailComposer> mailComposer;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> root;
    QString folder;
    int step = 0;
    QImage last;
};

TEST_F(Walkthrough, AFirstLaunchThroughASectionAndAnItemThenAgainFromTheCache)
{
    // First launch: the cover, then the category picker on the page after it.
    TSUser::setCurrentUser(nullptr);
    TSUser::resetUserAndTOCSections(true);
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    launch(false);
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    ASSERT_TRUE(root->hasCoverPageView());
    screen("cover");

    root->showPageAtIndex(1, false);
    run(0.5);
    auto picker = root->firstLaunchPickerView();
    ASSERT_TRUE(picker);
    EXPECT_EQ(root->selectedPageIndex(), 1u);
    screen("category-picker");

    // Every topic offered is picked (News comes picked already), then the picker's own button.
    ASSERT_FALSE(picker->buttons().empty());
    for (const auto& button : picker->buttons())
        if (!button->isSelected())
            picker->categoryButtonTapped(*button);
    run(0.5);
    screen("categories-picked");
    const auto picked = picker->selectedCategoryDicts();
    ASSERT_EQ(picked.size(), picker->buttons().size());
    picker->doneButtonTapped();
    run(2.0);
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const auto& section : TSUser::currentUser()->tocSections())
        if (section->identifier().startsWith(QLatin1String("tessary/topic")))
            sections.push_back(section);
    ASSERT_GE(sections.size(), picked.size()) << "every picked topic is followed";
    platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
    run(0.1);

    // The table of contents: the followed sections' tiles.
    root->showPageAtIndex(kFirstTOC, false);
    run(1.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    auto toc = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(toc);
    // The real tile pages, as the application installs them, not the stand-ins.
    auto tocPage = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(toc);
    ASSERT_TRUE(tocPage) << "the contents show placeholder pages";
    auto tile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(
        toc->sectionButtonForIdentifier(sections.front()->identifier()));
    ASSERT_TRUE(tile && tile->button());
    EXPECT_EQ(tile->button()->superview(), tocPage->tocView().get());
    EXPECT_FALSE(tile->button()->isHidden());
    run(2.0);
    screen("contents");

    // Signed in with the demo account through the sign-in request (there is no account screen to
    // type it into yet): the account's own sections, kept by the service, become the contents.
    ASSERT_TRUE(signIn());
    run(2.0);
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    QStringList stored;
    for (const QJsonValue& section : service->context()
                                         .users->state(DemoUserStore::kDemoUserId)
                                         .value(QLatin1String("tocSections"))
                                         .toArray())
        stored << section.toObject().value(QLatin1String("remoteid")).toString();
    QStringList followedTopics;
    for (const auto& section : TSUser::currentUser()->tocSections())
        if (section->identifier().startsWith(QLatin1String("tessary/topic")))
            followedTopics << section->identifier();
    ASSERT_FALSE(followedTopics.isEmpty());
    for (const QString& identifier : followedTopics)
        EXPECT_TRUE(stored.contains(identifier)) << identifier.toStdString();
    screen("contents-signed-in");

    // A section: its stories come from the demo service and fill pages.
    root->selectAndFlipToSection(
        TSSection::sectionWithIdentifier(followedTopics.front(), QString()), false, Value());
    auto feed = root->selectedFeed();
    ASSERT_TRUE(feed);
    // The contents asked for the tiles' covers only; the section's own stories follow. The clock
    // moves a frame per wait, never so fast that the request's time-out passes while the service answers.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !feed->items().empty() && !feed->isLoading();
    })) << "the demo service sent no stories for "
        << feed->identifier().toStdString();
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    ASSERT_TRUE(root->selectedGridView());
    ASSERT_FALSE(root->items().empty())
        << "the demo service sent no stories for " << feed->identifier().toStdString();
    ASSERT_GE(root->contentPages().size(), 4u);
    screen("section");

    // Three pages forward with the fold, then one back.
    const double turnDuration = root->flipViewController()->flipDuration();
    for (int turn = 1; turn <= 3; ++turn) {
        root->flipToNextPage();
        run(turnDuration / 4);
        if (turn == 2)
            screen("mid-turn");
        run(1.5 - turnDuration / 4);
        EXPECT_EQ(root->selectedPageIndex(), kFirstContent + turn);
        screen(QStringLiteral("page-%1").arg(turn + 1));
    }
    root->flipToPreviousPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 2);
    screen("back-to-page-3");

    // An item opened, then the next one.
    auto grid = root->selectedGridView();
    ASSERT_TRUE(grid && grid->firstView());
    auto first = grid->firstView();
    grid->setSelectedView(first, false);
    run(1.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem(), first->item());
    screen("item");

    // The open item turns with the root's own fold to the item after it, which opens in its place
    // (here on the next section page: the first item stands alone on its page).
    auto nextView = root->nextItemView();
    ASSERT_TRUE(nextView && nextView->item());
    const auto nextItem = nextView->item();
    ASSERT_EQ(root->itemPaging()->nextItemPageView(), nextView);
    root->flipToNextPage();
    run(2.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem(), nextItem);
    ASSERT_EQ(root->selectedItemView(), nextView);
    auto* nextGrid = nextView->superview();
    EXPECT_EQ(root->selectedPageView().get(), nextGrid) << "the section page holding the next item";
    const auto landed = root->itemPaging()->itemSelectedPageIndex();
    EXPECT_EQ(root->itemPaging()->itemPageRangeForItem(nextItem).location, landed);
    EXPECT_EQ(root->itemPaging()->pageIndexWithinItemOfItemPage(landed), 0u);
    screen("next-item");
    const auto item = nextItem;

    // Liked with the item's own like button: the service records the like for the signed-in user,
    // and the button turns into the unlike button.
    auto like = findView<TSLikeButton>(*nextView);
    ASSERT_TRUE(like) << "the open item shows no like button";
    ASSERT_FALSE(like->isHidden());
    EXPECT_FALSE(like->isLiked());
    tap(centreInWindow(*like));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        return service->context().social->isLiked(DemoUserStore::kDemoUserId, item->remoteID());
    })) << "the service recorded no like";
    run(0.5);
    EXPECT_TRUE(like->isLiked());
    EXPECT_EQ(like->actionsForTarget(nullptr, platform::ControlEventTouchUpInside),
        std::vector<std::string_view> { "unlikeButtonTapped:" });
    screen("liked");

    // Shared by e-mail: the action button's sheet, then its e-mail button; the composer holds a
    // message that names the item.
    auto more = findView<TSButton>(*nextView, [](const TSButton& button) {
        return button.accessibilityLabel() == TSLocString(QStringLiteral("ACTION_BUTTON"));
    });
    ASSERT_TRUE(more) << "the open item shows no action button";
    tap(centreInWindow(*more));
    run(0.5);
    auto email = findView<TSGridActionSheetButton>(*window, [](const TSGridActionSheetButton& button) {
        // The share row's icons carry their names for the screen reader only.
        return button.buttonItem()
            && button.buttonItem()->accessibilityLabel
            == TSLocalizedStringForKey(QStringLiteral("SHARE_BY_EMAIL"));
    });
    ASSERT_TRUE(email) << "the action sheet offers no e-mail";
    screen("share-sheet");
    tap(centreInWindow(*email));
    run(0.5);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !mailComposer->messages().empty(); }))
        << "no message was composed";
    const auto& message = mailComposer->messages().front();
    EXPECT_EQ(message.subject, item->title());
    EXPECT_TRUE(message.body.contains(item->sourceURLString())) << "the message carries no link to the item";
    run(0.5);

    // Closed, and back to the table of contents.
    root->escapeToTopNavigationView();
    run(1.0);
    EXPECT_FALSE(root->selectedItemView());
    root->escapeCurrentFeed();
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    EXPECT_FALSE(root->selectedFeed());
    screen("contents-again");

    // A tile lifted with a long press and carried two places on: the user's order changes.
    QStringList before;
    for (const auto& section : TSUser::currentUser()->tocSections())
        before << section->identifier();
    auto contents = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(root->tocViewAtIndex(0, false));
    ASSERT_TRUE(contents);
    ASSERT_GE(before.size(), 5);
    const QString moved = before[2];
    auto lifted = contents->tocView()->sectionButtonForIdentifier(moved);
    auto target = contents->tocView()->sectionButtonForIdentifier(before[4]);
    ASSERT_TRUE(lifted && target);
    const platform::Point from = centreInWindow(*lifted);
    const platform::Point to = centreInWindow(*target);
    down(from);
    run(1.0);
    ASSERT_TRUE(root->tocFlow()->isDraggingSectionButton()) << "the long press lifted no tile";
    EXPECT_TRUE(root->tocFlow()->isTOCEditing());
    for (int step = 1; step <= 10; ++step) {
        move(platform::Point(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10));
        run(0.05);
    }
    screen("tile-dragged");
    up(to);
    run(1.0);
    QStringList after;
    for (const auto& section : TSUser::currentUser()->tocSections())
        after << section->identifier();
    EXPECT_FALSE(root->tocFlow()->isDraggingSectionButton());
    EXPECT_EQ(after.indexOf(moved), 4) << qPrintable(after.join(QLatin1Char(' ')));
    QStringList rest = before;
    rest.removeOne(moved);
    rest.insert(4, moved);
    EXPECT_EQ(after, rest) << "only the carried tile moved";
    // The user's new order reaches the service with the user's state.
    const auto storedOrder = [&] {
        QStringList order;
        for (const QJsonValue& section : service->context()
                                             .users->state(DemoUserStore::kDemoUserId)
                                             .value(QLatin1String("tocSections"))
                                             .toArray())
            order << section.toObject().value(QLatin1String("remoteid")).toString();
        return order;
    };
    // The push leaves five seconds after the last change, on the clock; then only the network is
    // waited for, with the clock still, so that the request cannot time out while the service answers.
    run(TSUserSyncManager::kPushDelay + 0.5);
    EXPECT_TRUE(testsupport::pumpUntil([&] { return storedOrder() == after; }))
        << qPrintable(storedOrder().join(QLatin1Char(' ')));
    root->tocFlow()->editing().setTOCEditing(false);
    run(0.5);
    screen("tile-moved");

    // Turned upright: the contents are laid out for the taller screen.
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    run(0.5);
    EXPECT_EQ(root->containerView()->bounds().size, platform::Size(768, 1024));
    screen("contents-portrait");

    // Search from the contents: the service's section search answers once the typing rests; then the
    // content guide slides in from the right.
    root->showSearchWithTerm(QStringLiteral("sci"));
    run(0.5);
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    for (const auto& view : root->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            search = found;
    ASSERT_TRUE(search && search->isPresented());
    const auto results = search->resultsSectionPicker();
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !results->quickSearchController()->isSearching() && results->numberOfGroups() > 0
            && results->additionalProgressCellText().isEmpty();
    }));
    run(0.5);
    screen("search-results");
    root->searchAndGuide()->removeSearchOverlayAnimated(false);
    root->toggleContentGuide();
    run(0.5);
    EXPECT_TRUE(root->isContentGuideVisible());
    screen("content-guide");
    root->toggleContentGuide();
    run(0.5);

    // Quit, and start again with the service gone: the sections come from the user's files.
    QStringList followed;
    for (const auto& section : TSUser::currentUser()->tocSections())
        followed << section->identifier();
    quit();
    service->stop();
    TSUser::setCurrentUser(nullptr);
    launch(true);
    QStringList restored;
    for (const auto& section : TSUser::currentUser()->tocSections())
        restored << section->identifier();
    EXPECT_EQ(restored, followed);
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
    root->showPageAtIndex(kFirstTOC, false);
    run(1.0);
    auto again = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->sectionButtonForIdentifier(followedTopics.front()));
    screen("relaunch-contents");

    // The section read before opens from the stories kept on disk, with the service gone.
    root->selectAndFlipToSection(
        TSSection::sectionWithIdentifier(followedTopics.front(), QString()), false, Value());
    auto cached = root->selectedFeed();
    ASSERT_TRUE(cached);
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !cached->items().empty() || (cached->hasAttemptedLoad() && !cached->isLoading());
    }));
    run(2.0);
    EXPECT_FALSE(root->items().empty()) << "no stories kept for " << cached->identifier().toStdString();
    screen("relaunch-section");
}

} // namespace
