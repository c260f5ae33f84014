/*
 * Drives the phone's story detail from taps to usage reports, with the whole root controller in a
 * 320 by 568 window. Feeds and social calls come from a loopback server, and a fake web engine
 * lets a test finish, fail or redirect a page by hand. A typical test calls openBirds, then
 * tapStory, then reads detail(), moving time on with run(), which also commits animations. The
 * social list is shared with the server's handlers under a mutex, and TearDown clears the shared
 * singletons so that tests do not see each other's state.
 */
#include "phone/shell/TSNanoDetailPostView.h"
#include "phone/shell/TSNanoDetailToolbar.h"
#include "phone/shell/TSNanoDetailViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoRootDetail.h"
#include "phone/shell/TSNanoRootDrawers.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoRootWeb.h"
#include "phone/shell/TSNanoWebContainerViewController.h"

#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"
#include "ads/TSMeterRoadblockView.h"
#include "ads/TSMeteredServiceController.h"
#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "images/TSImageCache.h"
#include "items/TSLeafbookPageCalls.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSStatusUpdate.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "social/TSLikeButton.h"
#include "social/TSSocialButtonView.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSPaperButton.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <mutex>

using platform::Value;

namespace {

// Each section's first story has a leafbook; the others open as their web pages, on a service the
// person is signed in to, so that they can be liked.
std::string nanoDetailStoryLine(const QString& section, int n)
{
    // Ids are the section and a number, so birds and 1 give birds-1. The service named below
    // matches the account added in SetUp, and canLike is set: the like test rests on both.
    const QString id = QStringLiteral("%1-%2").arg(section).arg(n);
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "text", "A few words about " + id + " to fill its part of the page, and a few more after them." },
        { "sourceURL", "https://news.example/" + id }, { "expiresDate", 4102444800.0 },
        { "authorDisplayName", "Field Notes" }, { "dateCreated", 4102444700.0 - 3600 },
        { "sectionID", section }, { "service", "instagram" }, { "canLike", true },
        { "userid", "author-" + id }, { "authorUsername", "fieldnotes" } };
    // Only this address makes the story a leafbook; the tests choose the kind by id, birds-1 for a
    // leafbook and birds-2 for a web page.
    if (n == 1)
        item.set(QStringLiteral("sourceMagazineURL"), "https://cdn.tessary.example.com/leafbook/" + id);
    return platform::JSON::write(std::move(item).build()).toStdString() + "\n";
}

// The phone's root as the application starts it, on a phone-sized window, over a loopback service,
// with a web engine that does what the test says.
class NanoDetailTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        advance(100);
        // Stored state is wiped before the shared preferences are reset, so the instance used
        // below starts from empty defaults and nothing an earlier test saved reaches this one.
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto defaults = platform::UserDefaults::standard();
        // These two defaults point the application's requests at the loopback server, whose port
        // is read from the server and not fixed here.
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        defaults->setBool("NanoTimelineHasShownFlipHint", true);
        server.server().Get(
            R"(/v1/users/updateFeed/.*)", [](const httplib::Request& req, httplib::Response& res) {
                std::string body;
                // Each section named in the comma-separated parameter gets four stories and then a
                // metadata line with EOS set: "birds" yields birds-1 to birds-4 and that line,
                // five in all. Two sections would give ten.
                for (const QString& s : QString::fromStdString(req.get_param_value("sections")).split(',')) {
                    for (int i = 1; i <= 4; ++i)
                        body += nanoDetailStoryLine(s, i);
                    body += platform::JSON::write(
                                Value(Value::Dictionary { { "type", "metadata" }, { "EOS", true } }))
                                .toStdString()
                        + "\n";
                }
                res.set_content(body, "application/json");
            });
        server.server().Get(R"(/v1/social/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a thread of the server while the test reads the list on its own,
            // hence the lock here and in socialRequests().
            std::lock_guard lock(mutex);
            // The fourth piece of the path is kept, the one before the first slash being empty:
            // /v1/social/like with the oid birds-2 is written down as like?birds-2.
            social << QString::fromStdString(req.path).section('/', 3, 3) + "?"
                    + QString::fromStdString(req.get_param_value("oid"));
            res.set_content(R"({"success":true})", "application/json");
        });
        usage = std::make_unique<testsupport::ScopedRecordingUsage>();

        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);

        auto user = TSUser::currentUser();
        user->addTOCSections({ TSSection::sectionWithIdentifier("birds", "Birds") });
        auto account = std::make_shared<TSAccount>();
        account->setServiceName("instagram");
        account->setUserID(QStringLiteral("reader-7"));
        account->setScreenName(QStringLiteral("reader"));
        user->tryAddAccount(account);

        itemSource = TSItemSource::create();
        TSRootEnvironment environment;
        // The environment answers for the world outside: the network is there, no conflict is
        // being resolved, and an address meant for another program is only noted in opened, so a
        // test can check that a story stayed in the reader.
        environment.itemSource = itemSource;
        environment.isNetworkReachable = [] { return true; };
        environment.isResolvingClientServerConflicts = [] { return false; };
        environment.isWatchdogRunning = [] { return false; };
        environment.openURL = [this](const platform::URL& url) {
            opened << url.absoluteString();
            return true;
        };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        setTouchedWindow(window);
        root = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0.1);
    }

    void TearDown() override
    {
        // The web views go before their engine.
        setTouchedWindow(nullptr);
        window.reset();
        root.reset();
        // Requests still under way are cancelled and the events pumped while the item source
        // exists, so their completions can be delivered before what they may refer to is gone.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        usage.reset();
        // The ad test installs its own manager; clearing it in the common teardown covers that
        // test even if it stopped at a failed assertion.
        TSAdManaging::setShared(nullptr);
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

    // The clock a frame at a time, each frame's animations committed as the running program does.
    void run(double seconds)
    {
        // Time is cut into frames of a sixtieth of a second with a shorter last step: run(0.02)
        // advances 1/60, about 0.0167, and then the remaining 0.0033. The loop's small threshold
        // keeps a rounding remainder from adding another step.
        constexpr double kFrame = 1.0 / 60;
        // Changes made before the call are committed first, so their animations start at the
        // present time and not a frame late.
        platform::Transaction::flush();
        testsupport::pumpEvents();
        while (seconds > 1e-9) {
            const double step = std::min(seconds, kFrame);
            advance(step);
            // Events come before the flush: what a timer or reply changes in this frame is
            // committed in the same frame.
            testsupport::pumpEvents();
            platform::Transaction::flush();
            seconds -= step;
        }
    }
    void look(const QString& name) { testsupport::renderForLooking(*window, "phone-detail-" + name); }
    std::shared_ptr<TSNanoNavigationController> nav() const { return root->nanoNavigationController(); }
    static platform::Point centreInWindow(platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(
            platform::Point(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2), nullptr);
    }

    // Opens the section from the root, as the contents do, and waits for its stories.
    void openBirds()
    {
        root->sections()->showFeedForSection(TSSection::sectionWithIdentifier("birds", "Birds"), false);
        auto timeline = root->topTimelineViewController();
        ASSERT_TRUE(timeline);
        // Not loading is true before the load begins as well, so the wait also asks that a load
        // was attempted; otherwise the stories might not be there yet.
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            return timeline->selectedFeed()->hasAttemptedLoad() && !timeline->selectedFeed()->isLoading();
        }));
        run(0.6);
    }
    // Taps the story's view on the timeline's page on screen, as a person does.
    void tapStory(const QString& id)
    {
        auto timeline = root->topTimelineViewController();
        ASSERT_TRUE(timeline);
        // Looks at the pages one by one, turning up to six times until the story's view is on
        // screen, and returns after the first tap. A failed assertion in here ends only this
        // helper, which is why the tests check detail() themselves afterwards.
        for (int page = 0; page < 6; ++page) {
            auto grid = timeline->selectedGridView();
            ASSERT_TRUE(grid);
            for (const auto& itemView : grid->itemViews()) {
                if (itemView->item() && itemView->item()->remoteID() == id) {
                    tap(centreInWindow(*itemView));
                    run(0.8);
                    return;
                }
            }
            timeline->flipViewController()->flipToNextView();
            run(1);
        }
        FAIL() << "no story " << id.toStdString() << " on the timeline";
    }
    std::shared_ptr<TSNanoDetailViewController> detail() const { return root->topDetailViewController(); }
    QStringList socialRequests()
    {
        // Returns a copy made under the lock, so a test can filter and compare it while the server
        // goes on adding.
        std::lock_guard lock(mutex);
        return social;
    }
    // Picks the events that have both the identifier and the class asked for, in the order they
    // were recorded, so back() is the latest. An event of another class under the same identifier
    // is left out.
    template <typename T> std::vector<std::shared_ptr<T>> recorded(const QString& identifier) const
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& event : usage->service->events)
            if (event->debugIdentifier() == identifier)
                if (auto typed = std::dynamic_pointer_cast<T>(event))
                    out.push_back(typed);
        return out;
    }

    // Members are destroyed in the reverse of this order. The mutex and the list stand before the
    // server, whose handlers use them, and the engine stands before the window and root, whose web
    // views need it.
    testsupport::FakeWebEngine engine;
    std::mutex mutex;
    QStringList social;
    testsupport::LoopbackServer server;
    std::unique_ptr<testsupport::ScopedRecordingUsage> usage;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoRootViewController> root;
    QStringList opened;
};

