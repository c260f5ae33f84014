#include "PadRootCoreTestSupport.h"

#include "ads/TSAd.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "ads/TSMeterInterstitialPageView.h"
#include "ads/TSMeteredServiceController.h"
#include "app/TSAdVideoViewController.h"
#include "layout/TSMeterInterstitialPage.h"
#include "model/TSPost.h"
#include "model/TSServiceCatalogue.h"
#include "pad/items/TSPromotedActionItemView.h"
#include "pad/root/TSPadFullscreenWeb.h"
#include "pad/root/TSPadItemPaging.h"
#include "pad/root/TSPadOwnAccountSignIn.h"
#include "pad/root/TSPadRootAdPlacement.h"
#include "pad/root/TSPadRootFlipping.h"
#include "pad/root/TSPadRootPageViews.h"
#include "pad/root/TSPadRootPopovers.h"
#include "pad/root/TSPadRootScrubber.h"
#include "pad/root/TSPadRootTOCFlow.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootTOCViewTile.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Label.h"
#include "support/FakeAdManager.h"
#include "support/RecordingUsage.h"
#include "support/ui/Pixels.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSHinting.h"
#include "ui/TSPaperButton.h"
#include "ui/TSPopoverController.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

#include "app/TSHistoryController.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/TSPreferences.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "images/TSImageCache.h"
#include "layout/TSAlbumPage.h"
#include "layout/TSEndCardPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSGridPage.h"
#include "layout/TSSectionPreviewPage.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/items/GridViewDelegateDefaults.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSEndCardPageView.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPageHeaderAdapter.h"
#include "pad/items/TSPageHeaderView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/items/TSTitleView.h"
#include "pad/pages/TSAlbumPageView.h"
#include "pad/pages/TSFranchisePageView.h"
#include "pad/pages/TSSectionCoverItemView.h"
#include "pad/pages/TSSectionGroupItemView.h"
#include "pad/pages/TSSectionPreviewPageView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Clock.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSCoverView.h"
#include "toc/TSCoverViewDelegate.h"
#include "toc/TSFranchiseMoreButton.h"
#include "toc/TSQuiltView.h"
#include "toc/TSScrubberView.h"
#include "toc/TSSectionTileButton.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"
#include "web/TSWebViewController.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <typeinfo>

using platform::Value;
using Index = TSPadPageSequence::Index;

namespace {

constexpr Index kCover = TSPadPageSequence::coverPageIndex;
constexpr Index kPadRootViewControllerFirstTOC = TSPadPageSequence::firstTOCPageIndex;
constexpr Index kFirstContent = 6;

Value itemDictionary(const QString& id, const QString& nextPageKey = {}, const QString& imageBase = {})
{
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "text", "A few words about " + id + " to fill its box on the page." },
        { "sourceURL", "https://news.example/" + id }, { "expiresDate", 4102444800.0 } };
    if (!nextPageKey.isEmpty())
        item.set("nextPageKey", nextPageKey);
    // With a picture service, the stories have their excerpts and every other one a picture.
    if (!imageBase.isEmpty()) {
        item.set("excerptText",
            "The survey ran for three seasons, and the counts held steady through each of them. "
            "Volunteers walked the same paths at dawn and wrote down what they saw and heard.");
        const QString url = imageBase + "/images/" + id + ".png";
        if (id.section('-', -1).toInt() % 2)
            item.set("inlineImage",
                Value(Value::Dictionary { { "smallURL", url }, { "mediumURL", url }, { "largeURL", url },
                    { "original_width", 800 }, { "original_height", 600 } }));
    }
    return std::move(item).build();
}

// A picture of strong colours, so that a page that shows it is told from paper and shade.
std::string pictureBytes(const std::string& path)
{
    QImage image(160, 120, QImage::Format_RGB32);
    const int hue = int(std::hash<std::string> {}(path) % 360);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv((hue + x / 2 + y) % 360, 220, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string line(Value::Dictionary object, const QString& sectionID)
{
    object.set("sectionID", sectionID);
    return platform::JSON::write(std::move(object).build()).toStdString() + "\n";
}

// The tablet root on a window, over a loopback service whose feeds hold `perPage` stories a page,
// `pagesPerSection` pages deep (every page but the last names the next).
class PadRootTest : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        advance(100);
        TSRegisterItemClasses();
        // The item views the pages are made of, as the application installs them.
        padrootcore::installItemViews();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        server.server().Get(R"(/v1/users/updateFeed/.*)",
            [this](const httplib::Request& req, httplib::Response& res) { answerFeed(req, res); });
        server.server().Post(R"(/v1/users/updateFeed/.*)",
            [this](const httplib::Request& req, httplib::Response& res) { answerFeed(req, res); });
        server.server().Get(R"(/images/.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(pictureBytes(req.path), "image/png");
        });
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        TSUser::currentUser()->addTOCSections({ section("world"), section("science"), section("sport") });
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::create();
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    }

    void TearDown() override
    {
        if (root)
            platform::NotificationCenter::defaultCenter().post(
                platform::kApplicationDidEnterBackgroundNotification);
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        padrootcore::uninstallItemViews();
        for (const char* key : { "Scheme", "Host", "DebugSkipCover", "UserHasVisitedAnySection" })
            defaults->removeObjectForKey(key);
        RootClockTest::TearDown();
    }

    void answerFeed(const httplib::Request& req, httplib::Response& res)
    {
        const QStringList sections = QString::fromStdString(req.get_param_value("sections")).split(',');
        const QString pageKey = QString::fromStdString(req.get_param_value("pageKey"));
        {
            std::lock_guard lock(mutex);
            for (const QString& s : sections)
                requested.push_back(pageKey.isEmpty() ? s : s + "@" + pageKey);
        }
        std::string body;
        for (const QString& s : sections) {
            const int page = pageKey.isEmpty() ? 1 : pageKey.section('-', -1).toInt() + 1;
            if (page == 1)
                body += leadLines.value(s);
            for (int i = 1; i <= perPage; ++i) {
                const bool last = i == perPage && page < pagesPerSection;
                Value::Dictionary item(itemDictionary(QStringLiteral("%1-%2-%3").arg(s).arg(page).arg(i),
                    last ? QStringLiteral("%1-%2").arg(s).arg(page) : QString(),
                    withPictures ? QStringLiteral("http://127.0.0.1:%1").arg(server.port()) : QString()));
                if (!contentService.isEmpty())
                    item.set("contentService", contentService);
                body += line(std::move(item), s);
            }
            body += line({ { "type", "metadata" }, { "EOS", true } }, s);
        }
        res.set_content(body, "application/json");
    }

    QStringList requestedSoFar()
    {
        std::lock_guard lock(mutex);
        return requested;
    }

    QStringList takeRequested()
    {
        std::lock_guard lock(mutex);
        QStringList result = requested;
        requested.clear();
        return result;
    }

    TSRootEnvironment environment()
    {
        TSRootEnvironment env = baseEnvironment(itemSource, sectionManager);
        env.showBanner = [this](const TSRootEnvironment::Banner& banner) { banners << banner.text; };
        env.openURL = [this](const platform::URL& url) {
            openedURLs << url.absoluteString();
            return true;
        };
        return env;
    }

    // Makes the root and shows it on the window, landscape unless told otherwise.
    void show(bool landscape = true)
    {
        root = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        if (landscape)
            platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
    }

    // Ends the turn, then moves the clock on a display frame at a time.
    std::shared_ptr<TSFeed> openSection(const QString& id)
    {
        root->selectAndFlipToSection(section(id), false, Value());
        auto feed = root->selectedFeed();
        EXPECT_TRUE(feed && loaded(feed));
        run(2.0);
        return feed;
    }

    QImage render(const QString& name)
    {
        run(0); // the turn's layout, as before the screen is drawn
        auto image = platform::LayerRenderer::renderImage(*window->layer(), 1);
        QImage bitmap = image ? image->bitmap() : QImage();
        // Beside the test's other output (the build tree under ctest), or where the renders of the
        // view tests go.
        const QString renderDir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        const QString folder = renderDir.isEmpty()
            ? QDir::current().filePath(QStringLiteral("pad-root-screens"))
            : QDir(renderDir).filePath(QStringLiteral("pad-root-screens"));
        QDir().mkpath(folder);
        // The window stays portrait and turns its content; the picture is turned upright.
        const platform::Size content = root->containerView()->bounds().size;
        if (content.width > content.height && bitmap.width() < bitmap.height())
            bitmap = bitmap.transformed(QTransform().rotate(90));
        bitmap.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return bitmap;
    }

    static bool isBlank(const QImage& image) { return testsupport::isBlank(image); }

    std::shared_ptr<TSGridView> selectedGrid() { return root->selectedGridView(); }

    std::mutex mutex;
    QStringList requested;
    int perPage = 8;
    int pagesPerSection = 2;
    bool withPictures = false;
    // The publisher every story is from, when not empty.
    QString contentService;
    // Lines a section's first page starts with, before its stories.
    QMap<QString, std::string> leadLines;
    QStringList banners;
    QStringList openedURLs;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> root;
    // Last, so that it stops (and its handlers end) before what they write to goes.
    testsupport::LoopbackServer server;
};

TEST_F(PadRootTest, StartsOnTheCoverThenShowsTheContentsAndASectionLaidOut)
{
    show();
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_EQ(root->containerView()->bounds().size, platform::Size(1024, 768));
    ASSERT_TRUE(root->hasCoverPageView());
    EXPECT_FALSE(root->coverPageView()->isHidden());
    const QImage cover = render("1-cover");
    EXPECT_FALSE(isBlank(cover));

    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    EXPECT_EQ(root->selectedPageIndex(), kPadRootViewControllerFirstTOC);
    auto toc = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(toc);
    EXPECT_FALSE(toc->isHidden());
    EXPECT_TRUE(root->coverPageView()->isHidden()) << "only the selected page shows";
    EXPECT_TRUE(toc->sectionButtonForIdentifier("world"));
    EXPECT_TRUE(toc->sectionButtonForIdentifier("sport"));
    // The feeds of the page on screen are asked for together.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        const QStringList sent = requestedSoFar();
        return sent.contains("world") && sent.contains("science") && sent.contains("sport");
    }));
    takeRequested();
    const QImage contents = render("2-contents");
    EXPECT_FALSE(isBlank(contents));
    EXPECT_NE(contents, cover);

    auto feed = openSection("world");
    ASSERT_EQ(feed->identifier(), TSItemSource::feedIdentifierForSection(*section("world")));
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->superview() != nullptr || grid->window() != nullptr, true);
    EXPECT_EQ(grid->frame(), root->containerView()->bounds());
    EXPECT_FALSE(grid->items().empty());
    EXPECT_EQ(grid->items().front()->remoteID(), "world-1-1");
    EXPECT_EQ(root->items().size(), std::size_t(perPage));
    // More to load: the end card says so, last.
    ASSERT_FALSE(root->contentPages().empty());
    EXPECT_EQ(root->contentPages().back(), root->endCardPage());
    EXPECT_EQ(root->endCardPageStyle(), TSPadRootViewController::kEndCardStyleLoading);
    const QImage page = render("3-section");
    EXPECT_FALSE(isBlank(page));
    EXPECT_NE(page, contents);
}

