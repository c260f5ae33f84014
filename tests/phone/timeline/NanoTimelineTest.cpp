/*
 * Drives the phone timeline controller against a test server and checks what comes out: pages and
 * their views, requests, delegate calls and usage events. Each test opens a section through the
 * shared fixture, which gives it the timeline, its feed, a recording delegate and a window. What
 * the server is to answer, such as leadStories or perPage, has to be set before the load that
 * should see it. Time passes only where a test runs or pumps the loop, so a check placed before a
 * run sees the state at the start of an animation and one after it the settled state. Several
 * tests change process-wide state such as user defaults, the shared hinting or the feed loading
 * switch, and what they leave behind is seen by whatever runs next in the process.
 */
#include "TimelineFixture.h"

#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageView.h"
#include "items/TSNanoTimelineFooterView.h"
#include "items/TSNoSharedArticlesEndCardView.h"
#include "layout/TSAppCoverPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSGridPage.h"
#include "layout/TSSectionPreviewPage.h"
#include "layout/TSWebItemPage.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "model/TSWebItem.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoMediaParts.h"
#include "phone/timeline/TSNanoPullToRefreshView.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineFranchiseView.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineInterstitialPageView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelinePictureView.h"
#include "phone/timeline/TSNanoTimelinePostView.h"
#include "phone/timeline/TSNanoTimelineProgressView.h"
#include "phone/timeline/TSNanoTimelineSectionPreviewPageView.h"
#include "phone/timeline/TSNanoTimelineStatusUpdateView.h"
#include "phone/timeline/TSNanoTimelineWebItemPageView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "ui/TSPaperButton.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"

#include "items/TSItemNotifications.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>

using platform::Value;
using timelinetest::TimelineTest;

namespace {

// Builds a post from a feed dictionary without the server, so the item belongs to no feed. The id
// is worked into each text: "secret" gives the title "Story secret" and the text "Words about
// secret". The test of the unknown page class searches the log for "Words about", so that prefix
// must stay in step with it.
std::shared_ptr<TSItem> nanoTestPost(const QString& id)
{
    return TSItemFactory::itemFromFeedDictionary(
        Value(Value::Dictionary { { "type", "post" }, { "id", id }, { "title", "Story " + id },
            { "text", "Words about " + id }, { "sourceURL", "https://news.example/" + id } }));
}

// Stands in for the shared hinting and notes the tag of a hint instead of showing it. Install it
// with TSHinting::setShared, and set nullptr again at the end so that later tests don't reach this
// recorder.
class TimelineTestHinting : public TSHinting {
public:
    QStringList tags;

protected:
    void showHintWithTag(platform::View&, const QString& tag) override { tags << tag; }
};

// The common fixture with a screen size as its parameter, so that one test body runs once for each
// size in the list below.
class TimelineScreens : public TimelineTest, public ::testing::WithParamInterface<platform::Size> { };

} // namespace

TEST_P(TimelineScreens, OpensASectionWithItsFirstPageLaidOutUnderTheHeader)
{
    const platform::Size size = GetParam();
    open("world", size);
    ASSERT_FALSE(timeline->pages().empty());
    // One server batch has perPage items. A larger count here would mean that the next batch was
    // fetched before the reader got near the end.
    EXPECT_EQ(timeline->sourceItems().size(), std::size_t(perPage));
    // More is asked for from the last page; until then no page follows it.
    EXPECT_EQ(timeline->progressPageStyle(), TSNanoTimelineProgressPageStyle::None);
    // A progress page counts as a view of its own. With none the views equal the pages; the empty
    // section further down has no pages and still one view.
    EXPECT_EQ(timeline->numberOfViews(), std::int32_t(timeline->pages().size()));

    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->frame(), platform::Rect(0, 0, size.width, size.height));
    ASSERT_TRUE(grid->headerView());
    EXPECT_EQ(grid->headerView()->frame(), platform::Rect(0, 0, size.width, 44));
    EXPECT_EQ(grid->headerView()->sectionTitle(), "World");
    // The views of the page, in the order of its items. The loop relies on that order when it
    // compares view i with item i.
    const auto& views = grid->itemViews();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.size(), grid->items().size());
    // Stacked from the top of the page (under the header) to its bottom, one column.
    EXPECT_EQ(views.front()->frame().origin.y, 0);
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->frame().size.width, size.width);
        EXPECT_EQ(views[i]->item(), grid->items()[i]);
        EXPECT_TRUE(dynamic_cast<TSNanoTimelinePostView*>(views[i].get()));
    }
    // The first frame starts at 0 and the last ends at the full height, 568 on the small screen,
    // so the header's 44 points are not taken off the height the items share. One point of slack
    // allows for rounding when the heights are divided.
    EXPECT_NEAR(views.back()->frame().maxY(), size.height, 1);
    look(QStringLiteral("timeline-first-page-%1x%2").arg(size.width).arg(size.height));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TimelineScreens,
    ::testing::Values(platform::Size(320, 568), platform::Size(375, 667)),
    [](const ::testing::TestParamInfo<platform::Size>& info) {
        // Test names may hold only letters, digits and underscores. Without the cast to int a
        // width of 320 would read "320.000000", and the dot is not allowed; with it the name is
        // "320x568".
        return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
    });

TEST_F(TimelineTest, FlipsDownAndUpThroughThePages)
{
    open("world");
    ASSERT_GE(timeline->pages().size(), 2u);
    // Held as a shared pointer through the flip. The first view therefore stays alive, and the
    // second can't turn up at the same address and look equal to it.
    auto first = selectedGrid();
    timeline->flipViewController()->flipToNextView();
    // Stops the clock within the turn so that the picture shows a half-turned page. The index is
    // read only after the further second, when the turn has come to rest.
    run(0.15);
    look("timeline-flip-mid");
    run(1.0);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), 1);
    auto second = selectedGrid();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->page(), timeline->pages()[1]);
    look("timeline-page-2");
    timeline->flipViewController()->flipToPreviousView();
    run(1.0);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), 0);
    EXPECT_EQ(selectedGrid()->page(), timeline->pages()[0]);
}

TEST_F(TimelineTest, TheTimelineAsksForItsItemsSocialActivityOnceAndTheCountsLandOnThem)
{
    // Filled by the server's handler and read by the test, so both this list and the counter are
    // touched only under the mutex.
    QStringList asked;
    int activityRequests = 0;
    server.server().Post(
        R"(/v1/social/activity/.*)", [&](const httplib::Request& req, httplib::Response& res) {
            // The server calls its handlers on its own threads, not on the one that runs the test.
            std::lock_guard lock(mutex);
            ++activityRequests;
            // The form repeats the key "oid" once for each item, so the ids are gathered one by
            // one in the order they were sent.
            for (const auto& [key, value] : req.params)
                if (key == "oid")
                    asked << QString::fromStdString(value);
            // Answers for the first story only. The id in the answer is "s-social-1" while the
            // item's remote id is "social-1": the counts have to find their item by the social id.
            res.set_content(
                R"({"success":true,"items":[{"id":"s-social-1","likeCount":7,"commentCount":2}]})",
                "application/json");
        });
    // Set before the section opens, because the items asked about are those of the first load.
    leadStories["world"] = { "social-1", "social-2" };
    open("world");
    run(1.0);
    std::shared_ptr<TSItem> first;
    for (const auto& item : feed->items())
        if (item && item->remoteID() == QLatin1String("social-1"))
            first = item;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->likeCount(), 7u);
    EXPECT_EQ(first->commentCount(), 2u);
    {
        // The braces let go of the lock before the loop runs again. Held any longer, it would
        // block the handler if a second request did come, and the test would stall instead of
        // failing on the count.
        std::lock_guard lock(mutex);
        // An exact comparison: an id asked twice, another item's id or a changed order fails here.
        EXPECT_EQ(asked, QStringList({ "s-social-1", "s-social-2" }));
    }

    // Pages built again ask only for what was not asked before: nothing here.
    timeline->setPages({}, {});
    // The pages and source items were emptied just above, so this builds them anew from the feed.
    // The count stays at 1 only if the record of what was asked outlives the pages.
    timeline->updateItemsFromSource();
    run(1.0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(activityRequests, 1);
}