TEST_F(NanoDetailTest, ALeafbookStoryOpensFromTheTimelineTurnsItsInnerPagesAndGoesBack)
{
    openBirds();
    const auto timeline = root->topTimelineViewController();
    tapStory("birds-1");
    auto shown = detail();
    ASSERT_TRUE(shown) << "the tap opened no detail";
    // Three controllers: the two already there while the timeline is on top, and the detail pushed
    // over them.
    ASSERT_EQ(nav()->stack().size(), 3u);
    EXPECT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem()->remoteID(), QStringLiteral("birds-1"));
    EXPECT_EQ(shown->feed(), timeline->selectedFeed());
    EXPECT_EQ(root->inferredContextForUsage(), QStringLiteral("detailView"));
    EXPECT_TRUE(opened.isEmpty()) << "the story opened outside the reader";
    ASSERT_TRUE(shown->existingFlipViewController());
    EXPECT_EQ(shown->pages().size(), 1u) << "one page until the leafbook counts its pages";

    // The leafbook page loads, is ready and counts three inner pages.
    auto post = std::dynamic_pointer_cast<TSNanoDetailPostView>(shown->selectedItemView());
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->isLeafbook());
    ASSERT_TRUE(post->webView());
    auto* page = engine.lastPage();
    ASSERT_TRUE(page);
    page->finishLoad();
    run(0.1);
    // The page speaks to the application through leafbook: addresses. They are messages, not
    // places to go, so navigate() answers false and the page stays loaded.
    EXPECT_FALSE(page->navigate(platform::URL(QStringLiteral("leafbook:pageready"))));
    EXPECT_FALSE(page->navigate(platform::URL(QStringLiteral("leafbook://update-pagecount?pageCount=3"))));
    run(0.5);
    ASSERT_EQ(shown->pages().size(), 3u);
    EXPECT_EQ(shown->existingFlipViewController()->selectedIndex(), 0);
    EXPECT_FALSE(post->progressView()) << "the loading toast stays after the first page is ready";
    look("1-leafbook");

    // Down to the next inner page (the down arrow's way): the page is told which one shows, the item
    // stays the same, the timeline under it does not turn, and its section counts the turn.
    const std::int32_t timelinePage = timeline->flipViewController()->selectedIndex();
    // The count is read before the turn and compared as a difference, since opening the section
    // may have counted turns already.
    const auto sectionEvent = timeline->sectionViewEventV1();
    ASSERT_TRUE(sectionEvent);
    const std::int32_t turns
        = sectionEvent->interactionDataValueForKey(QStringLiteral("totalFlipCount")).toInt32();
    root->flipToNextPage();
    run(1.5);
    EXPECT_EQ(shown->existingFlipViewController()->selectedIndex(), 1);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), timelinePage) << "the hidden timeline turned";
    EXPECT_EQ(
        sectionEvent->interactionDataValueForKey(QStringLiteral("totalFlipCount")).toInt32(), turns + 1);
    // The inner pages are one web page, so a turn is passed to it as a script with the zero-based
    // index: the second page is 1.
    EXPECT_TRUE(page->scripts().contains(TSLeafbookPageCalls::didFlipToPageAtIndex(1)));
    EXPECT_EQ(shown->selectedItem()->remoteID(), QStringLiteral("birds-1"));
    // After a single turn the value is 2, so it is not the number of turns alone.
    EXPECT_EQ(
        shown->selectedViewEventV1()->interactionDataValueForKey(QStringLiteral("itemFlipCount")).toInt32(),
        2);
    look("2-leafbook-next-page");

    // Back with the toolbar's back button, to the timeline it came from; the item's view is reported.
    auto back = post->socialToolbar()->closeButton();
    ASSERT_TRUE(back && !back->isHidden());
    tap(centreInWindow(*back));
    run(0.8);
    EXPECT_EQ(nav()->top(), timeline);
    EXPECT_FALSE(root->isShowingItemDetail());
    // The item's view is reported on leaving, so the events are read after the pop; the last one
    // is this story's, with the page count of 3 that the page announced, not the single page it
    // opened with.
    const auto views = recorded<TSUsageEventV1>(QStringLiteral("itemView"));
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back()->interactionDataValueForKey(QStringLiteral("itemType")).toString(),
        QStringLiteral("post-magazine"));
    EXPECT_EQ(views.back()->interactionDataValueForKey(QStringLiteral("itemLayoutPageCount")).toInt32(), 3);
}

TEST_F(NanoDetailTest, AWebPageStoryIsLikedFromItsToolbarWhoseButtonsFollowTheShownItem)
{
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    // A story without a leafbook is one web page: there is no flip controller and the list of
    // pages stays empty, where a leafbook starts with one entry.
    EXPECT_FALSE(shown->existingFlipViewController()) << "nothing turns in a web page story";
    EXPECT_TRUE(shown->pages().empty());
    auto post = std::dynamic_pointer_cast<TSNanoDetailPostView>(shown->selectedItemView());
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->isExcerpt());
    ASSERT_TRUE(engine.lastPage());
    EXPECT_EQ(engine.lastPage()->loads().back().url.absoluteString(),
        QStringLiteral("https://news.example/birds-2"));
    engine.lastPage()->finishLoad();
    run(0.5);
    const auto toolbar = post->socialToolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_FLOAT_EQ(toolbar->frame().size.height, 40);
    EXPECT_FLOAT_EQ(toolbar->frame().size.width, 320);
    look("3-web-page-story");

    auto like = toolbar->socialButtonView() ? toolbar->socialButtonView()->likeButton() : nullptr;
    ASSERT_TRUE(like && !like->isHidden()) << "the toolbar shows no like button";
    tap(centreInWindow(*like));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !socialRequests().filter("like").isEmpty(); }));
    EXPECT_EQ(socialRequests().filter("like").front(), QStringLiteral("like?birds-2"));
    run(0.5);
    EXPECT_TRUE(like->isLiked());
    look("4-liked");

    // The view given another story: the toolbar's buttons act on that one, not on the first.
    auto third = std::dynamic_pointer_cast<TSPost>(shown->feed()->items().at(2));
    ASSERT_TRUE(third);
    // The third story, birds-3 at index 2, is set on the same view, which checks that the toolbar
    // is bound anew rather than holding on to the item it was made with.
    post->setItem(third);
    post->layoutIfNeeded();
    EXPECT_EQ(toolbar->item(), third);
    ASSERT_TRUE(toolbar->socialButtonView());
    EXPECT_EQ(toolbar->socialButtonView()->item(), third);
}

