/*
 * Drives the phone's contents screen inside a real window and navigation stack, with a clock the
 * tests advance themselves and a loopback server behind the item source. SetUp stores the server's
 * address in the defaults before it creates the item source, show() puts a contents controller
 * with the given sections on screen, and run() moves the clock and the event queue forward
 * together. The tests call the controller and its pages directly, then read the result from the
 * recording delegate, the feeds, the user's section list or the defaults. Much of that state is
 * process-wide, so SetUp and TearDown reset it around each test.
 */
#include "NanoRootHostDefaults.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoTOCViewController.h"

#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoPullToRefreshView.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "user/TSUser.h"

#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using platform::Value;

namespace {

// What the contents told their owner.
class NanoTOCRecordingDelegate : public NanoTOCDelegateDefaults {
public:
    void tocViewControllerReloadAllSections(TSNanoTOCViewController&) override { ++reloads; }
    void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& path) override
    {
        // The path is flattened to one string: elements "a" and "b" would be recorded as "a/b",
        // while the single element "profile" stays as it is.
        guidePaths << path.join('/');
    }
    void tocViewControllerDidSelectSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>& section) override
    {
        // A null section is still recorded, as an empty string, so it lengthens the list and fails
        // the comparison with the expected identifiers.
        picked << (section ? section->identifier() : QString());
    }
    int reloads = 0;
    QStringList guidePaths;
    QStringList picked;
};