TEST_F(TimelineTest, PullingTheFirstPageDownPastTheThresholdReloadsAndSaysWhenNothingIsNew)
{
    open("world");
    auto flip = timeline->flipViewController();
    auto pull = timeline->pullToRefreshView();
    ASSERT_TRUE(pull);
    // 50 degrees does nothing; beyond 60 arms the strip.
    timeline->didDragReverseBookendViewToAngle(*flip, -0.87f);
    EXPECT_EQ(pull->refreshMode(), TSNanoPullToRefreshMode::Pull);
    // Letting go before the strip is armed must start no load. The mode at the moment the finger
    // lifts decides, which is why the drag is ended once in each mode.
    timeline->flipViewControllerDidEndDragging(*flip);
    EXPECT_FALSE(feed->isLoading());
    // Angles are in radians and negative for this direction: -0.87 is about 50 degrees and falls
    // short, -1.1 is about 63 and passes the 60.
    timeline->didDragReverseBookendViewToAngle(*flip, -1.1f);
    EXPECT_EQ(pull->refreshMode(), TSNanoPullToRefreshMode::Release);
    pull->setFrame(platform::Rect(0, 0, 320, 80));
    testsupport::renderForLooking(*pull, "timeline-pull-release", 2);

    // Opening the section has already sent requests, so only growth from this count proves that
    // the reload asked the server.
    const auto before = requestedSoFar().size();
    timeline->flipViewControllerDidEndDragging(*flip);
    EXPECT_EQ(pull->refreshMode(), TSNanoPullToRefreshMode::Refreshing);
    // Keeps the view itself. The timeline lets go of its pointer when the reload ends, yet the
    // message is read from the label after that.
    auto progress = timeline->reloadProgressView();
    ASSERT_TRUE(progress);
    look("timeline-reloading");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !timeline->reloadProgressView(); }));
    run(2.0);
    EXPECT_GT(requestedSoFar().size(), before);
    // The server still has the same stories, so the reload succeeds and brings nothing new. A
    // failed reload has a text of its own, checked in the next test.
    EXPECT_EQ(progress->label()->text(), "No new stories");
    EXPECT_FALSE(timeline->reloadProgressView());
    EXPECT_EQ(pull->refreshMode(), TSNanoPullToRefreshMode::Pull);
    run(4.0); // the message leaves the screen
}

TEST_F(TimelineTest, AFailedReloadSaysItFailed)
{
    open("world");
    // Turned on only after the section has opened, so there are pages to keep when the reload
    // fails.
    failing = true;
    timeline->tryReloadCurrentFeedUserInitiated(true);
    auto progress = timeline->reloadProgressView();
    ASSERT_TRUE(progress);
    // Waits for the end of the load, not for its success, so it holds for a failed load too. The
    // failure is asked of the feed separately below.
    ASSERT_TRUE(loaded(feed));
    run(2.0);
    EXPECT_TRUE(feed->failedToLoad());
    EXPECT_EQ(progress->label()->text(), "Couldn't refresh");
    EXPECT_EQ(timeline->pullToRefreshView()->refreshMode(), TSNanoPullToRefreshMode::Pull);
    EXPECT_FALSE(timeline->pages().empty()) << "the cached pages stay";
    run(4.0); // the message leaves the screen
}

TEST_F(TimelineTest, NewerItemsWaitBehindABannerWhileTheReaderIsOnALaterPage)
{
    open("world");
    // Leaves the first page before the reload. New items put in front would shift the page being
    // read, and that is what the banner prevents.
    flipTo(1);
    // A copy of the list, compared later by page object: equal lists mean that the same pages are
    // still there in the same order, not merely pages that look alike.
    const auto pagesBefore = timeline->pages();
    leadStories["world"] = { "world-new-1" };
    // Starts the reload at the item source and not through the timeline, so the timeline learns of
    // the new items only from the feed.
    itemSource->beginReloadingFeeds({ feed });
    ASSERT_TRUE(loaded(feed));
    run(0.5);
    EXPECT_EQ(timeline->pages(), pagesBefore) << "the reader stays where they are";
    EXPECT_EQ(timeline->progressPageStyle(), TSNanoTimelineProgressPageStyle::NewItems);
    ASSERT_EQ(delegate->banners.size(), 1);
    EXPECT_EQ(delegate->banners.front(),
        TSStringManager::defaultManager()->locStringForKey("TAP_TO_SHOW_NEW_ITEMS"));
    EXPECT_TRUE(usage->service->identifiers().contains("inFeedReloadBannerDidShow"));

    // Tapping it with a drawer open closes the drawer, then puts the new pages in front and turns
    // back to the first page.
    auto panel = std::make_shared<platform::ViewController>();
    // The drawer is opened here because an open drawer blocks page turns. The tap must close it
    // first, or the turn back to page 0 would not happen.
    timeline->openDrawerAndDisplayViewController(panel, QStringLiteral("fss"));
    run(0.5);
    ASSERT_TRUE(timeline->isShowingDrawer());
    delegate->bannerTap();
    // Long enough for both steps in a row, the closing of the drawer and then the flip back.
    run(3.0);
    EXPECT_FALSE(timeline->isShowingDrawer());
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), 0);
    ASSERT_FALSE(timeline->pages().empty());
    // The order of both lists matters: the new story has to be the first item of the first page,
    // not just somewhere in the feed.
    EXPECT_EQ(timeline->pages().front()->items().front()->remoteID(), "world-new-1");
    look("timeline-new-items-on-top");
}

TEST_F(TimelineTest, LoadsMoreWhenTheReaderReachesTheLastPage)
{
    open("world");
    // Taken before the flip, since the list grows once the next batch is in. With 4 pages the last
    // index is 3.
    const auto count = timeline->pages().size();
    flipTo(std::int32_t(count) - 1);
    // Waits for the request itself before waiting for the load. Right after the flip the feed may
    // still be idle from its first load, and a check for a finished load could then pass too
    // early.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return requestedSoFar().contains("world@world-1"); }));
    ASSERT_TRUE(loaded(feed));
    run(1.0);
    // Two batches of perPage items each. Fewer would mean a lost batch, or items of the second one
    // dropped.
    EXPECT_EQ(feed->itemCount(), std::size_t(2 * perPage));
    EXPECT_GT(timeline->pages().size(), count);
    EXPECT_EQ(timeline->progressPageStyle(), TSNanoTimelineProgressPageStyle::None) << "the feed has no more";
}

TEST_F(TimelineTest, AnEmptySectionShowsItsProgressPageWithAReloadForTheServer)
{
    // Both values shape the server's answer and so must be set before the section opens: a single
    // batch with nothing in it.
    perPage = 0;
    pagesPerSection = 1;
    open("empty");
    EXPECT_TRUE(timeline->pages().empty());
    EXPECT_EQ(timeline->progressPageStyle(), TSNanoTimelineProgressPageStyle::NoContent);
    // No pages plus the progress page gives one view, so the reader has something on the screen.
    EXPECT_EQ(timeline->numberOfViews(), 1);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && grid->progressView());
    EXPECT_FALSE(grid->progressView()->isHidden());
    look("timeline-empty-section");

    // A page made in the reload style offers the reload button 16 points under the text.
    grid->setProgressPageStyle(TSNanoTimelineProgressPageStyle::Reload);
    // Gives work queued by the change of style a turn of the loop before the button is looked for.
    run(0);
    auto* progress = grid->progressView();
    EXPECT_EQ(progress->progressText(), "Tap to reload");
    ASSERT_TRUE(progress->doneButton());
    const auto before = requestedSoFar().size();
    // Fires the button's action directly, without a touch, so this checks the wiring and not the
    // button's place on the screen.
    progress->doneButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0);
    // Either sign is enough. After one turn of the loop the load may still be running, or its
    // request may already have been noted.
    EXPECT_TRUE(feed->isLoading() || requestedSoFar().size() > before);

    // An empty shared-articles section shows its end card over the whole cell.
    EXPECT_FALSE(progress->noSharedArticlesEndCardView());
    progress->setNoContentDisplayStyle(1);
    // The end card is made during layout: the pointer is empty before the style is set and filled
    // after this call.
    progress->layoutIfNeeded();
    ASSERT_TRUE(progress->noSharedArticlesEndCardView());
    EXPECT_FALSE(progress->noSharedArticlesEndCardView()->isHidden());
    // The card's parent is the content view, so a frame equal to the parent's bounds covers the
    // cell completely.
    EXPECT_EQ(progress->noSharedArticlesEndCardView()->frame(), progress->contentView()->bounds());
    EXPECT_EQ(progress->noSharedArticlesEndCardView()->superview(), progress->contentView().get());
}