// A drag over an opened story does what the story's kind wants: a web page story's page scrolls
// with the finger (the detail stays where it is) and a tap on it is a click, while over a leafbook,
// whose page does not scroll, the drag turns to the next inner page.
TEST_F(NanoDetailTest, ADragOverTheStoryScrollsItsPageOrTurnsTheLeafbooksInnerPage)
{
    openBirds();
    tapStory("birds-2");
    auto post
        = detail() ? std::dynamic_pointer_cast<TSNanoDetailPostView>(detail()->selectedItemView()) : nullptr;
    ASSERT_TRUE(post && post->webView());
    auto* page = engine.lastPage();
    ASSERT_TRUE(page);
    // The page is reported as 3000 high on a screen of 568, so there is something to scroll.
    page->finishLoad(platform::Size(320, 3000));
    run(0.5);
    const auto scroller = post->webView()->webView()->scrollView();
    const auto scrolls = [&] { return page->scripts().filter(QStringLiteral("window.scrollTo(")); };
    // The finger goes up 200 points, from 420 to 220. The offset must reach at least 190, a little
    // less than the travel, and the following run lets the scrolling come to rest.
    drag(platform::Point(160, 420), platform::Point(160, 220), 20, true, 0.02);
    run(3);
    EXPECT_GE(scroller->contentOffset().y, 190);
    ASSERT_FALSE(scrolls().isEmpty());
    // The scroll view moves and the page is told by script. The last script has to carry the final
    // offset: at rest on 200 it reads window.scrollTo(0, 200);
    EXPECT_EQ(scrolls().last(), QStringLiteral("window.scrollTo(0, %1);").arg(scroller->contentOffset().y));
    EXPECT_TRUE(page->clicks().empty());
    EXPECT_EQ(detail()->selectedItem()->remoteID(), QStringLiteral("birds-2"));
    tap(platform::Point(100, 300));
    run(0.1);
    EXPECT_EQ(page->clicks().size(), 1u) << "a tap on the page is its click";
    look("5-web-page-scrolled");

    tap(centreInWindow(*post->socialToolbar()->closeButton()));
    run(0.8);
    tapStory("birds-1");
    auto leafbook = detail();
    ASSERT_TRUE(leafbook && leafbook->existingFlipViewController());
    // Opening the leafbook made a new page in the engine, so lastPage() is asked again; the
    // earlier pointer belongs to the other story.
    auto* inner = engine.lastPage();
    inner->finishLoad();
    run(0.1);
    EXPECT_FALSE(inner->navigate(platform::URL(QStringLiteral("leafbook:pageready"))));
    EXPECT_FALSE(inner->navigate(platform::URL(QStringLiteral("leafbook://update-pagecount?pageCount=3"))));
    run(0.5);
    ASSERT_EQ(leafbook->pages().size(), 3u);
    drag(platform::Point(160, 420), platform::Point(160, 120), 20, true, 0.02);
    run(1.5);
    EXPECT_EQ(leafbook->existingFlipViewController()->selectedIndex(), 1) << "the drag turned the inner page";
    // The two ways of handling a drag exclude each other: the drag that turned the inner page sent
    // it no scroll script.
    EXPECT_TRUE(inner->scripts().filter(QStringLiteral("window.scrollTo(")).isEmpty());
}

// Whatever the server's markup holds, the page reads it back as the same text: it is written as a
// JSON string literal and never pasted between quotes.
TEST_F(NanoDetailTest, TheArticlesMarkupReachesThePageAsAStringLiteralOnly)
{
    const std::vector<std::pair<const char*, QString>> markups = {
        { "single quote", QStringLiteral("<p>It's</p>';alert(document.cookie);'") },
        { "double quote and backslash", QStringLiteral("<p class=\"x\">C:\\path\\</p>\"; alert(1); \"") },
        { "line separators", QStringLiteral("<p>a\u2028b\u2029c</p>\n');alert(2);//") },
        { "closing script tag", QStringLiteral("</script><script>alert(3)</script>") },
    };
    for (const auto& [name, markup] : markups) {
        const QString statement = TSNanoDetailPostView::articleMarkupStatement(markup);
        const QString prefix = QStringLiteral("window.tessaryArticleMarkup = ");
        ASSERT_TRUE(statement.startsWith(prefix)) << name;
        ASSERT_TRUE(statement.endsWith(QLatin1Char(';'))) << name;
        // The literal is JSON: read back, it is the markup exactly.
        const QString literal = statement.mid(prefix.size(), statement.size() - prefix.size() - 1);
        // The literal is wrapped in brackets because the parser is told to refuse a bare value at
        // the top; the markup is then the array's first element.
        const Value parsed = platform::JSON::parse(
            QStringLiteral("[%1]").arg(literal).toUtf8(), platform::JSON::Fragments::Refused);
        ASSERT_TRUE(parsed.isValid()) << name << ": " << literal.toStdString();
        EXPECT_EQ(parsed.at(0).toString(), markup) << name;
        // JSON allows this separator inside a string, but older JavaScript takes it, like a raw
        // newline, as the end of the line and would break the literal; it has to be escaped.
        EXPECT_FALSE(literal.contains(QChar(0x2028))) << name;
        EXPECT_FALSE(literal.contains(QLatin1Char('\n'))) << name;
    }
    // No markup gives no statement at all, a null string, not an assignment of an empty literal.
    EXPECT_TRUE(TSNanoDetailPostView::articleMarkupStatement(QString()).isNull());

    // Through the detail: the page gets the statement when its load starts.
    openBirds();
    auto story
        = std::dynamic_pointer_cast<TSPost>(root->topTimelineViewController()->selectedFeed()->items().at(3));
    ASSERT_TRUE(story);
    // Index 3 is birds-4, a web page story. Its markup is set before the tap because the page
    // receives the statement as its load starts.
    story->setArticleMarkup(markups.front().second);
    tapStory(story->remoteID());
    ASSERT_TRUE(detail());
    ASSERT_TRUE(engine.lastPage());
    run(0.2);
    EXPECT_TRUE(engine.lastPage()->scripts().contains(
        TSNanoDetailPostView::articleMarkupStatement(story->articleMarkupString())));
}