// What a page's web content sends up from inside the root: an add-section link goes to the URL
// handling (asking first unless the page is our own), and HTML to show full screen is shown over
// everything until closed.
TEST_F(PadRootTest, WebContentCommandsReachTheRoot)
{
    testsupport::FakeWebEngine engine;
    show();
    auto inside = std::make_shared<platform::View>(platform::Rect(0, 0, 10, 10));
    root->containerView()->addSubview(inside);
    const platform::URL add(QStringLiteral("tessary://addSection/abc?skipConfirmAlert=1"));
    platform::sendUpResponderChain(inside.get(), kTSAddSectionFromWebContent, add, false);
    platform::sendUpResponderChain(inside.get(), kTSAddSectionFromWebContent, add, true);
    EXPECT_EQ(openedURLs, (QStringList { "tessary://addSection/abc", add.absoluteString() }));

    platform::sendUpResponderChain(inside.get(), kTSDisplayFullscreenHTML, QStringLiteral("<p>zoomed</p>"));
    run(1.0);
    const auto shown = std::dynamic_pointer_cast<TSWebViewController>(root->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->htmlString(), QStringLiteral("<p>zoomed</p>"));
    shown->customNavBar()->leftButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1.0);
    EXPECT_FALSE(root->presentedViewController());
    inside->removeFromSuperview();
}

TEST_F(PadRootTest, ASectionReloadingFromScratchIsCoveredUntilItsStoriesReturn)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("science");
    root->setSelectedPageIndex(kFirstContent + 1);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    run(0.1);

    // A newer story has come in since: the reload, asked for on a later page, shows it.
    leadLines["science"] = line(Value::Dictionary(itemDictionary("science-new")), "science");
    root->reloadSelectedSection();
    ASSERT_TRUE(feed->isReloadingFromScratch());
    auto overlay = root->selectedSectionReloadProgressView();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->showsCancel());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    run(1.0);
    EXPECT_FALSE(root->selectedSectionReloadProgressView()) << "gone when the stories are back";
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent) << "the reload ends on the first page";
    ASSERT_FALSE(root->items().empty());
    EXPECT_EQ(root->items().front()->remoteID(), "science-new");
    EXPECT_EQ(root->contentPages().front()->items().front()->remoteID(), "science-new");

    // Cancel takes the cover away at once; the reload goes on.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    run(0.1);
    root->reloadSelectedSection();
    overlay = root->selectedSectionReloadProgressView();
    ASSERT_TRUE(overlay);
    run(0.1);
    ASSERT_TRUE(overlay->cancelButton());
    overlay->cancelButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_FALSE(root->selectedSectionReloadProgressView());
    // The reload goes on: still under way, or (on a quick loopback) already back with the stories.
    EXPECT_TRUE(feed->isLoading() || !feed->items().empty());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    EXPECT_FALSE(feed->items().empty());
    run(1.0);
}

TEST_F(PadRootTest, ASignInsAddEventIsLoggedWhenItsSectionNextLoads)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("science");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    run(0.1);

    auto event = TSUsageFactoryV1::configureEventForServiceNamed(
        QStringLiteral("science"), QStringLiteral("add"), QStringLiteral("login"));
    root->recordAddServiceEvent(QStringLiteral("science"), event);
    root->recordAddServiceEvent(QStringLiteral("sport"),
        TSUsageFactoryV1::configureEventForServiceNamed(
            QStringLiteral("sport"), QStringLiteral("add"), QStringLiteral("login")));
    EXPECT_EQ(root->pendingAddServiceEventCount(), 2u);

    root->reloadSelectedSection();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !feed->isLoading(); }));
    run(0.5);
    EXPECT_EQ(root->pendingAddServiceEventCount(), 1u) << "only the loaded section's event goes";
    // Finished with the load's outcome and the number of stories it brought.
    EXPECT_EQ(
        event->interactionDataValueForKey(QStringLiteral("success")).toString(), QStringLiteral("true"));
    EXPECT_GT(event->interactionDataValueForKey(QStringLiteral("itemReceivedCount")).toUInt64(), 0u);
}

TEST_F(PadRootTest, TurnsThroughTheSectionAndLoadsMoreOnItsLastPage)
{
    perPage = 30;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("science");
    takeRequested();
    const Index last = root->pageSequence().maxPageIndex();
    ASSERT_GT(last, kFirstContent + 2) << "several pages and the end card";

    // A turn by the flip engine ends with the next page selected, and back again.
    root->flipToNextPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    root->flipToPreviousPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);

    const std::size_t before = root->items().size();
    root->setSelectedPageIndex(last);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return feed->items().size() > before && !feed->isLoading(); }));
    run(0.1);
    EXPECT_EQ(takeRequested(), QStringList { "science@science-1" });
    EXPECT_GT(root->items().size(), before) << "the pages take the new stories";
    bool newStoryOnAPage = false;
    for (const auto& page : root->contentPages())
        for (const auto& item : page->items())
            newStoryOnAPage = newStoryOnAPage || item->remoteID() == "science-2-1";
    EXPECT_TRUE(newStoryOnAPage);
    EXPECT_EQ(root->contentPages().back(), root->endCardPage());
}

// The action button of an item's social buttons, or of a cover story's caption, sends
// actionButtonTapped: up the responder chain; the tablet root shows the item's sheet of actions.
TEST_F(PadRootTest, AnActionButtonUpTheChainShowsItsItemsSheetOfActions)
{
    static constexpr platform::ControlAction kActionButtonTapped { "actionButtonTapped:" };
    show();
    auto post = std::make_shared<TSPost>();
    post->setRemoteID(QStringLiteral("p1"));
    post->setSourceURLString(QStringLiteral("https://example.com/story"));
    post->setCanShareLink(true);
    auto button = std::make_shared<TSButton>(platform::Rect(40, 40, 30, 30));
    button->setContext(post);
    root->view()->addSubview(button);
    button->addTarget(nullptr, kActionButtonTapped, platform::ControlEventTouchUpInside);
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.5);
    auto popover = root->popoverController();
    ASSERT_TRUE(popover && popover->isPopoverVisible()) << "no sheet";
    auto sheet = std::dynamic_pointer_cast<TSGridActionSheetViewController>(popover->contentViewController());
    ASSERT_TRUE(sheet && sheet->gridActionSheet());
    QStringList titles;
    for (const auto& section : sheet->gridActionSheet()->sections())
        for (const auto& item : section->buttonItems())
            titles << item->title;
    EXPECT_TRUE(titles.contains(QStringLiteral("Copy Link"))) << titles.join(", ").toStdString();
    root->dismissPopoverAnimated(false);
    run(0.5);
}

// The share of a region's pixels that carry a page's ink: picture colour or dark text. Paper, the
// engine's grey and the fold's shades carry none.
// The mean difference of two pictures over a region, from 0 (alike) to 255.
double meanDifference(const QImage& a, const QImage& b, const QRect& region)
{
    double sum = 0;
    int seen = 0;
    for (int y = region.top(); y <= region.bottom(); y += 3) {
        for (int x = region.left(); x <= region.right(); x += 3) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                       + std::abs(p.blue() - q.blue()))
                / 3.0;
            ++seen;
        }
    }
    return seen ? sum / seen : 0;
}

double inkShare(const QImage& image, const QRect& region)
{
    int inked = 0, seen = 0;
    for (int y = region.top(); y <= region.bottom(); y += 3) {
        for (int x = region.left(); x <= region.right(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            inked += (c.hsvSaturationF() > 0.3 && c.valueF() > 0.15) || c.lightness() < 90;
            ++seen;
        }
    }
    return seen ? double(inked) / seen : 0;
}

TEST_F(PadRootTest, APageCaughtMidTurnShowsThePagesOnBothHalvesOfTheFold)
{
    // Pages of pictures and text, their pictures loaded before the turn.
    withPictures = true;
    perPage = 12;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("science");
    run(1.0);
    ASSERT_GT(root->contentPages().size(), 2u);
    const QImage from = render("turn-from");

    const double duration = root->flipViewController()->flipDuration();
    root->flipToNextPage();
    run(duration / 4);
    const QImage quarter = render("turn-quarter");
    run(duration / 4);
    const QImage midway = render("turn-midway");
    run(1.5);
    ASSERT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    const QImage to = render("turn-to");

    // Below the page header, which stays on screen through the turn, and clear of the fold line.
    const int w = midway.width(), h = midway.height();
    const QRect left(0, h / 8, w / 2 - 8, h * 3 / 4), right(w / 2 + 8, h / 8, w / 2 - 8, h * 3 / 4);
    ASSERT_GT(meanDifference(from, to, left), 10) << "two pages that differ on each half";
    ASSERT_GT(meanDifference(from, to, right), 10);
    // Halfway, the leaf stands on its edge: the page turned from lies still on the left, the page
    // turned to shows uncovered on the right.
    EXPECT_LT(meanDifference(midway, from, left), 3);
    EXPECT_LT(meanDifference(midway, to, right), 3);
    // A quarter of the way, the leaf over the right half carries the turned page's pictures and text.
    EXPECT_GT(inkShare(quarter, right), inkShare(from, right) / 3);
}

TEST_F(PadRootTest, AnOpenedItemTurnsToTheNextItemAndClosesBackToItsPage)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    auto first = grid->firstView();
    ASSERT_TRUE(first);
    grid->setSelectedView(first, false);
    run(1.0);
    ASSERT_EQ(root->selectedItemView(), first);
    EXPECT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem(), first->item());
    const QImage opened = render("5-item");
    EXPECT_FALSE(isBlank(opened));

    // The open item turns with the root's own fold, to the next of its pages: the next item's, which
    // opens in its place.
    ASSERT_EQ(root->itemPaging()->itemSelectedPageIndex(), 0u);
    const auto next = root->itemPaging()->nextItemPageView();
    ASSERT_TRUE(next);
    ASSERT_EQ(next, root->nextItemView());
    root->flipToNextPage();
    EXPECT_TRUE(root->flipping()->flipView()) << "a turn of the root's own";
    run(2.0);
    EXPECT_FALSE(root->flipping()->flipView());
    EXPECT_EQ(root->itemPaging()->itemSelectedPageIndex(), 1u);
    ASSERT_TRUE(root->selectedItemView());
    EXPECT_EQ(root->selectedItemView(), next);
    EXPECT_EQ(root->selectedItem(), root->selectedItemView()->item());
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent) << "on the same section page";
    // The article's text is drawn by the web engine, absent here: both pages show the same frame.
    render("6-next-item");

    root->escapeToTopNavigationView();
    run(1.0);
    EXPECT_FALSE(root->selectedItemView());
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
}

// A tile picked on the contents opens its section through the contents' own flow; the back button
// comes back to the contents page it was picked on.
TEST_F(PadRootTest, ATilePickedOnTheContentsOpensItsSectionAndBackReturns)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto toc = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(toc);
    auto tile = toc->sectionButtonForIdentifier("science");
    ASSERT_TRUE(tile);
    // A live tile opens once its feed has stories.
    auto science = itemSource->feedForSection(tile->section());
    ASSERT_TRUE(loaded(science));
    root->tocFlow()->didSelectFeed(*toc, science, tile);
    auto feed = root->selectedFeed();
    ASSERT_TRUE(feed && loaded(feed));
    run(2.0);
    EXPECT_EQ(feed->section()->identifier(), "science");
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    ASSERT_TRUE(selectedGrid());

    root->escapeCurrentFeed();
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kPadRootViewControllerFirstTOC);
    EXPECT_FALSE(root->selectedFeed());
}