TEST_F(TimelineTest, SpecialPagesGetTheirOwnPageViews)
{
    open("world");
    auto post = nanoTestPost("cover-1");
    // The template argument picks the class of the page, and viewForPage picks the view by that
    // class. The same post in a plain grid page below gets a different view.
    auto cover = TSGridPage::pageWithItems<TSAppCoverPage>({ post }, nullptr);
    auto preview = std::make_shared<TSSectionPreviewPage>();
    auto franchise = TSFranchisePage::pageWithItems({ post }, nullptr, nullptr);
    auto web = TSWebItemPage::pageWithWebItem(std::make_shared<TSWebItem>());
    auto plain = TSGridPage::pageWithItems({ post }, nullptr);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TSNanoTimelineInterstitialPageView>(timeline->viewForPage(cover, 0)));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TSNanoTimelineSectionPreviewPageView>(timeline->viewForPage(preview, 0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSNanoTimelineFranchiseView>(timeline->viewForPage(franchise, 0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSNanoTimelineWebItemPageView>(timeline->viewForPage(web, 0)));
    auto grid = timeline->viewForPage(plain, 0);
    // Compares the class name and not the result of a cast, because a cast to the grid view's
    // class would also accept any class derived from it.
    EXPECT_EQ(grid->className(), "TSNanoTimelineGridView");

    // Laid out as they would be on the screen.
    for (const auto& [page, name] : std::vector<std::pair<std::shared_ptr<TSPage>, QString>> {
             { cover, "timeline-cover-page" }, { preview, "timeline-preview-page" } }) {
        auto view = timeline->viewForPage(page, 0);
        // A view made by viewForPage directly has not been sized by the flip controller, so it
        // needs a frame and a layout pass before it can be drawn.
        view->setFrame(platform::Rect(0, 0, 320, 568));
        view->layoutIfNeeded();
        testsupport::renderForLooking(*view, name, 1);
    }
}

TEST_F(TimelineTest, TheCoverPagesFirstStrayTapPlaysTheHintAndATapOnAnEmptyCoverDoesNothing)
{
    open("world");
    auto page = TSGridPage::pageWithItems<TSAppCoverPage>({ nanoTestPost("cover-1") }, nullptr);
    auto view = std::dynamic_pointer_cast<TSNanoTimelineInterstitialPageView>(timeline->viewForPage(page, 0));
    // The view was made by hand and is not one of the flip controller's. It is added under the
    // timeline's view to have a place in the same view tree while it is tapped.
    timeline->view()->addSubview(view);
    view->setFrame(platform::Rect(0, 0, 320, 568));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->contentImageView());
    const float pictureY = view->contentImageView()->frame().origin.y;
    // The tap points depend on this value: 235 + 20 = 255 lies inside the picture, while y = 60
    // lies well above it and counts as a stray tap.
    EXPECT_EQ(pictureY, 235);

    view->handleTap(platform::Point(160, pictureY + 20));
    ASSERT_EQ(delegate->selected.size(), 1u) << "the picture opens the cover post";
    EXPECT_EQ(delegate->selected.front()->remoteID(), "cover-1");

    // A stray tap plays the hint at once and gives the touches back; the next one turns the page.
    view->handleTap(platform::Point(160, 60));
    EXPECT_TRUE(view->hasShownTapFlipHint());
    EXPECT_TRUE(timeline->flipViewController()->isShowingAnimatedFlipHint());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    run(2.0);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    // The same point as before gives a different result, because the view remembers that it has
    // played its hint: now the tap turns to page 1.
    view->handleTap(platform::Point(160, 60));
    run(1.0);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), 1);

    auto empty = std::dynamic_pointer_cast<TSNanoTimelineInterstitialPageView>(
        timeline->viewForPage(TSGridPage::pageWithItems<TSAppCoverPage>({}, nullptr), 0));
    timeline->view()->addSubview(empty);
    empty->setFrame(platform::Rect(0, 0, 320, 568));
    empty->layoutIfNeeded();
    // The point that opened the post on the first cover. Without a post it must neither open
    // anything nor be taken for a stray tap, so the hint flag stays false as well.
    empty->handleTap(platform::Point(160, pictureY + 20));
    EXPECT_EQ(delegate->selected.size(), 1u) << "a cover without a post opens nothing";
    EXPECT_FALSE(empty->hasShownTapFlipHint());
}

TEST_F(TimelineTest, TheFlipHintPlaysOnceAndNeverLeavesTouchesIgnored)
{
    platform::UserDefaults::standard()->setBool("NanoTimelineHasShownFlipHint", false);
    // The first appearance comes before any page: the end of the load plays the hint.
    open("world");
    run(1.0);
    // The flag lives in the user defaults and so outlasts the timeline. That is why it is cleared
    // before the section opens and again before the second part.
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey("NanoTimelineHasShownFlipHint"));
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents())
        << "ended when the hint started";
    EXPECT_FALSE(timeline->tryShowFlipHint()) << "once";

    // A hint that has not started yet when its timeline goes gives the touches back.
    platform::UserDefaults::standard()->setBool("NanoTimelineHasShownFlipHint", false);
    // From this call until the hint starts, touches are ignored application-wide. No loop runs in
    // between, so the timeline goes away exactly in that gap.
    ASSERT_TRUE(timeline->tryShowFlipHint());
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    // The window holds its root controller. It has to be given another one first, or the reset
    // below would drop only the test's own reference and the timeline would live on.
    window->setRootViewController(std::make_shared<platform::ViewController>());
    timeline.reset();
    run(0);
    // The ignoring is a state of the shared application. If the timeline took it along unfinished,
    // no later screen would get touches.
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(TimelineTest, AnAutomaticReloadsTimeoutShowsTheCachedItemsAndLeavesALaterReloadAlone)
{
    open("world");
    // The times below are built on these ten seconds. The first reload starts at 0 and ends at 6,
    // when the second starts; the look at 11 lies past the first timeout at 10, and the last look
    // at 16.5 lies past the second at 16.
    platform::UserDefaults::standard()->setObject("AutomaticReloadTimeoutInterval", Value(10.0));
    // No answer comes: each reload ends by itself or by its timeout.
    TSItemSource::setFeedLoadingDisabled(true);
    timeline->tryAutomaticReloadAfterReturningToApp();
    EXPECT_TRUE(timeline->automaticReloadAfterBackgroundInProgress());
    EXPECT_TRUE(timeline->pages().empty()) << "only the progress page while the reload runs";
    run(6.0);
    // That reload ends; a second one starts and must get its own ten seconds.
    feed->setLoading(true);
    // Loading is switched on and off again by hand, so the timeline sees a load come to an end.
    // That has to finish the automatic reload and disarm its timeout.
    feed->setLoading(false);
    run(0);
    EXPECT_FALSE(timeline->automaticReloadAfterBackgroundInProgress());
    timeline->tryAutomaticReloadAfterReturningToApp();
    run(5.0);
    EXPECT_TRUE(timeline->automaticReloadAfterBackgroundInProgress())
        << "the first timeout is not the second's";
    // Brings the second reload to 10.5 seconds. Nothing has answered, so only its own timeout can
    // have ended it and brought the cached items back.
    run(5.5);
    EXPECT_FALSE(timeline->automaticReloadAfterBackgroundInProgress());
    EXPECT_FALSE(timeline->pages().empty()) << "the cached items show";
    // The switch is static and applies to every item source in the process, so it must be turned
    // back for the tests that follow.
    TSItemSource::setFeedLoadingDisabled(false);
}