// A failed load of the page's own address offers one reload button, whatever the number of
// failures; a failure of one of its parts offers none. The button loads the article again.
TEST_F(NanoDetailTest, AFailedPageOffersOneReloadButtonThatLoadsItAgain)
{
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    auto* page = engine.lastPage();
    ASSERT_TRUE(page);
    // The failing address in the error's details is what tells a failure of the page from one of
    // its parts, so both kinds are built with the same domain and code.
    auto failure = [](const QString& url) {
        return platform::Error::create(platform::NSURLErrorDomain, -1009,
            Value(Value::Dictionary { { platform::NSURLErrorFailingURLStringErrorKey, url } }));
    };
    // Counts the buttons among the direct subviews of the detail's view; each successful cast adds
    // 1, so two stacked buttons would give 2.
    auto reloadButtons = [&] {
        int count = 0;
        for (const auto& subview : shown->view()->subviews())
            count += std::dynamic_pointer_cast<TSPaperButton>(subview) != nullptr;
        return count;
    };
    page->failLoad(failure(QStringLiteral("https://pictures.example/part.png")));
    run(1);
    EXPECT_EQ(reloadButtons(), 0) << "a part of the page failed, not the page";
    page->failLoad(failure(QStringLiteral("https://news.example/birds-2")));
    // No button after 0.5 seconds and one after 0.8: the delay lies between the two.
    run(0.5);
    EXPECT_EQ(reloadButtons(), 0) << "the button waits a moment";
    run(0.3);
    ASSERT_EQ(reloadButtons(), 1);
    page->failLoad(failure(QStringLiteral("https://news.example/birds-2")));
    run(1);
    EXPECT_EQ(reloadButtons(), 1) << "a second failure left two buttons on screen";
    ASSERT_TRUE(shown->reloadButton());
    EXPECT_FLOAT_EQ(shown->reloadButton()->alpha(), 1);
    look("5-reload");

    // Holding the old view keeps its address from being reused, so the later inequality proves
    // that a new view was made.
    const auto before = shown->selectedItemView();
    const std::size_t pages = engine.pages().size();
    tap(centreInWindow(*shown->reloadButton()));
    run(0.5);
    EXPECT_EQ(reloadButtons(), 0);
    EXPECT_NE(shown->selectedItemView(), before);
    EXPECT_GT(engine.pages().size(), pages) << "the article was not loaded again";
}

// A web page opened from the article and pushed over it keeps its own time; taken off the stack by
// the back gesture instead of its close button, its time is still reported, and it is taken out of
// the article's.
TEST_F(NanoDetailTest, AWebPagePushedOverTheStoryKeepsItsTimeAndIsReportedWhenPoppedWithoutClosing)
{
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    engine.lastPage()->finishLoad();
    // Two seconds of reading come before the page and about five on it, different enough for the
    // checks at the end to tell whose time was counted.
    run(2);
    const QString linked = QStringLiteral("https://elsewhere.example/linked");
    shown->displayWebViewWithURL(platform::URL(linked));
    run(0.8);
    ASSERT_EQ(nav()->top(), shown->fullscreenWebViewController());
    look("6-web-page-over-story");
    run(5);
    auto webEvents = [&] {
        std::vector<std::shared_ptr<TSUsageEventV2>> out;
        for (const auto& e : recorded<TSUsageEventV2>(QStringLiteral("itemViewed")))
            if (e->eventDataValueForKey(TSUsageV2::URL).toString() == linked)
                out.push_back(e);
        return out;
    };
    EXPECT_TRUE(webEvents().empty());
    // The pop goes straight to the navigation controller, so closeWebView() is not called and the
    // page's report must come from leaving the stack.
    nav()->popViewControllerAnimated(true);
    run(0.8);
    ASSERT_EQ(nav()->top(), shown);
    const auto sent = webEvents();
    ASSERT_EQ(sent.size(), 1u) << "the page's time was not reported when it went";
    // Five seconds were spent with the page up, plus up to 0.8 for the push and for the pop: 6.6
    // at most, hence the limits of 5 and 7.
    EXPECT_GE(sent.front()->duration(), 5.0);
    EXPECT_LT(sent.front()->duration(), 7.0);
    EXPECT_FALSE(shown->viewOnWebUsageEventV2());

    // Back at the timeline, the article's time leaves out the page's, which counts as one visit.
    run(1);
    nav()->popViewControllerAnimated(false);
    run(0.5);
    const auto v1 = recorded<TSUsageEventV1>(QStringLiteral("itemView"));
    ASSERT_FALSE(v1.empty());
    const Value stats = v1.back()->interactionDataValueForKey(QStringLiteral("viewStats"));
    // One entry although time passed both before and after the page: the article's record lists
    // the page as a visit of its own, with its count and duration.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats.at(0).value(QStringLiteral("viewType")).toString(), QStringLiteral("fullscreenWebview"));
    EXPECT_EQ(stats.at(0).value(QStringLiteral("count")).toInt32(), 1);
    EXPECT_GE(stats.at(0).value(QStringLiteral("duration")).toDouble(), 5.0);
    std::shared_ptr<TSUsageEventV2> article;
    for (const auto& e : recorded<TSUsageEventV2>(QStringLiteral("itemViewed")))
        if (e->eventDataValueForKey(TSUsageV2::URL).toString() != linked)
            article = e;
    ASSERT_TRUE(article);
    // The article was shown for 0.8 and 2 seconds before the page and at least 1 after it. With
    // the page's five or more added the total would pass 5, so the upper limit shows that they
    // were taken out.
    EXPECT_GT(article->duration(), 2.5);
    EXPECT_LT(article->duration(), 5.0) << "the page's time was counted as the article's";
}