TEST_F(PadRootTest, RotatingLaysTheSelectedPageAndTheContentsOutAgain)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    const std::size_t landscapeTiles = root->pageSequence().maxNumberOfSectionsAtPageIndex(1);

    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    run(0.1);
    EXPECT_EQ(root->containerView()->bounds().size, platform::Size(768, 1024));
    EXPECT_EQ(selectedGrid(), grid);
    EXPECT_EQ(grid->frame(), root->containerView()->bounds());
    EXPECT_FALSE(root->isRotatingInterface());
    EXPECT_FALSE(isBlank(render("4-portrait")));
    // Live table-of-contents pages hold 3 × 4 tiles either way; further pages 4 × 5 against 5 × 4.
    EXPECT_EQ(root->pageSequence().maxNumberOfSectionsAtPageIndex(1), landscapeTiles);
    EXPECT_EQ(TSPadRootViewController::maximumNumberOfButtonsForPageIndex(3, false, false, true), 20u);
    EXPECT_EQ(TSPadRootViewController::maximumNumberOfButtonsForPageIndex(0, true, true, false), 8u);
}

// A hint rules object that counts the times the hint on screen is taken away.
class CountingHinting : public TSHinting {
public:
    int cancelled = 0;

protected:
    void cancelPresentedHint() override { ++cancelled; }
};

TEST_F(PadRootTest, TurningWithAnItemOpenTakesTheNextItemOffDeckAndBackAfterTheTurn)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    grid->setSelectedView(grid->firstView(), false);
    run(1.0);
    ASSERT_TRUE(root->selectedItemView());
    // A story with its text at hand may wait laid out under the open one.
    for (const auto& item : root->selectedFeed()->items())
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item))
            post->setRSSText(QStringLiteral("<p>The whole story.</p>"));
    root->flipping()->attachOnDeckView();
    ASSERT_TRUE(grid->onDeckView());

    auto hinting = std::make_shared<CountingHinting>();
    TSHinting::setShared(hinting);
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    EXPECT_FALSE(grid->onDeckView()) << "laid out for the old shape, it leaves at the turn";
    EXPECT_EQ(hinting->cancelled, 1);
    TSHinting::setShared(nullptr);
    run(0.4);
    EXPECT_FALSE(grid->onDeckView());
    run(0.2);
    EXPECT_TRUE(grid->onDeckView()) << "back half a second after the turn";
}

TEST_F(PadRootTest, ThePagePicturesForTurningFollowTheScreensOrientation)
{
    perPage = 20;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    auto engine = root->flipViewController();
    const auto next = std::int32_t(kFirstContent + 1);
    // Once the pages rest on screen, the neighbours' pictures are taken for the next turn.
    run(1.0);
    ASSERT_TRUE(engine->snapshotImageAtIndex(next));
    EXPECT_EQ(engine->snapshotImageAtIndex(next)->pixelSize(), QSize(1024, 768));

    // Turned upright, the pictures of the other orientation are dropped and taken again.
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    run(1.0);
    ASSERT_TRUE(engine->snapshotImageAtIndex(next));
    EXPECT_EQ(engine->snapshotImageAtIndex(next)->pixelSize(), QSize(768, 1024));
}

// Pages turned one after another: the pictures each turn's trim drops are let go only once the pages
// rest, never inside the turn's frames.
TEST_F(PadRootTest, PicturesATurnDropsAreLetGoOnceThePagesRest)
{
    perPage = 30;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("science");
    auto engine = root->flipViewController();
    ASSERT_GE(root->pageSequence().maxPageIndex(), kFirstContent + 3);
    run(1.0);
    std::size_t droppedInTurns = 0;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        std::vector<std::pair<std::int32_t, std::weak_ptr<platform::Image>>> pictures;
        for (std::int32_t index = 0; index < std::int32_t(kFirstContent) + 10; ++index)
            if (auto picture = engine->snapshotImageAtIndex(index))
                pictures.emplace_back(index, picture);
        root->flipToNextPage();
        run(0.1);
        ASSERT_TRUE(engine->isCurrentlyFlipping());
        std::vector<std::weak_ptr<platform::Image>> dropped;
        for (const auto& [index, picture] : pictures)
            if (!engine->hasMemorySnapshotForIndex(index)) {
                EXPECT_FALSE(picture.expired()) << "page " << index << " let go while the page turns";
                dropped.push_back(picture);
            }
        droppedInTurns += dropped.size();
        run(1.5);
        for (const auto& picture : dropped)
            EXPECT_TRUE(picture.expired());
    }
    EXPECT_GT(droppedInTurns, 0u) << "no turn dropped a picture";
}

TEST_F(PadRootTest, AMemoryWarningKeepsTheSelectedPageAndItsNeighboursOnly)
{
    pagesPerSection = 1;
    perPage = 30;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    const Index pages = static_cast<Index>(root->contentPages().size());
    ASSERT_GE(pages, 4u);
    // Visit every page, so that each has a view.
    for (Index content = 0; content < pages; ++content)
        root->viewAtPageIndex(kFirstContent + content);
    root->setSelectedPageIndex(kFirstContent + 2);
    for (Index content = 0; content < pages; ++content)
        root->viewAtPageIndex(kFirstContent + content);

    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    std::set<Index> kept;
    for (const auto& [content, view] : root->viewsForItemPageIndexes())
        kept.insert(content);
    EXPECT_EQ(kept, (std::set<Index> { 1, 2, 3 }));
    EXPECT_FALSE(selectedGrid()->isHidden());
    EXPECT_TRUE(root->viewsForItemPageIndexes().at(1)->isHidden());
    EXPECT_LE(root->tocPageViewsForIndexes().size(), 5u) << "the window of contents pages";
}