TEST_F(TimelineTest, RemovedItemsAreKeptPerFeedAndAnsweredOnce)
{
    open("world");
    auto item = feed->items().front();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Ends the echo. The observer posts again on its first four hearings and not on the fifth;
    // without the limit the notices would call each other without end.
    int heard = 0;
    // A feed that tells of the removal again while it drops the item.
    auto echo
        = center.addObserver(kTSItemRemovedFromFeedNotification, {}, [&](const platform::Notification& n) {
              if (++heard < 5)
                  center.post(kTSItemRemovedFromFeedNotification, nullptr, n.userInfo());
          });
    const Value info(Value::Dictionary { { "feed", Value(std::static_pointer_cast<platform::Object>(feed)) },
        { "item", Value(std::static_pointer_cast<platform::Object>(item)) } });
    // Posted without a sender: the feed and the item are told only by the dictionary, so the
    // timeline has to compare the feed in it with its own.
    center.post(kTSItemRemovedFromFeedNotification, nullptr, info);
    // The same removal may be announced several times, but the item is recorded once.
    EXPECT_EQ(timeline->removedItems().size(), 1u);
    EXPECT_FALSE(feed->containsItem(item));
    auto grid = selectedGrid();
    EXPECT_TRUE(timeline->gridViewIsItemRemovedFromFeed(*grid, item));

    // Another feed's removal is not this timeline's; a new feed starts with nothing removed.
    auto other = itemSource->feedForSection(section("science"));
    const Value otherInfo(
        Value::Dictionary { { "feed", Value(std::static_pointer_cast<platform::Object>(other)) },
            { "item", Value(std::static_pointer_cast<platform::Object>(nanoTestPost("x"))) } });
    center.post(kTSItemRemovedFromFeedNotification, nullptr, otherInfo);
    EXPECT_EQ(timeline->removedItems().size(), 1u);
    // The record belongs to the selected feed. Choosing another one clears it, and the old grid,
    // asked again about the same item, then gets the answer no.
    timeline->setSelectedFeed(other);
    EXPECT_TRUE(timeline->removedItems().empty());
    EXPECT_FALSE(timeline->gridViewIsItemRemovedFromFeed(*grid, item));
}

TEST_F(TimelineTest, TheShoppingCartOpensOnlyWebAddresses)
{
    open("world");
    // This local hides the fixture's helper of the same name, so within this test the name means
    // the feed's section.
    auto section = feed->section();
    struct Row {
        const char* name;
        QString address;
        bool opens;
    };
    for (const Row& row :
        { Row { "https", "https://shop.example/cart", true }, Row { "http", "http://shop.example/c", true },
            Row { "script", "javascript:alert(1)", false }, Row { "file", "file:///etc/passwd", false },
            Row { "app", "tessary://open", false }, Row { "empty", "", false } }) {
        SCOPED_TRACE(row.name);
        // Each row counts only its own openings; what an earlier row opened must not carry over.
        delegate->carts.clear();
        section->setCartURLString(row.address);
        // Accepts any number of assertions, none included, so a refused address may complain in
        // the log without failing the test.
        testsupport::ExpectAssertions quiet(::testing::_);
        timeline->shoppingCartButtonTapped();
        EXPECT_EQ(delegate->carts.size(), row.opens ? 1 : 0);
    }
    // The debug cart counts only for the people who test the build.
    section->setCartURLString(QString());
    // The debug switch alone must do nothing. The cart address becomes valid only when internal
    // testing is on too, which the next lines add.
    platform::UserDefaults::standard()->setBool("DebugShoppingCartURL", true);
    EXPECT_FALSE(timeline->shoppingCartURL().isValid());
    auto header = selectedGrid()->headerView();
    EXPECT_FALSE(header->shouldShowShoppingCartButton());
    TSPreferences::sharedInstance()->setInternalTesting(true);
    EXPECT_TRUE(timeline->shoppingCartURL().isValid());
    // The same header as before gives the new answer, so it works this out when asked and does not
    // keep what it found when it was made.
    EXPECT_TRUE(header->shouldShowShoppingCartButton());
}

TEST_F(TimelineTest, ASectionVisitSendsOneEnterEventThoughTheTimelineAppearsAgain)
{
    open("world");
    auto enters = [&] { return usage->service->identifiers().count("sectionEnter"); };
    // The test doesn't fix how many enter events one visit sends. It takes the first visit as the
    // measure: if that sent 2, the total has to stay 2 after the return and be 4 after the new
    // feed.
    const auto first = enters();
    EXPECT_GE(first, 1);
    ASSERT_TRUE(timeline->sectionViewEventV1());
    // A screen pushed over the timeline and popped again: the same visit.
    struct TimelineStack : TSNanoNavigationStack {
        // Pushing and popping do nothing in this stack. It only reports that the timeline is still
        // in it and on top, which stands for a visit that was covered but not left.
        void pushViewController(const std::shared_ptr<TSNanoViewController>&, bool) override { }
        std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool) override { return nullptr; }
        void popViewControllerWithHistoryAnimated(bool) override { }
        std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const override
        {
            return { bottom };
        }
        std::shared_ptr<platform::ViewController> topViewController() const override { return bottom; }
        std::shared_ptr<platform::ViewController> bottom;
    };
    auto stack = std::make_shared<TimelineStack>();
    stack->bottom = timeline;
    timeline->setNanoNavigationController(stack);
    // The first argument says whether the view is appearing. Each begin needs its end, so this
    // pair is the disappearance and the next one the return.
    timeline->beginAppearanceTransition(false, false);
    timeline->endAppearanceTransition();
    timeline->beginAppearanceTransition(true, false);
    timeline->endAppearanceTransition();
    run(0);
    EXPECT_EQ(enters(), first);
    // A new feed is a new visit.
    timeline->setSelectedFeed(itemSource->feedForSection(section("science")));
    // Called directly, without a transition around it: appearing with another feed is what counts
    // as the new visit.
    timeline->viewDidAppear(false);
    EXPECT_EQ(enters(), 2 * first);
    // Drops the stack's strong reference to the timeline, so that the two can't keep each other
    // alive after the test.
    stack->bottom.reset();
}

TEST_F(TimelineTest, SnapshotFilesAreNamedByDigestsNotByIdentifiers)
{
    open("../../escape");
    // The identifier itself is passed on unchanged, dots and slashes included. Whatever makes it
    // fit for a file name has to happen in the cache's path function.
    const QString section = timeline->uniqueSectionIdentifier();
    EXPECT_EQ(section, "../../escape");
    const QString path = TSSnapshotCache::cachePathForUniqueIdentifier("../../../page", section);
    // cleanPath works out the ".." parts, so a path that climbs out of the folder no longer starts
    // with it. The slash added in the comparison keeps out a neighbour whose name merely begins
    // the same, such as "cache-old" beside "cache".
    const QString root = QDir::cleanPath(TSSnapshotCache::diskCachePath());
    EXPECT_TRUE(QDir::cleanPath(path).startsWith(root + "/"));
    EXPECT_FALSE(path.contains(".."));
}

TEST_F(TimelineTest, APageOfAnUnknownClassIsLoggedByItsClassAloneAndShownAsAGrid)
{
    open("world");
    // A class the timeline has no view for. The name it returns is what the log message must
    // contain.
    class TSOddPage : public TSPage {
    public:
        QString className() const override { return QStringLiteral("TSOddPage"); }
    };
    auto page = std::make_shared<TSOddPage>();
    page->setItems({ nanoTestPost("secret") });
    // Expects exactly one assertion while this object lives, so both silence and a repeated
    // message fail. The messages are read from it before it goes out of scope.
    testsupport::ExpectAssertions expected(1);
    auto view = timeline->viewForPage(page, 0);
    EXPECT_EQ(view->className(), "TSNanoTimelineGridView");
    const QStringList messages = expected.assertionMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("TSOddPage"));
    // The page holds the post "secret", whose text begins with these words; they would show up if
    // the message described the page's items.
    EXPECT_FALSE(messages.front().contains("Words about")) << "an item's text never reaches the log";
}