// Assertion and log lines name an item by its class and identifier, never by its texts or
// addresses.
TEST_F(NanoDetailTest, LogLinesNameItemsByClassAndIdentifierOnly)
{
    openBirds();
    tapStory("birds-1");
    auto shown = detail();
    ASSERT_TRUE(shown && shown->existingFlipViewController());
    {
        // Index 7 is beyond the story's single page, so one assertion is expected and the view
        // comes back null. Its message is the text under test: the class and id must be in it, the
        // title and address must not.
        testsupport::ExpectAssertions one(1);
        EXPECT_FALSE(shown->viewForIndex(7));
        ASSERT_EQ(one.assertionMessages().size(), 1);
        const QString message = one.assertionMessages().front();
        EXPECT_TRUE(message.contains(QStringLiteral("TSPost birds-1"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("Story birds-1"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("news.example"))) << message.toStdString();
    }
    auto status = TSItemFactory::itemFromFeedDictionary(Value(Value::Dictionary { { "type", "status" },
        { "id", "status-9" }, { "text", "Private words" }, { "sourceURL", "https://private.example/9" } }));
    ASSERT_TRUE(status);
    // From here the log is collected. The status is refused, with the stack unchanged, and the
    // words and address given to it above must not turn up in the error lines.
    testsupport::ExpectAssertions lines;
    const std::size_t depth = nav()->stack().size();
    EXPECT_FALSE(root->detail()->showDetailForItem(status, nullptr, false));
    EXPECT_EQ(nav()->stack().size(), depth) << "a status has no detail";
    const QString all = lines.messages(platform::LogFlagError).join(' ');
    EXPECT_FALSE(all.contains(QStringLiteral("Private words"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("private.example"))) << all.toStdString();
}

// What the tablet's item views send up the chain is answered on the phone too, and HTML a page
// asks to show covers the screen until a tap.
TEST_F(NanoDetailTest, TheItemViewsMessagesAreAnsweredOnThePhone)
{
    openBirds();
    // The messages start at the timeline's view and climb from there; the bare pointer holds
    // because the timeline stays on the stack throughout.
    auto* from = root->topTimelineViewController()->view().get();
    // (The slideshow and the view on deck are the tablet's pages' own: no view of the phone sends
    // them, and the census finds them unanswered here.)
    const std::vector<std::pair<const char*, std::function<void()>>> sends = {
        { "itemViewDidTapShowSidebar:",
            [from] { platform::sendUpResponderChain(from, kTSItemViewDidTapShowSidebar, nullptr); } },
        { "itemViewDidTapSectionCoverItemView:",
            [from] {
                platform::sendUpResponderChain(from, kTSItemViewDidTapSectionCoverItemView, nullptr);
            } },
    };
    for (const auto& [name, send] : sends) {
        testsupport::ExpectAssertions none;
        send();
        run(0.3);
        // A message passes when it leaves no warning containing the word issue and pushes nothing:
        // the stack keeps its two controllers.
        EXPECT_FALSE(none.contains(platform::LogFlagWarning, QStringLiteral("issue"))) << name;
        EXPECT_EQ(nav()->stack().size(), 2u) << name;
    }
    root->drawers()->showTOCDrawer();
    run(0.6);
    platform::sendUpResponderChain(from, kTSItemViewDidTapShowSidebar, nullptr);
    run(0.6);
    EXPECT_FALSE(root->drawers()->isShowingTOCDrawer());

    platform::sendUpResponderChain(from, kTSDisplayFullscreenHTML, QStringLiteral("<p>Full screen</p>"));
    run(0.8);
    const auto web
        = std::dynamic_pointer_cast<TSNanoWebContainerViewController>(root->topModalViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->htmlString(), QStringLiteral("<p>Full screen</p>"));
    EXPECT_TRUE(web->shouldCloseOnTap());
}

// A page count that arrives while the inner pages turn waits for the turn to end; the reader stays
// on the page they turned to.
TEST_F(NanoDetailTest, APageCountDuringATurnRebuildsThePagesWhenTheTurnEnds)
{
    openBirds();
    tapStory("birds-1");
    auto shown = detail();
    ASSERT_TRUE(shown && shown->existingFlipViewController());
    auto* page = engine.lastPage();
    page->finishLoad();
    run(0.1);
    // The first count gives two pages, enough for one turn; the second, sent during that turn,
    // asks for five.
    page->navigate(platform::URL(QStringLiteral("leafbook://update-pagecount?pageCount=2")));
    run(0.5);
    ASSERT_EQ(shown->pages().size(), 2u);
    auto flip = shown->existingFlipViewController();
    flip->flipToNextView();
    // A tenth of a second is short of the whole turn; the assertion after it makes sure the new
    // count really arrives in the middle.
    run(0.1);
    ASSERT_TRUE(flip->isCurrentlyFlipping());
    page->navigate(platform::URL(QStringLiteral("leafbook://update-pagecount?pageCount=5")));
    run(0.05);
    // The new count is only marked as pending: changing the list now would pull pages from under
    // the running turn. The flag clears once the turn has ended and the list grows from 2 to 5.
    EXPECT_TRUE(shown->needsRecomputePages());
    EXPECT_EQ(shown->pages().size(), 2u) << "the pages changed under a turn";
    run(1.5);
    EXPECT_FALSE(shown->needsRecomputePages());
    EXPECT_EQ(shown->pages().size(), 5u);
    EXPECT_EQ(flip->selectedIndex(), 1);
    EXPECT_EQ(shown->selectedItemPageIndexForIndex(flip->selectedIndex()), 1);
    // A turn to the top goes to the story's first page.
    EXPECT_EQ(shown->flipViewControllerFlipToTopTargetIndex(*flip).value_or(99), 0u);
}

// The toolbar's action button shows the story's actions over the whole screen; a button there acts
// on the story. Over a web page that went on elsewhere, the actions are the page's.
TEST_F(NanoDetailTest, TheActionButtonShowsTheStorysActionsFullScreen)
{
    // The shared pasteboard is replaced by one in memory, so that copying does not touch the
    // device's; the last line of the test takes it away again.
    auto pasteboard = std::make_shared<platform::MemoryPasteboard>();
    platform::Pasteboard::setShared(pasteboard);
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    engine.lastPage()->finishLoad();
    run(0.5);
    auto post = std::dynamic_pointer_cast<TSNanoDetailPostView>(shown->selectedItemView());
    ASSERT_TRUE(post && post->socialToolbar() && post->socialToolbar()->socialButtonView());
    auto* more = post->socialToolbar()->socialButtonView()->actionButton();
    ASSERT_TRUE(more && !more->isHidden()) << "the toolbar shows no action button";
    tap(centreInWindow(*more));
    run(0.8);
    ASSERT_TRUE(root->isPopoverShown());
    auto content = std::dynamic_pointer_cast<TSGridActionSheetViewController>(
        root->popoverController()->contentViewController());
    ASSERT_TRUE(content && content->gridActionSheet());
    const auto sheet = content->gridActionSheet();
    EXPECT_EQ(std::dynamic_pointer_cast<TSItem>(sheet->context()), shown->selectedItem());
    look("7-actions");
    // The button is found by its localised title among the buttons of all sections, since the test
    // does not assume its place in the sheet.
    std::shared_ptr<TSGridActionSheetButtonItem> copy;
    for (const auto& section : sheet->sections())
        for (const auto& button : section->buttonItems())
            if (button->title == TSLocString(QStringLiteral("COPY_LINK_BUTTON")))
                copy = button;
    ASSERT_TRUE(copy) << "the sheet has no copy-link button";
    // Calls the button's block instead of tapping it, so only the action is checked here: the
    // story's own address lands on the pasteboard.
    copy->tapBlock();
    EXPECT_EQ(pasteboard->string(), QStringLiteral("https://news.example/birds-2"));

    // The page went on to another address: the sheet is for that page.
    root->dismissPopoverAnimated(false);
    run(0.5);
    // An ordinary address is let through, unlike the leafbook: ones, and from then on the post
    // counts as navigating inline. The two assertions below make sure of that state before the
    // actions are asked for again.
    EXPECT_TRUE(engine.lastPage()->navigate(platform::URL(QStringLiteral("https://elsewhere.example/next"))));
    engine.lastPage()->finishLoad();
    run(0.5);
    ASSERT_TRUE(post->isWebViewNavigatingInline());
    ASSERT_TRUE(root->displayingFullscreenWebView());
    platform::sendUpResponderChain(post.get(), kTSActionButtonTapped, nullptr);
    run(0.8);
    content = std::dynamic_pointer_cast<TSGridActionSheetViewController>(
        root->popoverController() ? root->popoverController()->contentViewController() : nullptr);
    ASSERT_TRUE(content && content->gridActionSheet());
    // The sheet's context is again an item, but one carrying the page's new address and not the
    // story's.
    const auto page = std::dynamic_pointer_cast<TSItem>(content->gridActionSheet()->context());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sourceURLString(), QStringLiteral("https://elsewhere.example/next"));
    platform::Pasteboard::setShared(nullptr);
}

// While an opened story covers its timeline, the timeline's visit does not count the time; it
// counts again once the story closes.
TEST_F(NanoDetailTest, ACoveredTimelinesVisitPausesUntilItIsOnTopAgain)
{
    openBirds();
    const auto timeline = root->topTimelineViewController();
    // Two usage events run side by side for the visit; both must pause and both resume, or their
    // times would drift apart.
    ASSERT_TRUE(timeline->sectionViewEventV1() && timeline->sectionViewEventV2());
    EXPECT_FALSE(timeline->sectionViewEventV2()->isPaused());
    tapStory("birds-2");
    ASSERT_TRUE(detail());
    run(0.6);
    EXPECT_TRUE(timeline->sectionViewEventV2()->isPaused());
    EXPECT_TRUE(timeline->sectionViewEventV1()->isPaused());
    nav()->popViewControllerAnimated(false);
    run(0.6);
    EXPECT_FALSE(timeline->sectionViewEventV2()->isPaused());
    EXPECT_FALSE(timeline->sectionViewEventV1()->isPaused());
}

// Flagging a story, or muting its author, from its detail closes it: the stack goes back to the
// timeline it was opened from. A flag the person cancels leaves it open.
TEST_F(NanoDetailTest, AFlaggedOrMutedStoryClosesBackToItsTimeline)
{
    openBirds();
    const auto timeline = root->topTimelineViewController();
    // Both ways out are run on the same story, so the first pass has to leave it openable: the
    // address is unhidden at the end of the pass.
    for (const bool mute : { false, true }) {
        SCOPED_TRACE(mute ? "muted" : "flagged");
        tapStory("birds-2");
        const auto shown = detail();
        ASSERT_TRUE(shown);
        const auto item = shown->selectedItem();
        if (!mute) {
            // The call says only that the alert has gone. With the address not hidden yet it means
            // the flag was cancelled; after hideURLString the same call means it went through.
            root->didHideMarkAsInappropriateAlertViewForItem(item);
            run(0.6);
            ASSERT_EQ(detail(), shown) << "a cancelled flag closes nothing";
            TSUser::currentUser()->hideURLString(item->rootItem()->sourceURLString());
            root->didHideMarkAsInappropriateAlertViewForItem(item);
        } else {
            root->didMuteAuthorOfItem(item, nullptr);
        }
        run(0.8);
        EXPECT_FALSE(detail());
        EXPECT_EQ(root->topTimelineViewController(), timeline);
        TSUser::currentUser()->unhideURLString(item->rootItem()->sourceURLString());
    }
}

// A long press on a link shows what can be done with it; opening it shows its page.
TEST_F(NanoDetailTest, ALinksSheetOpensOrCopiesTheLink)
{
    openBirds();
    root->showPopoverForURL(platform::URL(QStringLiteral("https://news.example/linked")),
        platform::Rect(10, 10, 40, 20), root->view());
    run(0.5);
    const auto sheets = platform::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front()->title(), QStringLiteral("https://news.example/linked"));
    ASSERT_EQ(sheets.front()->numberOfButtons(), 2);
    EXPECT_EQ(sheets.front()->buttonTitleAtIndex(0), TSLocString(QStringLiteral("OPEN_BUTTON")));
    sheets.front()->tapButtonAtIndex(0);
    run(0.8);
    const auto web = root->web()->topWebViewController();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url().absoluteString(), QStringLiteral("https://news.example/linked"));
}