// The way back keeps what it needs: leaving a section for another stores it on the stack, a memory
// warning gives up the stored pages, and going back lays the stored stories out again.
TEST_F(PadRootTest, GoingBackAfterAMemoryWarningLaysTheStoredSectionOutAgain)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto world = openSection("world");
    const auto worldItems = root->items();
    root->selectAndFlipToSection(section("science"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    auto history = TSHistoryController::sharedController();
    ASSERT_EQ(history->backButtonStackFrames().size(), 1u);
    EXPECT_EQ(history->backButtonStackFrame()->sectionItems(), worldItems);
    const auto parkedEvent = history->backButtonStackFrame()->sectionViewEvent();
    EXPECT_TRUE(parkedEvent) << "the section's view event waits in the frame";
    EXPECT_EQ(root->navigationStackSections().size(), 2u);

    // Two more sections deep, then a memory warning: the oldest frame loses its pages.
    root->selectAndFlipToSection(section("sport"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    root->selectAndFlipToSection(section("world-extra"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    ASSERT_EQ(history->backButtonStackFrames().size(), 3u);
    EXPECT_TRUE(history->backButtonStackFrames().front()->sectionPages().empty());

    takeRequested();
    root->popToBackButtonSection(world->section());
    EXPECT_EQ(root->selectedFeed(), world);
    EXPECT_EQ(root->items(), worldItems);
    EXPECT_GT(root->contentPages().size(), 1u) << "laid out again from the stored stories";
    EXPECT_TRUE(history->backButtonStackFrames().empty());
    EXPECT_TRUE(selectedGrid() && !selectedGrid()->items().empty());
    EXPECT_EQ(root->usageEvents()->sectionViewEventV2(), parkedEvent) << "and resumes on the way back";
    run(0.2);
    EXPECT_FALSE(takeRequested().contains("world")) << "the stored section is not fetched again";
}

TEST_F(PadRootTest, SelectingTheContentsDropsTheSectionAndTheWayBack)
{
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    root->selectAndFlipToSection(section("science"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    ASSERT_FALSE(TSHistoryController::sharedController()->backButtonStackFrames().empty());

    root->setSelectedPageIndex(kPadRootViewControllerFirstTOC + 1);
    EXPECT_FALSE(root->selectedFeed());
    EXPECT_TRUE(root->contentPages().empty());
    EXPECT_TRUE(TSHistoryController::sharedController()->backButtonStackFrames().empty());
    EXPECT_EQ(root->lastSelectedTOCPageIndex(), kPadRootViewControllerFirstTOC + 1);
    // An index beyond the sequence selects its last page.
    root->setSelectedPageIndex(1000);
    EXPECT_EQ(root->selectedPageIndex(), root->pageSequence().maxPageIndex());
}

TEST_F(PadRootTest, APreselectedItemOpensOnItsPageAndOneOnNoPageMovesNothing)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("world");
    ASSERT_GE(root->contentPages().size(), 3u);
    const auto target = root->contentPages()[1]->items().front();

    // A later item on the second page.
    feed->setItemIdentifierToPreselect(target->remoteID());
    auto items = feed->items();
    root->setItems({ items.begin(), items.end() - 1 });
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    ASSERT_TRUE(root->selectedItemView());
    EXPECT_EQ(root->selectedItemView()->item(), target);
    EXPECT_TRUE(feed->itemIdentifierToPreselect().isEmpty());

    // An item of no page leaves the selection alone instead of wrapping to the last page.
    root->selectedGridView()->setSelectedView(nullptr, false);
    root->setSelectedPageIndex(kFirstContent);
    feed->setItemIdentifierToPreselect(QStringLiteral("nowhere"));
    root->setItems(items);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    EXPECT_FALSE(root->selectedItemView());
}

// New stories at the top of a section being read are offered, not poured under the reader's eyes.
TEST_F(PadRootTest, NewStoriesWhileReadingAreOfferedByABannerAndShownOnATap)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("world");
    root->setSelectedPageIndex(kFirstContent + 2);
    const auto shownPages = root->contentPages();
    const auto shownItems = root->items();

    auto fresh = feed->items();
    fresh.insert(fresh.begin(), TSItemFactory::itemFromFeedDictionary(itemDictionary("world-new")));
    feed->setItems(fresh);
    root->updateItemsFromSource();
    EXPECT_EQ(root->items(), shownItems);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 2);
    ASSERT_EQ(banners.size(), 1);
    EXPECT_EQ(banners.front(), "New stories. Tap to see them.");
    EXPECT_EQ(root->endCardPageStyle(), TSPadRootViewController::kEndCardStyleNewContent);
    EXPECT_EQ(root->contentPages().back(), root->endCardPage());

    root->showNewItemsInFeed();
    EXPECT_EQ(root->items(), fresh);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    EXPECT_EQ(root->contentPages().front()->items().front()->remoteID(), "world-new");
}

// No banner comes up over an open item.
TEST_F(PadRootTest, BannersWaitWhileAnItemIsOpen)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    EXPECT_TRUE(root->canShowNotifications());
    auto first = selectedGrid() ? selectedGrid()->firstView() : nullptr;
    ASSERT_TRUE(first);
    selectedGrid()->setSelectedView(first, false);
    run(1.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    EXPECT_FALSE(root->canShowNotifications());
    selectedGrid()->setSelectedView(nullptr, false);
    run(1.0);
    EXPECT_TRUE(root->canShowNotifications());
}

TEST_F(PadRootTest, AnEmptySectionShowsTheNoContentEndCard)
{
    perPage = 0;
    pagesPerSection = 1;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    ASSERT_EQ(root->contentPages().size(), 1u);
    EXPECT_EQ(root->contentPages().front(), root->endCardPage());
    EXPECT_EQ(root->endCardPageStyle(), TSPadRootViewController::kEndCardStyleNoContent);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSEndCardPageView>(root->selectedPageView()));
}

// Defaults can be lost while the user's own file survives: the person keeps their sections.
TEST_F(PadRootTest, LostDefaultsDoNotResetAUserWhoFinishedTheFirstLaunch)
{
    defaults->removeObjectForKey("userFinishedFirstLaunchSetup");
    ASSERT_FALSE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    show();
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    EXPECT_EQ(TSUser::currentUser()->tocSections().size(), 3u);
    EXPECT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_TRUE(root->tocViewAtIndex(0)->sectionButtonForIdentifier("world"));
}

TEST_F(PadRootTest, AFreshFirstLaunchShowsTheCategoryPageAfterTheCover)
{
    TSUser::resetUserAndTOCSections(true);
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    testsupport::ScopedRecordingUsage usage;
    show(false);
    EXPECT_TRUE(usage.service->identifiers().contains(QStringLiteral("first_launch")))
        << usage.service->identifiers().join(u' ').toStdString();
    EXPECT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_EQ(root->pageSequence().visiblePageIndexes(), (std::vector<Index> { kCover, 1 }));
    auto picker = root->viewAtPageIndex(1);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker, std::static_pointer_cast<platform::View>(root->firstLaunchPickerView()));
}

TEST_F(PadRootTest, ASignUpThatEndsTheFirstLaunchActivatesIt)
{
    TSUser::resetUserAndTOCSections(true);
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    testsupport::ScopedRecordingUsage usage;
    show(false);
    root->handleTessaryAccountLoginSuccessCreatedNewUser(true);
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    EXPECT_TRUE(usage.service->identifiers().contains(QStringLiteral("firstLaunchActivated")))
        << usage.service->identifiers().join(u' ').toStdString();
}

TEST_F(PadRootTest, TheFirstLaunchScreenOnDisplayIsEnteredAndLeftWithTheApplication)
{
    TSUser::resetUserAndTOCSections(true);
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    testsupport::ScopedRecordingUsage usage;
    const auto firstLaunchEvents = [&] {
        QStringList out;
        for (const QString& id : usage.service->identifiers())
            if (id.startsWith(QStringLiteral("firstLaunch")))
                out << id;
        usage.service->events.clear();
        return out;
    };
    const auto success = [&](const QString& id) {
        return usage.service->last<TSUsageEventV2>(id)->eventDataValueForKey(TSUsageV2::Success).toBool();
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto leaveAndComeBack = [&] {
        center.post(platform::kApplicationWillResignActiveNotification);
        center.post(platform::kApplicationDidBecomeActiveNotification);
    };

    show(false);
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_EQ(firstLaunchEvents(), QStringList { "firstLaunchCoverEnter" });

    // Leaving the application from the cover is an unsuccessful exit; signing in from it a successful
    // one, counted once.
    center.post(platform::kApplicationWillResignActiveNotification);
    EXPECT_FALSE(success("firstLaunchCoverExit"));
    center.post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(firstLaunchEvents(), (QStringList { "firstLaunchCoverExit", "firstLaunchCoverEnter" }));
    // The sign-in form comes up over the cover: the cover was left for it, a successful exit.
    root->coverPageView()->delegate()->coverViewDidTapSignIn(*root->coverPageView());
    run(1);
    EXPECT_TRUE(success("firstLaunchCoverExit"));
    ASSERT_TRUE(root->ownAccountSignIn()->loginForm());
    root->ownAccountSignIn()->loginForm()->closeButtonTapped();
    run(1);
    firstLaunchEvents();
    leaveAndComeBack();
    EXPECT_FALSE(success("firstLaunchCoverExit"));

    // On the category page: its own pair of events.
    root->showPageAtIndex(1, false);
    run(0.5);
    firstLaunchEvents();
    leaveAndComeBack();
    EXPECT_EQ(firstLaunchEvents(),
        (QStringList { "firstLaunchCategorySelectorExit", "firstLaunchCategorySelectorEnter" }));

    // Once the first launch is over, the application comes and goes quietly.
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    leaveAndComeBack();
    EXPECT_TRUE(firstLaunchEvents().isEmpty());
}

// The section the reader was left on reopens at launch on its page, from the stories kept on disk,
// without asking the service for them again. Its own first page and a later one.
TEST_F(PadRootTest, ARestoredSectionReopensOnItsPageFromTheStoredStories)
{
    std::vector<std::shared_ptr<TSItem>> stored;
    for (int i = 0; i < 30; ++i)
        stored.push_back(
            TSItemFactory::itemFromFeedDictionary(itemDictionary(QStringLiteral("world-%1").arg(i))));
    for (const std::uint32_t restoreIndex : { 0u, 1u }) {
        SCOPED_TRACE(restoreIndex);
        auto feed = itemSource->feedForSection(section("world"));
        feed->setItems(stored);
        root = TSRootViewController::create<TSPadRootViewController>(
            section("world"), restoreIndex, environment());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
        EXPECT_EQ(root->selectedFeed(), feed);
        EXPECT_EQ(root->selectedPageIndex(), kFirstContent + restoreIndex);
        EXPECT_FALSE(root->isRestoringSectionOnLaunch());
        EXPECT_FALSE(root->restoreSection());
        ASSERT_GT(root->contentPages().size(), std::size_t(restoreIndex + 1));
        auto grid = selectedGrid();
        ASSERT_TRUE(grid);
        ASSERT_FALSE(grid->items().empty());
        EXPECT_EQ(grid->items().front(), root->contentPages()[restoreIndex]->items().front());
        EXPECT_EQ(root->items(), stored);
        EXPECT_FALSE(feed->hasAttemptedLoad()) << "the stored stories are not fetched again";
        run(1.0);
        EXPECT_FALSE(requestedSoFar().contains("world")) << "the stored stories are shown as they are";
        EXPECT_FALSE(isBlank(render(QStringLiteral("restored-section-%1").arg(restoreIndex))));
        // The next launch has a window of its own.
        platform::Application::shared().removeWindow(window.get());
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root.reset();
        run(0);
    }
}

TEST_F(PadRootTest, ARestoreIndexThatWouldWrapIsRefusedAndTheCoverShows)
{
    auto feed = itemSource->feedForSection(section("world"));
    feed->setItems({ TSItemFactory::itemFromFeedDictionary(itemDictionary("world-0")) });
    root
        = TSRootViewController::create<TSPadRootViewController>(section("world"), 0xFFFFFFFFu, environment());
    testsupport::ExpectAssertions assertions(1);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    run(0);
    EXPECT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_FALSE(root->selectedFeed());
    EXPECT_FALSE(root->restoreSection());
    EXPECT_FALSE(root->isRestoringSectionOnLaunch());
}

// --- The real cover, table-of-contents pages and scrubber ---------------------------------------------

// The root with the table-of-contents layer's pages installed, as the application runs it.
class PadRootRealPagesTest : public PadRootTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        PadRootTest::SetUp();
        TSCoverView::resetSequenceForTesting();
        TSPadRootPageViews::install();
        setTouchedWindow(window);
    }

    void TearDown() override
    {
        PadRootTest::TearDown();
        TSPadRootPageViews::uninstall();
        TSCoverView::resetSequenceForTesting();
    }

    std::shared_ptr<TSPadRootTOCViewPage> firstTOCPage()
    {
        return std::dynamic_pointer_cast<TSPadRootTOCViewPage>(root->tocViewAtIndex(0, false));
    }

    // Opens the first table-of-contents page and waits for its sections' feeds.
    std::shared_ptr<TSPadRootTOCViewPage> showContents()
    {
        root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
        auto page = firstTOCPage();
        if (!page)
            return nullptr;
        for (const QString id : { "world", "science", "sport" }) {
            if (auto button = page->tocView()->sectionButtonForIdentifier(id); button && button->feed()) {
                EXPECT_TRUE(loaded(button->feed()));
            }
        }
        run(1.0);
        return page;
    }

    // The back button in the header of the selected section page, as laid out now.
    std::shared_ptr<TSPaperButton> backButton()
    {
        auto grid = selectedGrid();
        if (!grid)
            return nullptr;
        grid->layoutIfNeeded();
        auto header = std::dynamic_pointer_cast<TSPageHeaderAdapter>(grid->headerView());
        if (!header)
            return nullptr;
        header->layoutIfNeeded();
        header->headerView()->layoutIfNeeded();
        return header->headerView()->backButton();
    }

    static platform::Point centreInWindow(const platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(platform::Point(b.midX(), b.midY()), nullptr);
    }
};

TEST_F(PadRootRealPagesTest, CoverThenContentsThenATappedTileOpensItsSectionWithTheScrubber)
{
    show();
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    auto cover = root->coverPageView();
    ASSERT_TRUE(cover);
    EXPECT_EQ(root->selectedPageView(), std::static_pointer_cast<platform::View>(cover));
    EXPECT_TRUE(cover->delegate()) << "the root answers the cover";
    EXPECT_FALSE(cover->showFirstLaunch());
    EXPECT_EQ(cover->frame().size, platform::Size(1024, 768));
    const QImage coverImage = render("real-1-cover");
    EXPECT_FALSE(isBlank(coverImage));

    auto page = showContents();
    ASSERT_TRUE(page) << "the table-of-contents pages are the real tile pages";
    EXPECT_EQ(page->tocView()->frame(), page->bounds());
    EXPECT_EQ(page->tocView()->sectionIdentifiers(), (QStringList { "world", "science", "sport" }));
    EXPECT_TRUE(cover->isHidden());
    const QImage contents = render("real-2-contents");
    EXPECT_FALSE(isBlank(contents));
    EXPECT_NE(contents, coverImage);

    // A finger on the world tile opens the section on its first content page.
    auto button = page->tocView()->sectionButtonForIdentifier("world");
    ASSERT_TRUE(button);
    const platform::Point center = button->superview()->convertPointToView(button->center(), nullptr);
    tap(center);
    run(0);
    auto feed = root->selectedFeed();
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->identifier(), TSItemSource::feedIdentifierForSection(*section("world")));
    ASSERT_TRUE(loaded(feed));
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);

    // The one scrubber rides at the foot of the selected section page, counting its pages.
    auto scrubber = root->scrubber();
    ASSERT_TRUE(scrubber);
    EXPECT_EQ(scrubber->superview(), grid.get());
    EXPECT_FALSE(scrubber->isHidden());
    EXPECT_GT(scrubber->frame().size.height, 0);
    EXPECT_EQ(scrubber->scrubberView()->count(), std::uint32_t(root->contentPages().size()));
    const QImage section = render("real-3-section");
    EXPECT_FALSE(isBlank(section));
    EXPECT_NE(section, contents);
}