TEST_F(TimelineTest, ThePhoneTimelineStaysUprightAndAMemoryWarningKeepsItsPage)
{
    open("world");
    // The phone's screens turn with the device only upright.
    EXPECT_FALSE(
        platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0));
    // Waits although the turn was refused, so that a late change of size would still be caught by
    // the checks below.
    run(1.0);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->bounds().size, platform::Size(320, 568));
    EXPECT_EQ(grid->headerView()->frame().size.width, 320);

    auto flip = timeline->flipViewController();
    flipTo(1);
    // Posted while page 1 is shown. Views may be dropped and built again, so the checks after it
    // compare the page and look for item views, and don't ask for the same view object.
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    run(0.5);
    EXPECT_EQ(flip->selectedIndex(), 1);
    ASSERT_TRUE(selectedGrid());
    EXPECT_EQ(selectedGrid()->page(), timeline->pages()[1]);
    EXPECT_FALSE(selectedGrid()->itemViews().empty());
    // The way back matters too: the first page was off the screen when memory was freed and has to
    // be there again when it is reached.
    flipTo(0);
    EXPECT_EQ(selectedGrid()->page(), timeline->pages()[0]);
    look("timeline-after-memory-warning");
}

TEST_F(TimelineTest, LinksInTextsOpenOnlyWhenTheyMayBeFollowed)
{
    open("world");
    struct LinkRow {
        const char* name;
        const char* address;
        bool opens;
    };
    // The two rows with the app's own scheme show that the scheme alone doesn't decide: showing a
    // section is followed, a command that changes the account is not.
    for (const LinkRow& row : { LinkRow { "web", "https://news.example/a", true },
             LinkRow { "section", "tessary://showSection/world?sectionLink=%7B%7D", true },
             LinkRow { "script", "javascript:alert(1)", false },
             LinkRow { "file", "file:///etc/passwd", false },
             LinkRow { "command", "tessary://resetAccount", false } }) {
        // The rows share the same check, so without the name a failure would not tell which
        // address caused it.
        SCOPED_TRACE(row.name);
        delegate->opened.clear();
        testsupport::ExpectAssertions quiet(::testing::_);
        timeline->openLinkURL(platform::URL(QString::fromLatin1(row.address)));
        EXPECT_EQ(delegate->opened.size(), row.opens ? 1 : 0);
    }
}

TEST_F(TimelineTest, AFranchisePageOpensAFranchiseVisitThatEndsWhenTheReaderLeavesIt)
{
    open("world");
    auto franchise = std::make_shared<TSFranchise>();
    franchise->setRemoteID("top-ten");
    franchise->setTitle("Ten to read");
    auto member = nanoTestPost("member-1");
    franchise->addItem(member);
    auto franchisePage = TSFranchisePage::pageWithItems({ member }, nullptr, franchise);
    franchisePage->setLastPageOfFranchise(true);
    TSPageList pages = timeline->pages();
    // Puts the franchise page between page 0 and the old page 1. Flipping to 1 enters the
    // franchise and flipping to 2 leaves it, which needs an ordinary page on either side.
    pages.insert(pages.begin() + 1, franchisePage);
    timeline->setPages(pages, timeline->sourceItems());
    run(0.5);
    // Counted after the new pages have settled, so that events from opening the section or
    // changing its pages don't pass for the franchise's own.
    const auto before = usage->service->events.size();

    flipTo(1);
    auto shown = std::dynamic_pointer_cast<TSNanoTimelineFranchiseView>(selectedGrid());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->headerView()->subtitle(), "Ten to read");
    ASSERT_TRUE(timeline->franchiseViewEvent());
    // The visit counts the pages seen so far; this franchise has a single page, so the count is 1
    // as soon as it is shown.
    EXPECT_EQ(timeline->franchiseViewEvent()->interactionDataValueForKey("numPages").toInt32(), 1);
    look("timeline-franchise-page");

    flipTo(2);
    EXPECT_FALSE(timeline->franchiseViewEvent()) << "finished at the next rest";
    EXPECT_GT(usage->service->events.size(), before);
}