// An ad manager under the test's control: next is the ad to hand out, items lists what was
// selected, and the other answers are empty or zero.
class DetailFakeAdManager : public TSAdManaging {
public:
    // The ad is not used up by being asked for; the same one comes back until next is changed,
    // which lets a test offer it twice.
    std::shared_ptr<TSAd> nextAd() const override { return next; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>&) override { }
    std::shared_ptr<TSItem> currentItem() const override { return nullptr; }
    std::shared_ptr<TSSection> currentSection() const override { return nullptr; }
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>&, const std::shared_ptr<TSItem>&, bool, std::int32_t) override
    {
    }
    void setUnviewedContentPagesRemaining(std::int32_t) override { }
    std::int32_t contentPagesUntilNextAd() const override { return 0; }
    void didSetSelectedItem(const std::shared_ptr<TSItem>& item, bool) override { items.push_back(item); }
    std::shared_ptr<TSAd> next;
    std::vector<std::shared_ptr<TSItem>> items;
};

// A full-page ad goes between a leafbook's pages, never after its last one, only once, and leaves
// when its impression is given up.
TEST_F(NanoDetailTest, AnAdGoesBetweenTheLeafbooksPagesOnlyOnce)
{
    auto manager = std::make_shared<DetailFakeAdManager>();
    // Set before the section opens, so the selection of the story already reaches this manager and
    // is in items when the detail appears.
    TSAdManaging::setShared(manager);
    openBirds();
    tapStory("birds-1");
    auto shown = detail();
    ASSERT_TRUE(shown && shown->existingFlipViewController());
    // The ads between the story's pages are asked for the story.
    ASSERT_FALSE(manager->items.empty());
    EXPECT_EQ(manager->items.back(), shown->selectedItem());
    // The picture is 640 by 1136, which is the 320 by 568 screen at the device's scale of 2.
    manager->next = TSAd::adWithDictionary(Value::Dictionary {
        { QStringLiteral("identifier"), QStringLiteral("ad-1") },
        { QStringLiteral("portraitImage"),
            Value::Dictionary { { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/p.png") },
                { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 1136 } }
                .build() } }.build());
    ASSERT_TRUE(manager->next);
    // With one page there is no place between pages, so the request leaves the list alone. The ad
    // goes in later, when the page count makes room.
    shown->tryInsertNextAd();
    EXPECT_EQ(shown->pages().size(), 1u) << "an ad went after the only page";

    auto* page = engine.lastPage();
    page->finishLoad();
    run(0.1);
    page->navigate(platform::URL(QStringLiteral("leafbook://update-pagecount?pageCount=3")));
    run(0.5);
    // Three story pages and one ad make four: page, ad, page, page. Index 1 therefore belongs to
    // no story page, and index 2 is the story's second page, number 1.
    ASSERT_EQ(shown->pages().size(), 4u);
    EXPECT_EQ(shown->allAds().size(), 1u);
    EXPECT_EQ(shown->selectedItemPageIndexForIndex(1), kTSFlipIndexNotFound) << "the ad is the second page";
    EXPECT_EQ(shown->selectedItemPageIndexForIndex(2), 1);
    shown->tryInsertNextAd();
    EXPECT_EQ(shown->pages().size(), 4u) << "the same ad went in twice";
    // The story's pages run across the ad.
    EXPECT_EQ(shown->pageRangeForItem(shown->selectedItem()), std::make_pair(0, 4));

    // The notification names the ad in its details; the detail drops that ad's page, and four
    // pages become three.
    platform::NotificationCenter::defaultCenter().post(
        kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, {},
        Value(Value::Dictionary {
            { "ad", Value(std::static_pointer_cast<platform::Object>(manager->next)) } }));
    run(0.5);
    EXPECT_EQ(shown->pages().size(), 3u);
    EXPECT_TRUE(shown->allAds().empty());
}

// Past the partner's allowance the roadblock covers a new story of the partner and its page is not
// loaded; the partner's sign-in prompt sits under the toolbar while the reader is not signed in.
TEST_F(NanoDetailTest, PastThePartnersAllowanceTheRoadblockCoversTheStoryInsteadOfItsPage)
{
    TSMeteredServiceController::install();
    // The meter is kept in the defaults and the partner's controller in a shared manager; clearing
    // both keeps earlier reads out of the count.
    platform::UserDefaults::standard()->removeObjectForKey(
        TSMeteredServiceController::meterDefaultsKey(QStringLiteral("nytimes")));
    TSServiceManager::resetDefaultManagerForTesting();
    // A local object does the reset in its destructor, so it also happens when a failed assertion
    // returns early.
    struct Reset {
        ~Reset() { TSServiceManager::resetDefaultManagerForTesting(); }
    } reset;
    const auto partner = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId("nytimes");
    ASSERT_TRUE(partner);
    const auto story = [](const QString& id) {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(id);
        post->setContentServiceName(QStringLiteral("nytimes"));
        post->setSourceURLString(QStringLiteral("https://www.nytimes.com/") + id);
        return post;
    };
    // Builds the post view by itself, with no root or window: setting the item and laying out once
    // is enough to decide between page and roadblock.
    const auto show = [&](const std::shared_ptr<TSPost>& post) {
        auto view = TSNanoDetailPostView::create(platform::Rect(0, 0, 320, 568));
        view->setItem(post);
        view->layoutIfNeeded();
        return view;
    };
    const auto within = show(story(QStringLiteral("first")));
    EXPECT_FALSE(within->isShowingRoadblockView());
    EXPECT_TRUE(within->webView()) << "within the allowance the page loads";
    ASSERT_TRUE(within->signInView());
    EXPECT_FALSE(within->signInView()->isHidden());
    EXPECT_GE(within->webView()->frame().origin.y, within->signInView()->frame().maxY());

    // Ten different stories, read-0 to read-9, are enough to use up the allowance; the first view
    // above came before them and so was still within it.
    for (int i = 0; i < 10; ++i)
        partner->tryAddViewedItem(story(QStringLiteral("read-%1").arg(i)), nullptr);
    const auto past = show(story(QStringLiteral("new")));
    EXPECT_TRUE(past->isShowingRoadblockView());
    EXPECT_EQ(past->roadblockView()->frame(), past->bounds());
    EXPECT_FALSE(past->webView()) << "the page under the roadblock is not loaded";
}

// Under the partner's sign-in prompt the page is half seen below the prompt under a shadow strip,
// and opens no link; a tap on it focuses it (it slides up over the prompt), and a drag down from its
// top puts it back under the prompt.
TEST_F(NanoDetailTest, UnderThePartnersSignInPromptThePageIsUnfocusedUntilTapped)
{
    TSMeteredServiceController::install();
    platform::UserDefaults::standard()->removeObjectForKey(
        TSMeteredServiceController::meterDefaultsKey(QStringLiteral("nytimes")));
    TSServiceManager::resetDefaultManagerForTesting();
    struct Reset {
        ~Reset() { TSServiceManager::resetDefaultManagerForTesting(); }
    } reset;
    auto post = std::make_shared<TSPost>();
    post->setRemoteID(QStringLiteral("focus-1"));
    post->setContentServiceName(QStringLiteral("nytimes"));
    post->setSourceURLString(QStringLiteral("https://www.nytimes.com/focus-1"));
    auto pageWindow = platform::Window::create(platform::Rect(0, 0, 320, 568));
    // A plain view stands above the post view in the responder chain to catch the request to
    // display a link, so that the test can write down which links get through.
    auto holder = platform::View::create(platform::Rect(0, 0, 320, 568));
    QStringList displayed;
    holder->handle(
        kTSDisplayWebViewWithURL, [&displayed](platform::URL url) { displayed << url.absoluteString(); });
    pageWindow->setRootView(holder);
    pageWindow->makeKeyAndVisible();
    // Touches go to this window for the length of the test; the last line gives them back to the
    // fixture's.
    setTouchedWindow(pageWindow);
    auto view = TSNanoDetailPostView::create(platform::Rect(0, 0, 320, 568));
    view->setItem(post);
    holder->addSubview(view);
    pageWindow->layoutIfNeeded();

    ASSERT_TRUE(view->signInView() && !view->signInView()->isHidden());
    ASSERT_TRUE(view->webView());
    // The two edges the page moves between: under the prompt while unfocused, under the toolbar
    // when focused. They are read after layout, when the frames are set.
    const float promptBottom = view->signInView()->frame().maxY();
    const float toolbarBottom = view->socialToolbar()->frame().maxY();
    EXPECT_FALSE(view->isWebViewFocused());
    EXPECT_EQ(view->webView()->frame().origin.y, promptBottom) << "the page starts under the prompt";
    EXPECT_FLOAT_EQ(view->webView()->alpha(), 0.5f);
    ASSERT_TRUE(view->webShadowView());
    EXPECT_FLOAT_EQ(view->webShadowView()->alpha(), 1.0f);
    EXPECT_EQ(view->webShadowView()->frame().origin.y, promptBottom);
    EXPECT_FALSE(view->allowUIAppURLRedirection(*view->webView()));
    // The delegate method is called directly, with no touch. The same call is made again once the
    // page is focused and settled, and only that one gets through.
    view->webContainerViewDidTapNavigateToURL(
        *view->webView(), platform::URL(QStringLiteral("https://a.example/")));
    EXPECT_TRUE(displayed.isEmpty()) << "an unfocused page opens no link";

    // Halfway between the prompt's bottom and the window's, so the tap lands on the visible part
    // of the page: with the prompt ending at 100 it would be at 334.
    tap(platform::Point(160, (promptBottom + 568) / 2));
    run(0.6);
    EXPECT_TRUE(view->isWebViewFocused()) << "a tap on the page focuses it";
    EXPECT_EQ(view->webView()->frame().origin.y, toolbarBottom) << "the page slides up over the prompt";
    EXPECT_FLOAT_EQ(view->webView()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(view->webShadowView()->alpha(), 0.0f);
    EXPECT_FALSE(view->allowEmbeddedWebViewNavigation()) << "still settling";
    // Navigation stays refused for a while after focusing: still so 0.6 seconds after the tap,
    // allowed after 5.1 more. A shorter wait here could make the link below go missing.
    run(5.1);
    EXPECT_TRUE(view->allowEmbeddedWebViewNavigation());
    view->webContainerViewDidTapNavigateToURL(
        *view->webView(), platform::URL(QStringLiteral("https://a.example/")));
    EXPECT_EQ(displayed, QStringList { QStringLiteral("https://a.example/") });

    // The drag starts 40 points below the toolbar, on the page, and goes down 120; the page has
    // not been scrolled, so it is at its top.
    drag(platform::Point(160, toolbarBottom + 40), platform::Point(160, toolbarBottom + 160));
    run(1.0);
    EXPECT_FALSE(view->isWebViewFocused()) << "a drag down from the page's top unfocuses it";
    EXPECT_EQ(view->webView()->frame().origin.y, promptBottom);

    setTouchedWindow(window);
}

// Signing in to the partner from its roadblock is counted as the roadblock's way out.
TEST_F(NanoDetailTest, ASignInFromThePartnersRoadblockIsCountedAsItsWayOut)
{
    TSMeteredServiceController::install();
    platform::UserDefaults::standard()->removeObjectForKey(
        TSMeteredServiceController::meterDefaultsKey(QStringLiteral("nytimes")));
    TSServiceManager::resetDefaultManagerForTesting();
    struct Reset {
        ~Reset() { TSServiceManager::resetDefaultManagerForTesting(); }
    } reset;
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    const auto partner = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId("nytimes");
    ASSERT_TRUE(partner);
    // The allowance is used up before the article is opened, so the article meets the roadblock at
    // once. The reads carry only an id and the service, with no title or address.
    for (int i = 0; i < 10; ++i) {
        auto read = std::make_shared<TSPost>();
        read->setRemoteID(QStringLiteral("read-%1").arg(i));
        read->setContentServiceName(QStringLiteral("nytimes"));
        partner->tryAddViewedItem(read, nullptr);
    }
    auto article = TSItemFactory::itemFromFeedDictionary(
        Value(Value::Dictionary { { "type", "post" }, { "id", "past-1" }, { "title", "Past the meter" },
            { "contentService", "nytimes" }, { "sourceURL", "https://www.nytimes.com/past-1" } }));
    ASSERT_TRUE(article);
    platform::sendUpResponderChain(root->view().get(), kTSShowSectionContainingSingleItem, article);
    run(0.8);
    auto shown = detail();
    ASSERT_TRUE(shown && shown->selectedItemView());
    ASSERT_TRUE(shown->selectedItemView()->isShowingRoadblockView()) << "the phone let a read past the meter";

    auto account = std::make_shared<TSAccount>();
    account->setServiceName("nytimes");
    account->setUserID(QStringLiteral("partner-reader"));
    // Reports a fetched account to the root without showing a sign-in screen; the account carries
    // the partner's service name.
    root->accountSetupViewControllerDidFetchAccount(nullptr, account, false, QString(), 0);
    run(0.8);
    int signIns = 0;
    // Other events of the roadblock may be recorded too, so only those with the way out signIn are
    // counted, and there must be exactly one.
    for (const auto& event : recorded<TSUsageEventV1>(QStringLiteral("roadblockPage")))
        if (event->interactionDataValueForKey(QStringLiteral("exitPath")).toString()
            == QLatin1String("signIn")) {
            ++signIns;
            EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("service")).toString(), "nytimes");
        }
    EXPECT_EQ(signIns, 1);
}