TEST_F(PadRootRealPagesTest, EachPageIsAnnouncedAndTheContentsAreEnteredOncePerVisit)
{
    testsupport::ScopedRecordingUsage usage;
    const auto tocEnters = [&] { return usage.service->identifiers().count(QStringLiteral("toc")); };
    show();
    platform::ScreenReader::resetForTesting();

    auto page = showContents();
    ASSERT_TRUE(page);
    EXPECT_EQ(tocEnters(), 1);
    ASSERT_FALSE(platform::ScreenReader::shared().announcements().empty());
    EXPECT_EQ(platform::ScreenReader::shared().announcements().back(), QStringLiteral("Page 1 of 1"));

    root->selectAndFlipToSection(section("world"), false, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    ASSERT_EQ(root->selectedPageIndex(), kFirstContent);
    const auto pages = root->scrubber()->scrubberView()->count();
    root->setSelectedPageIndex(kFirstContent + 1);
    EXPECT_EQ(
        platform::ScreenReader::shared().announcements().back(), QStringLiteral("Page 2 of %1").arg(pages));

    // Back on the contents: a new visit, entered once more; the cover is announced by name.
    showContents();
    EXPECT_EQ(tocEnters(), 2);
    root->setSelectedPageIndex(kCover);
    EXPECT_EQ(platform::ScreenReader::shared().announcements().back(), QStringLiteral("Cover"));
    EXPECT_EQ(tocEnters(), 2);
}

TEST_F(PadRootRealPagesTest, CoverTapsPlayTheHintThenTurnToTheContents)
{
    show();
    auto cover = root->coverPageView();
    auto delegate = cover->delegate();
    ASSERT_TRUE(delegate);
    delegate->coverViewDidTapShowFlipHint(*cover);
    run(1.0);
    EXPECT_EQ(root->selectedPageIndex(), kCover) << "the hint only bounces the page";
    delegate->coverViewDidTapShowNextPage(*cover);
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kPadRootViewControllerFirstTOC);
    EXPECT_FALSE(cover->shouldAnimateImage()) << "the picture show rests while the cover is away";

    // Turning back to the cover starts the show again.
    root->flipToPreviousPage();
    run(1.5);
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_TRUE(cover->shouldAnimateImage());
}

// The scrubber driven through the window, as the mouse drives it: a drag along the dots shows the
// page under the pointer, and a tap on the first dot goes back to the first page; neither turns the
// page under it or leaves the window without a page.
TEST_F(PadRootRealPagesTest, TheScrubberIsDraggedAndTappedThroughTheWindow)
{
    perPage = 30;
    show();
    ASSERT_TRUE(showContents());
    openSection("science");
    run(1.0);
    auto scrubber = root->scrubber();
    ASSERT_TRUE(scrubber && scrubber->window());
    const auto pages = std::uint32_t(root->contentPages().size());
    ASSERT_GT(pages, 3u);
    auto& dots = *scrubber->scrubberView();
    // The ends of the row of dots, in the window.
    const float y = dots.bounds().midY();
    const platform::Point first
        = dots.convertPointToView(platform::Point(dots.startOffsetX() + 2, y), nullptr);
    const platform::Point last = dots.convertPointToView(
        platform::Point(dots.startOffsetX() + dots.actualDotWidth() - 2, y), nullptr);
    const auto shownGrid = [&]() -> std::shared_ptr<TSGridView> {
        const auto grid = selectedGrid();
        for (const platform::View* v = grid.get(); v; v = v->superview())
            if (v->isHidden())
                return nullptr;
        return grid && grid->window() == window.get() ? grid : nullptr;
    };

    drag(first, last, 12);
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + pages - 1);
    EXPECT_TRUE(shownGrid()) << "the page dragged to is on screen";
    EXPECT_FALSE(root->flipViewController()->isCurrentlyFlipping());

    // The last page loaded more pages: the row has more dots now, and its first lies elsewhere.
    root->scrubber()->layoutIfNeeded();
    tap(dots.convertPointToView(platform::Point(dots.startOffsetX() + 2, y), nullptr));
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    EXPECT_TRUE(shownGrid()) << "the first page is on screen";
}

// Home and End go to the section's first and last page; the cover and the contents lie outside it.
TEST_F(PadRootRealPagesTest, HomeAndEndGoToTheSectionsFirstAndLastPage)
{
    perPage = 30;
    show();
    ASSERT_TRUE(showContents());
    openSection("science");
    run(1.0);
    const auto press = [](char16_t key) {
        platform::Event event = platform::Event::keyEvent(QString(QChar(key)), 0, true, 0);
        platform::Application::shared().sendEvent(event);
    };
    // The last page there is when the key comes (reaching it loads more).
    const auto pages = std::uint32_t(root->contentPages().size());
    press(platform::kKeyInputEnd);
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + pages - 1);
    press(platform::kKeyInputHome);
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    EXPECT_TRUE(selectedGrid() && selectedGrid()->window() == window.get());
}

TEST_F(PadRootRealPagesTest, ScrubberSelectsThePageUnderTheFingerAndRefusesPagesBeyondTheSection)
{
    perPage = 30;
    show();
    ASSERT_TRUE(showContents());
    openSection("science");
    auto scrubber = root->scrubber();
    ASSERT_TRUE(scrubber);
    const auto pages = std::uint32_t(root->contentPages().size());
    ASSERT_GT(pages, 2u);
    auto& view = *scrubber->scrubberView();

    // While the finger moves the page follows a moment later; the lift selects at once.
    const platform::Rect onScreen
        = scrubber->convertRectToView(scrubber->bounds(), root->containerView().get());
    scrubber->scrubberViewWillBeginScrubbing(view);
    EXPECT_EQ(scrubber->superview(), root->containerView().get()) << "above the pages it turns";
    EXPECT_NEAR(scrubber->frame().origin.x, onScreen.origin.x, 0.01);
    EXPECT_NEAR(scrubber->frame().origin.y, onScreen.origin.y, 0.01);
    EXPECT_EQ(scrubber->frame().size, onScreen.size);
    scrubber->didScrubToIndex(view, 2);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    run(TSPadRootScrubber::kFollowDelay + 0.05);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 2);
    // The page followed to is the one on screen (the engine shows it), not a hidden page.
    const auto onScreenNow = [&] {
        const auto grid = selectedGrid();
        for (const platform::View* v = grid.get(); v; v = v->superview())
            if (v->isHidden())
                return false;
        return grid && grid->window() == window.get();
    };
    EXPECT_TRUE(onScreenNow());
    EXPECT_EQ(scrubber->superview(), root->containerView().get()) << "a new page does not take it mid-scrub";
    scrubber->didScrubToIndex(view, 0);
    scrubber->didFinishScrubbingToIndex(view, 1, 2);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    run(TSPadRootScrubber::kFollowDelay + 0.05);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1) << "the lift cancels the pending follow";
    EXPECT_EQ(scrubber->superview(), selectedGrid().get()) << "back on the page it ended on";
    EXPECT_TRUE(onScreenNow());

    // Indexes past the section's pages are refused, not turned into pages beyond the section.
    scrubber->didFinishScrubbingToIndex(view, pages + 3, 1);
    scrubber->flipToPage(view, pages + 3);
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    scrubber->flipToPage(view, 0);
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);

    // A new count glides the dots unless an open item covers the page.
    EXPECT_EQ(scrubber->shouldScrubberViewAnimate(view), true);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && grid->firstView());
    grid->setSelectedView(grid->firstView(), false);
    EXPECT_EQ(scrubber->shouldScrubberViewAnimate(view), false);
    grid->setSelectedView(nullptr, false);
}

TEST_F(PadRootRealPagesTest, ALiftedTileCarriesTheButtonAndGivesItBackOnDrop)
{
    show();
    auto page = showContents();
    ASSERT_TRUE(page);
    auto tile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(page->sectionButtonForIdentifier("science"));
    ASSERT_TRUE(tile);
    auto button = tile->button();
    EXPECT_EQ(page->sectionButtonForIdentifier("science"), tile) << "the same tile every time";
    EXPECT_EQ(tile->sectionIdentifier(), "science");
    const platform::Rect onPage = button->convertRectToView(button->bounds(), page.get());
    EXPECT_NEAR(tile->frame().origin.x, onPage.origin.x, 0.01);
    EXPECT_NEAR(tile->frame().origin.y, onPage.origin.y, 0.01);
    EXPECT_EQ(tile->frame().size, onPage.size);

    root->containerView()->addSubview(tile);
    page->removeSectionButton(tile);
    EXPECT_EQ(button->superview(), tile.get());
    EXPECT_FALSE(page->tocView()->sectionButtonForIdentifier("science"));
    tile->setDragging(true);
    EXPECT_TRUE(button->isDragging());

    tile->setDragging(false);
    page->setDragProposedIndex(std::nullopt);
    EXPECT_EQ(page->tocView()->dragProposedIndex(), TSTOCView::kNotFound);
    page->addSectionButton(tile);
    EXPECT_EQ(button->superview(), page->tocView().get());
    EXPECT_FALSE(tile->superview());
    EXPECT_EQ(page->tocView()->sectionButtonForIdentifier("science"), button);
}

TEST_F(PadRootRealPagesTest, ATileDraggedOverAnotherSlotReordersTheSections)
{
    show();
    auto page = showContents();
    ASSERT_TRUE(page);
    auto& editing = root->tocFlow()->editing();
    auto container = root->containerView();
    auto centerInContainer = [&](const QString& id) {
        auto button = page->tocView()->sectionButtonForIdentifier(id);
        return button->superview()->convertPointToView(button->center(), container.get());
    };
    const platform::Point sportCenter = centerInContainer("sport");
    auto tile = page->sectionButtonForIdentifier("world");
    ASSERT_TRUE(tile);
    editing.beginEditingTOCWithDraggingSectionButton(tile, centerInContainer("world"));
    run(0.5);
    ASSERT_EQ(editing.dragSectionButton(), tile);
    EXPECT_EQ(tile->superview(), container.get());

    // Over the sport tile the page proposes its slot; the drop moves the section there.
    tile->setCenter(sportCenter);
    page->updateDragProposedIndex();
    ASSERT_TRUE(page->dragProposedIndex());
    EXPECT_EQ(*page->dragProposedIndex(), page->tocView()->sectionIdentifiers().indexOf("sport"));
    editing.endDraggingSectionButton();
    run(1.0);
    QStringList order;
    for (const auto& s : TSUser::currentUser()->tocSections())
        order << s->identifier();
    EXPECT_EQ(order, (QStringList { "science", "sport", "world" }));
    EXPECT_FALSE(editing.dragSectionButton());
    auto world = page->tocView()->sectionButtonForIdentifier("world");
    ASSERT_TRUE(world) << "the button is back on a page";
    EXPECT_EQ(world->superview(), page->tocView().get());
}