// The phone's contents on a phone-sized window at the bottom of the phone's own stack, over a
// loopback service that answers every feed with nothing.
class NanoTOCTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        advance(1000);
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        // The stored files go as well as the in-memory stores, and before the preferences instance
        // is reset and used again, so a test starts from the registered defaults and not from
        // values written earlier.
        QDir(platform::Paths::preferences()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // In seconds. The reload test depends on this number: it taps twice within it and later
        // advances 601 to get just past it.
        defaults->setObject("ForcedTOCReloadInterval", Value(600.0));
        server.server().Get(
            R"(/v1/users/updateFeed/.*)", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("{\"type\":\"metadata\",\"EOS\":true}\n", "application/json");
            });
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        // The same 320 by 568 points that show() gives the window, so the device and the window
        // agree on the size.
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        itemSource = TSItemSource::create();
        delegate = std::make_shared<NanoTOCRecordingDelegate>();
    }

    void TearDown() override
    {
        // The screen objects go first. Requests still under way are then cancelled and the queue
        // is drained while the item source is still held, before the shared state below is reset.
        window.reset();
        nav.reset();
        toc.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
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

    static std::vector<std::shared_ptr<TSSection>> sections(int count)
    {
        std::vector<std::shared_ptr<TSSection>> list;
        for (int i = 0; i < count; ++i)
            list.push_back(TSSection::sectionWithIdentifier(
                QStringLiteral("topic-%1").arg(i), QStringLiteral("Topic %1").arg(i)));
        return list;
    }

    // Item source, delegate and sections are set before the push, so they are in place when the
    // contents first appear. The stack is already in a visible window by then, and the push is not
    // animated; the closing run gives layout and first loads about six frames.
    void show(std::vector<std::shared_ptr<TSSection>> list)
    {
        toc = std::make_shared<TSNanoTOCViewController>();
        toc->setItemSource(itemSource);
        toc->setDelegate(delegate);
        toc->setSections(std::move(list));
        nav = std::make_shared<TSNanoNavigationController>();
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(toc, false);
        run(0.1);
    }

    // Time moves in steps of at most a sixtieth of a second with the queue drained after each, so
    // work that one frame queues is handled before the next. The limit of 1e-9 stops the loop when
    // repeated subtraction leaves a rounding residue instead of zero. With 0 seconds the queue is
    // still drained once.
    void run(double seconds)
    {
        testsupport::pumpEvents();
        while (seconds > 1e-9) {
            const double step = std::min(seconds, 1.0 / 60);
            advance(step);
            testsupport::pumpEvents();
            seconds -= step;
        }
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<NanoTOCRecordingDelegate> delegate;
    std::shared_ptr<TSNanoTOCViewController> toc;
    std::shared_ptr<TSNanoNavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

TEST_F(NanoTOCTest, SectionsFillTwoToFourPagesAndTheRestShowsAsTheOverflowTile)
{
    show({});
    // A phone page in portrait holds six tiles.
    const std::uint32_t perPage = toc->maxNumberOfSectionsAtPageIndex(0);
    ASSERT_EQ(perPage, 6u);
    struct Row {
        const char* name;
        int sections;
        std::vector<std::size_t> pageSizes;
        std::uint32_t overflow;
    };
    // Four pages of six hold 24 sections. With 30, the last page gives one slot to the overflow
    // tile, so the pages show 6 + 6 + 6 + 5 = 23 and the tile stands for the other 7. No sections
    // at all still make two pages.
    const Row rows[] = {
        { "none: two empty pages", 0, { 0, 0 }, 0 },
        { "one page full: an empty page follows", 6, { 6, 0 }, 0 },
        { "a few on the second page", 8, { 6, 2 }, 0 },
        { "four pages exactly", 24, { 6, 6, 6, 6 }, 0 },
        { "more than four pages hold", 30, { 6, 6, 6, 5 }, 7 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toc->setSections(sections(row.sections));
        const auto pages = toc->sectionPages();
        std::vector<std::size_t> sizes;
        for (const auto& page : pages)
            sizes.push_back(page.size());
        EXPECT_EQ(sizes, row.pageSizes);
        auto last = std::dynamic_pointer_cast<TSTOCView>(toc->viewForIndex(std::int32_t(pages.size() - 1)));
        ASSERT_TRUE(last);
        EXPECT_EQ(toc->overflowCountForTableOfContentsView(*last), row.overflow);
    }
    // The overflow tile opens the guide at the person's own sections.
    auto last = std::dynamic_pointer_cast<TSTOCView>(toc->viewForIndex(3));
    // The last row left 30 sections set, so index 3 is the page with the overflow tile. A new
    // final row with fewer pages would break this step.
    last->addButtonPressed();
    EXPECT_EQ(delegate->guidePaths, QStringList { "profile" });
}

TEST_F(NanoTOCTest, AnEditOfTheSectionsKeepsThePageOrTheLastOneLeft)
{
    // Sixteen sections make pages of 6, 6 and 4. Fifteen and seventeen also need three pages, so
    // index 1 stays valid through both edits. Five fill one page and leave an empty second, so
    // index 2 has to fall back to 1.
    show(sections(16));
    ASSERT_EQ(toc->sectionPages().size(), 3u);
    toc->setSelectedIndex(1);
    run(0.1);
    // One removed, one added: the second page stays.
    toc->setSections(sections(15));
    EXPECT_EQ(toc->selectedIndex(), 1);
    toc->setSections(sections(17));
    EXPECT_EQ(toc->selectedIndex(), 1);
    toc->setSelectedIndex(2);
    run(0.1);
    // So few are left that the third page is gone: the last page left shows.
    toc->setSections(sections(5));
    EXPECT_EQ(toc->selectedIndex(), 1);
    EXPECT_EQ(toc->sectionPages().size(), 2u);
}

TEST_F(NanoTOCTest, ATileOpensItsSectionAndThePagesLoadOnlyWhatTheyShow)
{
    // Nine sections make pages of six and three, so the first page and the next together cover the
    // whole list.
    show(sections(9));
    auto page = toc->selectedTOCView();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sectionIdentifiers().size(), 6);
    testsupport::renderForLooking(*window, QStringLiteral("phone-toc-first-page"), 2);
    // The page on screen and the one after it began loading; nothing else exists to load.
    for (const auto& section : toc->sections())
        EXPECT_TRUE(itemSource->feedForSection(section)->hasAttemptedLoad())
            << section->identifier().toStdString();
    auto tile = page->sectionButtonForIdentifier(QStringLiteral("topic-2"));
    ASSERT_TRUE(tile);
    page->sectionButtonPressed(*tile);
    EXPECT_EQ(delegate->picked, QStringList { "topic-2" });
}

// Inside the forced-reload interval a reload neither reloads everything nor pretends to: the tiles
// whose feeds are loaded show no loader, and the pull-down comes back to rest.
TEST_F(NanoTOCTest, AReloadInsideTheIntervalShowsNoPretendedLoaders)
{
    show(sections(4));
    run(1.0);
    // The contents' own loads end first: one still in flight would end a loading this test has
    // already taken over.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(1.0 / 60);
        return TSHTTPRequest::activeRequests().empty();
    }));
    // The flags are set by hand to give a known idle state, and updateFeeds() brings the tiles in
    // line with it. With a baseline of zero, a loader seen later can be put down to the reload.
    for (const auto& section : toc->sections()) {
        auto feed = itemSource->feedForSection(section);
        feed->setLoading(false);
        feed->setNeedsRefresh(false);
    }
    auto page = toc->selectedTOCView();
    page->updateFeeds();
    auto spinning = [&] {
        int n = 0;
        for (const auto& id : page->sectionIdentifiers())
            if (auto tile = page->sectionButtonForIdentifier(id); tile && tile->shouldShowLoadingProgress())
                ++n;
        return n;
    };
    ASSERT_EQ(spinning(), 0);

    // The first tap reaches the delegate. The clock does not move before the second, which
    // therefore falls inside the 600 seconds and leaves the count at 1.
    toc->tableOfContentsViewDidTapReload(*page);
    EXPECT_EQ(delegate->reloads, 1);
    toc->tableOfContentsViewDidTapReload(*page);
    EXPECT_EQ(delegate->reloads, 1) << "inside the interval";
    EXPECT_EQ(spinning(), 0) << "no loaders for a reload that does not happen";

    // The pull-down: short of sixty degrees it does nothing, past them it reloads when let go.
    auto& flip = *toc->flipViewController();
    // Angles are in radians, negative in this direction. Sixty degrees is about 1.047, so -0.9
    // (about 52 degrees) falls short and -1.2 (about 69 degrees) is past it.
    toc->didDragReverseBookendViewToAngle(flip, -0.9f);
    toc->flipViewControllerDidEndDragging(flip);
    EXPECT_EQ(toc->pullToRefreshView()->refreshMode(), TSNanoPullToRefreshMode::Pull);
    toc->didDragReverseBookendViewToAngle(flip, -1.2f);
    EXPECT_EQ(toc->pullToRefreshView()->refreshMode(), TSNanoPullToRefreshMode::Release);
    toc->flipViewControllerDidEndDragging(flip);
    // The pull shows Refreshing even though the interval holds the reload back: the delegate's
    // count stays at 1, and the view returns to Pull within the 0.4 seconds run below.
    EXPECT_EQ(toc->pullToRefreshView()->refreshMode(), TSNanoPullToRefreshMode::Refreshing);
    EXPECT_EQ(delegate->reloads, 1);
    EXPECT_EQ(spinning(), 0);
    run(0.4);
    EXPECT_EQ(toc->pullToRefreshView()->refreshMode(), TSNanoPullToRefreshMode::Pull);

    // Once the interval is over, or always with the debug switch, it reloads.
    defaults->setBool("DebugAlwaysReloadWhenButtonPressed", true);
    toc->tableOfContentsViewDidTapReload(*page);
    EXPECT_EQ(delegate->reloads, 2);
    defaults->setBool("DebugAlwaysReloadWhenButtonPressed", false);
    advance(601);
    toc->tableOfContentsViewDidTapReload(*page);
    EXPECT_EQ(delegate->reloads, 3);
}