// A page the article opens covers the article as a fading screen when it asks to, else it is
// pushed on the stack; a video plays over everything until its close button.
TEST_F(NanoDetailTest, TheArticlesPagesAndVideosShowOverIt)
{
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    const std::size_t depth = nav()->stack().size();

    // The flipFadeFullscreen=1 in the query is what asks for the fading screen; the second address
    // lacks it and is pushed.
    shown->displayWebViewWithURL(
        platform::URL(QStringLiteral("https://news.example/gallery?flipFadeFullscreen=1")));
    run(0.8);
    auto web = shown->fullscreenWebViewController();
    ASSERT_TRUE(web);
    EXPECT_EQ(root->topModalViewController(), web);
    EXPECT_EQ(web->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(nav()->stack().size(), depth);
    shown->closeWebView();
    run(0.8);
    EXPECT_FALSE(root->topModalViewController());
    EXPECT_FALSE(shown->fullscreenWebViewController());

    shown->displayWebViewWithURL(platform::URL(QStringLiteral("https://news.example/other")));
    run(0.8);
    EXPECT_EQ(nav()->top(), shown->fullscreenWebViewController());
    // The same closeWebView() undoes both ways of showing: before, it dismissed the modal screen;
    // here it pops the stack back to the detail.
    shown->closeWebView();
    run(0.8);
    EXPECT_EQ(nav()->top(), shown);

    auto post = shown->selectedItemView();
    ASSERT_TRUE(post);
    // The message starts at the post view and is answered further up the chain, where the player
    // is put over everything as a modal screen.
    platform::sendUpResponderChain(post.get(), kTSNanoDetailDisplayFullScreenVideoWithURL,
        platform::URL(QStringLiteral("https://video.example/1")));
    run(0.8);
    auto player = std::dynamic_pointer_cast<TSWebVideoPlayerViewController>(root->topModalViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->videoUrl().absoluteString(), QStringLiteral("https://video.example/1"));
    shown->videoPlayerDidTapClose(*player);
    run(0.8);
    EXPECT_FALSE(root->topModalViewController());
    EXPECT_FALSE(shown->videoPlayerViewController());
}

// An article reached on its own (a notification, a link) opens in the detail from the root; any other
// item opens as a section of its own.
TEST_F(NanoDetailTest, AnItemOnItsOwnOpensInTheDetailWhenItIsAnArticle)
{
    auto article = TSItemFactory::itemFromFeedDictionary(Value(Value::Dictionary { { "type", "post" },
        { "id", "lone-1" }, { "title", "A lone story" }, { "sourceURL", "https://news.example/lone-1" } }));
    ASSERT_TRUE(article);
    platform::sendUpResponderChain(root->view().get(), kTSShowSectionContainingSingleItem, article);
    run(0.8);
    auto shown = detail();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->selectedItem(), article);
    // An item on its own has no feed behind it, so code that uses the detail's feed has to allow
    // for null.
    EXPECT_FALSE(shown->feed());
    EXPECT_EQ(std::dynamic_pointer_cast<TSNanoRootDetail>(
                  std::shared_ptr<TSNanoDetailViewControllerDelegate>(shown->delegate())),
        root->detail());
    // Popped so that the missing detail checked below can only mean that the status did not open
    // one.
    nav()->popViewControllerAnimated(false);
    run(0.5);

    auto status = TSItemFactory::itemFromFeedDictionary(Value(Value::Dictionary {
        { "type", "status" }, { "id", "lone-2" }, { "text", "A lone status" }, { "service", "instagram" } }));
    ASSERT_TRUE(status);
    platform::sendUpResponderChain(root->view().get(), kTSShowSectionContainingSingleItem, status);
    run(0.8);
    EXPECT_FALSE(detail());
    ASSERT_TRUE(root->topTimelineViewController());
    EXPECT_EQ(root->topTimelineViewController()->selectedFeed()->items().size(), 1u);
}