// The same through the finger: held on a tile of the real page, the root's long press finds the tile
// that carries the page's button, lifts it, and the lift drops it on the slot under the finger.
TEST_F(PadRootRealPagesTest, AFingerHeldOnATileLiftsItAndDropsItOnAnotherSlot)
{
    show();
    auto page = showContents();
    ASSERT_TRUE(page);
    auto centerInWindow = [&](const QString& id) {
        auto button = page->tocView()->sectionButtonForIdentifier(id);
        return button->superview()->convertPointToView(button->center(), nullptr);
    };
    const auto userOrder = [] {
        QStringList order;
        for (const auto& s : TSUser::currentUser()->tocSections())
            order << s->identifier();
        return order;
    };
    // Dropped on the sport tile, the world section takes the sport section's place.
    QStringList expected = userOrder();
    const auto sportIndex = expected.indexOf("sport");
    expected.removeOne("world");
    expected.insert(sportIndex, "world");
    const platform::Point from = centerInWindow("world");
    const platform::Point to = centerInWindow("sport");
    down(from);
    run(1.0);
    auto& editing = root->tocFlow()->editing();
    ASSERT_TRUE(editing.dragSectionButton()) << "the long press lifted nothing";
    EXPECT_EQ(editing.dragSectionButton()->sectionIdentifier(), "world");
    EXPECT_TRUE(editing.isTOCEditing());
    for (int step = 1; step <= 8; ++step) {
        move(platform::Point(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8));
        run(0.05);
    }
    up(to);
    run(1.0);
    EXPECT_EQ(userOrder(), expected);
    EXPECT_FALSE(editing.dragSectionButton());
}

// Records the grid page's requests the section item views' actions become.
struct RecordingGridDelegate : GridViewDelegateDefaults {
    void gridViewTitleButtonTapped(TSGridView&, TSButton*) override { calls << "title"; }
    void gridViewDidTapShowFlipHint(TSGridView&) override { calls << "flipHint"; }
    void gridViewDidTapShowNextPage(TSGridView&) override { calls << "nextPage"; }
    void gridViewDidSelectProfileSection(TSGridView&, const std::shared_ptr<TSSection>& section) override
    {
        calls << "profile:" + (section ? section->identifier() : QString());
    }
    QStringList calls;
};

TEST_F(PadRootRealPagesTest, SectionItemViewActionsReachTheGridPageHoldingTheView)
{
    show();
    openSection("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && !grid->items().empty());
    auto itemView = grid->viewForItem(grid->items().front());
    ASSERT_TRUE(itemView);
    auto recorder = std::make_shared<RecordingGridDelegate>();
    const auto rootDelegate = grid->delegate();
    grid->setDelegate(recorder);

    auto* from = static_cast<platform::Responder*>(itemView.get());
    auto link = std::make_shared<TSSectionLink>();
    link->setIdentifier(QStringLiteral("profile/ana"));
    EXPECT_TRUE(platform::sendUpResponderChain(from, kTSItemViewDidTapSectionCoverItemView, itemView.get()));
    EXPECT_TRUE(platform::sendUpResponderChain(from, kTSItemViewDidTapShowSidebar, itemView.get()));
    EXPECT_TRUE(
        platform::sendUpResponderChain(from, kTSItemViewDidTapShowProfileSection, itemView.get(), link));
    EXPECT_EQ(recorder->calls, (QStringList { "flipHint", "title", "profile:profile/ana" }));

    // A view on no grid page asks nothing of any page.
    auto loose = std::make_shared<TSItemView>(platform::Rect());
    platform::sendUpResponderChain(
        static_cast<platform::Responder*>(root.get()), kTSItemViewDidTapShowSidebar, loose.get());
    EXPECT_EQ(recorder->calls.size(), 3);
    grid->setDelegate(rootDelegate);
}

// The back button of a section page, under a finger: held, it lists the way back; tapped, it turns
// back to the page left in the section it names, then, with no way back left, to the contents.
TEST_F(PadRootRealPagesTest, TheBackButtonTurnsBackToTheSectionLeftThenToTheContents)
{
    show();
    ASSERT_TRUE(showContents());
    auto world = openSection("world");
    root->setSelectedPageIndex(kFirstContent + 1);
    root->selectAndFlipToSection(section("science"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    ASSERT_EQ(root->selectedFeed()->section()->identifier(), "science");

    auto back = backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "World");
    const platform::Point at = centreInWindow(*back);
    down(at);
    advance(1);
    up(at);
    run(0.5);
    EXPECT_TRUE(root->popovers()->backHistoryViewController()) << "the long press shows the way back";
    EXPECT_TRUE(root->isPopoverShown());
    root->dismissAllPopoversAnimated(false);
    run(0.5);
    EXPECT_FALSE(root->popovers()->backHistoryViewController());

    tap(at);
    EXPECT_TRUE(root->flipping()->flipView()) << "a turn of the root's own, back";
    EXPECT_EQ(root->selectedFeed(), world);
    run(2.0);
    EXPECT_FALSE(root->flipping()->flipView());
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1) << "the page the reader left";
    EXPECT_TRUE(TSHistoryController::sharedController()->backButtonStackFrames().empty());

    back = backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "   ") << "the contents go unnamed";
    tap(centreInWindow(*back));
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kPadRootViewControllerFirstTOC);
    EXPECT_FALSE(root->selectedFeed());
}

// A section opened from the cover's more-cover-stories action names the cover on its back button. A
// tap after a jump within the section first returns to where the jump started; the next turns back
// to the cover.
TEST_F(PadRootRealPagesTest, TheBackButtonUndoesAJumpInTheSectionThenTurnsBackToTheCover)
{
    perPage = 30;
    show();
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    root->tocFlow()->backHistory().setGridViewBackButtonFlipsToCover(true);
    auto world = itemSource->feedForSection(section("world"));
    root->showFeed(world);
    ASSERT_TRUE(loaded(world));
    run(2.0);
    ASSERT_EQ(root->selectedPageIndex(), kFirstContent);
    ASSERT_GE(root->contentPages().size(), 3u);

    // A story two pages on, reached from this page.
    std::shared_ptr<TSItem> later;
    for (const auto& item : root->items())
        if (root->pageSequence().pageIndexForItem(item) == 2u)
            later = item;
    ASSERT_TRUE(later);
    root->gridViewDidRequestNavigationToItem(*selectedGrid(), later);
    run(2.0);
    ASSERT_EQ(root->selectedPageIndex(), kFirstContent + 2);

    auto back = backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "Cover");
    tap(centreInWindow(*back));
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent) << "back where the jump started";
    EXPECT_EQ(root->selectedFeed(), world);

    back = backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "Cover");
    tap(centreInWindow(*back));
    EXPECT_TRUE(root->flipping()->flipView());
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kCover);
    EXPECT_FALSE(root->selectedFeed());
    EXPECT_FALSE(root->tocFlow()->backHistory().gridViewBackButtonFlipsToCover());
}

// Turning back to a section in which an article was open brings the article back open, on the page
// of it the reader was on, once the turn has ended.
TEST_F(PadRootRealPagesTest, TurningBackToASectionReopensTheItemThatWasOpenInIt)
{
    perPage = 30;
    pagesPerSection = 1;
    show();
    ASSERT_TRUE(showContents());
    openSection("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && grid->firstView());
    grid->setSelectedView(grid->firstView(), false);
    run(1.0);
    root->flipToNextPage();
    run(2.0);
    ASSERT_EQ(root->itemPaging()->itemSelectedPageIndex(), 1u) << "on the next item's page";
    const auto item = root->selectedItem();
    ASSERT_TRUE(item);

    // A section opened from the article, as a link in it does.
    root->selectAndFlipToSection(section("science"), true, Value());
    ASSERT_TRUE(loaded(root->selectedFeed()));
    run(2.0);
    ASSERT_FALSE(root->selectedItemView());

    auto back = backButton();
    ASSERT_TRUE(back);
    tap(centreInWindow(*back));
    EXPECT_TRUE(root->flipping()->flipView());
    EXPECT_FALSE(root->selectedItemView()) << "pictured open for the turn, opened when it ends";
    run(2.0);
    EXPECT_FALSE(root->flipping()->flipView());
    ASSERT_TRUE(root->selectedItemView());
    EXPECT_EQ(root->selectedItem(), item);
    EXPECT_EQ(root->itemPaging()->itemSelectedPageIndex(), 1u);
    EXPECT_FALSE(root->tocFlow()->backHistory().itemStateToRestoreAfterFlip());
    EXPECT_FALSE(root->adPlacement()->ignoreAdStateChanges());
}

// A harbour section that previews itself. Its feed opens with a franchise of the week's picks: an
// album of three pictures and six stories, linked to the full desk they come from; a magazine someone
// shared and the section's own stories follow.
class PadRootPromotionPagesTest : public PadRootRealPagesTest {
protected:
    void SetUp() override
    {
        PadRootRealPagesTest::SetUp();
        withPictures = true;
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        Value::Array pictures;
        for (int i = 1; i <= 3; ++i) {
            const QString url = base + QStringLiteral("/images/harbour-light-%1.png").arg(i);
            pictures.append(Value(Value::Dictionary { { "type", "image" },
                { "id", QStringLiteral("harbour-light-%1").arg(i) },
                { "title", QStringLiteral("Harbour light %1").arg(i) },
                { "image",
                    Value(Value::Dictionary { { "smallURL", url }, { "mediumURL", url }, { "largeURL", url },
                        { "original_width", 800 }, { "original_height", 600 } }) } }));
        }
        Value::Array members;
        members.append(Value(Value::Dictionary { { "type", "album" }, { "id", "harbour-album" },
            { "title", kAlbumTitle }, { "totalCount", 3 }, { "items", std::move(pictures).build() } }));
        for (int i = 1; i <= 6; ++i)
            members.append(itemDictionary(QStringLiteral("pick-%1").arg(i), {}, base));
        const Value link(
            Value::Dictionary { { "type", "link" }, { "remoteid", "worlddesk" }, { "title", "World Desk" } });
        std::string lines = line(
            { { "type", "group" }, { "id", "harbour-picks" }, { "title", kPicksTitle },
                { "sectionLinks", Value(Value::Array { link }) }, { "items", std::move(members).build() } },
            "harbour");
        lines += line({ { "type", "section" }, { "id", "harbour-mag" },
                          { "section",
                              Value(Value::Dictionary {
                                  { "remoteid", "mag/boats" }, { "title", "Boats and Bays" } }) } },
            "harbour");
        leadLines.insert("harbour", lines);
    }

    // Opens the harbour section on its first page, the preview.
    std::shared_ptr<TSFeed> openHarbour()
    {
        auto harbour = section("harbour");
        harbour->setShouldShowSectionPreview(true);
        root->selectAndFlipToSection(harbour, false, Value());
        auto feed = root->selectedFeed();
        EXPECT_TRUE(feed && loaded(feed));
        run(2.0);
        return feed;
    }

    // The absolute index of the first content page that passes the test.
    std::optional<Index> pageWhere(const std::function<bool(const std::shared_ptr<TSPage>&)>& test)
    {
        const auto& pages = root->contentPages();
        for (Index i = 0; i < pages.size(); ++i)
            if (test(pages[i]))
                return root->pageSequence().pageIndexForItemPageIndex(i);
        return std::nullopt;
    }

    void showPage(Index index)
    {
        root->showPageAtIndex(index, false);
        run(0.5);
    }

    static inline const QString kAlbumTitle = QStringLiteral("Harbour lights at dusk");
    static inline const QString kPicksTitle = QStringLiteral("Picks of the week");
};

TEST_F(PadRootPromotionPagesTest, EveryPageOfTheSectionGetsTheViewOfItsKindAnsweringToTheRoot)
{
    show();
    auto feed = openHarbour();
    ASSERT_TRUE(feed);
    // Albums are franchise pages too, so they are told apart first.
    auto expectedView = [](const TSPage& page) -> const std::type_info& {
        if (dynamic_cast<const TSAlbumPage*>(&page))
            return typeid(TSAlbumPageView);
        if (dynamic_cast<const TSFranchisePage*>(&page))
            return typeid(TSFranchisePageView);
        if (dynamic_cast<const TSEndCardPage*>(&page))
            return typeid(TSEndCardPageView);
        if (dynamic_cast<const TSSectionPreviewPage*>(&page))
            return typeid(TSSectionPreviewPageView);
        return typeid(TSGridView);
    };
    std::set<QString> made;
    const auto pages = root->contentPages();
    for (Index i = 0; i < pages.size(); ++i) {
        if (!std::dynamic_pointer_cast<TSGridPage>(pages[i]))
            continue;
        const Index index = root->pageSequence().pageIndexForItemPageIndex(i);
        auto view = std::dynamic_pointer_cast<TSGridView>(root->viewAtPageIndex(index));
        ASSERT_TRUE(view) << pages[i]->description().toStdString();
        const TSGridView& shown = *view;
        EXPECT_TRUE(typeid(shown) == expectedView(*pages[i]))
            << view->className().toStdString() << " for " << pages[i]->description().toStdString();
        EXPECT_EQ(view->page(), pages[i]);
        EXPECT_EQ(view->feed(), feed);
        EXPECT_EQ(view->delegate().get(), static_cast<TSGridViewDelegate*>(root.get()));
        EXPECT_EQ(view->frame(), root->containerView()->bounds());
        EXPECT_EQ(root->viewAtPageIndex(index), view) << "a view of the page's own kind is kept";
        made.insert(view->className());
    }
    // Whether the end card is there depends on how far the section has loaded; these always are.
    for (const QString kind :
        { "TSSectionPreviewPageView", "TSAlbumPageView", "TSFranchisePageView", "TSGridView" })
        EXPECT_TRUE(made.contains(kind)) << kind.toStdString();
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSSectionPreviewPageView>(root->selectedPageView()))
        << "the section opens on its preview";
}