TEST_F(TimelineTest, ATappedStatusOpensItsSocialCardAndATappedPostOpensTheItem)
{
    leadStories["world"] = QStringList { "status-1" };
    open("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    TSNanoTimelineItemView* status = nullptr;
    TSNanoTimelineItemView* post = nullptr;
    // Sorts the views by class. The pointers stay owned by the grid, so they are valid only while
    // it keeps its item views.
    for (const auto& view : grid->itemViews()) {
        if (dynamic_cast<TSNanoTimelineStatusUpdateView*>(view.get()))
            status = view.get();
        else if (dynamic_cast<TSNanoTimelinePostView*>(view.get()))
            post = view.get();
    }
    ASSERT_TRUE(status) << "the factory made a status view for the status";
    grid->timelineItemViewDidTap(*status);
    ASSERT_EQ(delegate->socialCards.size(), 1u);
    // The card is for the status's author item, not for the status. For an ordinary story the
    // delegate gets the view's own item, as the check on the post shows.
    EXPECT_EQ(delegate->socialCards.front(), status->authorItem());
    EXPECT_TRUE(delegate->selected.empty()) << "a status is not opened as an article";
    // The first page may hold no post next to the status. This half is then skipped without a
    // failure.
    if (post) {
        grid->timelineItemViewDidTap(*post);
        ASSERT_EQ(delegate->selected.size(), 1u);
        EXPECT_EQ(delegate->selected.front(), post->item());
    }
}

TEST_F(TimelineTest, AFingerOnAStorysFlipButtonAsksForTheFlipSheetAndOnTheStoryOpensIt)
{
    open("world");
    int flipSheets = 0;
    // The button's action has no handler nearer by in this test; it is caught at the window, the
    // end of the way up.
    window->handle(kTSShowQuickPickUI, [&flipSheets](platform::Control*) { ++flipSheets; });
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    TSNanoTimelinePostView* post = nullptr;
    // Takes the first post whose flip button exists and is visible. A hidden button would get no
    // touch, and the tap would land on the story instead.
    for (const auto& view : grid->itemViews())
        if (auto* candidate = dynamic_cast<TSNanoTimelinePostView*>(view.get()); candidate && !post
            && candidate->footerView() && candidate->footerView()->miniPickButton()
            && !candidate->footerView()->miniPickButton()->isHidden())
            post = candidate;
    ASSERT_TRUE(post) << "a story with the flip button in its footer";
    testsupport::TouchDriver finger;
    finger.setTouchedWindow(window);
    const TSButton* flip = post->footerView()->miniPickButton();
    // A null view stands for the window, so the centre of this rectangle is a point the touch
    // driver can use as it is.
    const platform::Rect f = flip->convertRectToView(flip->bounds(), nullptr);
    finger.tap(platform::Point(f.midX(), f.midY()));
    run(0.5);
    EXPECT_EQ(flipSheets, 1);
    EXPECT_TRUE(delegate->selected.empty()) << "the story stays where it is";

    const platform::Rect content = post->convertRectToView(post->itemContentFrame(), nullptr);
    finger.tap(platform::Point(content.midX(), content.midY()));
    run(0.5);
    ASSERT_EQ(delegate->selected.size(), 1u);
    EXPECT_EQ(delegate->selected.front(), post->item());
    // Still 1 from the first tap: the touch on the story must not reach the button as well.
    EXPECT_EQ(flipSheets, 1);

    // The footer's own tap for the item's social card goes up from the story to the timeline.
    post->footerViewDidTapToShowSocialCardForItem(*post->footerView(), post->item());
    ASSERT_EQ(delegate->socialCards.size(), 1u);
    EXPECT_EQ(delegate->socialCards.front(), post->item());
}

TEST_F(TimelineTest, NoTwoItemsOfATimelineShowTheSameTopic)
{
    open("world");
    auto grid = selectedGrid();
    auto topic = [](const char* id, const char* name) {
        auto link = std::make_shared<TSSectionLink>();
        link->setType(kTSSectionLinkTypeTopic);
        link->setIdentifier(QString::fromLatin1(id));
        link->setDisplayName(QString::fromLatin1(name));
        return link;
    };
    std::vector<std::shared_ptr<TSItem>> items;
    for (const char* id : { "t1", "t2", "t3" }) {
        auto post = nanoTestPost(id);
        // All three posts carry the same two topics in the same order. The first takes A, the
        // second finds A taken and gets B, and the third finds neither free and gets none.
        post->setSectionLinks({ topic("topic/a", "A"), topic("topic/b", "B") });
        items.push_back(post);
    }
    EXPECT_EQ(timeline->gridViewTopicSectionLinkForItem(*grid, items[0])->displayName(), QStringLiteral("A"));
    EXPECT_EQ(timeline->gridViewTopicSectionLinkForItem(*grid, items[1])->displayName(), QStringLiteral("B"));
    EXPECT_FALSE(timeline->gridViewTopicSectionLinkForItem(*grid, items[2])) << "every topic is taken";
    EXPECT_EQ(timeline->gridViewTopicSectionLinkForItem(*grid, items[1])->displayName(), QStringLiteral("B"))
        << "an item keeps the topic it was given";
    // A new feed hands the topics out again.
    timeline->setSelectedFeed(itemSource->feedForSection(section("science")));
    // The third post got nothing before and now gets A, which shows that the topics given out were
    // forgotten and not merely added to.
    EXPECT_EQ(timeline->gridViewTopicSectionLinkForItem(*grid, items[2])->displayName(), QStringLiteral("A"));
}

// A panel the root opens under the header: the page below the line slides down as a picture of it.
TEST_F(TimelineTest, ADrawerOpensUnderTheHeaderBlocksFlipsAndClosesFromItsLidOrTheHeader)
{
    open("world");
    auto panel = std::make_shared<platform::ViewController>();
    panel->view()->setBackgroundColor(platform::Color::white(0.9f, 1));
    ASSERT_TRUE(timeline->canOpenDrawer());
    // A running screen reader hears that the layout changed once the drawer is open, and again
    // once it has closed; not while it moves.
    auto& reader = platform::ScreenReader::shared();
    reader.setRunning(true);
    // Counts only the layout notices, because the reader's list can hold posts of other kinds too.
    const auto layoutChanges = [&reader] {
        return std::count_if(reader.posts().begin(), reader.posts().end(), [](const auto& p) {
            return p.notification == platform::AccessibilityNotification::LayoutChanged;
        });
    };
    timeline->openDrawerAndDisplayViewController(panel, QStringLiteral("fss"));
    ASSERT_TRUE(timeline->isShowingDrawer());
    EXPECT_EQ(timeline->drawerContext(), QStringLiteral("fss"));
    EXPECT_EQ(timeline->headerButtonHidingStyle(), TSNanoTimelineHeaderButtonHidingStyle::AllButTitle);
    EXPECT_FALSE(timeline->canOpenDrawer());
    // Looked at before the loop runs, so this is the state at the very start of the movement.
    EXPECT_EQ(layoutChanges(), 0);
    run(0.5);
    EXPECT_EQ(layoutChanges(), 1);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents()) << "touches come back";
    ASSERT_EQ(delegate->drawersShown.size(), 1u);
    EXPECT_EQ(delegate->drawersShown[0], panel->view().get());

    // Under the header's bottom edge, 28 points of the lid left at the bottom.
    auto* header = timeline->headerView();
    ASSERT_TRUE(header);
    // One point above the header's bottom edge, so that drawer and header overlap and leave no
    // gap. With that edge at 44, y is 43, the drawer is 568 - 43 - 28 = 497 high and the lid
    // begins at 43 + 497 = 540.
    const float y = header->convertRectToView(header->bounds(), timeline->view().get()).maxY() - 1;
    EXPECT_EQ(panel->view()->frame(), platform::Rect(0, y, 320, 568 - y - 28));
    auto* lid = timeline->drawerLidView();
    ASSERT_TRUE(lid && timeline->drawerLidImageView()->image());
    EXPECT_EQ(timeline->drawerLidImageView()->frame().maxY(), lid->bounds().maxY())
        << "the page's bottom at the lid's";
    EXPECT_EQ(lid->frame().origin.y, y + (568 - y - 28)) << "the lid moved down by the drawer's height";
    const auto& stack = timeline->view()->subviews();
    // The last subview is drawn on top. The lid has to lie there, or it could not be tapped to
    // close the drawer.
    EXPECT_EQ(stack.back().get(), lid) << "the lid over everything";
    look(QStringLiteral("timeline-drawer-open-320"));

    // No page turns while it is open; a tap on the lid closes it.
    const auto index = timeline->flipViewController()->selectedIndex();
    // Asks for a page turn in code, so the drawer must block the flip itself and not only the
    // finger's drag.
    timeline->flipViewController()->flipToNextView();
    run(1.0);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), index);
    timeline->drawerLidOverlayView()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(layoutChanges(), 1);
    run(1.0);
    EXPECT_EQ(layoutChanges(), 2);
    reader.setRunning(false);
    EXPECT_FALSE(timeline->isShowingDrawer());
    EXPECT_FALSE(timeline->drawerLidView());
    // The panel belongs to the test and outlives the drawer; closing has to take its view out of
    // the timeline.
    EXPECT_FALSE(panel->view()->superview());
    EXPECT_EQ(timeline->headerButtonHidingStyle(), TSNanoTimelineHeaderButtonHidingStyle::None);
    EXPECT_EQ(delegate->drawersClosed.size(), 1u);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());

    // Opening again toggles it; the section title closes it too; without animation everything goes at once.
    timeline->openDrawerAndDisplayViewController(panel, QStringLiteral("fss"));
    run(0.5);
    // Sends the section title's action from the header up the responder chain, as a tap would,
    // with no control as its sender.
    ts_onResponderChain(header, kTSNanoSectionTitleButtonTapped, static_cast<platform::Control*>(nullptr));
    run(1.0);
    EXPECT_FALSE(timeline->isShowingDrawer());
    timeline->openDrawerAndDisplayViewController(panel, QStringLiteral("fss"));
    // Closes before the loop has run, while the opening has hardly begun. All of the drawer's
    // views must be gone at once, without waiting for that animation.
    timeline->closeDrawerAnimated(false);
    EXPECT_FALSE(timeline->isShowingDrawer());
    EXPECT_FALSE(
        timeline->drawerLidView() || timeline->drawerTopDividerView() || timeline->drawerBottomDividerView());
    EXPECT_EQ(timeline->headerButtonHidingStyle(), TSNanoTimelineHeaderButtonHidingStyle::None);
    // Gives whatever the interrupted opening still has pending time to finish; it must not leave
    // touches ignored.
    run(1.0);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

// The header's audio button opens the audio controls in a drawer 366 high at the button, with only
// that button left in the header; a second tap closes it.
TEST_F(TimelineTest, TheAudioButtonOpensAndClosesTheAudioControlsDrawer)
{
    TSNanoMediaParts::Makers makers;
    auto controls = std::make_shared<platform::ViewController>();
    // Captures the controller, so each call returns the same one and the test can recognise it in
    // the drawer.
    makers.audioControls = [controls] { return controls; };
    makers.isAudioRecentlyPlaying = [] { return true; };
    // Set before the section opens, so that the header finds audio recently playing and shows its
    // button from the start.
    TSNanoMediaParts::setMakers(makers);
    open("world");
    auto* header = timeline->headerView();
    ASSERT_TRUE(header);
    TSButton* button = header->audioControlsButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->alpha(), 1);

    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(timeline->isShowingDrawer());
    EXPECT_TRUE(timeline->isShowingAudioControlsDrawer());
    EXPECT_EQ(timeline->drawerViewController(), controls);
    EXPECT_EQ(
        timeline->headerButtonHidingStyle(), TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls);
    run(0.5);
    // Measured after the movement. This drawer has a fixed height, while the panel in the test
    // before filled the space down to the lid's last 28 points.
    EXPECT_EQ(controls->view()->frame().size.height, 366);
    EXPECT_EQ(button->alpha(), 1);
    EXPECT_EQ(header->closeButton()->alpha(), 0);
    EXPECT_FALSE(timeline->canRecognizeAppNavigationGestures()) << "the scrubber's drag is no back swipe";

    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1.0);
    EXPECT_FALSE(timeline->isShowingDrawer());
    EXPECT_EQ(header->closeButton()->alpha(), 1);
    EXPECT_TRUE(timeline->canRecognizeAppNavigationGestures());
    // The makers are shared by the whole process, so they are emptied again for the tests that
    // follow.
    TSNanoMediaParts::setMakers({});
}