// Following an opened story's author asks first, then tells the service.
TEST_F(NanoDetailTest, FollowingTheAuthorAsksAndTellsTheService)
{
    openBirds();
    tapStory("birds-2");
    auto shown = detail();
    ASSERT_TRUE(shown);
    platform::sendUpResponderChain(shown->view().get(), kTSFollowAuthorOfItem, shown->selectedItem());
    run(0.5);
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u) << "no question before following";
    // Starts at -1 so that a missing button fails the check below instead of tapping the wrong
    // one; the index is looked up by title because the order is not assumed.
    std::int32_t follow = -1;
    for (std::int32_t i = 0; i < alerts.front()->numberOfButtons(); ++i)
        if (alerts.front()->buttonTitleAtIndex(i) == TSLocString(QStringLiteral("FOLLOW_BUTTON")))
            follow = i;
    ASSERT_GE(follow, 0);
    alerts.front()->tapButtonAtIndex(follow);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !socialRequests().filter("follow").isEmpty(); }));
    run(0.5);
}

} // namespace

// The post opened again from its timeline before a page turned comes back as the detail it had; a
// turn, or a memory warning while the detail is off the stack, lets that detail go.
TEST_F(NanoDetailTest, AStoryOpenedAgainBeforeATurnIsTheSameDetail)
{
    openBirds();
    const auto timeline = root->topTimelineViewController();
    tapStory("birds-1");
    const auto first = detail();
    ASSERT_TRUE(first);
    // Popping leaves detail() empty, but the timeline still holds the controller in its cache;
    // that is where the second tap gets it.
    nav()->popViewControllerAnimated(false);
    run(0.8);
    ASSERT_FALSE(detail());
    tapStory("birds-1");
    EXPECT_EQ(detail(), first) << "the same detail again";

    // Still on the stack, a memory warning leaves it.
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_EQ(timeline->cachedDetailViewController(), first);
    // Once off the stack the detail may be let go by a warning. The test's own pointer does not
    // count: first keeps the object alive but does not stop the cache from being cleared.
    nav()->popViewControllerAnimated(false);
    run(0.8);
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_FALSE(timeline->cachedDetailViewController());
    tapStory("birds-1");
    const auto second = detail();
    ASSERT_TRUE(second);
    // Comparing addresses works because first is still held: a freed object's address could have
    // been given to the new one.
    EXPECT_NE(second, first);

    // A page turned lets it go too.
    nav()->popViewControllerAnimated(false);
    run(0.8);
    timeline->flipViewController()->flipToNextView();
    run(1.0);
    EXPECT_FALSE(timeline->cachedDetailViewController());
    // Turns back to the page that shows birds-1; turning back does not restore the old detail, as
    // the new object below shows.
    timeline->flipViewController()->flipToPreviousView();
    run(1.0);
    tapStory("birds-1");
    ASSERT_TRUE(detail());
    EXPECT_NE(detail(), second);
}