TEST_F(PadRootPromotionPagesTest, ThePreviewListsTheSectionAndFlipsToWhatIsTapped)
{
    show();
    openHarbour();
    auto preview = std::dynamic_pointer_cast<TSSectionPreviewPageView>(root->selectedPageView());
    ASSERT_TRUE(preview);
    // The page was empty when its view was made; the view hears of the section's items.
    ASSERT_TRUE(preview->tableViewSections());
    const auto& sections = *preview->tableViewSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, kPicksTitle);
    ASSERT_EQ(sections[0].rows.size(), 4u) << "three picks and the rest";
    EXPECT_EQ(sections[0].rows[0].title, kAlbumTitle);
    EXPECT_TRUE(sections[0].rows[3].isTruncationItem);
    EXPECT_EQ(sections[1].title, "More");
    ASSERT_TRUE(preview->quiltView());
    EXPECT_FALSE(preview->quiltView()->placedItems().empty());
    EXPECT_EQ(preview->quiltView()->gridRows(), 3u);
    EXPECT_EQ(preview->quiltView()->gridColumns(), 4u);
    const QImage image = render("promotion-1-preview");
    EXPECT_FALSE(isBlank(image));

    // The heading of the picks opens their first, the album, on its own page.
    preview->sectionHeaderButtonTapped(0);
    run(3.0);
    auto album = std::dynamic_pointer_cast<TSAlbumPageView>(root->selectedPageView());
    ASSERT_TRUE(album);
    ASSERT_TRUE(album->album());
    EXPECT_EQ(album->album()->remoteID(), "harbour-album");
    EXPECT_EQ(album->titleView()->title(), kAlbumTitle);
    EXPECT_FALSE(isBlank(render("promotion-2-album")));

    // A story of the picks picked from the quilt opens the page that holds it.
    const auto pick = std::find_if(sections[0].rows.begin(), sections[0].rows.end(),
        [](const auto& row) { return row.linkedItem && row.linkedItem->remoteID() == "pick-1"; });
    ASSERT_NE(pick, sections[0].rows.end());
    showPage(kFirstContent);
    auto shown = std::dynamic_pointer_cast<TSSectionPreviewPageView>(root->selectedPageView());
    ASSERT_TRUE(shown && shown->quiltView());
    shown->didTapImageForItem(*shown->quiltView(), pick->linkedItem);
    run(3.0);
    auto holding = std::dynamic_pointer_cast<TSFranchisePageView>(root->selectedPageView());
    ASSERT_TRUE(holding);
    EXPECT_TRUE(TSContainsItem(holding->page()->items(), pick->linkedItem));
}

TEST_F(PadRootPromotionPagesTest, TheLastPageOfTheFranchiseTradesTheScrubberForItsFullSection)
{
    show();
    openHarbour();
    const auto last = pageWhere([](const std::shared_ptr<TSPage>& page) {
        const auto franchise = std::dynamic_pointer_cast<TSFranchisePage>(page);
        return franchise && franchise->lastPageOfFranchise();
    });
    const auto first = pageWhere([](const std::shared_ptr<TSPage>& page) {
        const auto franchise = std::dynamic_pointer_cast<TSFranchisePage>(page);
        return franchise && !std::dynamic_pointer_cast<TSAlbumPage>(page)
            && !franchise->lastPageOfFranchise();
    });
    ASSERT_TRUE(last);
    if (first) {
        // A page before the last goes on with the scrubber.
        showPage(*first);
        auto view = std::dynamic_pointer_cast<TSFranchisePageView>(root->selectedPageView());
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->shouldShowMoreButton());
        EXPECT_FALSE(root->scrubber()->isHidden());
    }
    showPage(*last);
    auto view = std::dynamic_pointer_cast<TSFranchisePageView>(root->selectedPageView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->headerViewSubtitle(), kPicksTitle);
    auto more = view->franchiseMoreButton();
    ASSERT_TRUE(more);
    EXPECT_FALSE(more->isHidden());
    EXPECT_EQ(more->titleForState(platform::ControlStateNormal), "More from World Desk");
    EXPECT_TRUE(root->scrubber()->isHidden());
    EXPECT_FALSE(isBlank(render("promotion-3-franchise-last")));

    // The button opens the desk the picks come from.
    tap(more->superview()->convertPointToView(more->center(), nullptr));
    run(0);
    auto desk = root->selectedFeed();
    ASSERT_TRUE(desk && desk->section());
    EXPECT_EQ(desk->section()->identifier(), "worlddesk");
}

TEST_F(PadRootPromotionPagesTest, ASharedMagazineShowsTheSectionTile)
{
    show();
    openHarbour();
    std::shared_ptr<TSSectionItem> shared;
    const auto holding = pageWhere([&shared](const std::shared_ptr<TSPage>& page) {
        for (const auto& item : page->items())
            if (auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item))
                shared = sectionItem;
        return shared != nullptr;
    });
    ASSERT_TRUE(holding);
    showPage(*holding);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    auto view = std::dynamic_pointer_cast<TSSectionItemView>(grid->viewForItem(shared));
    ASSERT_TRUE(view);
    auto* tile = dynamic_cast<TSSectionTileButton*>(view->tileButton());
    ASSERT_TRUE(tile) << "the real tile, not a stand-in button";
    ASSERT_TRUE(tile->section());
    EXPECT_EQ(tile->section()->identifier(), "mag/boats");
    EXPECT_TRUE(tile->shouldShowMetricLabel());
    EXPECT_FALSE(tile->canShowAddButton());
    EXPECT_TRUE(tile->allowPrimaryImageColorAsLoadingBackgroundColor());
    EXPECT_FALSE(isBlank(render("promotion-4-section-tile")));

    // The item views' own installer filled its part beside the pages' tile.
    const auto parts = TSSectionItemView::parts();
    EXPECT_TRUE(parts.makeTile && parts.setTileShowsAuthor && parts.makePrimarySource);
}

// The partner whose meter brings an interstitial, from the shipped service list, with a fresh meter.
class PadRootPartnerTest : public PadRootTest {
protected:
    void SetUp() override
    {
        PadRootTest::SetUp();
        TSMeteredServiceController::install();
        defaults->removeObjectForKey(TSMeteredServiceController::meterDefaultsKey(QStringLiteral("nytimes")));
        TSServiceManager::resetDefaultManagerForTesting();
        ASSERT_TRUE(TSServiceManager::defaultManager()->subscriptionServiceControllerWithId("nytimes"));
        perPage = 30;
        pagesPerSection = 1;
    }
    void TearDown() override
    {
        PadRootTest::TearDown();
        TSServiceManager::resetDefaultManagerForTesting();
    }
    // Opens the section's first story in detail.
    std::shared_ptr<TSItemView> openFirstStory()
    {
        show();
        root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
        openSection("world");
        auto first = selectedGrid() ? selectedGrid()->firstView() : nullptr;
        if (first) {
            selectedGrid()->setSelectedView(first, false);
            run(1.0);
        }
        return first;
    }
};

// Between two metered articles of the partner the open item's pages hold the meter's interstitial: it
// shows in the container with the partner's count, and leaving it for the article is logged with
// that way out.
TEST_F(PadRootPartnerTest, AMeteredArticleIsPrecededByTheMetersInterstitialAndLeavingItIsLogged)
{
    contentService = "nytimes";
    testsupport::ScopedRecordingUsage usage;
    auto first = openFirstStory();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->item()->contentServiceName(), "nytimes");
    const auto paging = root->itemPaging();
    ASSERT_GE(paging->itemPages().size(), 3u);
    const auto interstitial = std::dynamic_pointer_cast<TSMeterInterstitialPage>(paging->itemPages()[1]);
    ASSERT_TRUE(interstitial) << "the interstitial stands between the open article and the next";
    EXPECT_EQ(interstitial->nextItem(), root->nextItemView()->item());
    EXPECT_FALSE(paging->isShowingInterstitialView());

    const auto exits = [&] {
        QStringList out;
        for (const auto& event : usage.service->events)
            if (const auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event); v1
                && v1->interactionDataValueForKey("exitPath").isString()
                && v1->interactionDataValueForKey("service").toString() == "nytimes")
                out << v1->interactionDataValueForKey("exitPath").toString();
        return out;
    };
    root->flipToNextPage();
    run(2.0);
    ASSERT_EQ(paging->itemSelectedPageIndex(), 1u);
    EXPECT_TRUE(paging->isShowingInterstitialView());
    auto view = std::dynamic_pointer_cast<TSMeterInterstitialPageView>(paging->currentItemPageView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->superview(), root->containerView().get());
    ASSERT_TRUE(view->subscriptionController());
    EXPECT_EQ(view->subscriptionController()->serviceIdentifier(), "nytimes");
    EXPECT_EQ(view->meterLabel()->text(), "You have read 1 of 10 free articles this month.");
    EXPECT_EQ(view->nextItemTitleLabel()->text(), interstitial->nextItem()->title());
    EXPECT_FALSE(isBlank(render("7-meter-interstitial")));

    root->flipToNextPage();
    run(2.0);
    EXPECT_EQ(exits(), QStringList { "readArticle" });
    EXPECT_EQ(root->selectedItem(), interstitial->nextItem());
}