TEST_F(NanoTOCTest, ADraggedTileMovesTheSectionToTheSlotItIsDroppedOn)
{
    auto user = TSUser::currentUser();
    // The sections go into the user's own list before the screen is built, because the result of
    // the drop is read from that list and not from the controller.
    user->addTOCSections(sections(5));
    show(user->tocSectionsWithCoverStories());
    auto page = toc->selectedTOCView();
    ASSERT_TRUE(page);
    const QString first = toc->sections().front()->identifier();
    auto tile = page->sectionButtonForIdentifier(first);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(toc->canDragSectionButton(tile.get()));

    // Drag locations are given in the coordinates of the controller's view, so the centres of the
    // tile and of the target slot are both converted to it.
    const platform::Rect from = tile->convertRectToView(tile->bounds(), toc->view().get());
    toc->beginEditingTOCWithDraggingSectionButton(tile, platform::Point(from.midX(), from.midY()));
    EXPECT_TRUE(toc->isEditing());
    EXPECT_EQ(toc->draggingSectionButton(), tile);
    EXPECT_FALSE(toc->canRecognizeAppNavigationGestures());
    // Over the fourth slot of the page, then let go.
    const platform::Rect slot = page->convertRectToView(page->frameForButtonIndex(3), toc->view().get());
    toc->updateDraggingSectionButtonWithLocation(platform::Point(slot.midX(), slot.midY()));
    run(0.1);
    testsupport::renderForLooking(*window, QStringLiteral("phone-toc-dragging"), 2);
    toc->endDraggingSectionButtonWithLocation(platform::Point(slot.midX(), slot.midY()));
    run(0.5);
    EXPECT_FALSE(toc->draggingSectionButton());
    const auto after = user->tocSections();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[3]->identifier(), first);
    EXPECT_EQ(tile->superview(), page.get()) << "the tile is back on its page";

    // Leaving the screen ends editing.
    toc->setEditing(false);
    EXPECT_TRUE(toc->canRecognizeAppNavigationGestures());
    const QString cover = TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
    // The answer has to be present and false; an empty optional would not compare equal.
    EXPECT_EQ(toc->canReorderSectionIdentifier(*page, cover), std::optional<bool>(false));
    EXPECT_FALSE(toc->canRemoveSectionIdentifier(*page, cover));
}

TEST_F(NanoTOCTest, TheFlipHintPlaysOnceAfterASectionWasVisited)
{
    defaults->setBool("UserHasVisitedAnySection", true);
    show(sections(8));
    EXPECT_TRUE(defaults->boolForKey("NanoTOCHasShownFlipHint"));
    // Only 0.1 seconds have run since the push: the hint is already marked as shown while touches
    // are still ignored, so the mark does not wait for the animation.
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents()) << "until the hint plays";
    run(0.6);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    run(2.0);
    // Away and back: no second hint.
    nav->pushViewController(std::make_shared<TSNanoViewController>(), false);
    nav->popViewControllerAnimated(false);
    run(0.1);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

} // namespace