TEST_F(TimelineTest, ALongPressOffersTheItemsActionsAtTheTouchUnlessTheItemWasRemoved)
{
    open("world");
    std::vector<std::pair<std::shared_ptr<TSItem>, platform::Rect>> asked;
    window->handle(
        kTSShowActionsForItem, [&](std::shared_ptr<TSItem> item, platform::Rect rect, platform::View*) {
            asked.push_back({ item, rect });
        });
    auto grid = selectedGrid();
    ASSERT_FALSE(grid->itemViews().empty());
    auto item = grid->itemViews().front();
    // The view's centre, converted to the timeline's coordinates, because the long press is given
    // in those.
    const platform::Point point = item->convertPointToView(
        platform::Point(item->bounds().midX(), item->bounds().midY()), timeline->view().get());
    timeline->handleLongPressAt(point);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, item->item());
    // A 45 point square that begins 22 points left of and above the touch: a touch at (100, 200)
    // gives (78, 178, 45, 45).
    EXPECT_EQ(asked[0].second, platform::Rect(point.x - 22, point.y - 22, 45, 45));
    EXPECT_EQ(TSNanoTimelineViewController::longPressAnchorRect(platform::Point(100, 200)),
        platform::Rect(78, 178, 45, 45));

    // Taken out of the feed since the page was made: nothing to offer.
    const Value info(Value::Dictionary { { "feed", Value(std::static_pointer_cast<platform::Object>(feed)) },
        { "item", Value(std::static_pointer_cast<platform::Object>(item->item())) } });
    platform::NotificationCenter::defaultCenter().post(kTSItemRemovedFromFeedNotification, nullptr, info);
    // The same point as before. The item is now in the timeline's record of removed ones, so no
    // second request may arrive.
    timeline->handleLongPressAt(point);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TimelineTest, AnItemZoomedOverItsPageHoldsBackUpdatesAndTheHeadersHintsUntilItReturns)
{
    auto& defaults = *platform::UserDefaults::standard();
    defaults.setObject(QStringLiteral("DebugInterfaceType"), platform::Value(1)); // the header's menu
    open("world");
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && !grid->itemViews().empty());
    auto& item = *grid->itemViews().front();
    auto hinting = std::make_shared<TimelineTestHinting>();
    TSHinting::setShared(hinting);

    // Zoomed without animation, so the checks that follow need no run.
    item.setZoomed(true, false);
    EXPECT_TRUE(timeline->isActiveViewFullscreen()) << "the page shown holds the zoomed item";
    EXPECT_EQ(delegate->fullScreen, QStringList { "will enter" });
    const auto pagesBefore = timeline->pages();
    leadStories["world"] = { "world-new-1" };
    itemSource->beginReloadingFeeds({ feed });
    ASSERT_TRUE(loaded(feed));
    run(0.5);
    // The load is over, but the new items are only noted as due. Building pages now would take
    // away the page that holds the zoomed item.
    EXPECT_TRUE(timeline->itemsNeedDeferredUpdate());
    EXPECT_EQ(timeline->pages(), pagesBefore) << "the zoomed item's page stays";
    EXPECT_FALSE(timeline->statusBarOverlay());
    grid->tryShowHint();
    EXPECT_FALSE(hinting->tags.contains("menuButton")) << "the header is under the item";

    // The commentary button puts the item back into its page before the commentary opens.
    auto commentary = std::make_shared<TSButton>();
    item.addSubview(commentary);
    // With no target the action travels up the responder chain from the button. That is why the
    // button is added inside the item: the way up leads through it and its page.
    commentary->addTarget(nullptr, kTSCommentaryButtonTapped, platform::ControlEventTouchUpInside);
    commentary->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.5);
    EXPECT_FALSE(item.isZoomed());
    EXPECT_EQ(delegate->fullScreen, QStringList({ "will enter", "will exit", "did exit" }));
    EXPECT_FALSE(timeline->itemsNeedDeferredUpdate());
    // The held-back update ran: the newer items wait behind the overlay.
    EXPECT_TRUE(timeline->statusBarOverlay());
    EXPECT_EQ(timeline->progressPageStyle(), TSNanoTimelineProgressPageStyle::NewItems);
    // Clears what was noted so far, so that the tag found next comes from this call.
    hinting->tags.clear();
    grid->tryShowHint();
    EXPECT_TRUE(hinting->tags.contains("menuButton"));
    // Puts the shared hinting and the interface setting back, since both outlive this test.
    TSHinting::setShared(nullptr);
    defaults.removeObjectForKey(QStringLiteral("DebugInterfaceType"));
}