// Once its reader has run out of free articles (the roadblock's case) the partner's next article
// brings no interstitial.
TEST_F(PadRootPartnerTest, AFullMeterBringsNoInterstitial)
{
    contentService = "nytimes";
    auto partner = std::dynamic_pointer_cast<TSMeteredServiceController>(
        TSServiceManager::defaultManager()->subscriptionServiceControllerWithId("nytimes"));
    for (int i = 0; i < 10; ++i) {
        auto read = std::make_shared<TSItem>();
        read->setRemoteID(QStringLiteral("read-%1").arg(i));
        read->setContentServiceName("nytimes");
        partner->tryAddViewedItem(read, nullptr);
    }
    ASSERT_TRUE(openFirstStory());
    ASSERT_TRUE(root->nextItemView());
    for (const auto& page : root->itemPaging()->itemPages())
        EXPECT_FALSE(std::dynamic_pointer_cast<TSMeterInterstitialPage>(page));
}

// The open item has a placement controller of its own, which the root's ad placement uses; leaving
// the pages for the web view forgets the page last viewed of the active one (the item's, else the
// section's).
TEST_F(PadRootPartnerTest, TheActivePlacementControllerForgetsItsPageWhenTheWebViewOpens)
{
    auto first = openFirstStory();
    ASSERT_TRUE(first);
    const auto item = root->adPlacement()->itemAdPlacementController();
    ASSERT_TRUE(item) << "made with the open item";
    EXPECT_TRUE(item->lastViewedPageIndex().has_value());
    root->displayWebViewWithURL(platform::URL("https://news.example/elsewhere"));
    run(1.0);
    EXPECT_FALSE(item->lastViewedPageIndex().has_value());
    root->fullscreenWeb()->closeWebViewAnimated(false);
    run(1.0);

    root->escapeToTopNavigationView();
    run(1.0);
    EXPECT_FALSE(root->adPlacement()->itemAdPlacementController()) << "dropped with the item";
    const auto section = root->adPlacement()->sectionAdPlacementController();
    ASSERT_TRUE(section);
    section->didViewPageAtIndex(0);
    ASSERT_TRUE(section->lastViewedPageIndex().has_value());
    root->displayWebViewWithURL(platform::URL("https://news.example/elsewhere"));
    run(1.0);
    EXPECT_FALSE(section->lastViewedPageIndex().has_value());
}

// An ad's video plays full screen in the video player over the root; a tap closes it and the time
// it was shown is reported.
TEST_F(PadRootTest, AnAdsVideoPlaysFullScreenAndReportsItsPlaybackWhenClosed)
{
    show();
    testsupport::ScopedRecordingUsage usage;
    const auto ad = TSAd::adWithDictionary(Value(Value::Dictionary { { "identifier", "ad-7" },
        { "portraitImage", Value(Value::Dictionary { { "url", "https://ads.example/7.png" } }) } }));
    ASSERT_TRUE(ad);
    root->adPlacement()->didTapNavigateToVideoURL(platform::URL("https://ads.example/7.mp4"), ad);
    run(1.0);
    const auto player = std::dynamic_pointer_cast<TSAdVideoViewController>(root->topModalViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->videoUrl().absoluteString(), "https://ads.example/7.mp4");
    EXPECT_TRUE(root->fullscreenWeb()->fullscreenWebView() == nullptr) << "not a web page any more";
    run(12.0);
    player->closeVideoPlayerView();
    run(1.0);
    EXPECT_FALSE(root->topModalViewController());
    const auto event = usage.service->last<TSUsageEventV1>("adVideo");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->interactionDataValueForKey("adId").toString(), "ad-7");
    const int seconds = event->interactionDataValueForKey("seconds").toString().toInt();
    EXPECT_GE(seconds, 12) << "from when it showed to the tap";
    EXPECT_LE(seconds, 13);
}

// An ad whose picture for the orientation shown arrives when the test says.
class SlowPictureAd : public TSAd {
public:
    bool isLoadedForInterfaceOrientation(platform::InterfaceOrientation) const override { return ready; }
    bool ready = false;
};

// An ad manager holding one ad, due now, that keeps the ads reported seen and skipped.
class ScriptedAdManager : public testsupport::FakeAdManager {
public:
    void didViewAd(const std::shared_ptr<TSAd>& ad) override { viewed.push_back(ad); }
    void didSkipAd(const std::shared_ptr<TSAd>& ad) override { skipped.push_back(ad); }

    std::vector<std::shared_ptr<TSAd>> viewed;
    std::vector<std::shared_ptr<TSAd>> skipped;
};

// An ad page goes in ahead of the page shown. Turned over before its picture came, it is passed (and
// reported skipped) and stays where it was put; once the picture is in, turning back lands on it,
// shows the ad and reports it seen.
TEST_F(PadRootTest, AnAdPagePassedBeforeItsPictureCameIsReachedByTurningBackAndCountsAsSeen)
{
    perPage = 30;
    const auto manager = std::make_shared<ScriptedAdManager>();
    const auto ad = std::make_shared<SlowPictureAd>();
    manager->next = ad;
    TSAdManaging::setShared(manager);
    struct Uninstall {
        ~Uninstall() { TSAdManaging::setShared(nullptr); }
    } uninstall;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("science");
    ASSERT_EQ(root->selectedPageIndex(), kFirstContent);
    root->adPlacement()->tryInsertNextAd();
    const auto pages = root->contentPages();
    ASSERT_GT(pages.size(), 3u);
    ASSERT_EQ(TSPadRootAdPlacement::adOrNilForPage(pages[1]), ad) << "right after the page shown";

    root->flipToNextPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 2) << "passed over without its picture";
    EXPECT_EQ(manager->skipped, (std::vector<std::shared_ptr<TSAd>> { ad }));
    EXPECT_EQ(TSPadRootAdPlacement::adOrNilForPage(root->contentPages()[1]), ad) << "and left in place";

    ad->ready = true;
    platform::NotificationCenter::defaultCenter().post(TSAdImageDidBecomeReadyNotification, ad,
        Value(Value::Dictionary { { kTSAdImageOrientationKey,
            static_cast<std::int32_t>(platform::Application::shared().statusBarOrientation()) } }));
    root->flipToPreviousPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1);
    const auto view = std::dynamic_pointer_cast<TSAdImageView>(root->viewAtPageIndex(kFirstContent + 1));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ad(), ad);
    EXPECT_EQ(manager->viewed, (std::vector<std::shared_ptr<TSAd>> { ad }));
}

// New stories shown in place of the old ones start the section's ad bookkeeping again: the ad
// manager hears of it, and a waiting ad is placed after the first page read, not after the old
// furthest page.
TEST_F(PadRootTest, ASectionRebuiltWithNewStoriesPlacesItsAdsAgain)
{
    struct CountingAdManager : ScriptedAdManager {
        void didReloadSection(const std::shared_ptr<TSSection>& section) override
        {
            reloaded.push_back(section);
        }
        std::vector<std::shared_ptr<TSSection>> reloaded;
    };
    perPage = 30;
    pagesPerSection = 1;
    const auto manager = std::make_shared<CountingAdManager>();
    manager->untilNextAd = 5;
    TSAdManaging::setShared(manager);
    struct Uninstall {
        ~Uninstall() { TSAdManaging::setShared(nullptr); }
    } uninstall;
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    auto feed = openSection("world");
    for (Index page = kFirstContent; page <= kFirstContent + 2; ++page) {
        root->setSelectedPageIndex(page);
        root->adPlacement()->tryUpdateSectionAdPlacementControllerPageIndex();
    }
    const auto placement = root->adPlacement()->sectionAdPlacementController();
    ASSERT_TRUE(placement);
    ASSERT_EQ(placement->maxViewedContentPageIndex(), 2);

    auto fresh = feed->items();
    fresh.insert(fresh.begin(), TSItemFactory::itemFromFeedDictionary(itemDictionary("world-new")));
    feed->setItems(fresh);
    root->updateItemsFromSource();
    root->showNewItemsInFeed();
    ASSERT_EQ(manager->reloaded.size(), 1u);
    EXPECT_EQ(manager->reloaded.front(), feed->section());
    EXPECT_LE(placement->maxViewedContentPageIndex().value_or(-1), 0) << "the old furthest page is forgotten";

    manager->untilNextAd = 0;
    manager->next = std::make_shared<SlowPictureAd>();
    root->adPlacement()->tryUpdateSectionAdPlacementControllerPageIndex();
    root->adPlacement()->tryInsertNextAd();
    const auto pages = root->contentPages();
    ASSERT_GT(pages.size(), 2u);
    EXPECT_EQ(TSPadRootAdPlacement::adOrNilForPage(pages[1]), manager->next) << "right after the page shown";
}

// A promoted action on a section page is drawn by its own item view; its button counts the click and
// opens the action's web address in the root's web view, and never one of the program's commands.
TEST_F(PadRootTest, APromotedActionsButtonOpensItsWebAddressOnly)
{
    TSPromotedActionItemView::registerItemViewClass();
    const auto promoted = [](const QString& id, const QString& url) {
        return line(
            Value::Dictionary { { "type", "promotedAction" }, { "id", id }, { "title", "Try the trail map" },
                { "subtitle", "Every path of the valley, offline." }, { "actionTitle", "Get it" },
                { "sourceURL", url }, { "expiresDate", 4102444800.0 } },
            "world");
    };
    leadLines["world"]
        = promoted("ad-a", "https://maps.example/trail") + promoted("ad-b", "tessary://settings");
    show();
    root->showPageAtIndex(kPadRootViewControllerFirstTOC, false);
    openSection("world");
    std::vector<std::shared_ptr<TSPromotedActionItemView>> views;
    for (const auto& view : selectedGrid()->allItemViews())
        if (auto promotedView = std::dynamic_pointer_cast<TSPromotedActionItemView>(view))
            views.push_back(promotedView);
    ASSERT_EQ(views.size(), 2u);
    render("8-promoted-action");
    ASSERT_TRUE(views[0]->promotedActionView());
    EXPECT_EQ(views[0]->promotedActionView()->actionButton()->title(), "Get it");

    views[1]->promotedActionViewDidTapActionButton(*views[1]->promotedActionView());
    run(1.0);
    EXPECT_FALSE(root->fullscreenWeb()->fullscreenWebView());
    EXPECT_TRUE(openedURLs.isEmpty()) << "an ad's command is not ours to run";
    views[0]->promotedActionViewDidTapActionButton(*views[0]->promotedActionView());
    run(1.0);
    ASSERT_TRUE(root->fullscreenWeb()->fullscreenWebView());
}

} // namespace