// While a story covers its page, the other stories' moving pictures stand still; when it has shrunk
// back the header fades in over the page instead of popping up.
TEST_F(TimelineTest, AZoomedStoryStopsTheOtherPicturesAndTheHeaderFadesBackAfterIt)
{
    open("world");
    flipTo(1);
    auto grid = selectedGrid();
    ASSERT_TRUE(grid && grid->itemViews().size() >= 2 && grid->headerView());
    auto& zoomed = *grid->itemViews()[0];
    auto& other = *grid->itemViews()[1];
    const QImage bitmap(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Two frames, so that the picture is a sequence that can run and be stopped; what they show
    // doesn't matter.
    const auto frames = std::vector<std::shared_ptr<platform::Image>> { platform::Image::create(bitmap),
        platform::Image::create(bitmap) };
    const auto animatedPicture = [&frames](TSNanoTimelineItemView& view) {
        auto picture = TSImageView::create(platform::Rect(0, 0, 4, 4));
        picture->imageView()->setAnimationImages(frames);
        picture->imageView()->startAnimating();
        view.addSubview(picture);
        return picture;
    };
    auto zoomedPicture = animatedPicture(zoomed);
    auto otherPicture = animatedPicture(other);
    auto* header = grid->headerView().get();
    // Reads the opacity as it is on the screen during an animation. The view's own alpha jumps to
    // the end value at once and would not show a fade.
    const auto headerOpacity = [header] { return header->layer()->presentationLayer()->opacity(); };
    ASSERT_EQ(headerOpacity(), 1);

    zoomed.setZoomed(true, true);
    // Brought to the front, the story left its window for a moment, and a picture of frames of
    // its own (not a loaded animation) stops then: start it again before the zoom has ended.
    zoomedPicture->imageView()->startAnimating();
    run(0.5);
    EXPECT_FALSE(otherPicture->imageView()->isAnimating());
    EXPECT_TRUE(zoomedPicture->imageView()->isAnimating()) << "the zoomed story's own picture plays on";
    EXPECT_EQ(header->alpha(), 0);

    zoomed.setZoomed(false, true);
    EXPECT_TRUE(otherPicture->imageView()->isAnimating()) << "they play again as the story shrinks";
    // Looks at three moments after the shrinking begins: at 0.15 seconds the header is still
    // invisible, at 0.35 it is partly faded in, and at 0.65 it is fully there.
    run(0.15);
    EXPECT_EQ(headerOpacity(), 0) << "the header stays away while the story shrinks";
    run(0.2); // the shrinking has ended; the fade has begun
    EXPECT_GT(headerOpacity(), 0);
    EXPECT_LT(headerOpacity(), 1);
    run(0.3);
    EXPECT_EQ(headerOpacity(), 1);
    EXPECT_EQ(header->alpha(), 1);

    // A notice about a story of some other page moves and hides nothing here, but the pictures
    // still follow it.
    auto stranger = std::make_shared<TSNanoTimelineItemView>();
    // The notices start at the grid itself but name a view that is not among its items. The header
    // must stay, although the grid's pictures stop.
    platform::sendUpResponderChain(grid.get(), kTSNanoWillEnterFullScreen, stranger.get());
    platform::sendUpResponderChain(grid.get(), kTSNanoDidEnterFullScreen, stranger.get());
    // If the notice had marked the grid for a new layout, that would run here and could hide the
    // header; the checks come after it.
    grid->layoutIfNeeded();
    EXPECT_FALSE(otherPicture->imageView()->isAnimating());
    EXPECT_EQ(header->alpha(), 1);
    platform::sendUpResponderChain(grid.get(), kTSNanoWillExitFullScreen, stranger.get());
    platform::sendUpResponderChain(grid.get(), kTSNanoDidExitFullScreen, stranger.get());
    EXPECT_TRUE(otherPicture->imageView()->isAnimating());
    EXPECT_EQ(header->alpha(), 1);
}

TEST_F(TimelineTest, AnItemPromotedToTheCoverTurnsTheTimelineBackToAFreshFirstPage)
{
    open("world");
    flipTo(1);
    // Called while page 1 is shown, so the cover that changes is off the screen and exists for the
    // flip only as a stored picture.
    timeline->timelinePromoteItemToCover(timeline->sourceItems().front());
    // Checked before the loop runs: the old picture has to be invalid before the turn back begins,
    // or that turn would show the former cover.
    EXPECT_TRUE(timeline->flipViewController()->isSnapshotInvalidAtIndex(0))
        << "the old cover's picture goes";
    run(3.0);
    EXPECT_EQ(timeline->flipViewController()->selectedIndex(), 0);
}

// A picture tapped goes full screen and counts as one tap on the item, which it reads; the tap that
// brings it back is no tap of its own and reads nothing.
TEST_F(TimelineTest, APictureTappedFullScreenCountsOneTapAndReadsItOnce)
{
    leadStories["world"] = QStringList { "picture-1" };
    open("world");
    std::vector<std::shared_ptr<TSItem>> read;
    window->handle(kTSMarkItemReadIfNeeded, [&read](std::shared_ptr<TSItem> item) { read.push_back(item); });
    auto grid = selectedGrid();
    ASSERT_TRUE(grid);
    TSNanoTimelinePictureView* picture = nullptr;
    for (const auto& view : grid->itemViews())
        if (auto* candidate = dynamic_cast<TSNanoTimelinePictureView*>(view.get()))
            picture = candidate;
    ASSERT_TRUE(picture) << "the lead picture has a picture view";
    // Each round lets the loop run a little, and the picture can be zoomed only once its image is
    // there. A tap before that would not test the full screen.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(0.05);
        return picture->canZoom();
    })) << "the picture never loaded";
    // Both records of the visit are fetched once, and the same objects are read again after the
    // taps.
    const auto v1 = timeline->sectionViewEventV1();
    const auto v2 = timeline->sectionViewEventV2();
    ASSERT_TRUE(v1 && v2);
    const auto count
        = [&](const char* key) { return v1->interactionDataValueForKey(QString::fromLatin1(key)).toInt32(); };
    const auto taps = [&] { return v2->eventDataValueForKey(TSUsageV2::TapCount).toInt32(); };
    // Opening the section may have counted something already, so the checks compare with these
    // values and not with zero.
    const std::int32_t tappedBefore = count("itemTappedCount");
    const std::int32_t flipsBefore = count("totalFlipCount");
    const std::int32_t tapsBefore = taps();

    grid->timelineItemViewDidTap(*picture);
    // Lets the growth to full screen finish, so that the second tap meets a picture that is fully
    // zoomed.
    run(0.6);
    ASSERT_TRUE(picture->isZoomed());
    EXPECT_EQ(count("itemTappedCount"), tappedBefore + 1);
    EXPECT_EQ(count("totalFlipCount"), flipsBefore + 1);
    EXPECT_EQ(taps(), tapsBefore + 1);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front(), picture->item());
    EXPECT_TRUE(delegate->selected.empty()) << "a picture is not opened";

    grid->timelineItemViewDidTap(*picture);
    // After the picture is back, the counts are still one above the start. Had the closing tap
    // been counted too, they would be two above.
    run(0.6);
    EXPECT_FALSE(picture->isZoomed());
    EXPECT_EQ(count("itemTappedCount"), tappedBefore + 1);
    EXPECT_EQ(count("totalFlipCount"), flipsBefore + 1);
    EXPECT_EQ(taps(), tapsBefore + 1);
    EXPECT_EQ(read.size(), 1u);
}

// The visit's record of the sidebar's groups: started afresh by a new list, its section counts
// brought up to date when the sidebar changes, and the groups' and the feed's strategies taken at
// the end of each load.
TEST_F(TimelineTest, TheVisitRecordsTheSidebarsGroupsTheirSizesAndStrategies)
{
    open("world");
    const auto v1 = timeline->sectionViewEventV1();
    ASSERT_TRUE(v1);
    auto group = std::make_shared<TSSectionGroup>();
    group->setIdentifier(QStringLiteral("g1"));
    group->setSections({ section("science"), section("arts") });
    auto list = std::make_shared<TSSectionGroupList>();
    list->setGroups({ group });
    // Fetches the first group's entry anew on each call, so every check sees the record as it
    // stands then.
    const auto entry = [&] { return v1->interactionDataValueForKey(QStringLiteral("secRecsData")).at(0); };

    feed->setSidebarSectionGroupList(list);
    EXPECT_EQ(entry().value(QStringLiteral("id")).toString(), QStringLiteral("g1"));
    EXPECT_EQ(entry().value(QStringLiteral("numSections")).toUInt64(), 2u);

    // Changes the group in place, which does not go through the feed. The change is therefore
    // announced by hand with the pair of calls that follows.
    group->setSections({ section("science"), section("arts"), section("travel") });
    feed->willChange(kTSFeedSidebarKey);
    feed->didChange(kTSFeedSidebarKey);
    EXPECT_EQ(entry().value(QStringLiteral("numSections")).toUInt64(), 3u);

    group->setStrategy(QStringLiteral("nearby"));
    feed->setStrategy(QStringLiteral("popular"));
    // Announces the loading state without changing it. The feed isn't loading, so the observer
    // takes this as the end of a load and collects both strategies, which were set just before.
    feed->willChange(kTSFeedLoadingKey);
    feed->didChange(kTSFeedLoadingKey);
    ASSERT_FALSE(feed->isLoading());
    EXPECT_EQ(entry().value(QStringLiteral("strategy")).toString(), QStringLiteral("nearby"));
    EXPECT_EQ(
        v1->interactionDataValueForKey(QStringLiteral("strategy")).toString(), QStringLiteral("popular"));
}

// The device's own photos and music keep three pages ready, two on a device short of memory; also
// when the feed is chosen before the timeline is first shown.
TEST_F(TimelineTest, ADeviceFeedKeepsFewerPagesReadyOnADeviceShortOfMemory)
{
    open("world");
    auto device = platform::DeviceInfo::current();
    // Makes a feed whose id is also its section's identifier; the test asserts that the first one
    // made in each round counts as a device feed.
    const auto deviceFeed = [](const char* id) {
        auto f = std::make_shared<TSFeed>(QString::fromLatin1(id));
        f->setSection(TSSection::sectionWithIdentifier(QString::fromLatin1(id), "On this device"));
        return f;
    };
    struct Row {
        const char* name;
        std::uint64_t memory;
        std::uint32_t window;
    };
    // Memory is given in bytes: 200 shifted by 20 is 200 MiB, and 2048 shifted by 20 is 2 GiB. The
    // second equals 2 to the power of 31 and would not fit a 32-bit int, hence the ull.
    for (const Row& row :
        { Row { "short of memory", 200ull << 20, 2 }, Row { "plenty", 2048ull << 20, 3 } }) {
        SCOPED_TRACE(row.name);
        // Set before a feed is chosen, since the number of pages kept ready is settled from the
        // memory at that time.
        device->setPhysicalMemory(row.memory);
        auto photos = deviceFeed(row.window == 2 ? "device-photos" : "device-music");
        ASSERT_TRUE(photos->isDeviceFeed());
        timeline->setSelectedFeed(photos);
        EXPECT_EQ(timeline->flipViewController()->preloadedDiskCacheSnapshotsWindow(), row.window);

        // The other order of events: this timeline gets its feed while it has no view yet. The
        // flip controller is asked for only after view() has been called, and by then it must have
        // the same number.
        auto fresh = TSNanoTimelineViewController::create(itemSource);
        fresh->setSelectedFeed(deviceFeed("device-photos"));
        (void)fresh->view();
        ASSERT_TRUE(fresh->flipViewController());
        EXPECT_EQ(fresh->flipViewController()->preloadedDiskCacheSnapshotsWindow(), row.window);
    }
}
